#include "PatientForm.h"

#include "CatalogueParts.h"
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "Editors.h"
#include "FormFields.h"
#include "GridPrint.h"
#include "Lookups.h"
#include "PatientCategoryForm.h"
#include "RunCommand.h"
#include "SqlText.h"
#include "SearchPage.h"
#include "SidePanel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kEmployeeNo = QStringLiteral("EmployeeNo");

// Writes column and table names of the search the way the connection's engine wants them.
class SearchSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // Every patient with the names of its department, category, physician and insurer. Left
    // joins from the patient, so a patient without any of them is still listed. The keyword
    // is bound as a LIKE pattern: its wildcards keep their meaning, its quotes are plain text.
    QStringList lines(bool withKeyword) const
    {
        QStringList columns;
        for (const char *column :
             {"EmployeeNo", "FullName", "SocialSecurityNo", "HealthCareNo", "PhysicianID",
              "MaritalStatus", "Gender", "BloodType", "BirthDate", "City", "OfficePhone",
              "PhoneExt", "HomePhone", "CellPhone", "EMail", "DepartmentCode"})
            columns << c("e", column);
        columns << c("d", "DepartmentName") << c("cat", "Category")
                << as(c("p", "FullName"), "Physician")
                << as(c("i", "CompanyTitle"), "InsuranceCompany");
        QStringList sql{
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
            QStringLiteral("FROM ") + t("Employee") + QStringLiteral(" e"),
            join("KIVOInsuranceCompany", "i", c("i", "ID"), c("e", "InsuranceCompanyID")),
            join("KIVOPhysician", "p", c("p", "ID"), c("e", "PhysicianID")),
            join("KIVOPatientCategory", "cat", c("cat", "ID"), c("e", "PatientCategoryID")),
            join("Department", "d", c("d", "DepartmentNo"), c("e", "DepartmentCode"))};
        return sql + matching(withKeyword);
    }

    // The same patients counted without the joins, which only add names: on a large register
    // they would be read for every patient just to size the result's scroll bar.
    QStringList countLines(bool withKeyword) const
    {
        return QStringList{QStringLiteral("SELECT COUNT(*) FROM ") + t("Employee") + QStringLiteral(" e")}
            + matching(withKeyword);
    }

private:
    QStringList matching(bool withKeyword) const
    {
        QStringList where{QStringLiteral("WHERE (%1 IS NOT NULL)").arg(c("e", "EmployeeNo"))};
        if (withKeyword) {
            QStringList matches;
            for (const char *column : {"EmployeeNo", "FullName", "HealthCareNo"})
                matches << d.likeNoCase(c("e", column), QStringLiteral(":pattern"));
            where << QStringLiteral("AND (%1)").arg(matches.join(QStringLiteral(" OR ")));
        }
        return where;
    }
};

ui::GridColumn column(const char *field, const char *caption)
{
    return {QLatin1String(field), QLatin1String(caption)};
}


}  // namespace

TPatientForm::TPatientForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::PatientRegister,
                   {"TPatientForm", QStringLiteral("Patient Register"), QStringLiteral("Query"),
                    "EmployeeTable", QStringLiteral("Patient Information"), false}),
      EmployeeTable(mainTable()),
      TreeTable(new db::RecordSet(context.connection, this)),
      CategoryTable(new db::RecordSet(context.connection, this)),
      PhysicianLooTable(new db::RecordSet(context.connection, this)),
      InsuranceCompanyLooTable(new db::RecordSet(context.connection, this)),
      PatientQuery(new db::RecordSet(context.connection, this)),
      Patient2Query(new db::RecordSet(context.connection, this)),
      FamilyDetailTable(new db::RecordSet(context.connection, this)),
      HabitsTable(new db::RecordSet(context.connection, this)),
      OrganDonorTable(new db::RecordSet(context.connection, this)),
      BloodPressTable(new db::RecordSet(context.connection, this)),
      GlucoseTable(new db::RecordSet(context.connection, this)),
      TemperatureTable(new db::RecordSet(context.connection, this)),
      PulseTable(new db::RecordSet(context.connection, this)),
      WeightTable(new db::RecordSet(context.connection, this)),
      ExaminationQuery(new db::RecordSet(context.connection, this)),
      MedicationQuery(new db::RecordSet(context.connection, this)),
      TestsQuery(new db::RecordSet(context.connection, this))
{
    defineRecordSets();
    buildLayout();
    wireRules();
    openRecordSetsNow();
}

