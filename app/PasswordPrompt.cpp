/*
 * Offers a user who has no password a dialog for setting one, and writes its hash to the User
 * table. The check in hasNoPassword and the write in askForPassword share one condition: the user
 * name matches and the password is empty or NULL. Because of that shared condition, the two agree
 * on what counts as no password, and the write never replaces a password already stored. Database
 * errors in the check are swallowed and read as "no", while errors in the write are shown to the
 * user.
 */
#include "PasswordPrompt.h"

#include "Connection.h"
#include "DbError.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Passwords.h"
#include "Prompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace app {

namespace k = i18n::key;

namespace {

QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QString userCondition(const db::Dialect &d)
{
    // COALESCE makes a NULL password count as empty, so a row with NULL and a row with '' both
    // match; the single placeholder is the user name.
    return QStringLiteral("%1 = ? AND COALESCE(%2, '') = ''")
        .arg(d.quote(QStringLiteral("UserName")), d.quote(QStringLiteral("Password")));
}

}  // namespace

TSetPasswordForm::TSetPasswordForm(const QString &userName, const i18n::MessageTable &messages, QWidget *parent)
    : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("TSetPasswordForm"));
    setWindowTitle(QApplication::applicationDisplayName());
    // The message's %1 takes the user name.
    auto *text = new QLabel(messages.text(k::StrSetPasswordAsk).arg(userName), this);
    text->setObjectName(QStringLiteral("SetPasswordLabel"));
    text->setWordWrap(true);
    m_password = passwordBox(QStringLiteral("NewPasswordEdit"), this);
    m_confirm = passwordBox(QStringLiteral("ConfirmPasswordEdit"), this);
    auto *form = new QFormLayout;
    form->addRow(messages.text(k::StrNewPassword), m_password);
    form->addRow(messages.text(k::StrConfirmPassword), m_confirm);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *set = buttons->addButton(messages.text(k::StrSetPassword), QDialogButtonBox::AcceptRole);
    set->setObjectName(QStringLiteral("SetPasswordButton"));
    set->setDefault(true);
    QPushButton *later = buttons->addButton(messages.text(k::StrLater), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("LaterButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

QString TSetPasswordForm::password() const
{
    return m_password->text();
}

void TSetPasswordForm::accept()
{
    // Emptiness is tested first, so an empty first box reports "empty" even when the confirmation
    // holds something else.
    if (m_password->text().isEmpty() || m_password->text() != m_confirm->text()) {
        ui::prompter().warning(this, windowTitle(),
                               m_messages.text(m_password->text().isEmpty() ? k::StrPasswordEmpty
                                                                            : k::StrPasswordsDiffer));
        // The confirmation is always cleared; focus goes to the first box when it is empty,
        // otherwise to the confirmation for retyping.
        m_confirm->clear();
        (m_password->text().isEmpty() ? m_password : m_confirm)->setFocus();
        return;
    }
    QDialog::accept();
}

bool hasNoPassword(db::Connection &connection, const QString &userName)
{
    const db::Dialect &d = connection.dialect();
    try {
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.table(QStringLiteral("User")), userCondition(d)),
            {userName});
        // A count above zero means the named row still has no password; no such row, or no result
        // row, gives false.
        return q.next() && q.value(0).toInt() > 0;
    } catch (const db::DbError &) {
        return false;  // unreadable now: nothing to say
    }
}

bool askForPassword(QWidget *parent, db::Connection &connection, const i18n::MessageTable &messages,
                    const QString &userName)
{
    TSetPasswordForm form(userName, messages, parent);
    // "Later" or closing the dialog leaves the stored password untouched and reports false.
    if (ui::prompter().exec(&form) != QDialog::Accepted)
        return false;
    const db::Dialect &d = connection.dialect();
    try {
        const QSqlQuery q = connection.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                                                .arg(d.table(QStringLiteral("User")),
                                                     d.quote(QStringLiteral("Password")), userCondition(d)),
                                            {session::hashPassword(form.password()), userName});
        // No row matched, which means the user already has a password or no such row exists; the
        // user is told, and true is still returned.
        if (q.numRowsAffected() == 0)
            ui::prompter().information(parent, form.windowTitle(),
                                       messages.text(k::StrPasswordSetElsewhere).arg(userName));
        return true;
    } catch (const db::DbError &e) {
        // A failed write is shown with the error's text and reports false.
        ui::prompter().error(parent, e.text());
        return false;
    }
}

}  // namespace app
