/*
 * Runs the login. The constructor opens the login connection, brings the schema up to date, checks
 * the regional settings and opens the User table with its authority detail rows; any failure there
 * throws before the form is shown. On its first show the form applies the language and fills the
 * user list. login then checks for a lock, tests the password, counts failures in the database and
 * stores a hash over an old plain password. It also offers to set a missing password and copies
 * the user's group authorities into the session's login state before accepting. Cancel rejects
 * without touching the session.
 */
#include "SplashForm.h"

#include "PasswordPrompt.h"

#include "Audit.h"
#include "AuditIdentity.h"

#include "ApplyLanguage.h"
#include "DBConnectionForm.h"
#include "DbError.h"
#include "Field.h"
#include "Language.h"
#include "LanguageFileError.h"
#include "MessageKeys.h"
#include "ProgramFolder.h"
#include "Prompter.h"
#include "Passwords.h"
#include "ProgramTexts.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "Schema.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using session::LoginState;

namespace {

// This name is always present: openUserTables adds its row when missing, and it is the name preset
// in the user box.
const QString AdminName = QStringLiteral("Admin");

// The login-state value each screen group fills, in the order the groups are compared.
struct GroupValue {
    const char *key;
    QString LoginState::*value;
};

// Every row is compared with every entry, so if two groups translate to the same name, both
// receive that row's authority.
const GroupValue Groups[] = {
    {i18n::key::StrAuthPatientRegister, &LoginState::PatientRegisterAuthority},
    {i18n::key::StrAuthExaminationRegister, &LoginState::ExaminationRegisterAuthority},
    {i18n::key::StrAuthPrescription, &LoginState::PrescriptionAuthority},
    {i18n::key::StrAuthTestRecords, &LoginState::TestRecordsAuthority},
    {i18n::key::StrAuthDescriptions, &LoginState::DescriptionsAuthority},
};

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QToolButton *imageButton(const QString &name, QStyle::StandardPixmap pixmap,
                         const QString &accessibleName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setIconSize(QSize(32, 32));
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

TSplashForm::TSplashForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TSplashForm"));
    setWindowTitle(QStringLiteral("Corvane Clinara"));
    // missingParts runs only after the later columns and the audit trail have been added, so it
    // checks the schema as those steps left it.
    m_connection = openLoginConnection();
    schema::addLaterColumns(*m_connection);
    schema::addAuditTrail(*m_connection);
    try {
        schema::addLaterIndexes(*m_connection);
    } catch (const db::DbError &) {
        // Only searches and sorting are slower without them; a server role that may not make
        // them leaves it to `clinara-admin upgrade`, run by the schema's owner.
    }
    // A table or column missing would read as empty, or on some engines as its own name.
    if (const QStringList missing = schema::missingParts(*m_connection); !missing.isEmpty())
        throw db::DbError(i18n::programText(i18n::key::StrSchemaMissing).arg(missing.join(QStringLiteral(", "))));
    // The warning callback shows the check's text under the application's name; the other opens
    // the program named by settings::odbcAdministratorProgram through the shell.
    settings::runRegionalSettingsCheck(
        *m_connection, db::shortDateFormat(),
        [](const QString &text) {
            ui::prompter().warning(nullptr, QApplication::applicationDisplayName(), text);
        },
        [] { ui::prompter().openWithShell(settings::odbcAdministratorProgram()); });
    openUserTables();
    buildControls();
}

TSplashForm::~TSplashForm() = default;

// A SQL Server whose database is not attached, or that lacks the program's login, is what
// the connection wizard mends; it gets one try. Whatever still fails after it, and every
// failure on the engines it cannot mend, goes on to the caller with the driver's reason.
std::unique_ptr<db::Connection> TSplashForm::openLoginConnection()
{
    try {
        return settings::openConnection(settings::ConnectionRole::Login, m_settings);
    } catch (const db::DbError &) {
        if (!wizardCanRepair())
            throw;
    }
    { TDBConnectionForm wizard; }
    m_settings = settings::Preparation();
    return settings::openConnection(settings::ConnectionRole::Login, m_settings);
}

bool TSplashForm::wizardCanRepair()
{
    try {
        // Any failure to resolve the data source means no repair is offered, so the caller
        // rethrows the first error.
        return TDBConnectionForm::canRepair(db::DataSources::resolve(
            QString::fromLatin1(settings::DataSourceName), settings::programsFolder()));
    } catch (const db::DbError &) {
        return false;  // no data source to repair
    }
}

void TSplashForm::openUserTables()
{
    AuthorityTable = std::make_unique<db::RecordSet>(*m_connection);
    AuthorityTable->setTableName(QStringLiteral("User"));
    AuthorityTable->open();
    // With no Admin row, one is inserted with only UserName set, leaving its password unset, so an
    // empty box matches it.
    if (!AuthorityTable->findKey({AdminName})) {
        AuthorityTable->insert();
        AuthorityTable->setValue(QStringLiteral("UserName"), AdminName);
        AuthorityTable->post();
    }
    AuthorityDetailTable = std::make_unique<db::RecordSet>(*m_connection);
    AuthorityDetailTable->setTableName(QStringLiteral("KIVOAuthority"));
    AuthorityDetailTable->setIndexFieldNames({QStringLiteral("UserName")});
    // The detail rows are tied to AuthorityTable on UserName, so the rows copyAuthorities walks
    // belong to the User row the master stands on.
    AuthorityDetailTable->setMaster(AuthorityTable.get(), {QStringLiteral("UserName")},
                                    {QStringLiteral("UserName")});
    AuthorityDetailTable->open();
}

void TSplashForm::buildControls()
{
    auto *product = label(QStringLiteral("ProductLabel"), QStringLiteral("Corvane Clinara"), this);
    QFont large = product->font();
    large.setPointSize(22);
    large.setBold(true);
    product->setFont(large);
    auto *please = label(QStringLiteral("PleaseLoginLabel"), QStringLiteral("Please Login"), this);

    UserEdit = new QComboBox(this);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    UserEdit->setEditable(true);
    UserEdit->setInsertPolicy(QComboBox::NoInsert);
    UserEdit->setEditText(AdminName);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*'
    auto *userLabel = label(QStringLiteral("UserNameLabel"), QStringLiteral("User Name"), this);
    auto *passwordLabel = label(QStringLiteral("PasswordLabel"), QStringLiteral("Password"), this);
    userLabel->setBuddy(UserEdit);
    passwordLabel->setBuddy(PasswordEdit);

    LoginButton = imageButton(QStringLiteral("LoginButton"), QStyle::SP_DialogOkButton,
                              QStringLiteral("Login"), this);
    CancelButton = imageButton(QStringLiteral("CancelButton"), QStyle::SP_DialogCancelButton,
                               QStringLiteral("Cancel"), this);
    TranslatorLabel = label(QStringLiteral("TranslatorLabel"), QString(), this);

    auto *fields = new QFormLayout;
    fields->addRow(userLabel, UserEdit);
    fields->addRow(passwordLabel, PasswordEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(LoginButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(product);
    layout->addWidget(please);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(TranslatorLabel);
    setStyleSheet(QStringLiteral("#TSplashForm { border: 1px solid palette(shadow); }"));
    setMinimumWidth(380);

    // The password box comes first in the tab order, matching the focus it gets when the form is
    // shown.
    setTabOrder(PasswordEdit, UserEdit);
    setTabOrder(UserEdit, LoginButton);
    setTabOrder(LoginButton, CancelButton);
    connect(LoginButton, &QToolButton::clicked, this, &TSplashForm::login);
    connect(CancelButton, &QToolButton::clicked, this, &TSplashForm::cancel);
    // Return in the password box logs in, just as the button does.
    connect(PasswordEdit, &QLineEdit::returnPressed, this, &TSplashForm::login);
}

void TSplashForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first non-spontaneous show does the setup; later shows, including spontaneous ones
    // from the window system, skip it.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    applyLanguage();
    ui::runCommand(this, [this] { listUsers(); });
    // The form is sized only after the language and the user list have changed its texts, then
    // centred on the primary screen's available area.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PasswordEdit->setFocus();
}

void TSplashForm::applyLanguage()
{
    try {
        i18n::applyLoginLanguage(i18n::Language(languageName(), languageFolder()), this,
                                 m_captions, m_messages);
    } catch (const i18n::LanguageFileError &e) {
        ui::prompter().error(this, e.text());
    }
}

void TSplashForm::listUsers()
{
    const QString typed = UserEdit->currentText();  // adding items would replace it
    for (AuthorityTable->first(); !AuthorityTable->eof(); AuthorityTable->next())
        UserEdit->addItem(AuthorityTable->text(QStringLiteral("UserName")));
    UserEdit->setEditText(typed);
}

void TSplashForm::login()
{
    ui::runCommand(this, [this] {
        LoginState state;
        const QString name = UserEdit->currentText();
        // findKey also moves the table to the user's row, and that row's stored spelling of the
        // name is used for the lock, the audit and the password; an unknown name skips the lock
        // check and counts no failure.
        const bool known = !name.isEmpty() && AuthorityTable->findKey({name});
        const QString stored = known ? AuthorityTable->value(QStringLiteral("UserName")).toString() : QString();
        if (known) {
            // A locked user is refused before the password is checked, so even the right password
            // fails until the lock ends.
            if (const QDateTime until = lockedUntil(stored); until.isValid()) {
                refuseLocked(until);
                return;
            }
        }
        if (!checkUser()) {
            if (known) {
                // The failure that reaches the limit returns a valid time and is reported as a
                // lock; earlier failures get the plain refusal.
                if (const QDateTime until = countFailure(stored); until.isValid()) {
                    refuseLocked(until);
                    return;
                }
            }
            refuse();
            return;
        }
        // A success resets the counter and clears any lock whose time has passed; an active lock
        // would already have returned above.
        clearFailures(stored);
        db::AuditIdentity::setUser(stored);
        if (AuthorityTable->value(QStringLiteral("Password")).toString().isEmpty())
            askForPassword(this, *m_connection, m_messages, stored);
        copyAuthorities(state);
        // The name and password are taken from the boxes as typed.
        state.CurrentUserName = UserEdit->currentText();
        state.CurrentUserPassword = PasswordEdit->text();
        session::Session::setLogin(state);
        accept();
    });
}

// The user is found as the database compares names; the password must match to the letter,
// and a user without one is matched only by an empty box. A password an older version stored
// as typed is replaced by its hash once it has matched.
bool TSplashForm::checkUser()
{
    const QString name = UserEdit->currentText();
    if (name.isEmpty() || !AuthorityTable->findKey({name}))
        return false;
    const QString stored = AuthorityTable->value(QStringLiteral("Password")).toString();
    if (!session::passwordMatches(PasswordEdit->text(), stored))
        return false;
    // A stored value that is neither empty nor a hash is an old plain password, and since it
    // matched, the typed text equals it; e.g. a stored "abc" is rewritten as hashPassword("abc").
    if (!stored.isEmpty() && !session::isPasswordHash(stored))
        storeHashOf(AuthorityTable->value(QStringLiteral("UserName")).toString(), stored);
    return true;
}

// Written only over the password that matched, so a change made meanwhile on another
// workstation stays. A database whose column is too narrow for the hash keeps the password as
// it was: the login goes on all the same.
void TSplashForm::storeHashOf(const QString &storedName, const QString &password)
{
    const db::Dialect &d = m_connection->dialect();
    try {
        // The placeholders bind, in order, the new hash, the stored name and the old plain
        // password.
        m_connection->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?")
                               .arg(d.table(QStringLiteral("User")), d.quote(QStringLiteral("Password")),
                                    d.quote(QStringLiteral("UserName"))),
                           {session::hashPassword(password), storedName, password});
    } catch (const db::DbError &) {
    }
}

// Rows are stored under the group names of the language that was in use when they were
// written, so they are compared with this language's names; a later row for a group wins.
void TSplashForm::copyAuthorities(LoginState &state)
{
    db::RecordSet &rows = *AuthorityDetailTable;
    // Each detail row's ScreenName is compared with every group's name in the current message
    // table; a row that matches none is ignored.
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString screen = rows.value(QStringLiteral("ScreenName")).toString();
        for (const GroupValue &group : Groups) {
            // The pointer to member picks the field, e.g. the first entry writes
            // PatientRegisterAuthority.
            if (screen == m_messages.text(group.key))
                state.*group.value = rows.value(QStringLiteral("Authority")).toString();
        }
    }
}

