/*
 * The patient register screen: a category tree with the patients of the chosen category, a keyword
 * search, and a form over the Employee table with lookups for category, physician and insurer plus
 * history pages. The constructor defines the record sets, builds the widgets, wires the rules and
 * only then opens the data. Saving a patient runs through the main record set's hooks: beforePost
 * refuses a code another patient holds, inWrite moves the rows of every code-carrying table to a
 * changed code, and afterPost tells open record sets over those tables to read again. The search
 * writes its own list and count statements for the connection's dialect through SearchSql.
 */
#include "PatientForm.h"

#include "AgeText.h"
#include "CatalogueParts.h"
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "RecordSetModel.h"
#include "Editors.h"
#include "FormFields.h"
#include "GridPrint.h"
#include "Lookups.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "PatientCategoryForm.h"
#include "PatientSummary.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "SqlText.h"
#include "SearchPage.h"
#include "SidePanel.h"
#include "TableNotices.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <utility>

namespace {

// The patient's key column. It is used by the main table's index, both patient queries, the code
// check, the carrying updates and the summary.
const QString kEmployeeNo = QStringLiteral("EmployeeNo");

// Writes column and table names of the search the way the connection's engine wants them.
class SearchSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // Every patient with the names of its department, category, physician and insurer. Left
    // joins from the patient, so a patient without any of them is still listed. The keyword
    // is bound as a LIKE pattern: its wildcards keep their meaning, its quotes are plain text.
    QStringList lines(const QString &keyword) const
    {
        // The patient's own columns, qualified with the "e" alias so that they cannot clash with
        // columns of the joined tables.
        QStringList columns;
        for (const char *column :
             {"EmployeeNo", "FullName", "SocialSecurityNo", "HealthCareNo", "PhysicianID",
              "MaritalStatus", "Gender", "BloodType", "BirthDate", "City", "OfficePhone",
              "PhoneExt", "HomePhone", "CellPhone", "EMail", "DepartmentCode"})
            columns << c("e", column);
        // The joined names are aliased where two tables share a column name. "Physician" and
        // "InsuranceCompany" are the fields that the search grid's columns in buildLayout refer
        // to.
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
        // The filter is appended after all the joins, and countLines uses the same filter, so the
        // count and the list describe the same set of patients.
        return sql + matching(keyword);
    }

    // The same patients counted without the joins, which only add names: on a large register
    // they would be read for every patient just to size the result's scroll bar.
    QStringList countLines(const QString &keyword) const
    {
        // A plain count over the patient table with the same WHERE lines. Because the filter only
        // refers to "e" columns, it stays valid without the joins.
        return QStringList{QStringLiteral("SELECT COUNT(*) FROM ") + t("Employee") + QStringLiteral(" e")}
            + matching(keyword);
    }

private:
    // The keyword's backslash stands for itself on every engine (see db::keywordPattern).
    static inline const QString Escape = QStringLiteral(" ESCAPE '\\'");
    // The keyword index picks the patients that may match; LIKE has the last word on them.
    QStringList matching(const QString &keyword) const
    {
        // This clause is always present, so each later clause can start with AND. With an empty
        // keyword the whole filter is just this line, which lists every patient that has a code.
        QStringList where{QStringLiteral("WHERE (%1 IS NOT NULL)").arg(c("e", "EmployeeNo"))};
        if (keyword.isEmpty())
            return where;
        // When the keyword index produces no clause, only the LIKE tests below narrow the rows.
        if (const QString candidates = d.keywordRows(*db::Catalog::find(QStringLiteral("Employee")), QStringLiteral("e"), keyword);
            !candidates.isEmpty())
            where << QStringLiteral("AND ") + candidates;
        QStringList matches;
        // Each of the three columns is compared case-insensitively with the one :pattern
        // parameter, and a patient matches when any of the three does.
        for (const char *column : {"EmployeeNo", "FullName", "HealthCareNo"})
            matches << d.likeNoCase(c("e", column), QStringLiteral(":pattern")) + Escape;
        where << QStringLiteral("AND (%1)").arg(matches.join(QStringLiteral(" OR ")));
        return where;
    }
};

