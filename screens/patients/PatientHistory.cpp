// The history pages of the patient register: the history tables of the patient
// shown, its summaries of examinations, medications and tests, and the hand-offs to the
// registers that record them.
#include "PatientForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "DetailPages.h"
#include "Editors.h"
#include "FormFields.h"
#include "RunCommand.h"
#include "SqlText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Every history table is keyed and linked to the patient by this field, and its value is what the
// summaries bind.
const QString kEmployeeNo = QStringLiteral("EmployeeNo");
// The summary statements all use this one parameter name, and refreshSummary binds the patient's
// code to it with setParam before each open.
const QString kEmployeeNoParam = QStringLiteral(":employeeNo");

// Writes the summaries' statements the way the connection's engine wants them. The patient's
// code is bound (:employeeNo), never written into the text, so a quote in it is plain text.
class SummarySql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // The patient's examinations, newest first, with diagnosis text and physician name.
    QStringList examinations() const
    {
        // The statement comes from screens::patientExaminationsSql, given the same parameter name,
        // so one bound value serves all three summaries.
        return screens::patientExaminationsSql(d, kEmployeeNoParam);
    }

    // Every prescribed medication line of the patient's examinations, newest prescription
    // first; the examination's diagnosis on each line.
    QStringList medications() const
    {
        // c(alias, field) qualifies a column with its table alias. The first five columns name the
        // patient, examination, medication and diagnosis of each line.
        QStringList columns{c("x", "EmployeeNo"), c("pr", "ExaminationID"),
                            c("m", "MedicationName"), c("x", "DiagnosisID"),
                            c("dis", "Description")};
        // The eight prescription-detail fields follow in this order, giving thirteen columns in
        // all; grids over MedicationQuery address them by these names.
        for (const char *column : {"Intake", "Route", "Duration", "Frequency", "Start", "Ending",
                                   "Quantity", "Remarks"})
            columns << c("pd", column);
        // The two inner joins keep only lines whose prescription belongs to an examination, which
        // carries the patient's code. Within one prescription, RowKey ascending keeps the lines in
        // their stored order.
        return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
                QStringLiteral("FROM ") + t("KIVOPrescriptionDetail") + QStringLiteral(" pd"),
                QStringLiteral(" INNER JOIN %1 pr ON %2 = %3")
                    .arg(t("KIVOPrescription"), c("pr", "ID"), c("pd", "PrescriptionID")),
                QStringLiteral(" INNER JOIN %1 x ON %2 = %3")
                    .arg(t("KIVOExamination"), c("x", "ID"), c("pr", "ExaminationID")),
                join("KIVOMedication", "m", c("m", "ID"), c("pd", "MedicationID")),
                join("KIVODisease", "dis", c("dis", "ID"), c("x", "DiagnosisID")),
                patientCondition(),
                QStringLiteral("ORDER BY %1 DESC, %2").arg(c("pd", "PrescriptionID"),
                                                           c("pd", "RowKey"))};
    }

    // The results of the patient's test records, one row per measured item (a record without
    // results gives one row with its own description), newest record first.
    QStringList tests() const
    {
        // There are twelve placeholders. The first arg call fills %1 to %10, and the second fills
        // %11 and %12 with the value and its item id. COALESCE takes the item's description and
        // falls back to the test record's own description when no item row was joined.
        return {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12")
                    .arg(c("t", "ExaminationID"), c("t", "TestID"), c("t", "Date"),
                         c("i", "Unit"), c("i", "MinNormalValue"), c("i", "MaxNormalValue"),
                         c("i", "Remarks"),
                         as(QStringLiteral("COALESCE(%1, %2)")
                                .arg(c("i", "TestItemDescription"), c("t", "TestDescription")),
                            "TestDescription"),
                         c("t", "Location"), c("t", "Explanation"))
                    .arg(c("v", "Value"), c("v", "TestItemsID")),
                QStringLiteral("FROM ") + t("KIVOExaminationTest") + QStringLiteral(" t"),
                QStringLiteral(" INNER JOIN %1 x ON %2 = %3")
                    .arg(t("KIVOExamination"), c("x", "ID"), c("t", "ExaminationID")),
                join("KIVOExaminationTestValue", "v", c("v", "TestID"), c("t", "TestID")),
                join("KIVOMedicalTestItem", "i", c("i", "ItemID"), c("v", "TestItemsID")),
                patientCondition(),
                QStringLiteral("ORDER BY %1 DESC, %2 DESC, %3")
                    .arg(c("t", "Date"), c("t", "TestID"), c("v", "RowKey"))};
    }

