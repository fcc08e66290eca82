/*
 * Shared harness for the benchmark programs. runBench opens a Connection from the program's INI
 * file and builds a raw driver for the same engine (the SQLite C API or libpq). It runs the body
 * against that driver and then against a driver built on Qt's QSqlQuery over the same connection.
 * The timing helpers measure lambdas with QElapsedTimer, and report prints one aligned line per
 * operation. Each raw driver copies every value of every returned row, so its time includes
 * holding the results.
 */
#include "BenchSupport.h"

#include "DbError.h"
#include "Field.h"
#include "Schema.h"
#include "SqliteFunctions.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace bench {

namespace {

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    // nsecsElapsed keeps sub-millisecond precision: 2,500,000 ns becomes 2.5 ms.
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper middle: sorted [1, 2, 3, 9] gives index 2, that is 3.
    // An empty list makes at() throw std::out_of_range, so runs must be at least 1.
    return times.at(times.size() / 2);
}

double medianMs(int runs, const std::function<void()> &work)
{
    // One untimed warm-up run, so one-time costs such as first reads of cold pages stay out of the
    // median.
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timeMs(work));
    return median(times);
}

void compare(const QString &engine, const QString &operation, int runs, const std::function<void()> &ours,
             const std::function<void()> &raw)
{
    // Both sides are warmed once before any timing.
    ours();
    raw();
    std::vector<double> oursTimes, rawTimes;
    // Runs alternate ours, raw, ours, raw, so a slow spell on the server lands on both lists
    // rather than on one side.
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(timeMs(ours));
        rawTimes.push_back(timeMs(raw));
    }
    report(engine, operation, median(oursTimes), median(rawTimes));
}

double residentMb()
{
    // Reads the Linux proc file; on any system without it the result is 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression re(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto m = re.match(QString::fromLatin1(f.readAll()));
    // VmRSS is in kB: 204800 kB gives 200.0 MB; no match also gives 0.
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

int runBench(const QStringList &args, const char *program, const char *oursHeading,
             const char *rawHeading, const BenchBody &body)
{
    // args.at(0) is the program itself, so fewer than two means no INI path; exit code 2 marks
    // wrong usage.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s ODBC_INI [USER PASSWORD]\n", program);
        return 2;
    }
    db::pinLocalTimeZone();  // as the program does
    try {
        schema::registerTables();
        db::Connection c(db::DataSources::fromIni(args.at(1), QStringLiteral("DocumentSQL")));
        // value() returns an empty string for a missing index, so user and password are optional.
        c.setUserName(args.value(2));
        c.setPassword(args.value(3));
        c.open();
        const bool sqlite = c.dialect().engine() == db::Engine::Sqlite;
        // Any engine other than SQLite is taken to be PostgreSQL and reached through libpq with
        // the INI's server keys.
        auto raw = sqlite ? rawSqlite(c.source().sqliteFile())
                          : rawPostgres(c.source(), args.value(2), args.value(3));
        std::printf("%-10s %-62s %13s %13s %7s\n", "engine", "operation", oursHeading, rawHeading, "ratio");
        // The body runs twice, once per driver; the second pass labels its lines with "/Qt" after
        // the engine name.
        body(c, *raw, c.dialect().name());
        // The same work beside Qt's own SQL driver, which the record sets no longer read through.
        const auto qt = rawQt(c);
        std::printf("\n%-10s %-62s %13s %13s %7s\n", "engine", "operation", oursHeading, "Qt driver", "ratio");
        body(c, *qt, c.dialect().name() + QStringLiteral("/Qt"));
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.text()));
        return 1;
    }
    return 0;
}

void report(const QString &engine, const QString &operation, double ours, double raw)
{
    std::printf("%-10s %-62s %10.3f ms %10.3f ms %7.2f\n", qPrintable(engine), qPrintable(operation),
                ours, raw, raw > 0 ? ours / raw : 0.0);
    // Flushed per line so results show as each operation finishes, even when output is piped.
    std::fflush(stdout);
}

void firstAndTenth(const QString &engine, const QString &operation, const std::function<void(int run)> &work)
{
    double first = 0, last = 0;
    // No warm-up here: run 1 is the cold one, runs 2 to 9 keep overwriting last, so last ends as
    // the tenth.
    for (int run = 1; run <= 10; ++run) {
        const double ms = timeMs([&] { work(run); });
        (run == 1 ? first : last) = ms;
    }
    report(engine, operation + QStringLiteral(" (first run; beside it the tenth)"), first, last);
}

