#pragma once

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
    static constexpr std::chrono::minutes DefaultIdleTime{10};

    IdleLock(QWidget *window, db::Connection &connection, const i18n::MessageTable &messages);
    ~IdleLock() override;

    void setIdleTime(std::chrono::milliseconds idle);
    bool isLocked() const { return m_locked; }
    // What the timer does: hides the window and asks for the password until it is given.
    void lock();

protected:
    // Any key, click or wheel turn anywhere in the program starts the time again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool passwordMatches(const QString &typed) const;

    QWidget *m_window;
    db::Connection &m_connection;
    const i18n::MessageTable &m_messages;
    QTimer m_timer;
    bool m_locked = false;
};

}  // namespace app
