#pragma once

#include <QString>

namespace db {
class Connection;
}

// The examination as reported to the patient or the employer's physician: patient, date,
// category, physician, complaints, findings, symptoms and diagnosis, the vital signs measured
// that day, and the test results with their flags. Read as stored; throws DbError.
QString examinationReport(const db::Connection &connection, int examinationId);