namespace {

// Keeps the compiler from dropping the reads the raw drivers are timed on.
volatile size_t g_sink = 0;

class RawSqlite final : public RawDriver {
public:
    explicit RawSqlite(const QString &file)
    {
        // Opened read-write without the create flag, so a wrong path fails instead of making an
        // empty database.
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw db::DbError(QStringLiteral("cannot open %1").arg(file));
        db::installUnicodeNoCase(m_db);
        db::installAuditFunctions(m_db);  // the triggers of every write ask for them
    }
    ~RawSqlite() override { sqlite3_close(m_db); }
    int query(const QString &sql, const QVariantList &params) override
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        std::vector<QByteArray> keep;
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &v = params.at(i);
            // Int and LongLong values bind as 64-bit integers; every other value binds as its
            // UTF-8 text.
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else {
                // keep owns the bytes until the statement is finalised, since SQLITE_STATIC tells
                // SQLite not to copy them.
                keep.push_back(v.toString().toUtf8());
                sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
            }
        }
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> &row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                // A NULL column becomes an empty string; the byte count is read after the text
                // call, so it is the UTF-8 length.
                row.emplace_back(t ? t : "", size_t(sqlite3_column_bytes(st, c)));
            }
        }
        sqlite3_finalize(st);
        // Adding the row count to the volatile sink keeps the copied rows observable, so the reads
        // cannot be dropped.
        g_sink = g_sink + rows.size();
        return int(rows.size());
    }

private:
    sqlite3 *m_db = nullptr;
};

class RawPostgres final : public RawDriver {
public:
    RawPostgres(const db::DataSourceDef &s, const QString &user, const QString &password)
    {
        // Server, port and database come from the INI data source's keys; user and password come
        // from the command line.
        const QString conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                     .arg(s.key(QStringLiteral("Servername")), s.key(QStringLiteral("Port")),
                                          s.key(QStringLiteral("Database")), user, password);
        m_conn = PQconnectdb(conninfo.toUtf8().constData());
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw db::DbError(QString::fromUtf8(PQerrorMessage(m_conn)));
    }
    ~RawPostgres() override { PQfinish(m_conn); }
    int query(const QString &sql, const QVariantList &params) override
    {
        // $1, $2 ... in place of the ? marks, as libpq wants them.
        QString text;
        int n = 0;
        for (const QChar ch : sql)
            text += ch == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(ch);
        std::vector<QByteArray> values;
        std::vector<const char *> pointers;
        // Every value goes as text with no parameter types, so the server infers them; values is
        // filled fully before pointers are taken, so no pointer is left dangling by vector growth.
        for (const QVariant &v : params)
            values.push_back(v.toString().toUtf8());
        for (const QByteArray &v : values)
            pointers.push_back(v.constData());
        PGresult *r = PQexecParams(m_conn, text.toUtf8().constData(), int(pointers.size()), nullptr,
                                   pointers.data(), nullptr, nullptr, 0);
        // Both row-returning and command results count as success; anything else is freed before
        // the error is thrown.
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
            const QString e = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            throw db::DbError(e);
        }
        std::vector<std::vector<std::string>> rows(size_t(PQntuples(r)));
        for (int i = 0; i < PQntuples(r); ++i)
            for (int c = 0; c < PQnfields(r); ++c)
                rows[size_t(i)].emplace_back(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
        PQclear(r);
        g_sink = g_sink + rows.size();
        return int(rows.size());
    }

private:
    pg_conn *m_conn = nullptr;
};

class RawQt final : public RawDriver {
public:
    // Holds a copy of the connection's QSqlDatabase handle, so queries run on that same open
    // database.
    explicit RawQt(const db::Connection &c) : m_db(c.database()) {}
    int query(const QString &sql, const QVariantList &params) override
    {
        QSqlQuery q(m_db);
        // Forward-only keeps QSqlQuery from caching rows for backward scrolling, matching one pass
        // over the rows.
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw db::DbError(q.lastError().text());
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            throw db::DbError(q.lastError().text());
        QList<QVariantList> rows;
        // The column count is read once from the result record, before the row loop.
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList &row = rows.emplace_back();
            for (int i = 0; i < columns; ++i)
                row << q.value(i);
        }
        g_sink = g_sink + size_t(rows.size());
        return int(rows.size());
    }

private:
    QSqlDatabase m_db;
};

}  // namespace

std::unique_ptr<RawDriver> rawQt(const db::Connection &connection)
{
    return std::make_unique<RawQt>(connection);
}

std::unique_ptr<RawDriver> rawSqlite(const QString &file)
{
    return std::make_unique<RawSqlite>(file);
}

std::unique_ptr<RawDriver> rawPostgres(const db::DataSourceDef &source, const QString &user,
                                       const QString &password)
{
    return std::make_unique<RawPostgres>(source, user, password);
}

}  // namespace bench