void TPatientForm::defineRecordSets()
{
    defineLookupSource(CategoryTable, "CategoryTable", "dbo.KIVOPatientCategory", {});
    defineLookupSource(PhysicianLooTable, "PhysicianLooTable", "dbo.KIVOPhysician",
                       {QStringLiteral("ID"), QStringLiteral("FullName")});
    defineLookupSource(InsuranceCompanyLooTable, "InsuranceCompanyLooTable", "dbo.KIVOInsuranceCompany",
                       {QStringLiteral("ID"), QStringLiteral("CompanyTitle")});

    TreeTable->setObjectName(QStringLiteral("TreeTable"));
    TreeTable->setTableName(QStringLiteral("dbo.KIVOPatientCategory"));

    EmployeeTable.setTableName(QStringLiteral("dbo.Employee"));
    EmployeeTable.setIndexFieldNames({kEmployeeNo});
    const auto lookup = [this](const char *name, db::RecordSet *source, const char *result,
                               const char *ownKey) {
        EmployeeTable.addLookupField(QLatin1String(name), 100,
                                     {source, {QStringLiteral("ID")}, QLatin1String(result),
                                      {QLatin1String(ownKey)}});
    };
    lookup("PhysicianName", PhysicianLooTable, "FullName", "PhysicianID");
    lookup("InsuranceName", InsuranceCompanyLooTable, "CompanyTitle", "InsuranceCompanyID");
    lookup("PatientCategoryName", CategoryTable, "Category", "PatientCategoryID");

    // The category is bound, so the list is only reopened when the selection changes.
    const db::Dialect &d = context().connection.dialect();
    PatientQuery->setObjectName(QStringLiteral("PatientQuery"));
    const QString category = d.quote(QStringLiteral("PatientCategoryID"));
    const QString name = d.quote(QStringLiteral("FullName"));
    PatientQuery->setSql({QStringLiteral("SELECT %1, %2, %3 FROM %4")
                              .arg(category, d.quote(kEmployeeNo), name,
                                   d.table(QStringLiteral("Employee"))),
                          QStringLiteral("WHERE %1 = :category").arg(category),
                          QStringLiteral("ORDER BY ") + name});
    // The list shows the patients by code although the query reads them by name.
    PatientQuery->setOrder({{kEmployeeNo}});

    Patient2Query->setObjectName(QStringLiteral("Patient2Query"));
    defineHistoryRecordSets();
}

// Every rule of the screen, in one place.
void TPatientForm::wireRules()
{
    db::Hooks &patient = EmployeeTable.hooks;
    patient.afterInsert += [this](db::RecordSet &rs) {
        setSidePanelLocked(true);
        rs.setValue(QStringLiteral("PatientCategoryID"),
                    TreeTable->isEmpty() ? 0 : TreeTable->value(QStringLiteral("ID")).toInt());
    };
    patient.afterEdit += [this](db::RecordSet &) { setSidePanelLocked(true); };
    patient.afterPost += [this](db::RecordSet &) {
        setSidePanelLocked(false);
        refreshExaminationSummary();
    };
    patient.afterCancel += [this](db::RecordSet &) { setSidePanelLocked(false); };
    patient.afterDelete += [this](db::RecordSet &) { fillPatientList(); };

    PatientQuery->hooks.afterOpen += [this](db::RecordSet &) { showListedPatient(); };
    PatientQuery->hooks.afterScroll += [this](db::RecordSet &) { showListedPatient(); };
    connect(m_tree, &TDBTreeView::changed, this, &TPatientForm::fillPatientList);

    connect(m_find, &QPushButton::clicked, this, &TPatientForm::findPatients);
    connect(m_keyword, &QLineEdit::returnPressed, this, &TPatientForm::findPatients);
    connect(m_print, &QPushButton::clicked, this, &TPatientForm::printResults);
    connect(m_resultGrid, &ui::DataGrid::rowDoubleClicked, this, &TPatientForm::showFoundPatient);

    const screens::ScreenContext &c = context();
    connect(m_categoryButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("PatientCategoryID"),
                 [&] { return TPatientCategoryForm::choose(c.connection, c.mainLanguage, this); });
    });
    connect(m_physicianButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("PhysicianID"),
                 [&] { return TPhysicianLookup::pick(c.connection, c.mainLanguage, this); });
    });
    connect(m_insuranceButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("InsuranceCompanyID"), [&] {
            return TInsuranceCompanyLookup::pick(c.connection, c.mainLanguage, this);
        });
    });
    wireHistoryRules();
}

// ---------------------------------------------------------------- layout

void TPatientForm::buildLayout()
{
    // The docking area holds the side panels around the frame's page control.
    buildSidePanel(screens::dockArea(pages(), this));

    // "Patient Information" comes first and is shown first.
    pages()->removeTab(pages()->indexOf(formPage()));
    pages()->insertTab(0, formPage(), QStringLiteral("Patient Information"));
    formLayout()->addWidget(buildPatientGroup());
    buildHistoryPages();
    formLayout()->addWidget(m_historyPages, 1);
    buildQueryPage();

    commandBar()->editButton()->hide();  // typing into a field starts the edit here
    connect(screens::addBarButton(commandBar(), QStringLiteral("Close"), QStringLiteral("btnClose")),
            &QPushButton::clicked, this, &QWidget::close);
}

