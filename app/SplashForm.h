#pragma once

#include "Connections.h"
#include "FormLanguage.h"
#include "MessageTable.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace db {
class RecordSet;
}

namespace session {
struct LoginState;
}

namespace app {


// The login window. Creating it opens the login connection and the user tables; it is shown
// modally once and then stays hidden, with its connection open, until the program ends.
class TSplashForm final : public QDialog {
    Q_OBJECT
public:
    // Opens the login connection (through the connection wizard when a SQL Server database
    // cannot be reached), runs the regional-settings check and adds the user "Admin"
    // when it is missing. Throws db::DbError or settings::SettingsError when the connection
    // or the user tables cannot be opened.
    explicit TSplashForm(QWidget *parent = nullptr);
    ~TSplashForm() override;

    db::Connection &connection() const { return *m_connection; }
    const i18n::MessageTable &messages() const { return m_messages; }
    QString languageName() const { return m_settings.table.first().Language; }

    // The two commands: a correct user name and password fill the login state and close the
    // window (accepted); a wrong one shows the failed-login alert and leaves all as it was.
    void login();
    void cancel();  // ends the program: the window closes rejected

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<db::Connection> openLoginConnection();
    static bool wizardCanRepair();
    void buildControls();
    void openUserTables();
    void applyLanguage();
    void listUsers();
    bool checkUser();
    void storeHashOf(const QString &storedName, const QString &password);
    // The lock after five failed logins in a row: its end when it holds, else invalid.
    QDateTime lockedUntil(const QString &storedName) const;
    QDateTime countFailure(const QString &storedName);
    void clearFailures(const QString &storedName);
    void refuseLocked(const QDateTime &until);
    void copyAuthorities(session::LoginState &state);
    void refuse();

    settings::Preparation m_settings;
    std::unique_ptr<db::Connection> m_connection;
    std::unique_ptr<db::RecordSet> AuthorityTable;        // dbo.User
    std::unique_ptr<db::RecordSet> AuthorityDetailTable;  // dbo.KIVOAuthority of that user
    i18n::MessageTable m_messages = i18n::MessageTable::loginTable();
    i18n::FormLanguage m_captions;
    bool m_shown = false;

    QComboBox *UserEdit = nullptr;
    QLineEdit *PasswordEdit = nullptr;
    QToolButton *LoginButton = nullptr;
    QToolButton *CancelButton = nullptr;
    QLabel *TranslatorLabel = nullptr;
};

}  // namespace app
