#include "ExaminationForm.h"

#include "CatalogueParts.h"
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "DbError.h"
#include "DetailPages.h"
#include "DocumentPrint.h"
#include "Editors.h"
#include "ExaminationCategoryForm.h"
#include "ExaminationReport.h"
#include "FormFields.h"
#include "GridPrint.h"
#include "Lookups.h"
#include "RunCommand.h"
#include "SqlText.h"
#include "SearchPage.h"
#include "SidePanel.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kID = QStringLiteral("ID");
const QString kEmployeeNo = QStringLiteral("EmployeeNo");

// Writes the register's queries with table and column names as the connection's engine wants
// them. Values are never part of the text: the category and the keyword are bound.
class ExaminationSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // The examinations of one category, newest first, with the patient's name; an examination
    // without a patient is listed with an empty name. Runs on the index on (CategoryID, ID).
    QStringList categoryList() const
    {
        return {QStringLiteral("SELECT %1, %2, %3, %4")
                    .arg(c("e", "ID"), c("e", "Date"), c("e", "EmployeeNo"), c("p", "FullName")),
                QStringLiteral("FROM %1 e").arg(t("KIVOExamination")),
                join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo")),
                QStringLiteral("WHERE %1 = :category").arg(c("e", "CategoryID")),
                QStringLiteral("ORDER BY %1 DESC").arg(c("e", "ID"))};
    }

    // The same rows counted without the patient's name: the join would be read for every one
    // of a large category's examinations just to size the list's scroll bar.
    QStringList categoryCount() const
    {
        return {QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :category")
                    .arg(t("KIVOExamination"), d.quote(QStringLiteral("CategoryID")))};
    }

    // Every examination with its patient, category, physician, diagnosis and the patient's
    // insurer, any of which may be missing: left joins from the examination. The keyword is
    // bound as a LIKE pattern, so its wildcards keep their meaning and its quotes are plain
    // text. Newest first, so that the pages of a long result follow one fixed order.
    QStringList search(const QString &keyword) const
    {
        QStringList sql{
            QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7,")
                .arg(c("e", "ID"), c("e", "Date"), c("e", "EmployeeNo"), c("p", "FullName"),
                     c("cat", "Category"), c("p", "InsuranceCompanyID"),
                     c("i", "CompanyTitle")),
            QStringLiteral(" %1, %2, %3, %4, %5")
                .arg(c("e", "PhysicianID"), as(c("ph", "FullName"), "PhysicianName"),
                     c("e", "FutherVisit"), c("e", "DiagnosisID"),
                     as(c("dis", "Description"), "DiseaseName")),
            QStringLiteral("FROM %1 e").arg(t("KIVOExamination")),
            join("KIVOExaminationCategory", "cat", c("cat", "ID"), c("e", "CategoryID")),
            join("KIVOPhysician", "ph", c("ph", "ID"), c("e", "PhysicianID")),
            join("KIVODisease", "dis", c("dis", "ID"), c("e", "DiagnosisID")),
            join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo")),
            join("KIVOInsuranceCompany", "i", c("i", "ID"), c("p", "InsuranceCompanyID"))};
        if (!keyword.isEmpty()) {
            sql << QStringLiteral("WHERE (%1 OR %2 OR %3)")
                       .arg(d.likeNoCase(c("e", "EmployeeNo"), Pattern),
                            d.likeNoCase(c("dis", "Description"), Pattern),
                            d.likeNoCase(c("p", "FullName"), Pattern));
            if (const QString maybe = candidates(keyword); !maybe.isEmpty())
                sql << QStringLiteral("AND %1 IN (%2)").arg(c("e", "ID"), maybe);
        }
        sql << QStringLiteral("ORDER BY %1 DESC").arg(c("e", "ID"));
        return sql;
    }

