/*
 * Turns the flat rows of a RecordSetModel into a grouped list of header, data and footer rows.
 * readGroups asks the record set for one row count per distinct combination of the grouped fields,
 * together with the summary aggregates. addLeaf folds those leaves into m_groups, a pre-order list
 * in which each group's end points past its subgroups. layOut then walks the groups, skipping the
 * insides of collapsed ones, into m_segments: runs of view rows of one kind, sorted by view row,
 * so mapping either way is a binary search. Changing levels or summaries reads the groups again,
 * while expanding, collapsing or toggling footers only lays them out again.
 */
#include "GroupingModel.h"

#include "DbError.h"
#include "GridSummary.h"
#include "RecordSetModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

namespace ui {

namespace {

// Combines partial sums or counts from two leaves. A null side yields the other, so a group starts
// from its first leaf's value. Two integer values stay integral (2 + 3 gives the long long 5); any
// other mix is added as doubles (2 + 1.5 gives 3.5).
QVariant added(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() ? b : a;
    const auto integral = [](const QVariant &v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    };
    if (integral(a) && integral(b))
        return a.toLongLong() + b.toLongLong();
    return a.toDouble() + b.toDouble();
}

// Keeps the lesser (least true) or the greater of two leaf minimums or maximums. A null side
// yields the other, so a null leaf never replaces a value already held.
QVariant extreme(const QVariant &a, const QVariant &b, bool least)
{
    if (a.isNull() || b.isNull())
        return a.isNull() ? b : a;
    const QPartialOrdering order = QVariant::compare(a, b);
    return (order == QPartialOrdering::Less) == least ? a : b;
}

}  // namespace

// Every row-count change of the source becomes a reset here, because an inserted or removed source
// row shifts the source positions that all segments point at.
GroupingModel::GroupingModel(RecordSetModel *source, QObject *parent)
    : QAbstractProxyModel(parent)
{
    setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
            &GroupingModel::beginResetModel);
    // The groups are read again before the reset ends, so views ask for rows only once m_groups
    // and m_segments match the new data.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        endResetModel();
    });
    // A row being inserted (or leaving) changes no group: it is laid out after them.
    for (auto about : {&QAbstractItemModel::rowsAboutToBeInserted,
                       &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(source, about, this, &GroupingModel::beginResetModel);
    // After an insert or a removal only the layout is redone: the groups keep their counts, and
    // the trailing segment grows or shrinks to cover the rows beyond them.
    for (auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(source, done, this, [this] {
            layOut();
            endResetModel();
        });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Changed source rows are forwarded one at a time, each across all columns. Rows
                // hidden in a collapsed group map to an invalid index and are skipped.
                for (int r = from.row(); r <= to.row(); ++r) {
                    const QModelIndex at = mapFromSource(sourceModel()->index(r, 0));
                    if (at.isValid())
                        emit dataChanged(at, index(at.row(), columnCount() - 1));
                }
            });
    connect(source, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
    // With no levels yet, this lays out the whole source as one run of data rows.
    rebuild();
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

bool GroupingModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->setHeaderData(section, orientation, value, role);
    return QAbstractProxyModel::setHeaderData(section, orientation, value, role);
}

RecordSetModel *GroupingModel::source() const
{
    return static_cast<RecordSetModel *>(sourceModel());
}

void GroupingModel::setLevels(const QList<Level> &levels, bool read)
{
    beginResetModel();
    m_levels = levels;
    if (read) {
        rebuild();
    } else {
        // The old groups would point at rows of the old order, so they are dropped and the rows
        // show ungrouped until the source's reset reads them again.
        m_groups.clear();
        layOut();
    }
    endResetModel();
}

QList<int> GroupingModel::headerRows() const
{
    QList<int> rows;
    // Segments are kept in view order, so the header rows come out ascending.
    for (const Segment &s : m_segments)
        if (s.kind == RowKind::Header)
            rows << s.viewStart;
    return rows;
}

void GroupingModel::setSummaries(const QHash<int, db::Aggregate> &summaries)
{
    beginResetModel();
    // Sorting gives the aggregates, and therefore the leaf columns, a fixed order.
    // m_summaryFunctions runs parallel to m_summaryColumns by index.
    m_summaryColumns = summaries.keys();
    std::sort(m_summaryColumns.begin(), m_summaryColumns.end());
    m_summaryFunctions.clear();
    for (int column : m_summaryColumns)
        m_summaryFunctions << summaries.value(column);
    // Summaries come from the same database query as the groups, so they must be read again, not
    // only laid out.
    rebuild();
    endResetModel();
}

void GroupingModel::setFootersVisible(bool visible)
{
    beginResetModel();
    m_footers = visible;
    layOut();
    endResetModel();
}

void GroupingModel::rebuild()
{
    m_groups.clear();
    try {
        readGroups();
    } catch (const db::DbError &) {
        m_groups.clear();  // shown ungrouped; the grid's own reads report the error
    }
    layOut();
}

void GroupingModel::readGroups()
{
    db::RecordSet *rs = source()->recordSet();
    // Nothing grouped or no open record set leaves m_groups empty, and layOut then shows every row
    // as data.
    if (m_levels.isEmpty() || !rs || !rs->isActive())
        return;
    QList<db::OrderKey> keys;
    // One order key per level, outermost first; addLeaf expects each leaf's values in this order.
    for (const Level &l : m_levels)
        keys.append({source()->columns().at(l.column).field, l.descending});
    QList<db::AggregateDef> defs;
    // Each Min or Max adds one leaf column, and every other function adds a sum followed by a
    // count. addLeaf reads the leaf's columns in exactly this order.
    for (int s = 0; s < m_summaryColumns.size(); ++s) {
        const QString field = source()->columns().at(m_summaryColumns.at(s)).field;
        switch (m_summaryFunctions.at(s)) {
        case db::Aggregate::Min: defs.append({db::Aggregate::Min, field}); break;
        case db::Aggregate::Max: defs.append({db::Aggregate::Max, field}); break;
        default:  // sums and averages are added up from the subgroups with their counts
            defs.append({db::Aggregate::Sum, field});
            defs.append({db::Aggregate::Count, field});
        }
    }
    // open holds the m_groups indexes of the groups on the current path, outermost first.
    // sourceRow is the record-set row where the next leaf's rows begin.
    QVector<int> open;
    int sourceRow = 0;
    for (const QVariantList &leaf : rs->groupCounts(keys, defs))
        addLeaf(leaf, open, sourceRow);
    // Groups still open after the last leaf end at the end of the list.
    for (int g : open)
        m_groups[g].end = int(m_groups.size());
}

void GroupingModel::addLeaf(const QVariantList &leaf, QVector<int> &open, int &sourceRow)
{
    const int levels = int(m_levels.size());
    // same counts the leading levels the new leaf shares with the open path. For example, with two
    // levels, leaf (Ward A, Bed 1, 5 rows) followed by leaf (Ward A, Bed 2, 3 rows) gives same 1.
    // That closes the Bed 1 group and opens a Bed 2 group under the still-open Ward A group.
    int same = 0;
    while (same < open.size() && m_groups.at(open.at(same)).value == leaf.at(same))
        ++same;
    // Groups the new leaf leaves are closed: their end is the index the next group will take.
    for (int i = same; i < open.size(); ++i)
        m_groups[open.at(i)].end = int(m_groups.size());
    open.resize(same);
    for (int level = same; level < levels; ++level) {
        const QVariant value = leaf.at(level);
        // The key chains the parent's key with this group's value, so equal values under different
        // parents keep separate expanded states.
        const QString parentKey = level > 0 ? m_groups.at(open.last()).key : QString();
        // A null value gets a fixed one-character marker, so it never shares a key with an empty
        // string.
        const QString valueKey = value.isNull() ? QString(QChar(0x1e)) : value.toString();
        // end stays -1 until the group is closed. sourceStart assumes the record set's rows run in
        // the same order as the leaves.
        Group g{level, value, parentKey + QChar(0x1f) + valueKey, sourceRow, 0, -1, {}, {}, {}, {}};
        const int n = int(m_summaryColumns.size());
        g.sums.resize(n);
        g.counts.resize(n);
        g.mins.resize(n);
        g.maxes.resize(n);
        open.append(int(m_groups.size()));
        m_groups.append(g);
    }
    // The leaf's row count sits right after its level values. It is added to every group on the
    // path, so Ward A ends with 5 + 3 = 8.
    const qint64 count = leaf.at(levels).toLongLong();
    for (int g : open) {
        Group &group = m_groups[g];
        group.count += count;
        // Aggregate columns start after the count, and c steps through them in the order
        // readGroups listed them.
        int c = levels + 1;
        for (int s = 0; s < m_summaryColumns.size(); ++s) {
            switch (m_summaryFunctions.at(s)) {
            case db::Aggregate::Min:
                group.mins[s] = extreme(group.mins[s], leaf.at(c++), true);
                break;
            case db::Aggregate::Max:
                group.maxes[s] = extreme(group.maxes[s], leaf.at(c++), false);
                break;
            default:
                group.sums[s] = added(group.sums[s], leaf.at(c++));
                group.counts[s] = added(group.counts[s], leaf.at(c++));
            }
        }
    }
    sourceRow += int(count);
}

void GroupingModel::layOut()
{
    m_segments.clear();
    m_dataSegments.clear();
    m_rows = 0;
    int grouped = 0;
    // Steps over top-level groups only, since each group's end skips its whole subtree.
    for (int g = 0; g < m_groups.size(); g = m_groups.at(g).end) {
        layOutGroup(g);
        grouped += int(m_groups.at(g).count);
    }
    const int all = source()->rowCount();
    // Rows beyond all groups form a final data segment that belongs to no group. This covers an
    // inserting row, or every row when nothing is grouped: with 40 grouped rows and 41 source rows
    // it holds one row, starting at source row 40.
    addSegment(RowKind::Data, -1, grouped, all - grouped);
}

void GroupingModel::layOutGroup(int group)
{
    const Group &g = m_groups.at(group);
    // The header always shows; a collapsed group shows nothing more, not even its footer.
    addSegment(RowKind::Header, group, g.sourceStart, 1);
    if (m_collapsed.contains(g.key))
        return;
    // Only the innermost level owns data rows. Outer levels recurse into their direct subgroups,
    // stepping by end.
    if (g.level == m_levels.size() - 1)
        addSegment(RowKind::Data, group, g.sourceStart, int(g.count));
    else
        for (int c = group + 1; c < g.end; c = m_groups.at(c).end)
            layOutGroup(c);
    if (m_footers)
        addSegment(RowKind::Footer, group, g.sourceStart, 1);
}

void GroupingModel::addSegment(RowKind kind, int group, int sourceStart, int rows)
{
    // Empty runs are dropped, so a group with a zero count or an empty trailing segment adds no
    // rows.
    if (rows <= 0)
        return;
    // Data segments are also listed on their own for mapFromSource. Their sourceStart rises along
    // the list because groups are laid out in source order and the trailing segment comes after
    // them.
    if (kind == RowKind::Data)
        m_dataSegments.append(int(m_segments.size()));
    m_segments.append({kind, group, sourceStart, rows, m_rows});
    m_rows += rows;
}

int GroupingModel::segmentAt(int row) const
{
    if (row < 0 || row >= m_rows)
        return -1;
    // Segments are contiguous and sorted by viewStart, so the one holding row is the last that
    // starts at or before it. With segments starting at 0, 1 and 6, row 3 finds the one at 6 and
    // steps back to index 1.
    const auto it = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                     [](int r, const Segment &s) { return r < s.viewStart; });
    return int(it - m_segments.begin()) - 1;
}

