#include "TestRecordsForm.h"

#include "DetailPages.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "RecordSetModel.h"
#include "DbError.h"
#include "Editors.h"
#include "FormFields.h"
#include "Lookups.h"
#include "PrivateFiles.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "SqlText.h"

#include <QDate>
#include <QScopedValueRollback>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTestID = QStringLiteral("TestID");
const QString kExaminationID = QStringLiteral("ExaminationID");

// The items of one test group, in the order the group lists them. The group is bound.
QStringList groupItemsSql(const db::Dialect &dialect)
{
    const screens::SqlText s(dialect);
    return {QStringLiteral("SELECT %1, %2, %3, %4")
                .arg(s.c("g", "ID"), s.c("g", "TestDescription"), s.c("d", "ItemID"),
                     s.c("i", "TestItemDescription")),
            QStringLiteral("FROM %1 g").arg(s.t("KIVOMedicalTest")),
            QStringLiteral("INNER JOIN %1 d ON %2 = %3")
                .arg(s.t("KIVOMedicalTestDetail"), s.c("g", "ID"), s.c("d", "ID")),
            QStringLiteral("INNER JOIN %1 i ON %2 = %3")
                .arg(s.t("KIVOMedicalTestItem"), s.c("d", "ItemID"), s.c("i", "ItemID")),
            QStringLiteral("WHERE %1 = :group").arg(s.c("g", "ID")),
            QStringLiteral("ORDER BY %1").arg(s.c("d", "RowKey"))};
}

QToolButton *smallButton(const char *text, const char *name, const char *accessibleName)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(text));
    button->setAccessibleName(QLatin1String(accessibleName));
    return button;
}

// A grid with its small command buttons stacked at its right.
QHBoxLayout *gridWithButtons(ui::DataGrid *grid, std::initializer_list<QToolButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QToolButton *b : buttons)
        column->addWidget(b);
    column->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(grid, 1);
    row->addLayout(column);
    return row;
}

// A detail grid: typed into in place, never filtered, no group box.
ui::DataGrid *detailGrid(db::RecordSet *rs, const char *name, const QList<ui::GridColumn> &columns)
{
    auto *grid = new ui::DataGrid(rs);
    grid->setObjectName(QLatin1String(name));
    grid->view()->setObjectName(QLatin1String(name) + QStringLiteral("View"));
    grid->setColumns(columns);
    grid->setGroupByBoxVisible(false);
    return grid;
}

ui::GridColumn fixedColumn(const char *field, const char *caption, bool canGroup)
{
    return {QLatin1String(field), QLatin1String(caption), false, false, canGroup};
}

}  // namespace

namespace testrecords {

QString attachmentFileName(const QString &stored)
{
    const qsizetype cut = qMax(stored.lastIndexOf(QLatin1Char('/')),
                               stored.lastIndexOf(QLatin1Char('\\')));
    const QString name = stored.mid(cut + 1);
    const bool unusable = name.isEmpty() || name == QLatin1String(".") ||
                          name == QLatin1String("..") || name.contains(QChar(0));
    if (unusable)
        throw db::DbError(
            QStringLiteral("The attachment's file name \"%1\" cannot be used to open it.")
                .arg(stored));
    return name;
}

}  // namespace testrecords

TTestRecordsForm::TTestRecordsForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::TestRecords,
                   {"TTestRecordsForm", QStringLiteral("Medical Test Records"),
                    QStringLiteral("Medical Test Records"), "ExaminationTestTable"}),
      ExaminationTestTable(mainTable()),
      PatientLooTable(new db::RecordSet(context.connection, this)),
      ExaminationLooTable(new db::RecordSet(context.connection, this)),
      TestItemLooTable(new db::RecordSet(context.connection, this)),
      TestValueTable(new db::RecordSet(context.connection, this)),
      TestFileTable(new db::RecordSet(context.connection, this)),
      GroupItemsQuery(new db::RecordSet(context.connection, this))
{
    defineRecordSets();
    defineDetails();
    buildForm();
    wireRules();
    // The sources of the lookup fields open first, so the form shows the first record's
    // patient at once rather than after the next move.
    ui::runCommand(this, [this] {
        for (db::RecordSet *rs : {PatientLooTable, ExaminationLooTable, TestItemLooTable})
            rs->open();
    });
    openRecordSets();
    takeHandOffsAs(screens::Register::TestRecords);
}

