#pragma once

#include "Connection.h"
#include "TableDef.h"

#include <QList>

namespace schema {

// Every table of the clinic's database "Document", in creation order.
const QList<db::TableDef> &tables();
// One of them by its name; nullptr when none has it. Needs no registration.
const db::TableDef *tableNamed(const QString &name);
// Registers every definition with db::Catalog (idempotent); record sets read fields from there.
void registerTables();
// The whole DDL for one engine, statement by statement.
QStringList ddl(const db::Dialect &dialect);
// Creates every table on an empty database; throws db::DbError.
void createSchema(db::Connection &connection);
// Adds the columns the program added to its tables after databases were first made with them
// (all may be NULL), where a table lacks them. Nothing else is ever added: what else a database
// lacks is refused at start (missingParts). Throws db::DbError.
void addLaterColumns(db::Connection &connection);
// Makes the indexes the program added after databases were first made with its tables, and
// fills new keyword indexes from the rows already stored. Throws db::DbError.
void addLaterIndexes(db::Connection &connection);
// What the program uses and the database lacks: "Table" for a missing table, "Table.Column"
// for a missing column (names compared without case); empty when nothing is missing. Throws
// db::DbError.
QStringList missingParts(const db::Connection &connection);
// After a bulk load: the planner's figures of every table (and on the server, the rows marked
// visible to all), so that the first query after it plans and reads as the tenth does.
void analyze(db::Connection &connection);
// After rows were loaded with explicit keys: identities continue after the largest key.
void resetIdentities(db::Connection &connection);

}  // namespace schema