// Counted by the database itself, so failures on several workstations add up.
namespace {
// The fifth counted failure sets a lock of five minutes and resets the count.
constexpr int FailuresBeforeLock = 5;
constexpr int LockMinutes = 5;
}

QDateTime TSplashForm::lockedUntil(const QString &storedName) const
{
    const db::Dialect &d = m_connection->dialect();
    const QVariant value = m_connection->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(d.quote(QStringLiteral("LockedUntil")), d.table(QStringLiteral("User")), d.quote(QStringLiteral("UserName"))),
        {storedName});
    QDateTime until = value.toDateTime();
    // When the driver returns the column as text, db::isoDateTime is applied to it to fill until.
    if (value.typeId() == QMetaType::QString)
        db::isoDateTime(value.toString().toUtf8(), until);
    // A lock time already past, or none at all, gives an invalid QDateTime, meaning not locked;
    // callers test isValid().
    return until.isValid() && until > QDateTime::currentDateTime() ? until : QDateTime();
}

QDateTime TSplashForm::countFailure(const QString &storedName)
{
    const db::Dialect &d = m_connection->dialect();
    const QString user = d.table(QStringLiteral("User")), name = d.quote(QStringLiteral("UserName"));
    const QString failed = d.quote(QStringLiteral("FailedLogins"));
    // COALESCE counts a NULL counter as 0, so the first failure stores 1.
    m_connection->exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 WHERE %3 = ?").arg(user, failed, name),
                       {storedName});
    const QDateTime until = QDateTime::currentDateTime().addSecs(LockMinutes * 60);
    // The lock is set only when the counter has reached the limit, and the same update resets the
    // counter; e.g. counts 1 to 4 leave the row alone, while the fifth sets LockedUntil to now
    // plus 300 seconds and the count restarts at 0.
    m_connection->exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = 0 WHERE %4 = ? AND %3 >= %5")
                           .arg(user, d.quote(QStringLiteral("LockedUntil")), failed, name)
                           .arg(FailuresBeforeLock),
                       {d.toDb(db::ColumnType::DateTime, until), storedName});
    // The lock is read back from the database rather than returning until, so it shows only if the
    // update actually set it.
    return lockedUntil(storedName);
}

void TSplashForm::clearFailures(const QString &storedName)
{
    const db::Dialect &d = m_connection->dialect();
    // The extra condition skips the write when there is nothing to clear.
    m_connection->exec(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = NULL WHERE %4 = ? AND (%2 <> 0 OR %3 IS NOT NULL)")
                           .arg(d.table(QStringLiteral("User")), d.quote(QStringLiteral("FailedLogins")),
                                d.quote(QStringLiteral("LockedUntil")), d.quote(QStringLiteral("UserName"))),
                       {storedName});
}

void TSplashForm::refuseLocked(const QDateTime &until)
{
    // Only the time of day at which the lock ends is shown, in the locale's short format.
    ui::prompter().notify(m_messages.text(i18n::key::StrTitle),
                          m_messages.text(i18n::key::StrUserLocked)
                              .arg(QLocale().toString(until.time(), QLocale::ShortFormat)));
}

void TSplashForm::refuse()
{
    ui::prompter().notify(m_messages.text(i18n::key::StrTitle),
                          m_messages.text(i18n::key::StrPasswordWrong));
}

void TSplashForm::cancel()
{
    // The dialog ends without the login state being set.
    reject();
}

}  // namespace app
