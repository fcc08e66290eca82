#pragma once

#include "Connection.h"

namespace schema {

// A small, realistic occupational-health clinic; loads into an empty schema. Throws db::DbError.
void loadDemoData(db::Connection &connection);

struct BenchSize {
    int patients = 100000;
    int patientCategories = 2000;
    int examinations = 500000;
    int vitalSigns = 1000000;
    int prescriptions = 200000;
    int examinationCategories = 200;
    quint32 seed = 20260101;
};

// Seeded, repeatable data for the benchmarks; the same size and seed give the same rows.
void loadBenchData(db::Connection &connection, const BenchSize &size, bool verbose = false);

}  // namespace schema
