/*
 * Defines the concrete pick-lists on top of TLookupDialog. Each constructor except the physician
 * one gives the base query its SQL as a list of parts, built with Sql so tables and columns are
 * quoted for the connection's dialect. It then calls setUp with the class name, caption, result
 * field, visible columns and the search, sort and filter column indices; the physician list names
 * a table and key instead. The result field must be among the selected columns even when no grid
 * column shows it, because choose() reads it from the current row.
 */
#include "Lookups.h"

#include "Connection.h"

namespace {

using ui::GridColumn;

// Writes identifiers the way the connection's engine wants them.
class Sql {
public:
    // Keeps a reference to the dialect; each use below is a local inside a constructor's body.
    explicit Sql(const db::Connection &connection) : m_dialect(connection.dialect()) {}
    QString q(const QString &identifier) const { return m_dialect.quote(identifier); }
    QString t(const QString &table) const { return m_dialect.table(table); }
    // "alias.column"
    QString c(const QString &alias, const QString &column) const
    {
        // The alias is not quoted; the aliases used here are plain lowercase names such as e, emp
        // or dep. Example: c("e", "ID") gives e, a dot and ID quoted by q.
        return alias + QLatin1Char('.') + q(column);
    }
    QString list(const QStringList &columns) const
    {
        QStringList quoted;
        for (const QString &column : columns)
            quoted << q(column);
        // An empty list would give an empty string and a bare SELECT.
        return quoted.join(QStringLiteral(", "));
    }
    // An ascending order that puts empty values first and breaks ties by the key, so every
    // engine lists the same rows in the same order.
    static QString orderBy(const QString &expr, const QString &key)
    {
        // %1 fills two places, the CASE and the second sort key. Example: rows (ID 7, NULL), (ID
        // 3, Flu), (ID 2, Flu) come out as 7, 2, 3.
        return QStringLiteral("ORDER BY CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1, %2")
            .arg(expr, key);
    }

private:
    const db::Dialect &m_dialect;
};

GridColumn column(const char *field, const char *caption, bool canFilter = true)
{
    // canFilter goes in the fourth slot; the ID columns below pass false for it.
    return {QString::fromLatin1(field), QString::fromLatin1(caption), false, canFilter};
}

GridColumn checkColumn(const char *field, const char *caption)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), true};
}

GridColumn hiddenColumn(const char *field, const char *caption)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), false, true, true, false};
}

}  // namespace

TMedicalTestLookup::TMedicalTestLookup(db::Connection &connection,
                                       const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    // ItemID, the result field, and the normal value bounds are selected though the grid does not
    // show them.
    query().setSql({QStringLiteral("SELECT ")
                        + s.list({"ItemID", "TestItemDescription", "Common", "Unit",
                                  "MinNormalValue", "MaxNormalValue"}),
                    QStringLiteral("FROM ") + s.t("KIVOMedicalTestItem"),
                    Sql::orderBy(s.q("TestItemDescription"), s.q("ItemID"))});
    // Search and the sort indicator both sit on column 0, Test Description, which matches the
    // ORDER BY.
    setUp({"TMedicalTestLookup", QStringLiteral("Medical Test Lookup"), QStringLiteral("ItemID"),
           {column("TestItemDescription", "Test Description"), column("Unit", "Unit"),
            checkColumn("Common", "Common")},
           0, 0});
}

TMedicalTestGroupLookup::TMedicalTestGroupLookup(db::Connection &connection,
                                                 const i18n::FormLanguage *mainLanguage,
                                                 QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    query().setSql({QStringLiteral("SELECT ") + s.list({"ID", "TestDescription"}),
                    QStringLiteral("FROM ") + s.t("KIVOMedicalTest"),
                    QStringLiteral("ORDER BY ") + s.q("ID")});
    // Ordered by ID alone; searchColumn 1 is TestDescription and the sort indicator stays off.
    setUp({"TMedicalTestGroupLookup", QStringLiteral("Medical Test Groups"), QStringLiteral("ID"),
           {column("ID", "ID", false), column("TestDescription", "Test Description")},
           1});
}

TMedicationLookup::TMedicationLookup(db::Connection &connection,
                                     const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    query().setSql({QStringLiteral("SELECT ") + s.list({"ID", "MedicationName"}),
                    QStringLiteral("FROM ") + s.t("KIVOMedication"),
                    QStringLiteral("ORDER BY ") + s.q("ID")});
    // Same layout as the test groups: ordered by ID, searched on MedicationName.
    setUp({"TMedicationLookup", QStringLiteral("Medication Lookup"), QStringLiteral("ID"),
           {column("ID", "ID", false), column("MedicationName", "MedicationName")},
           1});
}

TDiseaseLookup::TDiseaseLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                               QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    query().setSql(
        {QStringLiteral("SELECT ")
             + s.list({"ID", "Description", "IDC10Code", "Common", "GroupCode"}),
         QStringLiteral("FROM ") + s.t("KIVODisease"),
         Sql::orderBy(s.q("Description"), s.q("ID"))});
    // GroupCode is selected but not shown; search and the sort indicator sit on Description,
    // column 0.
    setUp({"TDiseaseLookup", QStringLiteral("Disease Lookup"), QStringLiteral("ID"),
           {column("Description", "Disease"), column("IDC10Code", "IDC10 Code"),
            checkColumn("Common", "Common")},
           0, 0});
}

