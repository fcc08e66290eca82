#pragma once

#include <QObject>
#include <QString>

namespace db {

class Connection;
class RecordSet;

// The change notice of a table: every write of a record set through a connection is told to
// every record set of the process, so that the others over the same table re-read it and none
// keeps showing, or looking names up in, what the table held before.
class TableNotices final : public QObject {
    Q_OBJECT
public:
    static TableNotices &instance();

    void written(const RecordSet *writer, const Connection &connection, const QString &table);

    // A table's name as notices compare it: without its schema or quotes, in lower case.
    static QString key(const QString &table);

signals:
    void tableWritten(const db::RecordSet *writer, const db::Connection *connection,
                      const QString &tableKey);
};

}  // namespace db