// Caption and field come in as C literals and are turned into Latin-1 strings for the grid's
// column.
ui::GridColumn column(const char *field, const char *caption)
{
    return {QLatin1String(field), QLatin1String(caption)};
}

// Worked out from the birth date on the screen, so it offers no filter and no grouping.
const QString kAge = QStringLiteral("Age");
// Both the field and the caption are kAge, which is the name that buildLayout gives to the column
// it derives from BirthDate.
ui::GridColumn ageColumn()
{
    return {kAge, kAge, false, false, false};
}

// A birth date's editor with the age it gives right after it.
QWidget *withAge(db::RecordSet *rs, QWidget *editor)
{
    // The box is created without a parent. It gets one when labelled() places it in the form.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    // Zero margins keep the date editor in line with the editors in the neighbouring columns of
    // the row.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(editor, 1);
    // The age label reads BirthDate from the same record set, so it follows the record on screen.
    row->addWidget(ui::createAgeLabel(rs, QStringLiteral("BirthDate"), box));
    return box;
}


}  // namespace

// EmployeeTable names the register's main record set. Every auxiliary record set is parented to
// the screen, so it is destroyed together with the screen.
TPatientForm::TPatientForm(const screens::ScreenContext &context)
    : RegisterScreen(context, screens::ScreenGroup::PatientRegister,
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
    // The order matters. Layout binds editors to the lookup fields that defineRecordSets adds.
    // wireRules connects buttons that buildLayout creates. Opening comes last, once every binding
    // exists.
    defineRecordSets();
    buildLayout();
    wireRules();
    openRecordSetsNow();
}

void TPatientForm::defineRecordSets()
{
    // These are the sources of the lookup fields below. Each is opened in openRecordSetsNow before
    // the patient table.
    defineLookupSource(CategoryTable, "CategoryTable", "dbo.KIVOPatientCategory", {});
    defineLookupSource(PhysicianLooTable, "PhysicianLooTable", "dbo.KIVOPhysician",
                       {QStringLiteral("ID"), QStringLiteral("FullName")});
    defineLookupSource(InsuranceCompanyLooTable, "InsuranceCompanyLooTable", "dbo.KIVOInsuranceCompany",
                       {QStringLiteral("ID"), QStringLiteral("CompanyTitle")});

    // This is a second record set over the category table, kept apart from CategoryTable, and it
    // is handed to buildRegister as the tree.
    TreeTable->setObjectName(QStringLiteral("TreeTable"));
    TreeTable->setTableName(QStringLiteral("dbo.KIVOPatientCategory"));

    EmployeeTable.setTableName(QStringLiteral("dbo.Employee"));
    // Patients are indexed by their code.
    EmployeeTable.setIndexFieldNames({kEmployeeNo});
    // Each lookup field shows the source's result column from the row whose ID equals the
    // patient's own key column.
    const auto lookup = [this](const char *name, db::RecordSet *source, const char *result,
                               const char *ownKey) {
        EmployeeTable.addLookupField(QLatin1String(name), 100,
                                     {source, {QStringLiteral("ID")}, QLatin1String(result),
                                      {QLatin1String(ownKey)}});
    };
    // For example, PhysicianName shows KIVOPhysician.FullName for the row whose ID equals the
    // patient's PhysicianID.
    lookup("PhysicianName", PhysicianLooTable, "FullName", "PhysicianID");
    lookup("InsuranceName", InsuranceCompanyLooTable, "CompanyTitle", "InsuranceCompanyID");
    lookup("PatientCategoryName", CategoryTable, "Category", "PatientCategoryID");

    // The category is bound, so the list is only reopened when the selection changes.
    const db::Dialect &d = context().connection.dialect();
    PatientQuery->setObjectName(QStringLiteral("PatientQuery"));
    const QString category = d.quote(QStringLiteral("PatientCategoryID"));
    const QString name = d.quote(QStringLiteral("FullName"));
    // This statement reads the patients of one category, bound as :category, ordered by name.
    PatientQuery->setSql({QStringLiteral("SELECT %1, %2, %3 FROM %4")
                              .arg(category, d.quote(kEmployeeNo), name,
                                   d.table(QStringLiteral("Employee"))),
                          QStringLiteral("WHERE %1 = :category").arg(category),
                          QStringLiteral("ORDER BY ") + name});
    // The list shows the patients by code although the query reads them by name.
    PatientQuery->setOrder({{kEmployeeNo}});

    // No statement is set here. prepareSearch sets both its list and its count statements for each
    // keyword.
    Patient2Query->setObjectName(QStringLiteral("Patient2Query"));
    defineHistoryRecordSets();
}

