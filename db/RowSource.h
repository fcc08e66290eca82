#pragma once

#include "Field.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace db {

class Connection;

// The rows of one statement, read through the engine's own client library where we have one
// (SQLite's C API, libpq) and through Qt's driver otherwise. Qt's drivers cost several times the
// engine's own time on the small pages a record set reads, and QPSQL needs three round trips
// (prepare, execute, deallocate) where libpq needs one.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Integers as qlonglong, floats as double, text as QString, binary as QByteArray, NULL as an
    // invalid QVariant; PostgreSQL booleans as bool and timestamps as QDateTime.
    virtual QVariant value(int column) const = 0;
    // The value as a field of that type holds it: integers as int, bits as bool, dates as local
    // QDateTime, NULL as an invalid QVariant. Engines read it straight from their own buffers.
    virtual QVariant fieldValue(int column, const FieldDef &field) const;
    virtual int rowsAffected() const = 0;

    // Runs the statement with "?" marks bound in order and ":name" marks bound by name; throws
    // DbError with the engine's text.
    static std::unique_ptr<RowSource> run(const Connection &connection, const QString &sql,
                                          const QVariantList &params = {}, const QVariantMap &named = {});
};

// Rewrites ":name" marks outside quotes as "?", appending their values to params in order.
QString positionalSql(const QString &sql, const QVariantMap &named, QVariantList &params);

}  // namespace db
