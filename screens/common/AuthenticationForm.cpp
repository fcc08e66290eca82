#include "AuthenticationForm.h"

#include "DataGrid.h"
#include "DbError.h"
#include "Editors.h"
#include "ErrorWording.h"
#include "FormFields.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Passwords.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "SuggestionDelegate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

namespace k = i18n::key;

// The screen groups in the order their rows are written.
constexpr const char *groupKeys[] = {k::StrAuthPatientRegister, k::StrAuthExaminationRegister,
                                     k::StrAuthPrescription, k::StrAuthTestRecords,
                                     k::StrAuthDescriptions};
// The levels in the order the drop-down offers them.
constexpr const char *levelKeys[] = {k::StrAuthNone, k::StrAuthReadonly, k::StrAuthInsert,
                                     k::StrAuthUpdate, k::StrAuthInsertDelete};

const QString UserName = QStringLiteral("UserName");

}  // namespace

TAuthenticationForm::TAuthenticationForm(const screens::ScreenContext &context)
    : RecordScreen(context, std::nullopt,
                   {"TAuthenticationForm", QStringLiteral("User Rights"),
                    QStringLiteral("User List"), "UserTable", QStringLiteral("User Rights")}),
      AuthorityDetailTable(new db::RecordSet(context.connection, this))
{
    db::RecordSet &users = mainTable();
    users.setTableName(QStringLiteral("dbo.User"));
    users.setIndexFieldNames({UserName});
    // A name the authority rows cannot hold whole is refused before anything is written.
    users.hooks.beforePost += [this](db::RecordSet &rs) { refuseNameTooLong(rs.value(UserName).toString()); };
    users.hooks.beforePost += [this](db::RecordSet &rs) {
        if (rs.state() == db::State::Insert)
            writeDefaultAuthority(rs.value(UserName).toString());
    };
    // A password typed is stored as its hash, never as typed.
    users.hooks.beforePost += [this](db::RecordSet &rs) {
        if (!m_password->text().isEmpty())
            rs.setValue(QStringLiteral("Password"), session::hashPassword(m_password->text()));
    };
    users.hooks.beforeDelete += [this](db::RecordSet &) { deleteUser(); };
    // Each time another user becomes the current one.
    users.hooks.afterScroll += [this](db::RecordSet &) { completeAuthority(); };
    users.hooks.afterDelete += [this](db::RecordSet &) { completeAuthority(); };
    users.hooks.beforeCancel += [this](db::RecordSet &rs) {
        m_cancellingInsert = rs.state() == db::State::Insert;
    };
    users.hooks.afterCancel += [this](db::RecordSet &) {
        if (std::exchange(m_cancellingInsert, false))
            completeAuthority();
    };
    grid()->setColumns({{UserName, QStringLiteral("Name"), false, false, false}});
    grid()->setGroupByBoxVisible(false);
    grid()->setIncrementalSearch(false);
    grid()->setHideSelectionWhenInactive(true);

    db::RecordSet &rights = *AuthorityDetailTable;
    rights.setObjectName(QStringLiteral("AuthorityDetailTable"));
    rights.setTableName(QStringLiteral("dbo.KIVOAuthority"));
    rights.setIndexFieldNames({UserName});
    rights.setMaster(&users, {UserName}, {UserName});

    buildForm();
    openRecordSets();
}

void TAuthenticationForm::buildForm()
{
    db::RecordSet *users = &mainTable();
    QWidget *page = formPage();
    m_password = ui::createPasswordEditor(users, QStringLiteral("Password"), page);
    formLayout()->addLayout(screens::fieldRow(
        {screens::labelled(QStringLiteral("User Name"), ui::createTextEditor(users, UserName),
                           page),
         screens::labelled(QStringLiteral("Password"), m_password, page)}));
    // Five failed logins lock a user for five minutes; the administrator can end it sooner.
    auto *unlock = new QPushButton(QStringLiteral("Unlock"), page);
    unlock->setObjectName(QStringLiteral("UnlockUserButton"));
    unlock->setAutoDefault(false);
    formLayout()->addWidget(unlock, 0, Qt::AlignLeft);
    connect(unlock, &QPushButton::clicked, this, [this] { ui::runCommand(this, [this] { unlockUser(); }); });

    m_authorityGrid = new ui::DataGrid(AuthorityDetailTable, page);
    m_authorityGrid->setObjectName(QStringLiteral("AuthorityGrid"));
    m_authorityGrid->view()->setObjectName(QStringLiteral("AuthorityGridView"));
    m_authorityGrid->setColumns(
        {{QStringLiteral("ScreenName"), QStringLiteral("Function/Screen Name"), false, false,
          false},
         {QStringLiteral("Authority"), QStringLiteral("Authority"), false, false, false}});
    m_authorityGrid->setGroupByBoxVisible(false);
    m_levels = new ui::SuggestionDelegate(m_authorityGrid);
    m_authorityGrid->view()->setItemDelegateForColumn(1, m_levels);
    formLayout()->addWidget(m_authorityGrid, 1);
}

