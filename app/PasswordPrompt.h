#pragma once

#include <QDialog>

class QLineEdit;

namespace db {
class Connection;
}
namespace i18n {
class MessageTable;
}

namespace app {

// Asks a user who logged in without a password for one, typed twice; "Later" leaves it empty.
class TSetPasswordForm final : public QDialog {
    Q_OBJECT
public:
    TSetPasswordForm(const QString &userName, const i18n::MessageTable &messages, QWidget *parent = nullptr);
    QString password() const;

    // Refuses an empty password or two that differ, with a word, and stays open.
    void accept() override;

private:
    const i18n::MessageTable &m_messages;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
};

// True when the user's stored password is empty: anyone at a workstation can log in as them.
bool hasNoPassword(db::Connection &connection, const QString &userName);

// Shows the form and stores the hash of what is typed; true when a password now stands. It is
// written only over the empty one, so a password set meanwhile on another workstation stays
// (and is said).
bool askForPassword(QWidget *parent, db::Connection &connection, const i18n::MessageTable &messages,
                    const QString &userName);

}  // namespace app