void TPatientForm::buildSidePanel(QMainWindow *dockArea)
{
    m_tree = screens::categoryTree(TreeTable, this);

    m_patientList = screens::selectedCategoryList(
        PatientQuery, QStringLiteral("PatientList"),
        {column("EmployeeNo", "Patient Code"), column("FullName", "Patient Name")}, kEmployeeNo);

    screens::addSidePanel(dockArea, QStringLiteral("CategoryPanel"), QStringLiteral("Category"), m_tree);
    screens::addSidePanel(dockArea, QStringLiteral("PatientListPanel"),
                          QStringLiteral("Patients in selected category"), m_patientList);
}

// A lookup field of the patient with its pick button after it.
QWidget *TPatientForm::lookupWithButton(const QString &field, const QString &caption,
                                        QToolButton *&button, const QString &buttonName,
                                        const QString &accessibleName)
{
    return screens::withPickButton(catalogues::readOnlyField(&EmployeeTable, field, caption, nullptr),
                                   button, buttonName, accessibleName);
}

QWidget *TPatientForm::buildPatientGroup()
{
    using catalogues::textField;
    db::RecordSet *rs = &EmployeeTable;
    auto *group = new QGroupBox(QStringLiteral("Patient"));
    group->setObjectName(QStringLiteral("PatientGroup"));
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(screens::fieldRow(
        {textField(rs, kEmployeeNo, QStringLiteral("Patient Code"), group),
         lookupWithButton(QStringLiteral("PatientCategoryName"), QStringLiteral("Category"),
                          m_categoryButton, QStringLiteral("CategoryButton"),
                          QStringLiteral("Choose category")),
         textField(rs, QStringLiteral("FullName"), QStringLiteral("Patient Name"), group)},
        {1, 2, 3}));
    layout->addLayout(screens::fieldRow(
        {lookupWithButton(QStringLiteral("PhysicianName"), QStringLiteral("Physician"),
                          m_physicianButton, QStringLiteral("PhysicianButton"),
                          QStringLiteral("Choose physician")),
         lookupWithButton(QStringLiteral("InsuranceName"), QStringLiteral("Insurance"),
                          m_insuranceButton, QStringLiteral("InsuranceButton"),
                          QStringLiteral("Choose insurance company")),
         textField(rs, QStringLiteral("SocialSecurityNo"), QStringLiteral("Social Security #"),
                   group),
         textField(rs, QStringLiteral("HealthCareNo"), QStringLiteral("Health Care #"), group)}));
    return group;
}

QWidget *TPatientForm::buildPersonalPage()
{
    using catalogues::textField;
    using screens::labelled;
    db::RecordSet *rs = &EmployeeTable;
    auto *group = new QGroupBox(screens::literalCaption(
        QStringLiteral("Personal & Contact Information")));
    group->setObjectName(QStringLiteral("PersonalGroup"));
    const auto combo = [&](const char *field, const char *caption, const QStringList &values) {
        return labelled(QLatin1String(caption),
                        ui::createComboEditor(rs, QLatin1String(field), values), group);
    };
    auto *apartment = ui::createTextEditor(rs, QStringLiteral("Apartment"), group);
    apartment->setAccessibleName(QStringLiteral("Apartment"));
    auto *state = ui::createTextEditor(rs, QStringLiteral("State"), group);
    state->setAccessibleName(QStringLiteral("State"));
    auto *zip = ui::createTextEditor(rs, QStringLiteral("Zip"), group);
    zip->setAccessibleName(QStringLiteral("Zip"));

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(screens::fieldRow(
        {combo("MaritalStatus", "Marital Status", {"Single", "Married", "Divorced", "Widowed"}),
         labelled(QStringLiteral("Birth Date"),
                  ui::createDateEditor(rs, QStringLiteral("BirthDate")), group),
         combo("BloodType", "Blood Type",
               {"A Rh +", "A Rh -", "B Rh +", "B Rh -", "AB Rh +", "AB Rh -", "0 Rh +", "0 Rh -"}),
         combo("Gender", "Gender", {"Female", "Male"})}));
    layout->addWidget(textField(rs, QStringLiteral("Street"), QStringLiteral("Street"), group));
    layout->addWidget(apartment);
    QHBoxLayout *place = screens::fieldRow(
        {labelled(QStringLiteral("City/State/Zip"),
                  ui::createTextEditor(rs, QStringLiteral("City")), group),
         state, zip},
        {3, 1, 1});
    place->setAlignment(state, Qt::AlignBottom);
    place->setAlignment(zip, Qt::AlignBottom);
    layout->addLayout(place);
    layout->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("HomePhone"), QStringLiteral("Telephone"), group),
         textField(rs, QStringLiteral("EMail"), QStringLiteral("E-mail"), group)}));
    layout->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("EmergencyPhone1"), QStringLiteral("Telephone"), group),
         textField(rs, QStringLiteral("OfficePhone"), QStringLiteral("Office"), group),
         textField(rs, QStringLiteral("CellPhone"), QStringLiteral("Cell"), group)}));
    layout->addStretch(1);
    return group;
}