// Every examination, newest first, with the names its keys point to (empty where none).
TExaminationLookup::TExaminationLookup(db::Connection &connection,
                                       const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    const QString e = QStringLiteral("e");
    // FullName exists in two joined tables, so each copy is renamed, EmployeeName and
    // PhysicianName, for the grid to tell them apart; the speciality joins through the physician
    // row, so it stays empty whenever the physician does.
    query().setSql(
        {QStringLiteral("SELECT %1, %2, %3, emp.%4 AS %5,")
             .arg(s.c(e, "ID"), s.c(e, "Date"), s.c(e, "EmployeeNo"), s.q("FullName"),
                  s.q("EmployeeName")),
         QStringLiteral("p.%1 AS %2, %3, dis.%4 AS %5, sp.%6")
             .arg(s.q("FullName"), s.q("PhysicianName"), s.c(e, "DiagnosisID"),
                  s.q("Description"), s.q("DiseaseName"), s.q("Speciality")),
         QStringLiteral("FROM %1 e").arg(s.t("KIVOExamination")),
         QStringLiteral("LEFT OUTER JOIN %1 emp ON %2 = emp.%3")
             .arg(s.t("Employee"), s.c(e, "EmployeeNo"), s.q("EmployeeNo")),
         QStringLiteral("LEFT OUTER JOIN %1 p ON p.%2 = %3")
             .arg(s.t("KIVOPhysician"), s.q("ID"), s.c(e, "PhysicianID")),
         QStringLiteral("LEFT OUTER JOIN %1 dis ON %2 = dis.%3")
             .arg(s.t("KIVODisease"), s.c(e, "DiagnosisID"), s.q("ID")),
         QStringLiteral("LEFT OUTER JOIN %1 sp ON sp.%2 = p.%3")
             .arg(s.t("KIVOSpeciality"), s.q("ID"), s.q("SpecialityID")),
         QStringLiteral("ORDER BY %1 DESC").arg(s.c(e, "ID"))});
    // No search column and no sort indicator; filterColumn 2 points the search box at
    // EmployeeName.
    setUp({"TExaminationLookup", QStringLiteral("Examination Lookup"), QStringLiteral("ID"),
           {column("ID", "ID", false), column("Date", "Date"), column("EmployeeName", "Full Name"),
            column("DiseaseName", "Diagnosis"), column("PhysicianName", "Physician"),
            column("Speciality", "Speciality")},
           -1, -1, 2});
}

// Every patient with the names of the current position and department where there is one.
TEmployeeLookup::TEmployeeLookup(db::Connection &connection,
                                 const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    const QString emp = QStringLiteral("emp");
    // Both joins are outer, so a patient without a position or department still appears; the hire
    // dates are selected but not shown.
    query().setSql(
        {QStringLiteral("SELECT %1, %2, %3, %4, pos.%5, dep.%6")
             .arg(s.c(emp, "EmployeeNo"), s.c(emp, "FullName"), s.c(emp, "HireStartDate"),
                  s.c(emp, "HireEndDate"), s.q("PositionName"), s.q("DepartmentName")),
         QStringLiteral("FROM %1 emp").arg(s.t("Employee")),
         QStringLiteral("LEFT OUTER JOIN %1 pos ON %2 = pos.%3")
             .arg(s.t("EmployeePositionTree"), s.c(emp, "CurrentPositionID"), s.q("ID")),
         QStringLiteral("LEFT OUTER JOIN %1 dep ON %2 = dep.%3")
             .arg(s.t("Department"), s.c(emp, "DepartmentCode"), s.q("DepartmentNo")),
         Sql::orderBy(s.c(emp, "FullName"), s.c(emp, "EmployeeNo"))});
    // Column 1, FullName, carries search and the sort indicator, matching the ORDER BY; the result
    // EmployeeNo is read as text by pick().
    setUp({"TEmployeeLookup", QStringLiteral("Patient Lookup"), QStringLiteral("EmployeeNo"),
           {column("EmployeeNo", "Patient No"), column("FullName", "Patient Name"),
            hiddenColumn("PositionName", "Position"),
            hiddenColumn("DepartmentName", "Department")},
           1, 1});
}

TPhysicianLookup::TPhysicianLookup(db::Connection &connection,
                                   const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    // Unlike the other lookups, the query gets a table name and key instead of SQL text.
    query().setObjectName(QStringLiteral("PhysicianTable"));
    query().setTableName(QStringLiteral("dbo.KIVOPhysician"));
    query().setIndexFieldNames({QStringLiteral("ID")});
    // Both columns have canFilter false, yet filterColumn 1 still wires the search box to
    // FullName.
    setUp({"TPhysicianLookup", QStringLiteral("Physician Lookup"), QStringLiteral("ID"),
           {column("ID", "ID", false), column("FullName", "Physician Name", false)},
           -1, -1, 1});
    // A small tool window of fixed size.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setSizeGripEnabled(false);
    // Freezes whatever size the dialog has at this point, after the base constructor's resize(480,
    // 360) and setUp.
    setFixedSize(size());
}

TInsuranceCompanyLookup::TInsuranceCompanyLookup(db::Connection &connection,
                                                 const i18n::FormLanguage *mainLanguage,
                                                 QWidget *owner)
    : TLookupDialog(connection, mainLanguage, owner)
{
    const Sql s(connection);
    // SELECT * brings every column, ID included; only CompanyTitle is shown, searched and
    // sort-marked.
    query().setSql({QStringLiteral("SELECT * FROM ") + s.t("KIVOInsuranceCompany"),
                    Sql::orderBy(s.q("CompanyTitle"), s.q("ID"))});
    setUp({"TInsuranceCompanyLookup", QStringLiteral("Select Insurance Company"),
           QStringLiteral("ID"), {column("CompanyTitle", "Company Name")}, 0, 0});
}