// Written straight to the row: failures counted on other workstations meanwhile are no
// concern of the user's record as shown, which is read again afterwards.
void TAuthenticationForm::unlockUser()
{
    db::RecordSet &users = mainTable();
    users.checkBrowseMode();
    if (!users.isActive() || users.isEmpty())
        return;
    const db::Dialect &d = context().connection.dialect();
    context().connection.exec(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = NULL WHERE %4 = ?")
                                  .arg(d.table(QStringLiteral("User")), d.quote(QStringLiteral("FailedLogins")),
                                       d.quote(QStringLiteral("LockedUntil")), d.quote(UserName)),
                              {users.value(UserName)});
    users.refresh();
}

void TAuthenticationForm::showEvent(QShowEvent *event)
{
    RecordScreen::showEvent(event);
    QStringList levels;
    for (const char *key : levelKeys)
        levels << context().messages.text(key);
    m_levels->setSuggestions(levels);
}

// A user shown without any authority row gets the default set. While the screen opens the
// rows are not open yet, so the first user shown is left as it is.
void TAuthenticationForm::completeAuthority()
{
    db::RecordSet &users = mainTable();
    if (users.state() == db::State::Insert || !AuthorityDetailTable->isActive()
        || users.isEmpty() || !AuthorityDetailTable->isEmpty())
        return;
    writeDefaultAuthority(users.value(UserName).toString());
}

int TAuthenticationForm::authorityNameWidth() const
{
    const int i = AuthorityDetailTable->fieldIndex(UserName);
    return i >= 0 ? AuthorityDetailTable->fieldDef(i).width : 0;
}

void TAuthenticationForm::refuseNameTooLong(const QString &userName)
{
    const int width = authorityNameWidth();
    if (width <= 0 || userName.size() <= width)
        return;
    ui::prompter().warning(this, windowTitle(),
                           context().messages.text(k::StrNameTooLong)
                               .arg(ui::fieldCaption(this, &mainTable(), UserName))
                               .arg(width)
                               .arg(userName));
    throw db::Abort();
}

// One "Read only" row per screen group, each stored at once; a row the database refuses is
// dropped without a word and the next group is tried. A group the user already holds a row
// for keeps it. A name longer than the rows' column gets none: cut short, they would belong
// to no one, or to another user whose name begins the same way.
void TAuthenticationForm::writeDefaultAuthority(const QString &userName)
{
    db::RecordSet &rights = *AuthorityDetailTable;
    if (userName.size() > authorityNameWidth())
        return;
    const QString level = context().messages.text(k::StrAuthReadonly);
    for (const char *group : groupKeys) {
        const QString screen = context().messages.text(group);
        try {
            if (rights.locate({QStringLiteral("ScreenName")}, {screen}))
                continue;
            rights.insert();
            rights.setValue(UserName, userName);
            rights.setValue(QStringLiteral("ScreenName"), screen);
            rights.setValue(QStringLiteral("Authority"), level);
            rights.post();
        } catch (const db::DbError &) {
            if (rights.state() == db::State::Insert)
                rights.cancel();
        }
    }
}

// "Admin" stays without a word. Any other user goes after the question, its authority rows
// first; the name is bound, so it is compared whole whatever characters it holds.
void TAuthenticationForm::deleteUser()
{
    const QString name = mainTable().value(UserName).toString();
    if (name == QLatin1String("Admin"))
        throw db::Abort();
    authority().askDelete();
    const db::Dialect &dialect = context().connection.dialect();
    context().connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                  .arg(dialect.table(QStringLiteral("KIVOAuthority")),
                                       dialect.quote(UserName)),
                              {name});
}
