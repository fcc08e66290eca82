#pragma once

#include "RecordSet.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QSet>
#include <QVector>

namespace ui {

class RecordSetModel;

// The grid's rows when it is grouped: the record set is ordered by the grouped columns first,
// and the groups with their row counts (and the summaries of the group footers) come from one
// GROUP BY of the database, so a group's rows are a run of consecutive record-set rows and
// are still read page by page. Each group shows a header row, then (while expanded) its
// subgroups or rows, then its footer row when group footers are shown.
class GroupingModel final : public QAbstractProxyModel {
    Q_OBJECT
public:
    enum class RowKind { Data, Header, Footer };
    struct Level {
        int column;
        bool descending = false;
    };

    explicit GroupingModel(RecordSetModel *source, QObject *parent = nullptr);

    // With `read` false the groups are read at the source's next reset (a new order is coming).
    void setLevels(const QList<Level> &levels, bool read = true);
    const QList<Level> &levels() const { return m_levels; }
    void setSummaries(const QHash<int, db::Aggregate> &summaries);
    void setFootersVisible(bool visible);

    RowKind rowKind(int row) const;
    QList<int> headerRows() const;
    int groupLevel(int row) const;    // of a header or footer row, -1 for data
    int groupRowCount(int row) const;  // record-set rows of the group of a header or footer
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    // Expands the groups holding a record-set row, so that it has a row of its own.
    void reveal(int sourceRow);
    // Summary of a column in the group of a footer row (null where the column has none).
    QVariant groupSummary(int row, int column) const;

    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    // The columns are the source's own: titles pass straight through, whatever the first row is
    // (a group's title row maps to no source row).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Group {
        int level;
        QVariant value;
        QString key;      // the values of the group and its parents, for the expanded state
        int sourceStart;
        qint64 count = 0;
        int end;          // index after the group's last subgroup
        QVector<QVariant> sums, counts, mins, maxes;  // per summary column
    };
    struct Segment {
        RowKind kind;
        int group;        // -1 for rows outside every group (a row being inserted)
        int sourceStart;
        int rows;
        int viewStart;
    };

    RecordSetModel *source() const;
    void rebuild();
    void readGroups();
    void addLeaf(const QVariantList &leaf, QVector<int> &open, int &sourceRow);
    void layOut();
    void layOutGroup(int group);
    void addSegment(RowKind kind, int group, int sourceStart, int rows);
    int segmentAt(int row) const;
    QString headerText(const Group &g) const;
    QVariant footerValue(const Group &g, int summaryIndex) const;

    QList<Level> m_levels;
    QList<int> m_summaryColumns;
    QList<db::Aggregate> m_summaryFunctions;
    bool m_footers = false;
    QVector<Group> m_groups;
    QVector<Segment> m_segments;
    QVector<int> m_dataSegments;
    QSet<QString> m_collapsed;
    int m_rows = 0;
};

}  // namespace ui
