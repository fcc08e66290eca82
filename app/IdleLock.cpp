/*
 * Hides the main window after a stretch with no key press, click or wheel turn, and shows a
 * password dialog in its place until the logged-in user's password is given. A single-shot QTimer
 * works with a QElapsedTimer: restart resets both on any input, and timedOut compares the elapsed
 * time with the idle time before locking. The idle time is re-read from the MyCompany table when
 * the timer fires and whenever that table is written, unless setIdleTime has fixed it. The
 * password is checked against the User table as it stands at the moment of unlocking.
 */
#include "IdleLock.h"

#include "DbError.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Passwords.h"
#include "Prompter.h"
#include "RecordSet.h"
#include "Session.h"
#include "TableNotices.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// The login that stands for the hidden window: the user's name is fixed, only the password is
// typed; it cannot be closed without it.
class LockDialog final : public QDialog {
public:
    // Built on the stack inside lock() and given no parent.
    LockDialog(const QString &text, const QString &unlockText)
    {
        setObjectName(QStringLiteral("TLockForm"));
        setWindowTitle(QApplication::applicationDisplayName());
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("LockedLabel"));
        label->setWordWrap(true);
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("LockPasswordEdit"));
        m_password->setEchoMode(QLineEdit::Password);
        // The field takes the dialog's text as its accessible name, so a screen reader announces
        // what is asked.
        m_password->setAccessibleName(text);
        auto *buttons = new QDialogButtonBox(this);
        QPushButton *unlock = buttons->addButton(unlockText, QDialogButtonBox::AcceptRole);
        unlock->setObjectName(QStringLiteral("UnlockButton"));
        unlock->setDefault(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(m_password);
        layout->addWidget(buttons);
        // Only accepting is wired; reject is overridden to do nothing.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        setMinimumWidth(420);
    }
    QLineEdit *password() const { return m_password; }
    void reject() override {}  // Escape and the close box leave it locked

private:
    QLineEdit *m_password;
};

}  // namespace

IdleLock::IdleLock(QWidget *window, db::Connection &connection, const i18n::MessageTable &messages)
    : QObject(window), m_window(window), m_connection(connection), m_messages(messages)
{
    // Single shot: restart and readSetting start it again each time, so it fires once per idle
    // stretch.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleLock::timedOut);
    connect(&db::TableNotices::instance(), &db::TableNotices::tableWritten, this,
            [this](const db::RecordSet *, const db::Connection *, const QString &table) {
                if (table == db::TableNotices::key(QStringLiteral("MyCompany")))
                    readSetting();
            });
    // An application-wide filter sees the input of every widget and dialog in the program.
    qApp->installEventFilter(this);
    m_idleTime = storedIdleTime(m_connection);
    restart();
}

IdleLock::~IdleLock()
{
    qApp->removeEventFilter(this);
}

void IdleLock::setIdleTime(std::chrono::milliseconds idle)
{
    m_fixed = true;
    m_idleTime = idle;
    restart();
}

std::chrono::minutes IdleLock::storedIdleTime(db::Connection &connection)
{
    try {
        db::RecordSet company(connection);
        company.setTableName(QStringLiteral("MyCompany"));
        company.open();
        // An empty table, a null column or a value isIdleMinutesAllowed rejects all give the
        // default.
        const QVariant minutes = company.isEmpty() ? QVariant() : company.value(QStringLiteral("IdleMinutes"));
        if (!minutes.isNull() && session::isIdleMinutesAllowed(minutes.toInt()))
            return std::chrono::minutes(minutes.toInt());
    } catch (const db::DbError &) {
        // Unreadable now: the default keeps the window locking.
    }
    return DefaultIdleTime;
}

void IdleLock::readSetting()
{
    if (m_fixed)
        return;
    m_idleTime = storedIdleTime(m_connection);
    if (!m_locked)
        m_timer.start(std::max(remaining(), std::chrono::milliseconds(0)));
}

std::chrono::milliseconds IdleLock::remaining() const
{
    // Negative once the idle time has been exceeded.
    return m_idleTime - std::chrono::milliseconds(m_sinceInput.elapsed());
}

void IdleLock::restart()
{
    m_sinceInput.start();
    if (!m_locked)
        m_timer.start(m_idleTime);
}

// A timer may fire a little early, and the setting may have grown meanwhile: the lock comes
// only once the whole time has passed.
void IdleLock::timedOut()
{
    readSetting();
    if (remaining() <= std::chrono::milliseconds(0))
        lock();
    else if (m_fixed)
        m_timer.start(remaining());
}

bool IdleLock::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        restart();
        break;
    default:
        break;
    }
    // The base result is returned, so input is counted but never swallowed.
    return QObject::eventFilter(watched, event);
}

void IdleLock::lock()
{
    // A second call while the dialog is up does nothing.
    if (m_locked)
        return;
    m_locked = true;
    m_timer.stop();
    m_window->hide();
    const QString user = session::Session::login().CurrentUserName;
    // Whole minutes for the message, rounded down: 90 seconds given to setIdleTime shows as 1.
    const int minutes = int(std::chrono::duration_cast<std::chrono::minutes>(m_idleTime).count());
    LockDialog dialog(m_messages.text(i18n::key::StrLocked).arg(minutes).arg(user),
                      m_messages.text(i18n::key::StrUnlock));
    // Asks until the password matches; a wrong one brings a warning, and the field is cleared
    // before the next try.
    for (;;) {
        dialog.password()->clear();
        if (ui::prompter().exec(&dialog) != QDialog::Accepted)
            break;  // only a scripted prompter gets here: the window stays locked
        if (passwordMatches(dialog.password()->text())) {
            m_locked = false;
            m_window->show();
            // m_locked is already false, so restart starts the timer again.
            restart();
            return;
        }
        ui::prompter().warning(&dialog, dialog.windowTitle(), m_messages.text(i18n::key::StrUnlockWrong));
    }
}

// The password as stored now: changed on another workstation meanwhile, the new one counts.
bool IdleLock::passwordMatches(const QString &typed) const
{
    // findKey moves to the current user's row, and a missing user counts as a mismatch. A database
    // error is shown and also counts as a mismatch, so the window stays locked.
    try {
        db::RecordSet users(m_connection);
        users.setTableName(QStringLiteral("User"));
        users.open();
        return users.findKey({session::Session::login().CurrentUserName})
            && session::passwordMatches(typed, users.value(QStringLiteral("Password")).toString());
    } catch (const db::DbError &e) {
        ui::prompter().error(nullptr, e.text());
        return false;
    }
}

}  // namespace app