// Every rule of the screen, in one place; the register's own shape wires the side panel and
// the search.
void TPatientForm::wireRules()
{
    db::Hooks &patient = EmployeeTable.hooks;
    // While a new patient is being entered, the side panel is locked so the category selection
    // cannot change under it. It is unlocked again in afterPost.
    patient.afterInsert += [this](db::RecordSet &rs) {
        setSidePanelLocked(true);
        // The new patient takes the category selected in the tree, or 0 when the tree is empty.
        rs.setValue(QStringLiteral("PatientCategoryID"),
                    TreeTable->isEmpty() ? 0 : TreeTable->value(QStringLiteral("ID")).toInt());
        refreshPatientSummaries();  // a new patient has no examinations yet
    };
    // A new code takes the patient's history and examinations with it (their prescriptions
    // and test records hang from the examinations), in one transaction with the patient's row.
    patient.beforePost += [this](db::RecordSet &) { refuseTakenCode(); };
    // This runs during the write itself, after beforePost has let the post through, so the updates
    // share the patient row's transaction.
    patient.inWrite += [this](db::RecordSet &) { carryRecordsToNewCode(); };
    // The carried tables are told first, then the panel is unlocked and the summary of the saved
    // patient is shown.
    patient.afterPost += [this](db::RecordSet &) {
        tellCarriedTables();
        setSidePanelLocked(false);
        refreshExaminationSummary();
    };
    // Back from a new patient: the summaries are the shown patient's again.
    patient.afterCancel += [this](db::RecordSet &) { refreshPatientSummaries(); };

    // The context is copied into each lambda, and each lambda reads the connection and language
    // from that copy.
    const screens::ScreenContext &c = context();
    connect(m_categoryButton, &QToolButton::clicked, this, [this, c] {
        // pickInto stores the chosen ID in the named field. The current category is passed so the
        // picker opens on it, and it returns 0 when there are no categories.
        pickInto(QStringLiteral("PatientCategoryID"),
                 [&] {
                     return TPatientCategoryForm::choose(c.connection, c.mainLanguage, this,
                                                         mainTable().value(QStringLiteral("PatientCategoryID")).toInt());
                 });
    });
    // Physician and insurer pickers open with no current value.
    connect(m_physicianButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("PhysicianID"),
                 [&] { return TPhysicianLookup::pick(c.connection, c.mainLanguage, this); });
    });
    connect(m_insuranceButton, &QToolButton::clicked, this, [this, c] {
        pickInto(QStringLiteral("InsuranceCompanyID"), [&] {
            return TInsuranceCompanyLookup::pick(c.connection, c.mainLanguage, this);
        });
    });
    // The history pages add their own hooks after the patient's hooks.
    wireHistoryRules();
}

// ---------------------------------------------------------------- layout

