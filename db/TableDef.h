#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// The column types every table is described with; the dialects map them to engine types.
enum class ColumnType { Text, Integer, SmallInt, Bit, DateTime, Float, Memo, Binary, Identity };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;          // characters, for Text only
    bool required = false;  // NOT NULL, checked by the client before writing
    QVariant defaultValue;  // a database default, when the row is stored without the column
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    // Serves a grid sorted by its columns, in the record sets' order (nulls first).
    bool sortOrder = false;
};

struct TableDef {
    QString name;              // without schema, e.g. "KIVOExamination"
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;
    QStringList trigramColumns;  // text columns searched by keyword

    const ColumnDef *column(const QString &name) const;
    const ColumnDef *identityColumn() const;
};

// The process-wide catalogue of table definitions. The schema layer registers them at start;
// record sets read field widths, types and required flags from it.
class Catalog {
public:
    static void add(const TableDef &table);
    static const TableDef *find(const QString &tableName);  // "dbo.X", "X", any case
    static QList<TableDef> all();
};

QString plainTableName(const QString &name);  // strips a "dbo." prefix and quotes

}  // namespace db
