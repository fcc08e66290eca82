/*
 * Finds column definitions by name or by identity type, and keeps one process-wide registry of
 * table definitions. The registry holds the definitions in a list in the order they were added,
 * plus a hash from each lower-case name to its position in that list. Catalog::add fills the
 * registry and Catalog::find reads it. Both go through the same static registry(), which is
 * created on first use.
 */
#include "TableDef.h"

#include <QHash>

namespace db {

// The name match ignores case, so "patientid" finds a column declared "PatientID"; the first match
// in declaration order wins.
const ColumnDef *TableDef::column(const QString &name) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColumnDef *TableDef::identityColumn() const
{
    for (const ColumnDef &c : columns)
        if (c.type == ColumnType::Identity)
            return &c;
    return nullptr;
}

namespace {
struct Registry {
    QList<TableDef> tables;
    QHash<QString, qsizetype> byName;  // lower-case plain name
};
Registry &registry()
{
    static Registry r;
    return r;
}
}  // namespace

QString plainTableName(const QString &name)
{
    QString n = name.trimmed();
    n.remove(QLatin1Char('"'));
    // For example ' "dbo"."Patient" ' is trimmed, loses its quotes to become dbo.Patient, and then
    // loses the prefix to give Patient.
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        n = n.mid(4);
    return n;
}

void Catalog::add(const TableDef &table)
{
    Registry &r = registry();
    const QString key = table.name.toLower();
    // Adding a name again, in any case, replaces that definition where it stands, so its position
    // in all() stays the same.
    if (auto it = r.byName.constFind(key); it != r.byName.constEnd()) {
        r.tables[*it] = table;
        return;
    }
    r.byName.insert(key, r.tables.size());
    r.tables.append(table);
}

const TableDef *Catalog::find(const QString &tableName)
{
    const Registry &r = registry();
    auto it = r.byName.constFind(plainTableName(tableName).toLower());
    return it == r.byName.constEnd() ? nullptr : &r.tables.at(*it);
}

QList<TableDef> Catalog::all()
{
    return registry().tables;
}

}  // namespace db
