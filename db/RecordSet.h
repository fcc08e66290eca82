#pragma once

#include "Condition.h"
#include "Connection.h"
#include "Field.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class RowSource;

enum class State { Inactive, Browse, Edit, Insert };

// Thrown by a hook to abandon the action without a message: the record set keeps exactly the
// state it had, and the command that started the action ends quietly.
struct Abort {};

class RecordSet;

// Where a record set's fields stand, by name in any case, and where its key fields stand.
struct FieldIndex {
    FieldIndex() = default;
    FieldIndex(const QList<FieldDef> &fields, const QStringList &primaryKey);
    void add(const QString &name, int index);
    int find(const QString &name) const;  // -1 when unknown

    QHash<QString, int> exact;   // by name as declared
    QHash<QString, int> folded;  // by lower-case name
    QList<int> keys;             // of the primary key fields
};

// A list of handlers run in the order they were added; a handler refuses by throwing Abort.
class Hook {
public:
    using Fn = std::function<void(RecordSet &)>;
    Hook &operator+=(Fn fn)
    {
        m_fns.append(std::move(fn));
        return *this;
    }
    void run(RecordSet &rs) const
    {
        for (const Fn &fn : m_fns)
            fn(rs);
    }
    bool isEmpty() const { return m_fns.isEmpty(); }

private:
    QList<Fn> m_fns;
};

struct Hooks {
    Hook beforeOpen, afterOpen, beforeClose, afterClose;
    Hook beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Hook beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Hook onNewRecord;  // fills defaults of a new record, before afterInsert
    // Runs right after the row is written, in the same transaction: what it writes besides is
    // stored with the row or, when either fails, not at all (the record stays in edit).
    Hook inWrite;
};

struct OrderKey {
    QString field;
    bool descending = false;
};

// A summary the database computes over the rows of a record set.
enum class Aggregate { Count, Sum, Min, Max, Avg };

struct AggregateDef {
    Aggregate function = Aggregate::Count;
    QString field;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the values are prefixes of the field values
};

// Where the cursor stands, as the values of the order and key columns of its row.
struct Bookmark {
    QVariantList values;
    bool isValid() const { return !values.isEmpty(); }
};

