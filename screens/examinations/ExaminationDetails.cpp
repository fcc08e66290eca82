// The detail pages of the examination register: the examination's symptoms, notes,
// prescriptions and test results, and the history of its patient (examinations, notes, habits,
// family, vital signs), which the physician sees and updates while recording the examination.
#include "ExaminationForm.h"

#include "DBTreeView.h"
#include "DataGrid.h"
#include "DetailPages.h"
#include "Editors.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "SqlText.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace {

const QString kID = QStringLiteral("ID");
const QString kEmployeeNo = QStringLiteral("EmployeeNo");
const QString kExaminationID = QStringLiteral("ExaminationID");
const QString kEmployeeNoParam = QStringLiteral(":employeeNo");
const QString kExaminationParam = QStringLiteral(":examinationId");

// The summaries of the examination shown. Its number is bound (:examinationId), never written
// into the text.
class DetailSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // Every medication line of the examination's prescriptions, newest prescription first.
    // "Dosage" is the line's intake. A line whose medication left the catalogue stays listed.
    QStringList medications() const
    {
        QStringList columns{c("pd", "PrescriptionID"), c("pd", "MedicationID"),
                            c("pr", "ExaminationID"), c("m", "MedicationName"),
                            as(c("pd", "Intake"), "Dosage")};
        for (const char *column : {"Intake", "Route", "Frequency", "Duration", "Start", "Ending",
                                   "Quantity", "Remarks"})
            columns << c("pd", column);
        return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
                QStringLiteral("FROM ") + t("KIVOPrescription") + QStringLiteral(" pr"),
                QStringLiteral(" INNER JOIN %1 pd ON %2 = %3")
                    .arg(t("KIVOPrescriptionDetail"), c("pr", "ID"), c("pd", "PrescriptionID")),
                join("KIVOMedication", "m", c("m", "ID"), c("pd", "MedicationID")),
                QStringLiteral("WHERE %1 = %2").arg(c("pr", "ExaminationID"), kExaminationParam),
                QStringLiteral("ORDER BY %1 DESC, %2").arg(c("pd", "PrescriptionID"),
                                                           c("pd", "RowKey"))};
    }

    // The measured items of the examination's test records, newest record first.
    QStringList tests() const
    {
        return {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10")
                    .arg(c("t", "ExaminationID"), c("i", "TestItemDescription"),
                         c("i", "TestID"), c("i", "Common"), c("i", "Unit"),
                         c("i", "MinNormalValue"), c("i", "MaxNormalValue"),
                         c("v", "TestItemsID"), c("v", "Value"))
                    .arg(c("t", "Date")),
                QStringLiteral("FROM ") + t("KIVOExaminationTest") + QStringLiteral(" t"),
                QStringLiteral(" INNER JOIN %1 v ON %2 = %3")
                    .arg(t("KIVOExaminationTestValue"), c("t", "TestID"), c("v", "TestID")),
                QStringLiteral(" INNER JOIN %1 i ON %2 = %3")
                    .arg(t("KIVOMedicalTestItem"), c("v", "TestItemsID"), c("i", "ItemID")),
                QStringLiteral("WHERE %1 = %2").arg(c("t", "ExaminationID"), kExaminationParam),
                QStringLiteral("ORDER BY %1 DESC, %2 DESC, %3")
                    .arg(c("t", "Date"), c("t", "TestID"), c("v", "RowKey"))};
    }
};

ui::GridColumn column(const char *field, const char *caption = nullptr)
{
    return {QLatin1String(field), QLatin1String(caption ? caption : field)};
}