private:
    // The code as stored on the examination, compared exactly like the history tables' link.
    QString patientCondition() const
    {
        // Plain equality against the bound parameter, so a patient with no examinations gives
        // empty summaries rather than an error.
        return QStringLiteral("WHERE %1 = %2").arg(c("x", "EmployeeNo"), kEmployeeNoParam);
    }
};

// The caption defaults to the field name, so column("Treatment") shows "Treatment" over the
// Treatment field.
ui::GridColumn column(const char *field, const char *caption = nullptr)
{
    return {QLatin1String(field), QLatin1String(caption ? caption : field)};
}

// Without auto-default, the button does not become the default button when it takes focus, so
// Return pressed in the form does not click it.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Eight record sets, in the order they are defined, guarded and opened.
QList<db::RecordSet *> TPatientForm::historyTables() const
{
    return {FamilyDetailTable, HabitsTable,      OrganDonorTable, BloodPressTable,
            GlucoseTable,      TemperatureTable, PulseTable,      WeightTable};
}

// The habits do not lock the side panel; every other history record set does.
QList<db::RecordSet *> TPatientForm::lockingHistoryTables() const
{
    // Dropping HabitsTable leaves seven record sets that lock the side panel and count as pending
    // changes.
    QList<db::RecordSet *> tables = historyTables();
    tables.removeAll(HabitsTable);
    return tables;
}

void TPatientForm::defineHistoryRecordSets()
{
    // Each entry pairs the record set's object name with the stored table it reads and writes.
    const QList<std::pair<db::RecordSet *, std::pair<const char *, const char *>>> tables{
        {FamilyDetailTable, {"FamilyDetailTable", "dbo.KIVOFamilyHistory"}},
        {HabitsTable, {"HabitsTable", "dbo.KIVOPersonalHabits"}},
        {OrganDonorTable, {"OrganDonorTable", "dbo.KIVOOrganDonor"}},
        {BloodPressTable, {"BloodPressTable", "dbo.KIVOBloodPressureHistory"}},
        {GlucoseTable, {"GlucoseTable", "dbo.KIVOGlucoseHistory"}},
        {TemperatureTable, {"TemperatureTable", "dbo.KIVOTemperatureHistory"}},
        {PulseTable, {"PulseTable", "dbo.KIVORespiratoryRateHistory"}},
        {WeightTable, {"WeightTable", "dbo.KIVOWeightHistory"}}};
    // Every history set is sorted by EmployeeNo and made a detail of EmployeeTable, linked on the
    // same field on both sides.
    for (const auto &[rs, names] : tables) {
        rs->setObjectName(QLatin1String(names.first));
        rs->setTableName(QLatin1String(names.second));
        rs->setIndexFieldNames({kEmployeeNo});
        rs->setMaster(&EmployeeTable, {kEmployeeNo}, {kEmployeeNo});
    }

    // The statements are written once, here, for the engine of the connection open at that time.
    const SummarySql sql(context().connection.dialect());
    const QList<std::pair<db::RecordSet *, std::pair<const char *, QStringList>>> summaries{
        {ExaminationQuery, {"ExaminationQuery", sql.examinations()}},
        {MedicationQuery, {"MedicationQuery", sql.medications()}},
        {TestsQuery, {"TestsQuery", sql.tests()}}};
    // The summaries are marked read-only because their rows come from joins, not from one table.
    for (const auto &[rs, definition] : summaries) {
        rs->setObjectName(QLatin1String(definition.first));
        rs->setSql(definition.second);
        rs->setReadOnly(true);
    }
}

void TPatientForm::wireHistoryRules()
{
    // Every history table gets the same row guard, and new rows are dated today.
    const screens::Authority &rights = authority();
    for (db::RecordSet *rs : historyTables()) {
        screens::guardHistoryRows(rights, *rs);
        screens::dateNewRowsToday(*rs);
    }
    // Opening an edit or an insert locks the side panel, and posting or cancelling unlocks it, so
    // the user cannot move to another patient with a history row half-entered. A post also reloads
    // the examination summary.
    for (db::RecordSet *rs : lockingHistoryTables()) {
        rs->hooks.afterInsert += [this](db::RecordSet &) { setSidePanelLocked(true); };
        rs->hooks.afterEdit += [this](db::RecordSet &) { setSidePanelLocked(true); };
        rs->hooks.afterPost += [this](db::RecordSet &) {
            setSidePanelLocked(false);
            refreshExaminationSummary();
        };
        rs->hooks.afterCancel += [this](db::RecordSet &) { setSidePanelLocked(false); };
    }

    // "Prescriptions" and "Test Records" only bring their register to the front.
    connect(m_examinationButton, &QPushButton::clicked, this, &TPatientForm::handOffPatient);
    connect(m_prescriptionsButton, &QPushButton::clicked, this,
            [this] { bringToFront(screens::Register::Prescriptions); });
    connect(m_testsButton, &QPushButton::clicked, this,
            [this] { bringToFront(screens::Register::TestRecords); });
    // Changing the history tab reloads all three summaries for the patient shown.
    connect(m_historyPages, &QTabWidget::currentChanged, this,
            &TPatientForm::refreshPatientSummaries);
    // The vital-sign trends button works with m_vitalPages and the test trends button with
    // TestsQuery. Both end in showTrends with a key.
    screens::connectTrendButtons(this, m_vitalTrends, m_vitalPages, m_testTrends, TestsQuery,
                                 [this](const QString &key) { showTrends(key); });
}

