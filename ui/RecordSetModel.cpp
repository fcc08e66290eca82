/*
 * Shows a db::RecordSet as a table whose columns are the GridColumn list given to setColumns.
 * Stored rows are fetched in pages of PageRows and cached, at most MaxPages at a time, with the
 * least recently used page dropped first. The row being edited or inserted is read from the record
 * set's own values instead of the cache. While the record set is inserting, one extra row follows
 * the stored rows. A read-only set of unknown size first lists the rows already read and adds the
 * rest when countArrived gets the full count.
 */
#include "RecordSetModel.h"

#include "DbError.h"
#include "RecordSet.h"
#include "RunCommand.h"

#include <QFont>
#include <QTimer>

namespace ui {

RecordSetModel::RecordSetModel(db::RecordSet *recordSet, QObject *parent)
    : QAbstractTableModel(parent), m_recordSet(recordSet)
{
    // A changed data set drops every cached page.
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &RecordSetModel::reload);
    // An open is followed by dataSetChanged (at once, or when the controls are enabled again):
    // reloading on both would read every grouped grid's groups twice.
    connect(recordSet, &db::RecordSet::activeChanged, this, [this](bool active) {
        if (!active)
            reload();
    });
    connect(recordSet, &db::RecordSet::stateChanged, this, &RecordSetModel::stateChanged);
    connect(recordSet, &db::RecordSet::recordChanged, this, &RecordSetModel::currentRowChanged);
    // A field edit repaints only the current row.
    connect(recordSet, &db::RecordSet::fieldChanged, this, [this] {
        const int row = currentRow();
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void RecordSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void RecordSetModel::setColumnVisible(int column, bool visible)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].visible = visible;
}

void RecordSetModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Every row of the column is told to redraw with the new alignment.
    m_alignments.insert(column, alignment);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column),
                         {Qt::TextAlignmentRole});
}

Qt::Alignment RecordSetModel::columnAlignment(int column) const
{
    // Vertical centring is always added, and a column with no alignment set defaults to left.
    return m_alignments.value(column, Qt::AlignLeft) | Qt::AlignVCenter;
}

void RecordSetModel::reload()
{
    beginResetModel();
    // The cached pages belong to the old data. The deferred count is cleared so the next
    // storedRowCount decides afresh.
    m_pages.clear();
    m_pageUse.clear();
    m_rowsBeforeCount = -1;
    m_insertRow = m_recordSet && m_recordSet->state() == db::State::Insert;
    endResetModel();
    // Taken after the reset, so the next currentRowChanged repaints the row that is current now.
    m_lastCurrent = currentRow();
}

void RecordSetModel::stateChanged()
{
    const bool inserting = m_recordSet && m_recordSet->state() == db::State::Insert;
    const int stored = storedRowCount();
    // The insert row is announced at the position right after the stored rows. m_insertRow flips
    // between begin and end, so rowCount changes exactly inside the pair.
    if (inserting && !m_insertRow) {
        beginInsertRows({}, stored, stored);
        m_insertRow = true;
        endInsertRows();
    } else if (!inserting && m_insertRow) {
        m_removingInsertRow = true;
        beginRemoveRows({}, stored, stored);
        m_insertRow = false;
        endRemoveRows();
        m_removingInsertRow = false;
    }
    // Entering or leaving insert state moves the current row, so the old and new rows are
    // repainted.
    currentRowChanged();
}

void RecordSetModel::currentRowChanged()
{
    const int last = columnCount() - 1;
    if (last < 0)
        return;
    const int row = currentRow();
    // Both the previous current row and the new one are repainted, each only if it is still in
    // range.
    for (int r : {m_lastCurrent, row})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, last));
    m_lastCurrent = row;
}