// The symptom column of the symptom grid: shows the description of the row's SymptomID and
// edits it as a drop-down of the symptom catalogue, writing the chosen ID through the grid's
// model, so the record set's hooks run as for any typed cell.
class SymptomDelegate final : public QStyledItemDelegate {
public:
    SymptomDelegate(db::RecordSet *catalogue, QObject *parent)
        : QStyledItemDelegate(parent), m_catalogue(catalogue)
    {
    }

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        if (value.toString().isEmpty())
            return {};
        return m_catalogue->lookup({kID}, {value.toInt()}, kDescription).toString();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("SymptomEditor"));
        const int id = m_catalogue->fieldIndex(kID);
        const int text = m_catalogue->fieldIndex(kDescription);
        QList<QVariantList> rows = m_catalogue->fetchRows(0, m_catalogue->recordCount());
        std::sort(rows.begin(), rows.end(), [text](const QVariantList &a, const QVariantList &b) {
            return a.at(text).toString().localeAwareCompare(b.at(text).toString()) < 0;
        });
        for (const QVariantList &row : std::as_const(rows))
            combo->addItem(row.at(text).toString(), row.at(id));
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        const QString current = index.data(Qt::EditRole).toString();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i).toString() == current)
                combo->setCurrentIndex(i);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

private:
    const QString kDescription = QStringLiteral("SymptomDescription");
    db::RecordSet *m_catalogue;
};

QGroupBox *memoGroup(const QString &name, const QString &title, db::RecordSet *rs,
                     const QString &field)
{
    QGroupBox *box = screens::detailGroup(name, title);
    auto *memo = ui::createMemoEditor(rs, field, box);
    memo->setAccessibleName(title);
    (new QVBoxLayout(box))->addWidget(memo);
    return box;
}

QWidget *stacked(std::initializer_list<std::pair<QWidget *, int>> parts)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[part, stretch] : parts)
        layout->addWidget(part, stretch);
    return page;
}

}  // namespace

// The record sets the user writes through these pages: they follow the examination shown.
QList<db::RecordSet *> TExaminationForm::linkedDetailTables() const
{
    return {EmployeeTable, HabitsTable,      FamilyDetailTable, SymptomTable, BloodTable,
            GlucoseTable,  TemperatureTable, PulseTable,        WeightTable};
}

// The patient's side of those: they follow the examination's patient number.
QList<db::RecordSet *> TExaminationForm::patientSideTables() const
{
    QList<db::RecordSet *> tables = linkedDetailTables();
    tables.removeAll(SymptomTable);
    return tables;
}

void TExaminationForm::defineDetailRecordSets()
{
    SymptomLooTable->setObjectName(QStringLiteral("SymptomLooTable"));
    SymptomLooTable->setTableName(QStringLiteral("dbo.KIVOSymptom"));
    SymptomLooTable->setFieldNames({kID, QStringLiteral("SymptomDescription")});
    SymptomLooTable->setReadOnly(true);

    // Only the patient's notes are shown and written here.
    EmployeeTable->setFieldNames({kEmployeeNo, QStringLiteral("MedicalInformation")});
    const QList<std::pair<db::RecordSet *, std::pair<const char *, const char *>>> patientSide{
        {EmployeeTable, {"EmployeeTable", "dbo.Employee"}},
        {HabitsTable, {"HabitsTable", "dbo.KIVOPersonalHabits"}},
        {FamilyDetailTable, {"FamilyDetailTable", "dbo.KIVOFamilyHistory"}},
        {BloodTable, {"BloodTable", "dbo.KIVOBloodPressureHistory"}},
        {GlucoseTable, {"GlucoseTable", "dbo.KIVOGlucoseHistory"}},
        {TemperatureTable, {"TemperatureTable", "dbo.KIVOTemperatureHistory"}},
        {PulseTable, {"PulseTable", "dbo.KIVORespiratoryRateHistory"}},
        {WeightTable, {"WeightTable", "dbo.KIVOWeightHistory"}}};
    for (const auto &[rs, names] : patientSide) {
        rs->setObjectName(QLatin1String(names.first));
        rs->setTableName(QLatin1String(names.second));
        rs->setIndexFieldNames({kEmployeeNo});
        rs->setMaster(&ExaminationTable, {kEmployeeNo}, {kEmployeeNo});
    }

    SymptomTable->setObjectName(QStringLiteral("SymptomTable"));
    SymptomTable->setTableName(QStringLiteral("dbo.KIVOExaminationSymptom"));
    SymptomTable->setIndexFieldNames({kExaminationID});
    SymptomTable->setMaster(&ExaminationTable, {kID}, {kExaminationID});
    SymptomTable->addLookupField(QStringLiteral("SymptomDescription"), 200,
                                 {SymptomLooTable, {kID}, QStringLiteral("SymptomDescription"),
                                  {QStringLiteral("SymptomID")}});

    const DetailSql sql(context().connection.dialect());
    const QList<std::pair<db::RecordSet *, std::pair<const char *, QStringList>>> summaries{
        {ExaminationHistoryQuery,
         {"ExaminationHistoryQuery",
          screens::patientExaminationsSql(context().connection.dialect(), kEmployeeNoParam)}},
        {MedicationQuery, {"MedicationQuery", sql.medications()}},
        {TestQuery, {"TestQuery", sql.tests()}}};
    for (const auto &[rs, definition] : summaries) {
        rs->setObjectName(QLatin1String(definition.first));
        rs->setSql(definition.second);
        rs->setReadOnly(true);
    }
}