// The unit every screen works with: a table opened by name, or a query with replaceable SQL
// text, with a cursor, states, hooks, master-detail links and lookup fields. It never reads a
// whole table: rows come in keyset pages around the cursor, so memory stays bounded.
class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(Connection &connection, QObject *parent = nullptr);
    ~RecordSet() override;

    // --- what it reads
    void setTableName(const QString &table);
    QString tableName() const { return m_table; }
    // Only these stored columns (a lookup source needs its key and result only).
    void setFieldNames(const QStringList &fields);
    void setIndexFieldNames(const QStringList &fields);  // order; the key is appended
    void setOrder(const QList<OrderKey> &order);         // an order with directions
    QList<OrderKey> order() const { return m_order; }
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList &lines);  // makes it a query; closes it first
    void addSqlLine(const QString &line);
    // A statement that counts the query's rows more cheaply than counting the query itself (its
    // main table without the joins that only add columns), with the same parameters. Used while
    // no filter or condition narrows the query; setSql drops it.
    void setCountSql(const QStringList &lines);
    void clearSql();
    void setParam(const QString &name, const QVariant &value);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly || isQuery(); }
    bool isQuery() const { return m_table.isEmpty(); }
    void setPageSize(int rows) { m_pageSize = qMax(2, rows); }

    // A detail follows its master: it shows the rows whose detailFields equal the master's
    // masterFields, and a new row gets the master's values.
    void setMaster(RecordSet *master, const QStringList &masterFields, const QStringList &detailFields);
    RecordSet *master() const { return m_master; }

    void setFilterText(const QString &text);  // as the tree control writes it
    QString filterText() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    // A further condition (the grid's column filters); empty for none.
    void setExtraCondition(const Condition &condition);

    void addLookupField(const QString &name, int width, const LookupDef &lookup);

    // --- life cycle
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    Connection &connection() const { return m_connection; }
    Hooks hooks;

    // --- fields of the current record (the edit buffer while editing or inserting)
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const;  // -1 when unknown
    const FieldDef &fieldDef(const QString &name) const;
    QVariant value(int index) const;
    QVariant value(const QString &field) const;
    // The value as the database holds it for the current record, read now: for a file's bytes,
    // which browsing leaves unread (value() is null for them until they are set). A value set
    // in the edit buffer is that value. Throws DbError.
    QVariant storedValue(const QString &field) const;
    QString text(const QString &field) const;  // display text
    bool asBool(const QString &field) const { return value(field).toBool(); }  // null reads no
    bool isNull(const QString &field) const;
    // Writes into the edit buffer; throws DbError outside Edit and Insert, for a read-only or
    // lookup field, and for a value that does not fit the field's type.
    void setValue(const QString &field, const QVariant &value);
    void setValue(int index, const QVariant &value);
    bool isModified() const { return m_modified; }
    // A stored field's value as read, before the edit in progress changed it.
    QVariant oldValue(const QString &field) const;

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const;
    int recNo() const;        // 1-based position, 0 when empty
    int recordCount() const;  // counted by the database
    // The count when it is known without asking the database (a first page that held every
    // row, or a count already made), else -1.
    int knownRecordCount() const { return m_countCache; }
    // How many rows from the first on the record set holds read.
    int rowsReadFromStart() const { return m_windowOffset == 0 ? int(m_window.size()) : 0; }
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = {});
    bool findKey(const QVariantList &keyValues);  // by the index fields, else the primary key
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark &bookmark);
    void refresh();  // re-reads, keeping the current record where it still exists
    void moveTo(int index);  // 0-based row of the whole result
    QList<QVariantList> fetchRows(int offset, int limit) const;  // stored values, result order
    QVariant lookupValueOf(const QVariantList &row, int fieldIndex) const;  // a row's lookup field
    // The distinct values of a field under the current link, filters and conditions, in order.
    QVariantList distinctValues(const QString &field, int limit = 1000) const;
    // A summary of a field over every row under the current link, filters and conditions (Count
    // counts the values that are not null; Avg is a double). Null when there are no values.
    QVariant aggregate(Aggregate function, const QString &field) const;
    // The groups of those rows by the values of `groups`, in the order setOrder gives them
    // (nulls first): per group its values, its row count, then one value per summary.
    QList<QVariantList> groupCounts(const QList<OrderKey> &groups,
                                    const QList<AggregateDef> &summaries = {}) const;

    // --- editing
    void insert();
    void append() { insert(); }
    void edit();  // edits; on an empty record set inserts
    void post();
    void cancel();
    void remove();
    void checkBrowseMode();  // posts a pending change (or drops an untouched new record)
    void dropPending();      // cancels a pending change here and in the details

    // After a post refused because another workstation changed the row since it was read
    // (DbError::Kind::Conflict): the row as it is now stored, one value per stored field.
    QVariantList conflictingRow() const { return m_conflict; }
    // The user's choice: the stored row becomes the row read, and `values` (one per stored
    // field) the record being edited, which stays in edit for the next post.
    void resolveConflict(const QVariantList &values);

    // A lookup source answers by key from a hash (filled once for small tables, row by row
    // for large ones).
    QVariant lookup(const QStringList &keyFields, const QVariantList &keys, const QString &resultField) const;
    // Reads the rows of many single-column keys at once into that cache: a screen of rows then
    // costs one statement per lookup instead of one per row.
    void prefetchLookups(const QString &keyField, const QVariantList &keys) const;

    // --- data links
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void activeChanged(bool active);
    void dataSetChanged();   // rows were read anew (open, refresh, filter, post, delete)
    void recordChanged();    // the cursor moved to another record
    void fieldChanged(int index);
    void stateChanged(db::State state);

