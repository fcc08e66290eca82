/*
 * Supplies the rows of a Qt data-driven test over the links between tables, and counts the rows
 * that break one link. addRows belongs in a test's _data function and registers the five columns
 * child, column, parent, key and zeroIsNone, with one row per link. orphans must then run inside
 * the matching test function, because it reads the current row through QFETCH. It builds a single
 * COUNT query for that row's link.
 */
#pragma once

#include "Connection.h"

#include <QTest>

// The links between tables that loaded data must keep: a child column whose value names no
// row of the parent table is a fault of the loader.
namespace references {

// The columns are registered in the same order the loop streams values. Each row is named
// "child.column", so a failing row shows up as, for example, "Employee.PhysicianID".
inline void addRows()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("zeroIsNone");
    // zeroIsNone marks link columns where 0 means no link, so a zero value is not counted as a
    // missing parent.
    struct Link {
        const char *child, *column, *parent, *key;
        bool zeroIsNone;
    };
    // Two PARENT_ID rows link a category table to itself. Every child and column pair here is
    // unique, so no two data rows share a name.
    const Link links[] = {
        {"KIVOAuthority", "UserName", "User", "UserName", false},
        {"Employee", "PatientCategoryID", "KIVOPatientCategory", "ID", true},
        {"Employee", "PhysicianID", "KIVOPhysician", "ID", true},
        {"Employee", "InsuranceCompanyID", "KIVOInsuranceCompany", "ID", true},
        {"Employee", "DepartmentCode", "Department", "DepartmentNo", false},
        {"Employee", "CurrentPositionID", "EmployeePositionTree", "ID", true},
        {"KIVOPatientCategory", "PARENT_ID", "KIVOPatientCategory", "ID", true},
        {"KIVOExaminationCategory", "PARENT_ID", "KIVOExaminationCategory", "ID", true},
        {"KIVOFamilyHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOPersonalHabits", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOOrganDonor", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOBloodPressureHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOGlucoseHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOTemperatureHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVORespiratoryRateHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOWeightHistory", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOExamination", "EmployeeNo", "Employee", "EmployeeNo", false},
        {"KIVOExamination", "CategoryID", "KIVOExaminationCategory", "ID", true},
        {"KIVOExamination", "DiagnosisID", "KIVODisease", "ID", true},
        {"KIVOExamination", "PhysicianID", "KIVOPhysician", "ID", true},
        {"KIVOExaminationSymptom", "ExaminationID", "KIVOExamination", "ID", false},
        {"KIVOExaminationSymptom", "SymptomID", "KIVOSymptom", "ID", false},
        {"KIVOPhysician", "SpecialityID", "KIVOSpeciality", "ID", true},
        {"KIVOMedicalTestDetail", "ID", "KIVOMedicalTest", "ID", false},
        {"KIVOMedicalTestDetail", "ItemID", "KIVOMedicalTestItem", "ItemID", false},
        {"KIVOPrescription", "ExaminationID", "KIVOExamination", "ID", true},
        {"KIVOPrescriptionDetail", "PrescriptionID", "KIVOPrescription", "ID", false},
        {"KIVOPrescriptionDetail", "MedicationID", "KIVOMedication", "ID", false},
        {"KIVOExaminationTest", "ExaminationID", "KIVOExamination", "ID", true},
        {"KIVOExaminationTestValue", "TestID", "KIVOExaminationTest", "TestID", false},
        {"KIVOExaminationTestValue", "TestItemsID", "KIVOMedicalTestItem", "ItemID", false},
        {"KIVOExaminationTestFile", "TestID", "KIVOExaminationTest", "TestID", false},
    };
    for (const Link &l : links)
        QTest::addRow("%s.%s", l.child, l.column)
            << QString::fromLatin1(l.child) << QString::fromLatin1(l.column)
            << QString::fromLatin1(l.parent) << QString::fromLatin1(l.key) << l.zeroIsNone;
}

// Rows of the child whose link finds no parent row.
inline int orphans(db::Connection &c)
{
    // QFETCH reads the current data row, so orphans must be called from a test function whose
    // _data function called addRows.
    QFETCH(QString, child);
    QFETCH(QString, column);
    QFETCH(QString, parent);
    QFETCH(QString, key);
    QFETCH(bool, zeroIsNone);
    const db::Dialect &d = c.dialect();
    // The link is qualified with the alias c. For self-links such as
    // KIVOPatientCategory.PARENT_ID, an unqualified name inside the subquery would resolve to the
    // inner p table instead.
    const QString link = QStringLiteral("c.") + d.quote(column);
    // A NULL link counts as no link and is never reported.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE %2 IS NOT NULL ")
                      .arg(d.table(child), link);
    // For example, Employee.PhysicianID = 0 is skipped. Employee.DepartmentCode = 0 is still
    // checked, and it counts as an orphan unless Department has DepartmentNo 0.
    if (zeroIsNone)
        sql += QStringLiteral("AND %1 <> 0 ").arg(link);
    sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM %1 p WHERE p.%2 = %3)")
               .arg(d.table(parent), d.quote(key), link);
    // A result of 0 means every non-empty link in the child finds a parent row.
    return c.scalar(sql).toInt();
}

}  // namespace references