void TExaminationForm::wireDetailRules()
{
    // Patients are registered in the patient register: with no patient on the examination,
    // typing into the notes has no row to change and starts none.
    EmployeeTable->hooks.beforeInsert += [](db::RecordSet &) { throw db::Abort{}; };
    for (db::RecordSet *rs : linkedDetailTables()) {
        screens::guardHistoryRows(authority(), *rs);
        screens::dateNewRowsToday(*rs);
    }
    // The patient's history is written only under a registered patient: a number still being
    // typed, or one nobody has, has no history to change.
    for (db::RecordSet *rs : patientSideTables()) {
        rs->hooks.beforeInsert += [this](db::RecordSet &) { requireKnownPatient(); };
        rs->hooks.beforeEdit += [this](db::RecordSet &) { requireKnownPatient(); };
    }
    // The history and its summary follow the patient number as it is typed.
    connect(&ExaminationTable, &db::RecordSet::fieldChanged, this, [this](int index) {
        if (index == ExaminationTable.fieldIndex(kEmployeeNo))
            refreshPatientHistory();
    });

    // The family history is also written with the examination and when the category changes.
    ExaminationTable.hooks.beforePost += [this](db::RecordSet &) {
        FamilyDetailTable->checkBrowseMode();
    };
    connect(categoryTree(), &TDBTreeView::changed, this,
            [this] { ui::runCommand(this, [this] { FamilyDetailTable->checkBrowseMode(); }); });
    // The examination's own date, diagnosis or patient may have changed.
    ExaminationTable.hooks.afterPost += [this](db::RecordSet &) { refreshPatientHistory(); };
}

// Called with ExaminationTable open: each detail starts on the examination shown. The
// summaries are opened by refreshDetailLists().
void TExaminationForm::openDetailRecordSets()
{
    SymptomLooTable->open();
    for (db::RecordSet *rs : linkedDetailTables())
        rs->open();
}

// ---------------------------------------------------------------- pages

QWidget *TExaminationForm::buildPastMedicalStoryPage()
{
    return stacked(
        {{screens::summaryGroup(QStringLiteral("ExaminationRecords"),
                                QStringLiteral("Examination Records"), ExaminationHistoryQuery,
                                {column("Date"), column("Description", "Diagnosis"),
                                 column("PhysicianName", "Physician"),
                                 column("PhysicalExamination", "Physical Examination"),
                                 column("Treatment")},
                                nullptr),
          2},
         {screens::medicalNotesGroup(EmployeeTable), 1}});
}

QWidget *TExaminationForm::buildHabitsFamilyPage()
{
    return stacked({{screens::habitsGroup(HabitsTable), 0},
                    {screens::familyHistoryGroup(this, FamilyDetailTable), 1}});
}

QWidget *TExaminationForm::buildSymptomsPage()
{
    QWidget *symptoms = screens::editableHistoryGroup(
        this, QStringLiteral("Symptoms"), QStringLiteral("Symptoms"), SymptomTable,
        {column("SymptomID", "Symptoms Description"), column("Remarks")});
    auto *grid = symptoms->findChild<ui::DataGrid *>(QStringLiteral("SymptomsGrid"));
    grid->view()->setItemDelegateForColumn(0, new SymptomDelegate(SymptomLooTable, grid));
    return stacked({{symptoms, 2},
                    {memoGroup(QStringLiteral("SymptomNotesGroup"),
                               QStringLiteral("Symptom Notes"), &ExaminationTable,
                               QStringLiteral("Symptoms")),
                     1}});
}

