#pragma once

#include "StatementWait.h"

#include <QPointer>

class QDialog;

namespace ui {

// A database wait that lasts half a second shows the busy cursor and a small window with a
// Cancel button; meanwhile windows repaint, and every other window is closed to input so that
// nothing starts on the connection that is busy.
class BusyNotice final : public db::WaitNotice {
public:
    void begin(std::function<void()> cancel) override;
    void keepAlive() override;
    void end() override;

    // The notice's window while it shows, for tests.
    static QDialog *shown();
};

}  // namespace ui