void TTestRecordsForm::defineRecordSets()
{
    defineLookupSource(PatientLooTable, "PatientLooTable", "dbo.Employee",
                       {QStringLiteral("EmployeeNo"), QStringLiteral("FullName")});
    defineLookupSource(ExaminationLooTable, "ExaminationLooTable", "dbo.KIVOExamination",
                       {QStringLiteral("ID"), QStringLiteral("EmployeeNo"), QStringLiteral("DiagnosisID")});
    defineLookupSource(TestItemLooTable, "TestItemLooTable", "dbo.KIVOMedicalTestItem",
                       {QStringLiteral("ItemID"), QStringLiteral("TestItemDescription"), kTestID,
                       QStringLiteral("Unit"), QStringLiteral("MinNormalValue"),
                       QStringLiteral("MaxNormalValue")});

    ExaminationTestTable.setTableName(QStringLiteral("dbo.KIVOExaminationTest"));
    ExaminationTestTable.setIndexFieldNames({kTestID});
    ExaminationTestTable.addLookupField(
        QStringLiteral("PatientNo"), 20,
        {ExaminationLooTable, {QStringLiteral("ID")}, QStringLiteral("EmployeeNo"),
         {kExaminationID}});
    ExaminationTestTable.addLookupField(
        QStringLiteral("PatientName"), 100,
        {PatientLooTable, {QStringLiteral("EmployeeNo")}, QStringLiteral("FullName"),
         {QStringLiteral("PatientNo")}});
    grid()->setColumns({{kTestID, QStringLiteral("ID")},
                        {QStringLiteral("Date"), QStringLiteral("Date")},
                        {QStringLiteral("PatientName"), QStringLiteral("Patient")},
                        {QStringLiteral("Explanation"), QStringLiteral("Explanation")}});
    grid()->setSearchField(QString());  // incremental search in the focused column

    GroupItemsQuery->setObjectName(QStringLiteral("GroupItemsQuery"));
    GroupItemsQuery->setSql(groupItemsSql(context().connection.dialect()));
    GroupItemsQuery->setParam(QStringLiteral("group"), 0);
}

// The values and the files of the test record shown; a new row takes the record's TestID.
void TTestRecordsForm::defineDetails()
{
    TestValueTable->setObjectName(QStringLiteral("TestValueTable"));
    TestValueTable->setTableName(QStringLiteral("dbo.KIVOExaminationTestValue"));
    TestValueTable->setIndexFieldNames({kTestID});
    TestValueTable->setMaster(&ExaminationTestTable, {kTestID}, {kTestID});
    const auto item = [this](const char *name, int width, const char *result) {
        TestValueTable->addLookupField(QLatin1String(name), width,
                                       {TestItemLooTable, {QStringLiteral("ItemID")},
                                        QLatin1String(result), {QStringLiteral("TestItemsID")}});
    };
    item("TestDescription", 200, "TestItemDescription");
    item("Min", 0, "MinNormalValue");
    item("Max", 0, "MaxNormalValue");
    item("Unit", 50, "Unit");

    TestFileTable->setObjectName(QStringLiteral("TestFileTable"));
    TestFileTable->setTableName(QStringLiteral("dbo.KIVOExaminationTestFile"));
    TestFileTable->setIndexFieldNames({kTestID});
    TestFileTable->setMaster(&ExaminationTestTable, {kTestID}, {kTestID});
}

// Every rule of the screen, in one place. The frame already guards the test records.
void TTestRecordsForm::wireRules()
{
    for (db::RecordSet *rs :
         {TestValueTable, TestFileTable, PatientLooTable, ExaminationLooTable, TestItemLooTable})
        authority().guard(*rs);
    ExaminationTestTable.hooks.afterInsert += [this](db::RecordSet &) { startNewTestRecord(); };

    connect(m_examinationButton, &QToolButton::clicked, this,
            &TTestRecordsForm::chooseExamination);
    connect(m_fillFromGroup, &QToolButton::clicked, this, &TTestRecordsForm::fillFromGroup);
    connect(m_removeValue, &QToolButton::clicked, this,
            [this] { ui::runCommand(this, [this] { TestValueTable->remove(); }); });
    connect(m_attachFile, &QToolButton::clicked, this, &TTestRecordsForm::attachFile);
    connect(m_removeFile, &QToolButton::clicked, this,
            [this] { ui::runCommand(this, [this] { TestFileTable->remove(); }); });
    connect(m_view, &QPushButton::clicked, this,
            [this] { ui::runCommand(this, [this] { viewAttachment(); }); });
}

