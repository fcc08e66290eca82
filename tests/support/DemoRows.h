#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// Rows of one table: one initializer row per database row, its values in the order of
// `columns`. A null QVariant is NULL; a QDateTime is stored in the application's date form.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

using Tables = QList<TableRows>;

// The demo clinic the register screens' tests share. Catalogue and category keys are given;
// examinations and prescriptions take theirs from the database in the order listed, so that
// rows a test adds after them, or the screen writes, are numbered on from there.
namespace demo {

// Physician Dr. Adams(1); insurer Mutual(1); department D1 Assembly; diseases Flu_A(1) and
// Cold(2); medications Aspirin(1) and Ibuprofen(2); test items Glucose(10), Leukocytes(11)
// and Haemoglobin(12), each with its unit and normal range.
const Tables &catalogues();

// Staff(1) > Night shift(3);  Contractors(2);  Empty(4).
const Tables &patientCategories();

// Routine(1) > Night(3);  Pre-employment(2);  Empty(4).
const Tables &examinationCategories();

// P001 Anna Zed, Staff, linked to Dr. Adams, Mutual and D1, health care number HC-77, notes
// "allergic"; P002 Mark O'Neil, Staff, linked to nothing else.
const Tables &patients();

// 1: P001, Routine, 2024-01-10, Dr. Adams, Flu_A.  2: P002, Routine, 2024-02-01, nothing
// else.
const Tables &examinations();

// Prescription 1, of examination 1 (pharmacy Central, 2024-03-01): Aspirin "1 tablet"
// (remarks "after meals"), then Ibuprofen "2 tablets".
const Tables &prescription();

}  // namespace demo

}  // namespace testsupport