int RecordSetModel::storedRowCount() const
{
    if (!m_recordSet || !m_recordSet->isActive())
        return 0;
    if (m_rowsBeforeCount >= 0)
        return m_rowsBeforeCount;
    // Counting a long result costs more than reading its first page: a list that takes no new
    // rows shows the page first, and the rest of its rows arrive with the count.
    if (m_recordSet->knownRecordCount() < 0 && m_recordSet->isReadOnly()) {
        m_rowsBeforeCount = m_recordSet->rowsReadFromStart();
        // The full count is taken on a later event-loop turn, after the first page has been shown.
        QTimer::singleShot(0, this, &RecordSetModel::countArrived);
        return m_rowsBeforeCount;
    }
    try {
        return m_recordSet->recordCount();
    } catch (const db::DbError &) {
        // A failed count shows no rows.
        return 0;
    }
}

void RecordSetModel::countArrived()
{
    if (m_rowsBeforeCount < 0 || !m_recordSet || !m_recordSet->isActive())
        return;  // read anew or closed meanwhile
    const int shown = m_rowsBeforeCount;
    int count = shown;
    try {
        count = m_recordSet->recordCount();
    } catch (const db::DbError &) {
        return;  // the rows read stay listed
    }
    // The change begins while rowCount still answers the old number, and m_rowsBeforeCount is
    // cleared before it ends, so views see the new count. With 100 rows shown and 250 counted,
    // rows 100 to 249 are inserted.
    if (count > shown)
        beginInsertRows({}, shown, count - 1);
    else if (count < shown)
        beginRemoveRows({}, count, shown - 1);
    m_rowsBeforeCount = -1;
    if (count > shown)
        endInsertRows();
    else if (count < shown)
        endRemoveRows();
}

int RecordSetModel::currentRow() const
{
    if (!m_recordSet || !m_recordSet->isActive())
        return -1;
    // The insert row comes after the stored rows. Otherwise recNo is one-based and the row is
    // zero-based.
    if (m_recordSet->state() == db::State::Insert)
        return storedRowCount();
    return m_recordSet->recNo() - 1;
}

bool RecordSetModel::isCurrentBuffered(int row) const
{
    if (!m_recordSet)
        return false;
    const db::State state = m_recordSet->state();
    // These rows are read from the record set's buffer, so edits not yet posted show in the grid.
    if (state == db::State::Insert)
        return row == storedRowCount();
    return state == db::State::Edit && row == m_recordSet->recNo() - 1;
}

int RecordSetModel::fieldIndexOf(int column) const
{
    if (!m_recordSet || column < 0 || column >= m_columns.size())
        return -1;
    return m_recordSet->fieldIndex(m_columns.at(column).field);
}

const QVariantList *RecordSetModel::storedRow(int row) const
{
    // If PageRows were 100, row 250 would be offset 50 of page 2.
    const int page = row / PageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        QList<QVariantList> rows;
        try {
            rows = m_recordSet->fetchRows(page * PageRows, PageRows);
        } catch (const db::DbError &) {
            // A failed read caches nothing, so the next access tries again.
            return nullptr;
        }
        // m_pageUse lists cached pages with the oldest use first: a full cache drops the first
        // entry, and every hit moves its page to the end.
        if (m_pages.size() >= MaxPages)
            m_pages.remove(m_pageUse.takeFirst());
        it = m_pages.insert(page, rows);
    } else {
        m_pageUse.removeOne(page);
    }
    m_pageUse.append(page);
    const int offset = row % PageRows;
    // A short last page gives null for offsets past its end.
    return offset < it->size() ? &it->at(offset) : nullptr;
}

QVariant RecordSetModel::valueAt(int row, int column) const
{
    return fieldValueAt(row, fieldIndexOf(column));
}

QVariant RecordSetModel::fieldValueAt(int row, int field) const
{
    if (field < 0)
        return {};
    if (isCurrentBuffered(row))
        return m_recordSet->value(field);
    const QVariantList *values = storedRow(row);
    if (!values)
        return {};
    // Calculated fields are worked out from the stored row's values.
    if (m_recordSet->fieldDef(field).calculated)
        return m_recordSet->lookupValueOf(*values, field);
    return values->value(field);
}