GroupingModel::RowKind GroupingModel::rowKind(int row) const
{
    const int s = segmentAt(row);
    // Rows out of range count as data.
    return s < 0 ? RowKind::Data : m_segments.at(s).kind;
}

int GroupingModel::groupLevel(int row) const
{
    const int s = segmentAt(row);
    if (s < 0 || m_segments.at(s).kind == RowKind::Data)
        return -1;
    return m_groups.at(m_segments.at(s).group).level;
}

int GroupingModel::groupRowCount(int row) const
{
    const int s = segmentAt(row);
    if (s < 0 || m_segments.at(s).kind == RowKind::Data)
        return 0;
    return int(m_groups.at(m_segments.at(s).group).count);
}

bool GroupingModel::isExpanded(int row) const
{
    const int s = segmentAt(row);
    // Data rows inside a group report their group's state; rows outside any group report false.
    return s >= 0 && m_segments.at(s).group >= 0
        && !m_collapsed.contains(m_groups.at(m_segments.at(s).group).key);
}

void GroupingModel::setExpanded(int row, bool expanded)
{
    const int s = segmentAt(row);
    // Only header rows toggle, and nothing is reset when the state already matches.
    if (s < 0 || m_segments.at(s).kind != RowKind::Header || isExpanded(row) == expanded)
        return;
    beginResetModel();
    const QString key = m_groups.at(m_segments.at(s).group).key;
    if (expanded)
        m_collapsed.remove(key);
    else
        m_collapsed.insert(key);
    layOut();
    endResetModel();
}