void TPatientForm::buildLayout()
{
    // The search grid's column fields must match the names that SearchSql::lines selects or
    // aliases, for example DepartmentName and InsuranceCompany. The Age column is filled in below
    // rather than read.
    buildRegister(
        {TreeTable, PatientQuery, Patient2Query, kEmployeeNo, QStringLiteral("PatientList"),
         QStringLiteral("Patients in selected category"),
         {column("EmployeeNo", "Patient Code"), column("FullName", "Patient Name")}, kEmployeeNo,
         {column("EmployeeNo", "Patient #"), column("FullName", "Patient Name"),
          column("Physician", "Physician"), column("Category", "Category"),
          column("SocialSecurityNo", "Social Security #"),
          column("HealthCareNo", "Health Care #"), column("Gender", "Gender"),
          column("BirthDate", "Birth Date"), ageColumn(), column("City", "City"),
          column("DepartmentName", "Department"),
          column("InsuranceCompany", "Insurance Company")}},
        QStringLiteral("Patient Information"));
    // Age is computed per row from BirthDate. For this reason ageColumn turns off filtering and
    // grouping for it.
    resultGrid()->model()->deriveColumn(kAge, QStringLiteral("BirthDate"),
                                        [](const QVariant &birth) { return ui::ageText(birth); });
    // The patient group sits above the history pages, and only the history pages take the stretch.
    formLayout()->addWidget(buildPatientGroup());
    buildHistoryPages();
    formLayout()->addWidget(m_historyPages, 1);
    // "Print Summary", before "Close", previews the summary of the patient shown.
    auto *bar = qobject_cast<QBoxLayout *>(commandBar()->layout());
    // addBarButton appends the button at the end of the bar, so it is taken out and put back at
    // count() - 1, just before the last item.
    m_printSummary = screens::addBarButton(commandBar(), QStringLiteral("Print Summary"),
                                           QStringLiteral("PrintSummaryButton"));
    bar->removeWidget(m_printSummary);
    bar->insertWidget(bar->count() - 1, m_printSummary);
    connect(m_printSummary, &QPushButton::clicked, this, &TPatientForm::printSummary);
}

void TPatientForm::printSummary()
{
    // The summary is built from the code of the patient currently shown in the main record set.
    previewStoredDocument(EmployeeTable, [this] {
        return patientSummary(context().connection, EmployeeTable.value(kEmployeeNo).toString());
    });
}