private:
    // The keyword's backslash stands for itself on every engine (see db::keywordPattern).
    static inline const QString Pattern = QStringLiteral(":pattern ESCAPE '\\'");

    // The examinations that may match, read through the keyword indexes: by their own patient
    // code, by their patient's code or name, and by their diagnosis (a small catalogue, read
    // whole). Empty when the indexes cannot answer the keyword.
    QString candidates(const QString &keyword) const
    {
        const QString own = d.keywordKeys(*db::Catalog::find(QStringLiteral("KIVOExamination")), kID, keyword);
        const QString patients = d.keywordKeys(*db::Catalog::find(QStringLiteral("Employee")), kEmployeeNo, keyword);
        if (own.isEmpty() || patients.isEmpty())
            return {};
        const auto examinationsWith = [this](const char *column, const QString &keys) {
            return QStringLiteral("SELECT %1 FROM %2 x WHERE %3 IN (%4)")
                .arg(c("x", "ID"), t("KIVOExamination"), c("x", column), keys);
        };
        const QString diagnoses =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(d.quote(kID), t("KIVODisease"), d.likeNoCase(d.quote(QStringLiteral("Description")), Pattern));
        return QStringList{own, examinationsWith("EmployeeNo", patients), examinationsWith("DiagnosisID", diagnoses)}
            .join(QStringLiteral(" UNION ALL "));
    }
};

ui::GridColumn column(const char *field, const char *caption)
{
    return {QLatin1String(field), QLatin1String(caption)};
}

}  // namespace

TExaminationForm::TExaminationForm(const screens::ScreenContext &context)
    : RegisterScreen(context, screens::ScreenGroup::ExaminationRegister,
                   {"TExaminationForm", QStringLiteral("Examination Register"),
                    QStringLiteral("Query"), "ExaminationTable", QStringLiteral("Examinations"),
                    false}),
      ExaminationTable(mainTable()),
      TreeTable(new db::RecordSet(context.connection, this)),
      CategoryTable(new db::RecordSet(context.connection, this)),
      PatientLooTable(new db::RecordSet(context.connection, this)),
      PhysicianLooTable(new db::RecordSet(context.connection, this)),
      DiseaseTable(new db::RecordSet(context.connection, this)),
      ExaminationQuery(new db::RecordSet(context.connection, this)),
      Examination2Query(new db::RecordSet(context.connection, this)),
      ExaminationHistoryQuery(new db::RecordSet(context.connection, this)),
      EmployeeTable(new db::RecordSet(context.connection, this)),
      HabitsTable(new db::RecordSet(context.connection, this)),
      FamilyDetailTable(new db::RecordSet(context.connection, this)),
      SymptomTable(new db::RecordSet(context.connection, this)),
      SymptomLooTable(new db::RecordSet(context.connection, this)),
      MedicationQuery(new db::RecordSet(context.connection, this)),
      BloodTable(new db::RecordSet(context.connection, this)),
      GlucoseTable(new db::RecordSet(context.connection, this)),
      TemperatureTable(new db::RecordSet(context.connection, this)),
      PulseTable(new db::RecordSet(context.connection, this)),
      WeightTable(new db::RecordSet(context.connection, this)),
      TestQuery(new db::RecordSet(context.connection, this))
{
    defineRecordSets();
    buildLayout();
    wireRules();
    openRecordSetsNow();
    takeHandOffsAs(screens::Register::Examinations);
}