void GroupingModel::reveal(int sourceRow)
{
    bool changed = false;
    // Every group whose source range holds the row is expanded, at every level. The layout is
    // redone only if some group was actually collapsed.
    for (const Group &g : std::as_const(m_groups))
        if (sourceRow >= g.sourceStart && sourceRow < g.sourceStart + g.count)
            changed = m_collapsed.remove(g.key) || changed;
    if (!changed)
        return;
    beginResetModel();
    layOut();
    endResetModel();
}

QVariant GroupingModel::footerValue(const Group &g, int s) const
{
    switch (m_summaryFunctions.at(s)) {
    case db::Aggregate::Min: return g.mins.at(s);
    case db::Aggregate::Max: return g.maxes.at(s);
    case db::Aggregate::Sum: return g.sums.at(s);
    // A count with no counted values shows 0 instead of blank.
    case db::Aggregate::Count: return g.counts.at(s).isNull() ? QVariant(0) : g.counts.at(s);
    case db::Aggregate::Avg: {
        // An average is the sum divided by the count of values summed (sums 12 over counts 4 gives
        // 3.0), and null when nothing was counted.
        const double n = g.counts.at(s).toDouble();
        return n > 0 ? QVariant(g.sums.at(s).toDouble() / n) : QVariant();
    }
    }
    return {};
}