QString RecordSetModel::textAt(int row, int column) const
{
    const int field = fieldIndexOf(column);
    if (field < 0)
        return {};
    const QVariant v = valueAt(row, column);
    // A null value shows as empty text without going through displayText.
    return v.isNull() ? QString() : db::displayText(m_recordSet->fieldDef(field), v);
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return storedRowCount() + (m_insertRow ? 1 : 0);
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int RecordSetModel::columnOf(const QString &field) const
{
    // When several columns show the field, the first one wins.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).field == field)
            return c;
    return -1;
}

void RecordSetModel::flagResults(const QString &valueColumn, const QString &flagColumn, const QString &minField,
                                 const QString &maxField)
{
    // Column positions are looked up now, so the columns must already be set; an unknown value
    // column leaves flagging off.
    m_flagging = {columnOf(valueColumn), columnOf(flagColumn), minField, maxField};
}

void RecordSetModel::deriveColumn(const QString &column, const QString &sourceField,
                                  std::function<QString(const QVariant &)> text)
{
    const int c = columnOf(column);
    // Ignored when no column has that name.
    if (c >= 0)
        m_derived.insert(c, {sourceField, std::move(text)});
}

ResultFlag RecordSetModel::flagAt(int row) const
{
    if (m_flagging.valueColumn < 0 || !m_recordSet)
        return ResultFlag::None;
    return resultFlag(valueAt(row, m_flagging.valueColumn),
                      fieldValueAt(row, m_recordSet->fieldIndex(m_flagging.minField)),
                      fieldValueAt(row, m_recordSet->fieldIndex(m_flagging.maxField)));
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Flagging is checked first, so for its value and flag columns it takes precedence over
    // derived text and plain values.
    if (m_flagging.valueColumn >= 0 && (column == m_flagging.flagColumn || column == m_flagging.valueColumn)) {
        const ResultFlag flag = flagAt(index.row());
        if (flag != ResultFlag::None && role == Qt::ForegroundRole)
            return flagColour(flag);
        if (flag != ResultFlag::None && role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (column == m_flagging.flagColumn && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
            return flagText(flag);
        // A screen reader says the flag with the value.
        if (role == Qt::AccessibleTextRole && flag != ResultFlag::None)
            return textAt(index.row(), column) + QLatin1Char(' ') + flagText(flag);
    }
    if (const auto derived = m_derived.constFind(column); derived != m_derived.cend()) {
        // Derived columns give text only, and only for the display and accessibility roles.
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        return derived->text(fieldValueAt(index.row(), m_recordSet ? m_recordSet->fieldIndex(derived->sourceField) : -1));
    }
    if (fieldIndexOf(column) < 0)
        return {};
    const bool check = m_columns.at(index.column()).checkBox;
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns draw their state instead of text.
        return check ? QVariant() : QVariant(textAt(index.row(), index.column()));
    case Qt::EditRole: return textAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Alignment is given only for columns that set one, leaving the view's default everywhere
        // else.
        if (!m_alignments.contains(index.column()))
            return {};
        return QVariant::fromValue(columnAlignment(index.column()));
    case Qt::CheckStateRole:
        if (!check)
            return {};
        return valueAt(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool RecordSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldIndexOf(index.column());
    if (field < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant stored = value;
    // A check state is stored as a boolean.
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    const int row = index.row();
    // The record set moves to the row unless that row is already current or buffered, so edit and
    // setValue act on it. The result is whatever runCommand reports.
    return runCommand(nullptr, [&] {
        if (!isCurrentBuffered(row) && currentRow() != row)
            m_recordSet->moveTo(row);
        m_recordSet->edit();
        m_recordSet->setValue(field, stored);
    });
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int field = fieldIndexOf(index.column());
    // fieldIndexOf returns -1 when there is no record set, so m_recordSet is used below only once
    // it exists.
    if (field < 0 || !m_editable || m_recordSet->isReadOnly())
        return f;
    const db::FieldDef &def = m_recordSet->fieldDef(field);
    if (def.calculated || def.readOnly)
        return f;
    return f | (m_columns.at(index.column()).checkBox ? Qt::ItemIsUserCheckable
                                                      : Qt::ItemIsEditable);
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the columns; everything else goes to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).caption;
}

// Caption translation writes the column titles of a grid through here.
bool RecordSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= m_columns.size())
        return false;
    m_columns[section].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace ui
