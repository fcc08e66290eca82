/*
 * Sends each write on as the tableWritten signal of one shared object, with the table name reduced
 * to a key.
 */
#include "TableNotices.h"

namespace db {

TableNotices &TableNotices::instance()
{
    static TableNotices notices;
    return notices;
}

void TableNotices::written(const RecordSet *writer, const Connection &connection,
                           const QString &table)
{
    emit tableWritten(writer, &connection, key(table));
}

QString TableNotices::key(const QString &table)
{
    // For example dbo."Patient" keeps the text after the last dot, "Patient", and gives patient.
    QString name = table.section(QLatin1Char('.'), -1);
    name.remove(QLatin1Char('"'));
    return name.toLower();
}

}  // namespace db
