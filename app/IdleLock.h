#pragma once

#include "IdleTime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

namespace db {
class Connection;
}
namespace i18n {
class MessageTable;
}

namespace app {

// Locks the main window after a time without input from the user: the window hides and a
// login for the user who logged in takes its place; only that user's password brings it back.
// What was typed and not stored stays as it was behind it.
class IdleLock final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes DefaultIdleTime{session::DefaultIdleMinutes};

    IdleLock(QWidget *window, db::Connection &connection, const i18n::MessageTable &messages);
    ~IdleLock() override;

    // Fixes the time, so that the clinic's setting is no longer read.
    void setIdleTime(std::chrono::milliseconds idle);
    std::chrono::milliseconds idleTime() const { return m_idleTime; }
    bool isLocked() const { return m_locked; }
    // The clinic's setting: minutes without input before the window locks; empty is the default.
    static std::chrono::minutes storedIdleTime(db::Connection &connection);
    // What the timer does: hides the window and asks for the password until it is given.
    void lock();

protected:
    // Any key, click or wheel turn anywhere in the program starts the time again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The setting may have changed here or on another workstation: re-read, the time already
    // idle counting against the new one.
    void readSetting();
    void timedOut();
    std::chrono::milliseconds remaining() const;
    void restart();
    bool passwordMatches(const QString &typed) const;

    QWidget *m_window;
    db::Connection &m_connection;
    const i18n::MessageTable &m_messages;
    QTimer m_timer;
    QElapsedTimer m_sinceInput;
    std::chrono::milliseconds m_idleTime = DefaultIdleTime;
    bool m_fixed = false;
    bool m_locked = false;
};

}  // namespace app