QVariant GroupingModel::groupSummary(int row, int column) const
{
    const int seg = segmentAt(row);
    const int s = int(m_summaryColumns.indexOf(column));
    // Any row of a group answers, header and data rows included. Rows outside all groups and
    // columns without a summary give null.
    if (seg < 0 || s < 0 || m_segments.at(seg).group < 0)
        return {};
    return footerValue(m_groups.at(m_segments.at(seg).group), s);
}

QString GroupingModel::headerText(const Group &g) const
{
    const int column = m_levels.at(g.level).column;
    const int field = source()->fieldIndexOf(column);
    const QString value = g.value.isNull() || field < 0
        ? QString()
        : db::displayText(source()->recordSet()->fieldDef(field), g.value);
    // Indented four spaces per level: a level-1 group with caption Ward, value A and 12 rows reads
    // "    Ward : A (12)".
    return QStringLiteral("%1%2 : %3 (%4)")
        .arg(QString(4 * g.level, QLatin1Char(' ')), source()->columns().at(column).caption, value)
        .arg(g.count);
}

QModelIndex GroupingModel::mapToSource(const QModelIndex &proxy) const
{
    const int s = proxy.isValid() ? segmentAt(proxy.row()) : -1;
    // Header and footer rows map to no source row.
    if (s < 0 || m_segments.at(s).kind != RowKind::Data)
        return {};
    const Segment &seg = m_segments.at(s);
    return sourceModel()->index(seg.sourceStart + proxy.row() - seg.viewStart, proxy.column());
}

QModelIndex GroupingModel::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid())
        return {};
    const int r = source.row();
    // Finds the last data segment starting at or before the source row, then checks that the row
    // lies inside it. Rows of collapsed groups lie in no data segment and map to an invalid index.
    const auto it = std::upper_bound(m_dataSegments.begin(), m_dataSegments.end(), r,
                                     [this](int row, int s) {
                                         return row < m_segments.at(s).sourceStart;
                                     });
    if (it == m_dataSegments.begin())
        return {};
    const Segment &seg = m_segments.at(*(it - 1));
    if (r >= seg.sourceStart + seg.rows)
        return {};
    return index(seg.viewStart + r - seg.sourceStart, source.column());
}

QModelIndex GroupingModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GroupingModel::parent(const QModelIndex &) const
{
    // Every row is top-level: groups appear as rows, not as a tree.
    return {};
}

int GroupingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GroupingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : sourceModel()->columnCount();
}

QVariant GroupingModel::data(const QModelIndex &index, int role) const
{
    const int s = index.isValid() ? segmentAt(index.row()) : -1;
    if (s < 0)
        return {};
    const Segment &seg = m_segments.at(s);
    if (seg.kind == RowKind::Data)
        return QAbstractProxyModel::data(index, role);
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(seg.kind == RowKind::Header ? 0xe4e4e4 : 0xf2f2f2));
    const Group &g = m_groups.at(seg.group);
    if (seg.kind == RowKind::Header) {
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        // A header's text appears only in the first column.
        return role == Qt::DisplayRole && index.column() == 0 ? headerText(g) : QVariant();
    }
    const int summary = int(m_summaryColumns.indexOf(index.column()));
    const int field = source()->fieldIndexOf(index.column());
    // Footers show text only under summarized columns that have a record-set field.
    if (role != Qt::DisplayRole || summary < 0 || field < 0)
        return {};
    return summaryText(source()->recordSet()->fieldDef(field), m_summaryFunctions.at(summary),
                       footerValue(g, summary));
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex &index) const
{
    if (rowKind(index.row()) == RowKind::Data)
        return QAbstractProxyModel::flags(index);
    // Header and footer rows are enabled but cannot be selected or edited.
    return Qt::ItemIsEnabled;
}

}  // namespace ui
