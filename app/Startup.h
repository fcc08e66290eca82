#pragma once

namespace app {

// The whole run of the program after the application object exists: the login window, then
// the main window until it closes. Returns the program's exit code: 0 after the main window
// closed or the login was cancelled, non-zero when a connection could not be opened.
int runProgram();

}  // namespace app
