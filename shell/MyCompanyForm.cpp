/*
 * Edits the clinic's company row through editors bound to fields of the form's own record set,
 * which the constructor opens. The Post, Cancel and Edit buttons each run the record-set command
 * of the same name inside runCommand, and updateButtons enables them from the record set's state
 * each time that state changes. A beforePost hook checks the idle-lock minutes and stops the post
 * with a warning when they are out of range. The window language is applied on each show asked for
 * by the program.
 */
#include "MyCompanyForm.h"

#include "Editors.h"
#include "IdleTime.h"
#include "MessageKeys.h"
#include "Prompter.h"
#include "ProgramTexts.h"
#include "RunCommand.h"
#include "WindowLanguage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

QLabel *label(const QString &name, const QString &caption, QWidget *buddy)
{
    // Created without a parent; the form layout moves the label into the page.
    auto *l = new QLabel(caption);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TMyCompanyForm::TMyCompanyForm(db::Connection &connection,
                               const i18n::FormLanguage *mainLanguage, QWidget *parent)
    : QWidget(parent), MyCompanyTable(connection), m_mainLanguage(mainLanguage)
{
    setObjectName(QStringLiteral("TMyCompanyForm"));
    setWindowTitle(QStringLiteral("My Company"));
    // The form deletes itself on close, so any pointer kept to it dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The table name has to be set before open below.
    MyCompanyTable.setTableName(QStringLiteral("MyCompany"));

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(createPage(), QStringLiteral("Clinic Information"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(createButtons());

    // The hook runs before each post; the Abort it can throw leaves the row unsaved.
    MyCompanyTable.hooks.beforePost += [this](db::RecordSet &rs) { refuseIdleTimeOutOfRange(rs); };
    connect(&MyCompanyTable, &db::RecordSet::stateChanged, this,
            &TMyCompanyForm::updateButtons);
    // Opened after the hook and the stateChanged connection are in place; the direct updateButtons
    // call covers the case where opening signals no state change.
    MyCompanyTable.open();
    updateButtons();
    resize(520, 360);
}

TMyCompanyForm::~TMyCompanyForm() = default;

QWidget *TMyCompanyForm::createPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ClinicInformationPage"));
    db::RecordSet *rs = &MyCompanyTable;
    QLineEdit *name = ui::createTextEditor(rs, QStringLiteral("MyCompanyTitle"), page);
    QLineEdit *abn = ui::createTextEditor(rs, QStringLiteral("ABN"), page);
    QPlainTextEdit *address = ui::createMemoEditor(rs, QStringLiteral("Address"), page);
    QLineEdit *branch = ui::createTextEditor(rs, QStringLiteral("ABNBranch"), page);
    QLineEdit *idle = ui::createTextEditor(rs, QStringLiteral("IdleMinutes"), page);
    // The placeholder shows the default number of minutes while the field is empty.
    idle->setPlaceholderText(QString::number(session::DefaultIdleMinutes));
    auto *form = new QFormLayout(page);
    form->addRow(label(QStringLiteral("CompanyNameLabel"), QStringLiteral("Company Name"), name),
                 name);
    form->addRow(label(QStringLiteral("TaxNoLabel"), QStringLiteral("Tax/Business No"), abn),
                 abn);
    form->addRow(label(QStringLiteral("AddressLabel"), QStringLiteral("Address"), address),
                 address);
    form->addRow(label(QStringLiteral("BranchLabel"), QStringLiteral("Branch"), branch), branch);
    form->addRow(label(QStringLiteral("IdleMinutesLabel"), QStringLiteral("Lock after idle (minutes)"), idle),
                 idle);
    return page;
}

QWidget *TMyCompanyForm::createButtons()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString &name, const QString &caption,
                   void (db::RecordSet::*command)()) {
        auto *b = new QPushButton(caption, buttons);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                [this, command] { ui::runCommand(this, [&] { (MyCompanyTable.*command)(); }); });
        row->addWidget(b);
        return b;
    };
    m_post = add(QStringLiteral("PostButton"), QStringLiteral("Post"), &db::RecordSet::post);
    m_cancel =
        add(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), &db::RecordSet::cancel);
    m_edit = add(QStringLiteral("EditButton"), QStringLiteral("Edit"), &db::RecordSet::edit);
    row->addStretch();
    return buttons;
}

// Empty keeps the default; a time too short would lock a physician out mid-sentence, one too
// long leaves the screen open to whoever passes.
void TMyCompanyForm::refuseIdleTimeOutOfRange(db::RecordSet &rs)
{
    const QVariant minutes = rs.value(QStringLiteral("IdleMinutes"));
    // A null value passes and keeps the default; any other value is judged as a whole number.
    if (minutes.isNull() || session::isIdleMinutesAllowed(minutes.toInt()))
        return;
    // The message takes the minimum, maximum and default minutes as %1, %2 and %3, in that order.
    ui::prompter().warning(this, windowTitle(),
                           i18n::programText(i18n::key::StrIdleMinutesRange)
                               .arg(session::MinIdleMinutes)
                               .arg(session::MaxIdleMinutes)
                               .arg(session::DefaultIdleMinutes));
    throw db::Abort();
}

void TMyCompanyForm::updateButtons()
{
    const db::State state = MyCompanyTable.state();
    const bool editing = state == db::State::Edit || state == db::State::Insert;
    m_post->setEnabled(editing);
    m_cancel->setEnabled(editing);
    // In any state other than Browse, Edit or Insert, all three buttons are disabled.
    m_edit->setEnabled(state == db::State::Browse);
}

void TMyCompanyForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}

}  // namespace shell