void TExaminationForm::defineRecordSets()
{
    defineLookupSource(CategoryTable, "CategoryTable", "dbo.KIVOExaminationCategory", {});
    defineLookupSource(PatientLooTable, "PatientLooTable", "dbo.Employee",
                       {kEmployeeNo, QStringLiteral("FullName")});
    defineLookupSource(PhysicianLooTable, "PhysicianLooTable", "dbo.KIVOPhysician",
                       {kID, QStringLiteral("FullName")});
    defineLookupSource(DiseaseTable, "DiseaseTable", "dbo.KIVODisease", {kID, QStringLiteral("Description")});

    TreeTable->setObjectName(QStringLiteral("TreeTable"));
    TreeTable->setTableName(QStringLiteral("dbo.KIVOExaminationCategory"));

    ExaminationTable.setTableName(QStringLiteral("dbo.KIVOExamination"));
    ExaminationTable.setIndexFieldNames({kID});
    const auto lookup = [this](const char *name, int width, db::RecordSet *source,
                               const QString &key, const char *result, const QString &ownKey) {
        ExaminationTable.addLookupField(QLatin1String(name), width,
                                        {source, {key}, QLatin1String(result), {ownKey}});
    };
    lookup("PatientName", 200, PatientLooTable, kEmployeeNo, "FullName", kEmployeeNo);
    lookup("DoctorName", 100, PhysicianLooTable, kID, "FullName", QStringLiteral("PhysicianID"));
    lookup("DiseaseName", 200, DiseaseTable, kID, "Description", QStringLiteral("DiagnosisID"));
    lookup("CategoryName", 200, CategoryTable, kID, "Category", QStringLiteral("CategoryID"));

    const ExaminationSql sql(context().connection.dialect());
    ExaminationQuery->setObjectName(QStringLiteral("ExaminationQuery"));
    ExaminationQuery->setSql(sql.categoryList());
    ExaminationQuery->setCountSql(sql.categoryCount());
    Examination2Query->setObjectName(QStringLiteral("Examination2Query"));
    defineDetailRecordSets();
}

// Every rule of the screen, in one place; the register's own shape wires the side panel and
// the search.
void TExaminationForm::wireRules()
{
    db::Hooks &examination = ExaminationTable.hooks;
    examination.afterInsert += [this](db::RecordSet &) { startNewExamination(); };
    examination.afterPost += [this](db::RecordSet &) {
        setSidePanelLocked(false);
        reopenList();
    };
    connect(categoryTree(), &TDBTreeView::changed, this, &TExaminationForm::refreshPatientHistory);
    connect(m_detailPages, &QTabWidget::currentChanged, this,
            &TExaminationForm::refreshDetailLists);
    resultGrid()->view()->setToolTip(QStringLiteral("Double click to record"));

    const screens::ScreenContext &c = context();
    connect(m_categoryButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("CategoryID"), [&] {
            return TExaminationCategoryForm::choose(c.connection, c.mainLanguage, this,
                                                    mainTable().value(QStringLiteral("CategoryID")).toInt());
        });
    });
    connect(m_patientButton, &QToolButton::clicked, this, [this, c] {
        pickInto(kEmployeeNo,
                 [&] { return TEmployeeLookup::pick(c.connection, c.mainLanguage, this); });
    });
    connect(m_physicianButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("PhysicianID"),
                 [&] { return TPhysicianLookup::pick(c.connection, c.mainLanguage, this); });
    });
    connect(m_diagnosisButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("DiagnosisID"),
                 [&] { return TDiseaseLookup::pick(c.connection, c.mainLanguage, this); });
    });
    connect(m_addPrescription, &QToolButton::clicked, this,
            [this] { handOffTo(screens::Register::Prescriptions); });
    connect(m_addTest, &QToolButton::clicked, this,
            [this] { handOffTo(screens::Register::TestRecords); });
    connect(m_printReport, &QPushButton::clicked, this, &TExaminationForm::printReport);
    screens::connectTrendButtons(this, m_vitalTrends, m_vitalPages, m_testTrends, TestQuery,
                                 [this](const QString &key) { showTrends(key); });
    wireDetailRules();
}

// ---------------------------------------------------------------- layout

