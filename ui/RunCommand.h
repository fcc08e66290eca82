#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs a user command the way every screen does: a hook's silent refusal (db::Abort) ends it
// quietly, a database error goes to the standard error dialog. True when the command finished.
bool runCommand(QWidget *parent, const std::function<void()> &command);

}  // namespace ui
