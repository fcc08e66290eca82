#pragma once

#include "Connection.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace bench {

// The middle of a list of times.
double median(std::vector<double> times);

// Median wall time of a piece of work in milliseconds, over `runs` runs after one warm-up.
double medianMs(int runs, const std::function<void()> &work);

// Resident memory of this process in MB.
double residentMb();

// The raw driver of an engine: the SQLite C API or libpq, running SQL text with values bound
// and copying every column of every row into a std::string row, as a C client keeping the rows
// it shows would.
class RawDriver {
public:
    virtual ~RawDriver() = default;
    virtual int query(const QString &sql, const QVariantList &params) = 0;  // rows read
};

std::unique_ptr<RawDriver> rawSqlite(const QString &file);
// Qt's own SQL driver on the same connection: forward-only QSqlQuery, every value as a QVariant.
std::unique_ptr<RawDriver> rawQt(const db::Connection &connection);
std::unique_ptr<RawDriver> rawPostgres(const db::DataSourceDef &source, const QString &user,
                                       const QString &password);

// The body of every benchmark program: reads ODBC_INI [USER PASSWORD] from args, connects, makes
// the raw driver of the same engine, prints the heading and runs the benchmark. Returns the
// process exit code.
using BenchBody = std::function<void(db::Connection &, RawDriver &, const QString &engine)>;
int runBench(const QStringList &args, const char *program, const char *oursHeading,
             const char *rawHeading, const BenchBody &body);

// Prints one line: the operation, our time, the raw time and their ratio.
void report(const QString &engine, const QString &operation, double ours, double raw);

// Times our work and the raw driver's, one run of each in turn, and reports their medians: a
// server that slows down for a while (a checkpoint, autovacuum) then slows both sides alike.
void compare(const QString &engine, const QString &operation, int runs, const std::function<void()> &ours,
             const std::function<void()> &raw);

// Runs a piece of work ten times and reports the first run beside the tenth: right after a bulk
// load, a planner without figures for the new rows shows in the first.
void firstAndTenth(const QString &engine, const QString &operation, const std::function<void(int run)> &work);

}  // namespace bench