void TExaminationForm::buildLayout()
{
    buildRegister(
        {TreeTable, ExaminationQuery, Examination2Query, kID, QStringLiteral("ExaminationList"),
         QStringLiteral("Examinations in selected category"),
         {column("ID", "ID"), column("Date", "Date"), column("EmployeeNo", "EmployeeNo"),
          column("FullName", "FullName")},
         QStringLiteral("FullName"),
         {column("ID", "ID"), column("Date", "Date"), column("EmployeeNo", "Patient #"),
          column("FullName", "Patient Name"), column("DiseaseName", "Diagnosis"),
          column("PhysicianName", "Physician"), column("Category", "Category"),
          column("FutherVisit", "Futher Visit"), column("CompanyTitle", "Insurance Company")}},
        QStringLiteral("Examinations"));
    buildDetailPages();
    formLayout()->addWidget(buildExaminationGroup(), 1);
    // "Print", before "Close", previews the examinations of the selected category.
    auto *bar = qobject_cast<QBoxLayout *>(commandBar()->layout());
    QPushButton *print = screens::addBarButton(commandBar(), QStringLiteral("Print"),
                                               QStringLiteral("btnPrint"));
    bar->removeWidget(print);
    bar->insertWidget(bar->count() - 1, print);
    connect(print, &QPushButton::clicked, this, &TExaminationForm::printExaminationList);
    // "Print Report", before "Print", previews the report of the examination shown.
    m_printReport = screens::addBarButton(commandBar(), QStringLiteral("Print Report"),
                                          QStringLiteral("PrintReportButton"));
    bar->removeWidget(m_printReport);
    bar->insertWidget(bar->indexOf(print), m_printReport);
}

// A "?" button before the field it fills.
QWidget *TExaminationForm::buildExaminationGroup()
{
    using catalogues::readOnlyField;
    using screens::labelled;
    db::RecordSet *rs = &ExaminationTable;
    auto *group = new QGroupBox(QStringLiteral("Examination"));
    group->setObjectName(QStringLiteral("ExaminationGroup"));
    auto *patientName = ui::createLookupText(rs, QStringLiteral("PatientName"), group);
    patientName->setAccessibleName(QStringLiteral("Patient name"));

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(screens::fieldRow(
        {readOnlyField(rs, kID, QStringLiteral("Examination #"), group),
         screens::withPickButton(readOnlyField(rs, QStringLiteral("CategoryName"),
                                      QStringLiteral("Category"), group),
                        m_categoryButton, QStringLiteral("CategoryButton"),
                        QStringLiteral("Choose category")),
         screens::withPickButton(catalogues::textField(rs, kEmployeeNo, QStringLiteral("Patient"), group),
                        m_patientButton, QStringLiteral("PatientButton"),
                        QStringLiteral("Choose patient")),
         patientName},
        {1, 2, 1, 3}));
    layout->addLayout(screens::fieldRow(
        {screens::withPickButton(readOnlyField(rs, QStringLiteral("DoctorName"),
                                      QStringLiteral("Physician"), group),
                        m_physicianButton, QStringLiteral("PhysicianButton"),
                        QStringLiteral("Choose physician")),
         labelled(QStringLiteral("Date"), ui::createDateEditor(rs, QStringLiteral("Date")), group),
         screens::withPickButton(readOnlyField(rs, QStringLiteral("DiseaseName"),
                                      QStringLiteral("Diagnosis"), group),
                        m_diagnosisButton, QStringLiteral("DiagnosisButton"),
                        QStringLiteral("Choose diagnosis")),
         labelled(QStringLiteral("Furher Visit"),
                  ui::createDateEditor(rs, QStringLiteral("FutherVisit")), group)},
        {2, 1, 3, 1}));
    layout->addWidget(m_detailPages, 1);
    return group;
}

// The examination's details and the patient's history, one page each; "Medication" and
// "Tests" carry the buttons that hand the examination over to the prescriptions and the test
// records registers.
void TExaminationForm::buildDetailPages()
{
    m_detailPages = new QTabWidget;
    m_detailPages->setObjectName(QStringLiteral("DetailPages"));
    // Tabs that do not fit scroll rather than widen the window past the screen.
    m_detailPages->setUsesScrollButtons(true);

    const auto handOffButton = [](const char *name, const char *accessibleName) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral("+"));
        button->setAccessibleName(QLatin1String(accessibleName));
        return button;
    };
    m_addPrescription = handOffButton("AddPrescriptionButton", "Add prescription");
    m_addTest = handOffButton("AddTestButton", "Add test");
    m_vitalTrends = screens::trendsButton("VitalTrendsButton");
    m_testTrends = screens::trendsButton("TestTrendsButton");
    m_vitalPages = screens::vitalSignPages(this, vitalSignTables(), m_vitalTrends);

    const QList<std::tuple<const char *, const char *, QWidget *>> pages{
        {"PagePastMedicalStory", "Past Medical Story", buildPastMedicalStoryPage()},
        {"PageHabitsFamily", "Habits/Family", buildHabitsFamilyPage()},
        {"PageSymptoms", "Symptoms", buildSymptomsPage()},
        {"PagePhysicalExamination", "Physical Examination", buildPhysicalExaminationPage()},
        {"PageMedication", "Medication", buildMedicationPage()},
        {"PageVitalSigns", "Vital Signs", m_vitalPages},
        {"PageTests", "Tests", buildTestsPage()}};
    for (const auto &[name, caption, content] : pages) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        (new QVBoxLayout(page))->addWidget(content, 1);
        m_detailPages->addTab(page, screens::literalCaption(QLatin1String(caption)));
    }
}