// Called with EmployeeTable open: each history record set starts on the patient shown.
void TPatientForm::openHistoryRecordSets()
{
    for (db::RecordSet *rs : historyTables())
        rs->open();
}

// Posting a history row does not unlock the panel over an edited patient, nor the reverse.
bool TPatientForm::changePendingBesideMain() const
{
    // Only Edit and Insert count. A Browse or closed history set never holds the panel.
    for (const db::RecordSet *rs : lockingHistoryTables())
        if (rs->state() == db::State::Edit || rs->state() == db::State::Insert)
            return true;
    return false;
}

// ---------------------------------------------------------------- pages

void TPatientForm::buildHistoryPages()
{
    // The page builders below set m_examinationButton, m_prescriptionsButton, m_testsButton and
    // the trend buttons. wireHistoryRules connects those pointers, so the pages have to be built
    // before the rules are wired.
    m_historyPages = new QTabWidget;
    m_historyPages->setObjectName(QStringLiteral("HistoryPages"));
    // The braced list is evaluated left to right, so the pages are built in tab order.
    const QList<std::tuple<const char *, const char *, QWidget *>> pages{
        {"PagePersonalContact", "Personal & Contact", buildPersonalPage()},
        {"PagePastMedicalStory", "Past Medical Story", buildPastMedicalStoryPage()},
        {"PageHabitsFamily", "Habits/Family", buildHabitsFamilyPage()},
        {"PageMedication", "Medication", buildMedicationPage()},
        {"PageVitalSigns", "Vital Sings", buildVitalSignsPage()},
        {"PageTests", "Tests", buildTestsPage()},
        {"PageOrganDonor", "Organ Donor", buildOrganDonorPage()}};
    // Each content widget is wrapped in a named page and given all the stretch of its layout.
    for (const auto &[name, caption, content] : pages) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(content, 1);
        m_historyPages->addTab(page, screens::literalCaption(QLatin1String(caption)));
    }
    // Index 1 opens the form on "Past Medical Story" rather than on the personal page.
    m_historyPages->setCurrentIndex(1);
}

QWidget *TPatientForm::buildPastMedicalStoryPage()
{
    auto *page = new QWidget;
    // The button is parented to the page and shown inside the examination summary group.
    m_examinationButton =
        button(QStringLiteral("NewExaminationButton"), QStringLiteral("New Examination"), page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The examination grid takes two thirds of the height and the medical notes one third.
    layout->addWidget(screens::summaryGroup(QStringLiteral("ExaminationRecords"),
                                   QStringLiteral("Examination Records"), ExaminationQuery,
                                   {column("Date"), column("Description", "Diagnosis"),
                                    column("PhysicianName", "Physician"),
                                    column("PhysicalExamination", "Physical Examination"),
                                    column("Treatment")},
                                   m_examinationButton),
                      2);
    layout->addWidget(screens::medicalNotesGroup(&EmployeeTable), 1);
    return page;
}

QWidget *TPatientForm::buildHabitsFamilyPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screens::habitsGroup(HabitsTable));
    layout->addWidget(screens::familyHistoryGroup(this, FamilyDetailTable), 1);
    return page;
}

QWidget *TPatientForm::buildMedicationPage()
{
    m_prescriptionsButton =
        button(QStringLiteral("PrescriptionsButton"), QStringLiteral("Prescriptions"), nullptr);
    return screens::summaryGroup(QStringLiteral("Prescriptions"), QStringLiteral("Prescriptions"),
                        MedicationQuery,
                        {column("Start"), column("Ending", "Stop"),
                         column("MedicationName", "Medication Name"),
                         column("Intake", "Dosage"), column("Description", "Diagnosis")},
                        m_prescriptionsButton);
}

QWidget *TPatientForm::buildVitalSignsPage()
{
    // The trends button goes to vitalSignPages, and m_vitalPages is kept so wireHistoryRules can
    // connect that button to the page shown.
    m_vitalTrends = screens::trendsButton("VitalTrendsButton");
    m_vitalPages = screens::vitalSignPages(this, vitalSignTables(), m_vitalTrends);
    return m_vitalPages;
}

