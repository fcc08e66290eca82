#pragma once

#include "GridColumn.h"
#include "RecordSet.h"
#include "ResultFlag.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <functional>

namespace ui {

// A table model over a record set that never reads the whole result: the row count comes from
// the database, rows are fetched in pages into a small least-recently-used cache, and the
// current record is read from the record set itself, so an edit in progress shows at once.
// While a new record is being inserted it appears as an extra last row.
class RecordSetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 64;
    static constexpr int MaxPages = 16;

    explicit RecordSetModel(db::RecordSet *recordSet, QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // While the row of a dropped new record goes, the view moves its current row by itself.
    bool isRemovingInsertRow() const { return m_removingInsertRow; }
    void setColumnVisible(int column, bool visible);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    db::RecordSet *recordSet() const { return m_recordSet; }

    // The row of the record set's cursor, -1 when there is none.
    int currentRow() const;
    int fieldIndexOf(int column) const;
    // The stored and lookup values of a row, in field order (the current row included).
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;
    int cachedPageCount() const { return int(m_pages.size()); }

    // Flags each row's measured value against its normal range: the flag column (a grid column
    // naming no field) says "Low" or "High", and both it and the value are coloured. The
    // columns are named by their fields, the limits by the record set's fields.
    void flagResults(const QString &valueColumn, const QString &flagColumn, const QString &minField,
                     const QString &maxField);
    ResultFlag flagAt(int row) const;
    // A column (a grid column naming no field) whose text is worked out from one field of its
    // row, such as an age from a birth date.
    void deriveColumn(const QString &column, const QString &sourceField,
                      std::function<QString(const QVariant &)> text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    void reload();
    void stateChanged();
    void currentRowChanged();
    const QVariantList *storedRow(int row) const;
    bool isCurrentBuffered(int row) const;
    int storedRowCount() const;
    void countArrived();
    QVariant fieldValueAt(int row, int field) const;
    int columnOf(const QString &field) const;

    QPointer<db::RecordSet> m_recordSet;
    QList<GridColumn> m_columns;
    bool m_removingInsertRow = false;
    // The rows shown before a long result's count arrives; -1 once it has.
    mutable int m_rowsBeforeCount = -1;
    QHash<int, Qt::Alignment> m_alignments;
    bool m_editable = true;
    bool m_insertRow = false;
    int m_lastCurrent = -1;
    mutable QHash<int, QList<QVariantList>> m_pages;
    mutable QList<int> m_pageUse;  // most recently used last
    struct Flagging {
        int valueColumn = -1;
        int flagColumn = -1;
        QString minField;
        QString maxField;
    } m_flagging;
    struct Derived {
        QString sourceField;
        std::function<QString(const QVariant &)> text;
    };
    QHash<int, Derived> m_derived;
};

}  // namespace ui