// A lookup field of the patient with its pick button after it.
QWidget *TPatientForm::lookupWithButton(const QString &field, const QString &caption,
                                        QToolButton *&button, const QString &buttonName,
                                        const QString &accessibleName)
{
    // The looked-up name is read only, so it can only change through the pick button next to it.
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
    // The stretch factors 1, 2 and 3 give the code the narrowest share of the row and the name the
    // widest.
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
    // Each combo offers a fixed list of values for its field, with the caption placed above it by
    // labelled().
    const auto combo = [&](const char *field, const char *caption, const QStringList &values) {
        return labelled(QLatin1String(caption),
                        ui::createComboEditor(rs, QLatin1String(field), values), group);
    };
    auto *apartment = ui::createTextEditor(rs, QStringLiteral("Apartment"), group);
    // Apartment, State and Zip have no caption of their own, so their accessible names carry the
    // field.
    apartment->setAccessibleName(QStringLiteral("Apartment"));
    auto *state = ui::createTextEditor(rs, QStringLiteral("State"), group);
    state->setAccessibleName(QStringLiteral("State"));
    auto *zip = ui::createTextEditor(rs, QStringLiteral("Zip"), group);
    zip->setAccessibleName(QStringLiteral("Zip"));

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(screens::fieldRow(
        {combo("MaritalStatus", "Marital Status", {"Single", "Married", "Divorced", "Widowed"}),
         labelled(QStringLiteral("Birth Date"),
                  withAge(rs, ui::createDateEditor(rs, QStringLiteral("BirthDate"))), group),
         combo("BloodType", "Blood Type",
               {"A Rh +", "A Rh -", "B Rh +", "B Rh -", "AB Rh +", "AB Rh -", "0 Rh +", "0 Rh -"}),
         combo("Gender", "Gender", {"Female", "Male"})}));
    layout->addWidget(textField(rs, QStringLiteral("Street"), QStringLiteral("Street"), group));
    layout->addWidget(apartment);
    // City, State and Zip share one caption and take the row in a 3:1:1 ratio.
    QHBoxLayout *place = screens::fieldRow(
        {labelled(QStringLiteral("City/State/Zip"),
                  ui::createTextEditor(rs, QStringLiteral("City")), group),
         state, zip},
        {3, 1, 1});
    // State and Zip are bottom-aligned so they line up with the City editor beneath the shared
    // caption rather than with the caption itself.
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

// ---------------------------------------------------------------- behaviour

void TPatientForm::openRecordSetsNow()
{
    // The lookup sources and the tree are opened before the patient table, so its lookup fields
    // can find their rows on the first read.
    ui::runCommand(this, [this] {
        for (db::RecordSet *rs :
             {CategoryTable, PhysicianLooTable, InsuranceCompanyLooTable, TreeTable})
            rs->open();
        EmployeeTable.open();
        openHistoryRecordSets();
    });
    // The form page is shown only after every record set has been asked to open.
    showFormPage();
}

// The tables that carry a patient's code besides the patient's own row.
static const QStringList &codeCarryingTables()
{
    // The patient's own table is not in the list, because the post itself writes its row. Rows
    // that hang from an examination keep following it through the examination.
    static const QStringList tables{
        QStringLiteral("KIVOFamilyHistory"),          QStringLiteral("KIVOPersonalHabits"),
        QStringLiteral("KIVOOrganDonor"),             QStringLiteral("KIVOBloodPressureHistory"),
        QStringLiteral("KIVOGlucoseHistory"),         QStringLiteral("KIVOTemperatureHistory"),
        QStringLiteral("KIVORespiratoryRateHistory"), QStringLiteral("KIVOWeightHistory"),
        QStringLiteral("KIVOExamination")};
    return tables;
}

// A code another patient already has is refused before anything is written, with the values
// kept for the user to change.
void TPatientForm::refuseTakenCode()
{
    const QVariant code = EmployeeTable.value(kEmployeeNo);
    // Editing without a change of code needs no check. An insert is always checked.
    if (EmployeeTable.state() == db::State::Edit && code == EmployeeTable.oldValue(kEmployeeNo))
        return;
    const db::Dialect &d = context().connection.dialect();
    // With no row, scalar gives an invalid QVariant, and the code is free.
    const QVariant taken = context().connection.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
            .arg(d.table(QStringLiteral("Employee")), d.quote(kEmployeeNo)),
        {code});
    if (!taken.isValid())
        return;
    ui::prompter().information(this, windowTitle(),
                               context().messages.text(i18n::key::StrPatientCodeTaken));
    // Abort stops the post before the write, so nothing in the transaction runs.
    throw db::Abort{};
}

void TPatientForm::carryRecordsToNewCode()
{
    // The flag is cleared on every write. A write that does not carry anything must not leave a
    // stale flag from an earlier one for afterPost to act on.
    m_codeCarried = false;
    if (EmployeeTable.state() != db::State::Edit)
        return;
    const QVariant from = EmployeeTable.oldValue(kEmployeeNo);
    const QVariant to = EmployeeTable.value(kEmployeeNo);
    // Only an edit that changes the code goes on. For example, 1001 to 1002 runs "UPDATE table SET
    // EmployeeNo = 1002 WHERE EmployeeNo = 1001" on each carrying table.
    if (from == to)
        return;
    const db::Dialect &d = context().connection.dialect();
    for (const QString &table : codeCarryingTables())
        context().connection.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                      .arg(d.table(table), d.quote(kEmployeeNo)),
                                  {to, from});
    // The flag is set only after every update has succeeded, and it is read by tellCarriedTables
    // in afterPost.
    m_codeCarried = true;
}

// Once stored, every open record set over the carried tables reads them again.
void TPatientForm::tellCarriedTables()
{
    // The flag is read and cleared in one step, so each carried write sends its notices only once.
    if (!std::exchange(m_codeCarried, false))
        return;
    for (const QString &table : codeCarryingTables())
        db::TableNotices::instance().written(nullptr, context().connection, table);
}

void TPatientForm::prepareSearch(const QString &keyword)
{
    // Both statements come from the same keyword, so the count sizes exactly the list being read.
    const SearchSql sql(context().connection.dialect());
    Patient2Query->setSql(sql.lines(keyword));
    Patient2Query->setCountSql(sql.countLines(keyword));
}