// ---------------------------------------------------------------- behaviour

void TExaminationForm::openRecordSetsNow()
{
    ui::runCommand(this, [this] {
        for (db::RecordSet *rs :
             {CategoryTable, PatientLooTable, PhysicianLooTable, DiseaseTable, TreeTable})
            rs->open();
        ExaminationTable.open();
        openDetailRecordSets();
    });
    showFormPage();
}

// A patient handed over by the patient register gets a new examination.
void TExaminationForm::takeHandOff(int, const QString &employeeNo)
{
    if (employeeNo.isEmpty())
        return;
    const QScopedValueRollback handed(m_handedPatient, employeeNo);
    ExaminationTable.insert();
}

// Runs after the insert check passed: the new examination is dated now, filed under the
// selected category, takes a handed-over patient, and is stored at once so that it has its
// number; then it is back in edit for the user to fill in.
void TExaminationForm::startNewExamination()
{
    setSidePanelLocked(true);
    ExaminationTable.setValue(QStringLiteral("Date"), QDateTime::currentDateTime());
    ExaminationTable.setValue(QStringLiteral("CategoryID"),
                              TreeTable->isActive() && !TreeTable->isEmpty()
                                  ? TreeTable->value(kID).toInt()
                                  : 0);
    if (!m_handedPatient.isEmpty())
        ExaminationTable.setValue(kEmployeeNo, m_handedPatient);
    ExaminationTable.post();
    ExaminationTable.refresh();
    ExaminationTable.edit();
    refreshDetailLists();  // the new examination's own summaries, and its patient's history
}

void TExaminationForm::prepareSearch(const QString &keyword)
{
    Examination2Query->setSql(
        ExaminationSql(context().connection.dialect()).search(keyword));
}

// The bottom bar's "Print" previews the examinations of the selected category.
void TExaminationForm::printExaminationList()
{
    ui::showPrintPreview(examinationList(), ui::PrintSettings::landscapeLetter(windowTitle()));
}

// Hands the examination shown to the prescriptions or test records register, which starts a
// record for it when it becomes active. Nothing is written here: a change still pending in
// this screen stays pending.
void TExaminationForm::handOffTo(screens::Register target)
{
    const bool shown = ExaminationTable.isActive() && !ExaminationTable.isEmpty();
    handOff(target, shown ? ExaminationTable.value(kID).toInt() : 0,
            shown ? ExaminationTable.value(kEmployeeNo).toString() : QString());
}

// The lists of the detail pages follow the examination shown.
void TExaminationForm::refreshDetailLists()
{
    refreshPatientHistory();
    refreshPrescriptions();
}

screens::VitalSignTables TExaminationForm::vitalSignTables() const
{
    return {BloodTable, GlucoseTable, TemperatureTable, PulseTable, WeightTable};
}

// The trends of the examination's patient.
void TExaminationForm::showTrends(const QString &key)
{
    screens::showTrendsOf(this, context().connection, vitalSignTables(), ExaminationTable, kEmployeeNo,
                          QStringLiteral("PatientName"), key);
}

void TExaminationForm::printReport()
{
    previewStoredDocument(ExaminationTable, [this] {
        return examinationReport(context().connection, ExaminationTable.value(kID).toInt());
    });
}