// ---------------------------------------------------------------- layout

void TTestRecordsForm::buildForm()
{
    using catalogues::readOnlyField;
    db::RecordSet *rs = &ExaminationTestTable;
    QWidget *page = formPage();

    QWidget *examination = screens::withPickButton(
        catalogues::textField(rs, kExaminationID, QStringLiteral("Examination #"), page),
        m_examinationButton, QStringLiteral("ExaminationButton"), QStringLiteral("Choose examination"));

    formLayout()->addLayout(screens::fieldRow(
        {readOnlyField(rs, kTestID, QStringLiteral("ID"), page), examination,
         readOnlyField(rs, QStringLiteral("PatientName"), QStringLiteral("Patient"), page),
         screens::labelled(QStringLiteral("Test Date"),
                           ui::createDateEditor(rs, QStringLiteral("Date")), page)},
        {1, 1, 3, 1}));
    formLayout()->addWidget(
        catalogues::textField(rs, QStringLiteral("Explanation"), QStringLiteral("Explanations"),
                              page));

    m_detailPages = new QTabWidget(page);
    m_detailPages->setObjectName(QStringLiteral("DetailPages"));
    m_detailPages->addTab(buildValuesPage(), QStringLiteral("Test Values"));
    m_detailPages->addTab(buildAttachmentsPage(), QStringLiteral("File Attachments"));
    formLayout()->addWidget(m_detailPages, 1);
}

QWidget *TTestRecordsForm::buildValuesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PageTestValues"));
    m_valuesGrid = detailGrid(TestValueTable, "ValuesGrid",
                              {fixedColumn("TestDescription", "Test Description", false),
                               fixedColumn("Value", "Value", false),
                               screens::resultFlagColumn(),
                               fixedColumn("Unit", "Unit of Mea.", true),
                               fixedColumn("Min", "Min", true),
                               fixedColumn("Max", "Max", true)});
    m_valuesGrid->model()->flagResults(QStringLiteral("Value"), QLatin1String(screens::kResultFlag),
                                       QStringLiteral("Min"), QStringLiteral("Max"));
    m_fillFromGroup = smallButton("+", "FillFromGroupButton", "Fill from a test group");
    m_removeValue = smallButton("-", "RemoveValueButton", "Remove value");
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(gridWithButtons(m_valuesGrid, {m_fillFromGroup, m_removeValue}));
    return page;
}

QWidget *TTestRecordsForm::buildAttachmentsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PageFileAttachments"));
    m_attachmentsGrid = detailGrid(TestFileTable, "AttachmentsGrid",
                                   {fixedColumn("Description", "Test Description", false),
                                    fixedColumn("FileName", "File Name", false)});
    m_view = new QPushButton(QStringLiteral("View"), page);
    m_view->setObjectName(QStringLiteral("ViewButton"));
    m_view->setAutoDefault(false);
    m_attachFile = smallButton("+", "AttachFileButton", "Attach file");
    m_removeFile = smallButton("-", "RemoveFileButton", "Remove attachment");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_view, 0, Qt::AlignRight);
    layout->addLayout(gridWithButtons(m_attachmentsGrid, {m_attachFile, m_removeFile}));
    return page;
}

// ---------------------------------------------------------------- behaviour

// An examination handed over by another screen gets a new test record.
void TTestRecordsForm::takeHandOff(int examinationID, const QString &)
{
    if (examinationID <= 0)
        return;
    const QScopedValueRollback handed(m_handedExamination, examinationID);
    ExaminationTestTable.insert();
    showFormPage();
}

