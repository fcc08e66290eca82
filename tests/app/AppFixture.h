#pragma once

#include "Field.h"
#include "LocalSettings.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "SplashForm.h"
#include "TestDatabase.h"
#include "WindowPlaces.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace apptest {

// A workstation for one test: a fresh database named "DocumentSQL" by an odbc.ini, a working
// folder holding LocalSettings.DB (with the database credentials and the chosen language) and
// the language files, an empty programs folder, and the scripted prompt seam.
class Workstation {
public:
    explicit Workstation(const QString &language = QStringLiteral("English"))
        : m_oldFolder(QDir::currentPath())
    {
        settings::LocalSettingsRow row;
        if (testsupport::engine() == db::Engine::Postgres) {
            row.SQLUser = testsupport::pgUser();
            row.SQLPassword = testsupport::pgPassword();
        }
        row.Language = language;
        settings::LocalSettingsTable::write(path(QStringLiteral("LocalSettings.DB")), {row});
        qputenv("ODBCINI", database.writeOdbcIni(m_work.path()).toUtf8());
        qputenv("CLINARA_PROGRAM_FILES_DIR", m_programs.path().toUtf8());
        QDir::setCurrent(m_work.path());
        app::setLanguageFolder(m_work.path());
        // A date text every engine reads, so the regional-settings check stays quiet.
        db::setShortDateFormat(QStringLiteral("yyyy-MM-dd"));
        prompter = &ui::ScriptedPrompter::install();
        // Each test's windows open where a first run opens them.
        app::WindowPlaces::forgetAll();
    }
    ~Workstation()
    {
        QDir::setCurrent(m_oldFolder);
        app::setLanguageFolder({});
        qunsetenv("ODBCINI");
        qunsetenv("CLINARA_PROGRAM_FILES_DIR");
    }

    QString path(const QString &name) const { return QDir(m_work.path()).filePath(name); }

    void addUser(const QString &name, const QVariant &password, bool expired = false)
    {
        db::RecordSet users(database.connection());
        users.setTableName(QStringLiteral("User"));
        users.open();
        users.insert();
        users.setValue(QStringLiteral("UserName"), name);
        users.setValue(QStringLiteral("Password"), password);
        users.setValue(QStringLiteral("Expired"), expired);
        users.post();
    }

    void addAuthority(const QString &user, const QString &screen, const QString &authority)
    {
        db::RecordSet rows(database.connection());
        rows.setTableName(QStringLiteral("KIVOAuthority"));
        rows.open();
        rows.insert();
        rows.setValue(QStringLiteral("UserName"), user);
        rows.setValue(QStringLiteral("ScreenName"), screen);
        rows.setValue(QStringLiteral("Authority"), authority);
        rows.post();
    }

    testsupport::TestDatabase database;
    ui::ScriptedPrompter *prompter = nullptr;

private:
    QTemporaryDir m_work;
    QTemporaryDir m_programs;
    QString m_oldFolder;
};

// Answers the form that asks a user without a password for one with "Later".
inline void laterForPassword()
{
    auto &prompter = dynamic_cast<ui::ScriptedPrompter &>(ui::prompter());
    prompter.expectDialog([](QDialog *dialog) {
        [&] { QCOMPARE(dialog->objectName(), QStringLiteral("TSetPasswordForm")); }();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("LaterButton")), Qt::LeftButton);
        return dialog->result();
    });
}

// Types into the login window as a user would and presses the login button.
inline void typeLogin(app::TSplashForm &splash, const QString &user, const QString &password)
{
    auto *userEdit = splash.findChild<QComboBox *>(QStringLiteral("UserEdit"));
    auto *passwordEdit = splash.findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
    userEdit->setEditText(user);
    passwordEdit->clear();
    QTest::keyClicks(passwordEdit, password);
    QTest::mouseClick(splash.findChild<QToolButton *>(QStringLiteral("LoginButton")),
                      Qt::LeftButton);
}

// Logs in through a login window that is then released; true when it was accepted.
// A user without a password is asked for one, which is put off here ("Later").
inline bool logIn(const QString &user, const QString &password)
{
    if (password.isEmpty())
        laterForPassword();
    app::TSplashForm splash;
    splash.show();
    typeLogin(splash, user, password);
    return splash.result() == QDialog::Accepted;
}

}  // namespace apptest