void TPatientForm::buildQueryPage()
{
    const screens::SearchPage search = screens::buildSearchPage(
        gridPage(), Patient2Query,
        {column("EmployeeNo", "Patient #"), column("FullName", "Patient Name"),
         column("Physician", "Physician"), column("Category", "Category"),
         column("SocialSecurityNo", "Social Security #"), column("HealthCareNo", "Health Care #"),
         column("Gender", "Gender"), column("BirthDate", "Birth Date"), column("City", "City"),
         column("DepartmentName", "Department"), column("InsuranceCompany", "Insurance Company")});
    m_keyword = search.keyword;
    m_find = search.find;
    m_print = search.print;
    m_resultGrid = search.results;
}

// ---------------------------------------------------------------- behaviour

void TPatientForm::openRecordSetsNow()
{
    ui::runCommand(this, [this] {
        for (db::RecordSet *rs :
             {CategoryTable, PhysicianLooTable, InsuranceCompanyLooTable, TreeTable})
            rs->open();
        EmployeeTable.open();
        openHistoryRecordSets();
    });
    showFormPage();
}

// The patient list starts with the first showing, on the first category.
void TPatientForm::showEvent(QShowEvent *event)
{
    RecordScreen::showEvent(event);
    if (m_listStarted)
        return;
    m_listStarted = true;
    ui::runCommand(this, [this] {
        if (TreeTable->isActive())
            TreeTable->first();
    });
    fillPatientList();
    // With nobody in the list to focus, the patient shown (the first by code) still shows its
    // own history, not empty summaries that look as if it had none.
    if (!PatientQuery->isActive() || PatientQuery->isEmpty())
        refreshPatientSummaries();
}

// The patients whose category is the selected one; those of its subcategories are not listed.
void TPatientForm::fillPatientList()
{
    if (!m_listStarted)
        return;
    ui::runCommand(this, [this] {
        PatientQuery->close();
        PatientQuery->setParam(QStringLiteral("category"),
                               TreeTable->isActive() && !TreeTable->isEmpty()
                                   ? TreeTable->value(QStringLiteral("ID")).toInt()
                                   : 0);
        PatientQuery->open();
    });
}

// The patient focused in the list becomes the one shown; with no match the shown one stays.
void TPatientForm::showListedPatient()
{
    if (!EmployeeTable.isActive() || PatientQuery->isEmpty())
        return;
    if (EmployeeTable.findKey({PatientQuery->value(kEmployeeNo)}))
        refreshPatientSummaries();
}

void TPatientForm::findPatients()
{
    const QString keyword = m_keyword->text();
    ui::runCommand(this, [&] {
        const SearchSql sql(context().connection.dialect());
        Patient2Query->setSql(sql.lines(!keyword.isEmpty()));
        Patient2Query->setCountSql(sql.countLines(!keyword.isEmpty()));
        Patient2Query->setParam(QStringLiteral("pattern"),
                                QLatin1Char('%') + keyword + QLatin1Char('%'));
        Patient2Query->open();
    });
}

// A pending change of the patient shown is posted (or an untouched one dropped) before the
// register moves to the found patient.
void TPatientForm::showFoundPatient()
{
    ui::runCommand(this, [this] {
        if (!Patient2Query->isActive() || Patient2Query->isEmpty())
            return;
        EmployeeTable.findKey({Patient2Query->value(kEmployeeNo)});
        showFormPage();
        refreshPatientSummaries();
    });
}

void TPatientForm::printResults()
{
    ui::showPrintPreview(m_resultGrid, ui::PrintSettings::landscapeLetter(windowTitle()));
}

// Editing comes first, so that a user who may not edit is refused before any dialog opens.
// Whatever the dialog returns is stored, 0 included.
void TPatientForm::pickInto(const QString &field, const std::function<int()> &pick)
{
    ui::runCommand(this, [&] {
        EmployeeTable.edit();
        EmployeeTable.setValue(field, pick());
    });
}

bool TPatientForm::isSidePanelLocked() const
{
    return !m_tree->isEnabled();
}

// Unlocking waits until neither the patient nor a locking history record set has a change
// pending: posting a history row does not unlock the panel over an edited patient.
void TPatientForm::setSidePanelLocked(bool locked)
{
    locked = locked || changePending();
    m_tree->setEnabled(!locked);
    m_patientList->setEnabled(!locked);
}