// Runs after the insert check passed: the record takes the handed-over examination (0 when
// none), is dated today, and is stored at once so that values and files can point to it.
void TTestRecordsForm::startNewTestRecord()
{
    refreshLookups();
    ExaminationTestTable.setValue(kExaminationID, m_handedExamination);
    ExaminationTestTable.setValue(QStringLiteral("Date"),
                                  QDateTime(QDate::currentDate(), QTime(0, 0)));
    screens::storeAndReopen(ExaminationTestTable);
}

// The examination may have been written after the screen opened (the examination register
// stores a new one before handing it over); re-reading the sources forgets what they cached.
void TTestRecordsForm::refreshLookups()
{
    ExaminationLooTable->refresh();
    PatientLooTable->refresh();
}

// Editing comes first, so a user who may not edit is refused before the dialog opens. The
// result is stored as the dialog gives it, 0 included.
void TTestRecordsForm::chooseExamination()
{
    pickInto(ExaminationTestTable, kExaminationID, [this] {
        const int id = TExaminationLookup::pick(context().connection, context().mainLanguage, this);
        refreshLookups();
        return id;
    });
}

// One value row per item of the chosen group. A row the database refuses (a unique key on
// the record's items, say) is dropped and the next item follows; a refused insert check ends
// the fill at its first row.
void TTestRecordsForm::fillFromGroup()
{
    ui::runCommand(this, [this] {
        const int group =
            TMedicalTestGroupLookup::pick(context().connection, context().mainLanguage, this);
        if (group == 0 || ExaminationTestTable.isNull(kTestID))
            return;
        GroupItemsQuery->close();
        GroupItemsQuery->setParam(QStringLiteral("group"), group);
        GroupItemsQuery->open();
        for (GroupItemsQuery->first(); !GroupItemsQuery->eof(); GroupItemsQuery->next())
            addValueRow(GroupItemsQuery->value(QStringLiteral("ItemID")));
        GroupItemsQuery->close();
    });
}

void TTestRecordsForm::addValueRow(const QVariant &itemID)
{
    TestValueTable->insert();
    TestValueTable->setValue(kTestID, ExaminationTestTable.value(kTestID));
    TestValueTable->setValue(QStringLiteral("TestItemsID"), itemID);
    TestValueTable->setValue(QStringLiteral("Value"), QStringLiteral(" "));
    try {
        TestValueTable->post();
    } catch (const db::DbError &) {
        TestValueTable->cancel();
    }
}

// A file that cannot be read is reported and leaves the new row in insert, to be cancelled.
void TTestRecordsForm::attachFile()
{
    const QString path =
        ui::prompter().openFileName(this, QString(), QStringLiteral("All files (*)"));
    if (path.isEmpty())
        return;
    ui::runCommand(this, [&] {
        TestFileTable->insert();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw db::DbError(QStringLiteral("Cannot read \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
        TestFileTable->setValue(QStringLiteral("ElectronicFile"), file.readAll());
        TestFileTable->setValue(QStringLiteral("FileName"), QFileInfo(path).fileName());
        TestFileTable->setValue(QStringLiteral("Description"), QStringLiteral("..."));
        storeAttachment();
    });
}

// A row the database refuses is dropped and the list re-read; the error is still shown, so
// the user does not take the file for attached.
void TTestRecordsForm::storeAttachment()
{
    try {
        TestFileTable->post();
    } catch (const db::DbError &) {
        TestFileTable->cancel();
        TestFileTable->refresh();
        throw;
    }
}

// Writes the attachment into the program's private folder under its stored name, reduced to
// a bare file name so that no stored name can place the copy anywhere else, and asks the
// desktop to open it with the program registered for its type: the copy is never executable,
// so it is never started as a program.
void TTestRecordsForm::viewAttachment()
{
    if (!TestFileTable->isActive() || TestFileTable->isEmpty())
        throw db::DbError(QStringLiteral("There is no attached file to view."));
    const QString stored = TestFileTable->value(QStringLiteral("FileName")).toString();
    const QString name = testrecords::attachmentFileName(stored);
    QString error;
    const QString target =
        ui::writePrivateFile(name, TestFileTable->storedValue(QStringLiteral("ElectronicFile")).toByteArray(), error);
    if (target.isEmpty())
        throw db::DbError(QStringLiteral("Cannot write \"%1\": %2").arg(name, error));
    ui::prompter().openWithShell(target);
}
