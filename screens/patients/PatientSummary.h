#pragma once

#include <QString>

namespace db {
class Connection;
}

// The patient as handed to the patient or to another physician: who they are (code, name,
// birth date and age, gender, blood type, company, physician, insurance), the medical notes,
// the latest reading of each vital sign, and the latest examinations, medications and test
// results with their flags. Read as stored; throws DbError; empty for an unknown code.
QString patientSummary(const db::Connection &connection, const QString &employeeNo);
