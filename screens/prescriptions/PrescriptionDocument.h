#pragma once

#include <QString>

namespace db {
class Connection;
}

// The prescription as it is handed to the patient: the clinic's name and address from the
// clinic information, the patient, the physician, the date and each medicine with its dosage,
// how it is taken and the quantity. Read as stored; throws DbError.
QString prescriptionDocument(const db::Connection &connection, int prescriptionId);