private:
    using Row = QVariantList;

    void buildFields();
    QString selectList() const;
    QString fieldExpr(const QString &field) const;
    QString whereClause(QVariantList &params, const QString &extra = QString()) const;
    QString orderClause(bool reversed) const;
    QString orderTerm(const OrderKey &key, bool descending) const;
    QList<QVariantList> summaryRows(const QList<OrderKey> &groups,
                                    const QList<AggregateDef> &summaries) const;
    QList<OrderKey> effectiveOrder() const;
    QString keysetCondition(const Row &row, bool after, QVariantList &params) const;
    QList<Row> select(const QString &extraCondition, const QVariantList &extraParams, bool reversed,
                      int limit, int offset = 0) const;
    QList<Row> queryPage(int offset, int limit) const;
    void prefetchLookupsOf(const QList<Row> &rows) const;
    QString querySelect(QVariantMap &named) const;
    int countRows(const QString &where, const QVariantList &params) const;
    bool hasMoreRowsThan(int rows) const;
    std::unique_ptr<RowSource> runQuery(const QString &sql, const QVariantMap &named) const;
    Row readRow(const RowSource &q) const;
    QVariant toDb(int index, const QVariant &v) const;
    const Row &currentRow() const;
    void setWindow(QList<Row> rows, int pos, bool atStart, bool atEnd, int offset);
    void fetchInitial(bool keepCount = false);
    void navigate(const std::function<void()> &move);
    bool sameRecord(const Row &row, int offset) const;
    void requireActive() const;
    void requireWritable() const;
    void setState(State s);
    void emitRecordChanged();
    void emitDataSetChanged();
    void masterMoved();
    void followWrite(const RecordSet *writer, const Connection *connection, const QString &table);
    void detailsCheckBrowseMode();
    void validateBuffer() const;
    Row writeRow();
    Row writeInsert();
    Row writeUpdate();
    QVariantList keyValuesOf(const Row &row) const;
    QStringList keyFields() const;
    Condition typed(const Condition &condition) const;
    QVariantList masterValues() const;

    Connection &m_connection;
    QString m_table;
    QStringList m_fieldNames;
    QStringList m_sql;
    QStringList m_countSql;
    QVariantMap m_params;
    QList<OrderKey> m_order;
    bool m_readOnly = false;
    int m_pageSize = 100;

    QPointer<RecordSet> m_master;
    QStringList m_masterFields, m_detailFields;
    QVariantList m_lastMasterValues;
    QList<QPointer<RecordSet>> m_details;

    QString m_filterText;
    bool m_filtered = false;
    Condition m_filterCondition;
    Condition m_extraCondition;

    QList<FieldDef> m_fields;  // stored first, then lookups
    // A query's columns as last learnt, and the text they were learnt from.
    QStringList m_queryFieldsSql;
    QList<FieldDef> m_queryFields;
    QString m_querySelectList;
    int m_storedCount = 0;
    QString m_selectList;
    FieldIndex m_index;
    QStringList m_primaryKey;

    State m_state = State::Inactive;
    QList<Row> m_window;
    int m_pos = -1;
    bool m_atStart = false, m_atEnd = false;
    mutable int m_windowOffset = -1;  // result position of m_window[0], -1 when unknown
    bool m_bof = true, m_eof = true;
    Row m_buffer;
    Row m_conflict;  // the stored row a post was refused against
    bool m_modified = false;
    int m_savedPos = -1;
    bool m_busy = false;
    int m_disabled = 0;
    mutable int m_countCache = -1;

    struct LookupCache {
        bool complete = false;
        bool large = false;  // too many rows to read whole: read row by row
        QHash<QString, Row> rows;
    };
    mutable QHash<QString, LookupCache> m_lookupCaches;
};

}  // namespace db