// "Value" is the measured value of each result row (see SummarySql::tests).
QWidget *TPatientForm::buildTestsPage()
{
    m_testsButton =
        button(QStringLiteral("TestRecordsButton"), QStringLiteral("Test Records"), nullptr);
    // "TestDescription" is the COALESCE alias from SummarySql::tests.
    m_testTrends = screens::trendsButton("TestTrendsButton");
    return screens::testResultsGroup(TestsQuery, "TestDescription", true, m_testsButton, m_testTrends);
}

QWidget *TPatientForm::buildOrganDonorPage()
{
    QGroupBox *organs = screens::detailGroup(QStringLiteral("OrgansGroup"), QStringLiteral("Organs"));
    // Each call makes a check editor bound to one OrganDonorTable field and parented to the Organs
    // group.
    const auto tick = [&](const char *field, const char *caption) {
        return ui::createCheckEditor(OrganDonorTable, QLatin1String(field),
                                     QLatin1String(caption), organs);
    };
    auto *layout = new QVBoxLayout(organs);
    layout->addLayout(screens::fieldRow({tick("AnyPartOfBody", "Any Part Of Body"),
                                         tick("Corneas", "Corneas"), tick("Kidneys", "Kidneys"),
                                         tick("Lungs", "Lungs")}));
    // The empty widget fills the fourth slot, so the second row of three boxes lines up with the
    // first row of four.
    layout->addLayout(screens::fieldRow({tick("Heart", "Heart"), tick("Liver", "Liver"),
                                         tick("Pancreas", "Pancreas"), new QWidget(organs)}));
    layout->addWidget(
        catalogues::textField(OrganDonorTable, QStringLiteral("Other"), QStringLiteral("Other"),
                              organs));
    layout->addWidget(catalogues::memoField(OrganDonorTable, QStringLiteral("Remarks"),
                                            QStringLiteral("Remarks"), organs),
                      1);
    return organs;
}

// ---------------------------------------------------------------- behaviour

// "New Examination" hands the patient shown to the examination register, which starts an
// examination for it. The patient is written first: an examination points to a stored patient.
// A new patient nothing was typed into yet is nobody to examine.
void TPatientForm::handOffPatient()
{
    // A new record nothing was typed into is nobody to examine, so nothing is handed off.
    if (EmployeeTable.state() == db::State::Insert && !EmployeeTable.isModified())
        return;
    // checkBrowseMode posts or settles any pending change to the patient. If runCommand reports a
    // failure, nothing is handed off, so the examination register never gets an unstored patient.
    if (!ui::runCommand(this, [this] { EmployeeTable.checkBrowseMode(); }))
        return;
    // With no patient shown, an empty code is handed over.
    const bool shown = EmployeeTable.isActive() && !EmployeeTable.isEmpty();
    handOff(screens::Register::Examinations, 0, shown ? EmployeeTable.text(kEmployeeNo) : QString());
}

screens::VitalSignTables TPatientForm::vitalSignTables() const
{
    return {BloodPressTable, GlucoseTable, TemperatureTable, PulseTable, WeightTable};
}

void TPatientForm::showTrends(const QString &key)
{
    // The trend chart is for the patient shown, and FullName is the field the trend view uses for
    // the patient's name.
    screens::showTrendsOf(this, context().connection, vitalSignTables(), EmployeeTable, kEmployeeNo,
                          QStringLiteral("FullName"), key);
}

// Rebuilds a summary for the patient shown; a failure shows the database's error and leaves
// the summary empty.
void TPatientForm::refreshSummary(db::RecordSet *summary)
{
    // The summary is closed first, so a failed open leaves it closed and showing no rows instead
    // of the previous patient's rows.
    summary->close();
    // With no patient shown, a null string is bound. Equality with NULL matches no row, so the
    // summary opens empty.
    const QVariant code = EmployeeTable.isActive() && !EmployeeTable.isEmpty()
        ? EmployeeTable.value(kEmployeeNo)
        : QVariant(QMetaType(QMetaType::QString));
    // Capturing by reference is fine because runCommand runs the lambda before it returns.
    ui::runCommand(this, [&] {
        summary->setParam(kEmployeeNoParam, code);
        summary->open();
    });
}

void TPatientForm::refreshExaminationSummary()
{
    refreshSummary(ExaminationQuery);
}

// Runs when the list focuses a patient, a search result is shown, and the history page
// changes.
void TPatientForm::refreshPatientSummaries()
{
    // All three summaries are rebuilt one after another, and a failure in one does not stop the
    // others.
    for (db::RecordSet *summary : {ExaminationQuery, MedicationQuery, TestsQuery})
        refreshSummary(summary);
}