QWidget *TExaminationForm::buildPhysicalExaminationPage()
{
    const auto memo = [this](const char *name, const char *title, const char *field) {
        return std::pair<QWidget *, int>(memoGroup(QLatin1String(name), QLatin1String(title),
                                                   &ExaminationTable, QLatin1String(field)),
                                         1);
    };
    return stacked({memo("PhysicalExaminationGroup", "Examination", "PhysicalExamination"),
                    memo("TreatmentGroup", "Treatment", "Treatment"),
                    memo("FollowUpGroup", "Follow Up Progress", "FollowUpProgressNotes")});
}

// "Remarks" shows the remarks of the medication line focused in the grid, which no column
// shows; they are written in the prescriptions register.
QWidget *TExaminationForm::buildMedicationPage()
{
    QWidget *prescriptions = screens::summaryGroup(
        QStringLiteral("Prescriptions"), QStringLiteral("Prescriptions"), MedicationQuery,
        {column("PrescriptionID", "#"), column("Start"), column("Duration"),
         column("MedicationName", "Medication Name"), column("Dosage"), column("Frequency")},
        m_addPrescription);
    prescriptions->findChild<ui::DataGrid *>(QStringLiteral("PrescriptionsGrid"))
        ->view()
        ->setSelectionBehavior(QAbstractItemView::SelectRows);

    QGroupBox *remarks = screens::detailGroup(QStringLiteral("RemarksGroup"),
                                              QStringLiteral("Remarks"));
    QPlainTextEdit *text = ui::createMemoEditor(MedicationQuery, QStringLiteral("Remarks"), remarks);
    text->setObjectName(QStringLiteral("MedicationRemarks"));
    text->setAccessibleName(QStringLiteral("Remarks"));
    text->setReadOnly(true);
    (new QVBoxLayout(remarks))->addWidget(text);
    return stacked({{prescriptions, 2}, {remarks, 1}});
}

// The results recorded for the examination shown, like "Medication" beside it.
QWidget *TExaminationForm::buildTestsPage()
{
    return screens::testResultsGroup(TestQuery, "TestItemDescription", false, m_addTest, m_testTrends);
}

// ---------------------------------------------------------------- behaviour

void TExaminationForm::requireKnownPatient()
{
    const QVariant patient = ExaminationTable.value(kEmployeeNo);
    const bool known = !patient.toString().isEmpty()
        && !PatientLooTable->lookup({kEmployeeNo}, {patient}, kEmployeeNo).isNull();
    if (known)
        return;
    ui::prompter().information(this, windowTitle(),
                               context().messages.text(i18n::key::StrPatientUnknown));
    throw db::Abort{};
}

// Rebuilds a summary for the examination shown; a failure shows the database's error and
// leaves the summary empty.
void TExaminationForm::refreshSummary(db::RecordSet *summary, const QString &param,
                                      const QVariant &value)
{
    summary->close();
    ui::runCommand(this, [&] {
        summary->setParam(param, value);
        summary->open();
    });
}

// The patient's examinations, the one shown included. Without a patient: none.
void TExaminationForm::refreshPatientHistory()
{
    const bool shown = ExaminationTable.isActive() && !ExaminationTable.isEmpty();
    refreshSummary(ExaminationHistoryQuery, kEmployeeNoParam,
                   shown ? ExaminationTable.value(kEmployeeNo)
                         : QVariant(QMetaType(QMetaType::QString)));
}

// The prescriptions and test results of the examination shown.
void TExaminationForm::refreshPrescriptions()
{
    const bool shown = ExaminationTable.isActive() && !ExaminationTable.isEmpty();
    const QVariant id = shown ? ExaminationTable.value(kID) : QVariant(QMetaType(QMetaType::Int));
    refreshSummary(MedicationQuery, kExaminationParam, id);
    refreshSummary(TestQuery, kExaminationParam, id);
}
