/*
 * Builds the demo clinic's rows as function-local static tables: each list is built on its first
 * call, and later calls return a reference to the same object. Tests join these lists and pass
 * them to an inserter that writes every row of every table in order. Both category registers share
 * one four-row tree shape. The examination and prescription tables leave out their own key
 * columns, so the database numbers those rows.
 */
#include "DemoRows.h"

#include <QDateTime>

namespace testsupport::demo {

namespace {

// Returns midnight on the given date, the only time of day the demo dates carry; for example,
// day(2024, 1, 10) is 2024-01-10 00:00 local time.
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

// The same tree for both registers: a category with a subcategory, a second category, and
// one that stays empty.
Tables categoryTree(const char *table, const char *first, const char *second,
                    const char *subcategory)
{
    // Rows 1, 2 and 4 have PARENT_ID 0, and row 3 has PARENT_ID 1, so it sits under the first
    // category. Only the table name and the three given labels differ between registers; "Empty"
    // has the same name in both.
    return {{table, {"ID", "PARENT_ID", "Category"},
             {{1, 0, first},
              {2, 0, second},
              {3, 1, subcategory},
              {4, 0, "Empty"}}}};
}

}  // namespace

const Tables &catalogues()
{
    // Keys are given explicitly so that other tables can point at them. For example, patient P001
    // refers to physician 1, insurer 1 and department D1, and the test items use 10 to 12 rather
    // than 1 to 3.
    static const Tables tables{
        {"KIVOPhysician", {"ID", "FullName"}, {{1, "Dr. Adams"}}},
        {"KIVOInsuranceCompany", {"ID", "CompanyTitle"}, {{1, "Mutual"}}},
        {"Department", {"DepartmentNo", "DepartmentName"}, {{"D1", "Assembly"}}},
        {"KIVODisease", {"ID", "Description"}, {{1, "Flu_A"}, {2, "Cold"}}},
        {"KIVOMedication", {"ID", "MedicationName"}, {{1, "Aspirin"}, {2, "Ibuprofen"}}},
        {"KIVOMedicalTestItem",
         {"ItemID", "TestItemDescription", "Unit", "MinNormalValue", "MaxNormalValue"},
         {{10, "Glucose", "mmol/L", 3.9, 5.6},
          {11, "Leukocytes", "10^9/L", 4, 11},
          {12, "Haemoglobin", "g/L", 120, 160}}},
    };
    return tables;
}

const Tables &patientCategories()
{
    // The table is built on the first call only, so the returned reference stays valid for the
    // rest of the process.
    static const Tables tables = categoryTree("KIVOPatientCategory", "Staff", "Contractors",
                                              "Night shift");
    return tables;
}

const Tables &examinationCategories()
{
    static const Tables tables = categoryTree("KIVOExaminationCategory", "Routine",
                                              "Pre-employment", "Night");
    return tables;
}

const Tables &patients()
{
    // P002 fills its optional links with null QVariants, which are stored as NULL. Tests therefore
    // see one patient with every link and one with none, both in category 1.
    static const Tables tables{
        {"Employee",
         {"EmployeeNo", "FullName", "PatientCategoryID", "PhysicianID", "InsuranceCompanyID",
          "DepartmentCode", "HealthCareNo", "MedicalInformation"},
         {{"P001", "Anna Zed", 1, 1, 1, "D1", "HC-77", "allergic"},
          {"P002", "Mark O'Neil", 1, {}, {}, {}, {}, {}}}},
    };
    return tables;
}

const Tables &examinations()
{
    // There is no ID column here, so the database assigns 1 and then 2 in this order. The
    // prescription rows (ExaminationID 1) depend on that numbering.
    static const Tables tables{
        {"KIVOExamination", {"EmployeeNo", "CategoryID", "Date", "PhysicianID", "DiagnosisID"},
         {{"P001", 1, day(2024, 1, 10), 1, 1},
          {"P002", 1, day(2024, 2, 1), {}, {}}}},
    };
    return tables;
}

const Tables &prescription()
{
    // Both detail rows name PrescriptionID 1, the key the database gives the only prescription row
    // inserted before them. The second row has no remarks.
    static const Tables tables{
        {"KIVOPrescription", {"ExaminationID", "Pharmacy", "Date"},
         {{1, "Central", day(2024, 3, 1)}}},
        {"KIVOPrescriptionDetail", {"PrescriptionID", "MedicationID", "Intake", "Remarks"},
         {{1, 1, "1 tablet", "after meals"},
          {1, 2, "2 tablets", {}}}},
    };
    return tables;
}

}  // namespace testsupport::demo
