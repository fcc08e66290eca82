#pragma once

#include "Condition.h"
#include "FilterTree.h"
#include "GridColumn.h"
#include "RecordSet.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace ui {

class FieldChooser;
class GridFooter;
class GroupingModel;
class RecordSetModel;

// The data grid of the record screens and pick lists: a table view over a record set whose
// selected row is the record set's cursor. Sorting and filtering run in the database (the
// record set's order and extra condition); typing can search incrementally in a named or the
// focused column; cells are edited, rows inserted (Insert) and deleted (Ctrl+Del) through the
// record set, so every change passes its hooks. Built-in texts come from the toolkit texts.
class DataGrid final : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(db::RecordSet *recordSet, QWidget *parent = nullptr);
    ~DataGrid() override;

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    int columnOf(const QString &field) const;  // -1 when the grid has no such column
    QTableView *view() const { return m_view; }
    RecordSetModel *model() const { return m_model; }
    db::RecordSet *recordSet() const { return m_recordSet; }

    // Sorting, done by the database. A sort set before the record set opens applies on open.
    void sortBy(int column, Qt::SortOrder order);
    void clearSort();
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Column filters; together they are the record set's extra condition.
    void setColumnFilter(int column, const db::Condition &condition);
    void clearColumnFilter(int column) { setColumnFilter(column, {}); }
    void clearFilters();
    bool isColumnFiltered(int column) const { return m_filters.contains(column); }
    // The values the filter drop-down of a column offers (under the other columns' filters).
    QVariantList filterValues(int column) const;
    // Shows the custom filter dialog of a column; true when a filter was applied.
    bool runCustomFilter(int column);
    // The header menu of a column: sorting, best fit and (when allowed) the filter items.
    QMenu *createColumnMenu(int column, QWidget *parent = nullptr);

    // Incremental search: typing while the grid has the focus moves to the first row whose
    // search column begins with the typed text (letter case ignored).
    void setIncrementalSearch(bool on) { m_searchEnabled = on; }
    void setSearchField(const QString &field);  // empty: the focused column
    QString searchText() const { return m_search; }

    void setEditable(bool editable);
    void setHideSelectionWhenInactive(bool hide);
    void setGroupByBoxVisible(bool visible);
    bool isGroupByBoxVisible() const;
    QLabel *groupByBox() const { return m_groupBox; }
    QFrame *groupPanel() const { return m_groupPanel; }

    // Grouping, done by the database: the grid orders by the grouped columns first and shows a
    // header row (and a footer row) per group. A column that cannot be grouped is refused.
    void groupBy(int column, int position = -1);
    void ungroup(int column);
    QList<int> groupedColumns() const;
    GroupingModel *groupingModel() const { return m_grouping; }
    // The model row of a record-set row and back; -1 for group rows and hidden rows.
    int viewRow(int recordRow) const;
    int recordRow(int viewRow) const;

    // Footer summaries, computed by the database.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setGroupFootersVisible(bool visible);
    bool groupFootersVisible() const { return m_groupFooters; }
    void setSummary(int column, db::Aggregate function);
    void clearSummary(int column);
    QVariant footerValue(int column) const { return m_footerValues.value(column); }
    QString footerText(int column) const;

    // Columns: hidden and shown (also through the field chooser), aligned, best fit.
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void bestFit(int column);  // -1: every column
    // Columns share the width by what they show (their titles and the values on screen); when
    // that is more than there is room for, the widest give way first, never below their title,
    // and the grid scrolls sideways. Done when the grid is shown or resized and when rows first
    // arrive, until the user sizes a column.
    void fitColumns();
    FieldChooser *showFieldChooser();

    // The filter builder's filter; applying it replaces the column filters.
    void setFilter(const FilterNode &filter);
    FilterNode filter() const { return m_builderFilter; }
    bool runFilterBuilder();
    QWidget *filterPanel() const { return m_filterPanel; }
    QString filterPanelText() const;
    QLabel *noDataLabel() const { return m_noData; }

signals:
    void rowDoubleClicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFilters();
    db::Condition filtersExcept(int column) const;
    void addFilterItems(QMenu *menu, int column);
    void headerClicked(int column);
    void cursorSelected(int row);
    void syncSelection();
    void showSelection(bool shown);
    void recordMoved();
    bool keyPressed(QKeyEvent *event);
    bool search(const QString &text);
    QString searchFieldName() const;
    void applyOrder();
    QList<db::OrderKey> orderKeys() const;
    void setViewModel(QAbstractItemModel *model);
    void groupingReset();
    int contentWidth(int column) const;
    void updateGroupChips();
    void refreshFooter();
    void updateFilterPanel();
    void updateNoData();
    db::Condition builderCondition(const FilterNode &filter) const;
    void addGroupingItems(QMenu *menu, int column);
    void addColumnItems(QMenu *menu, int column);
    void addSummaryItems(QMenu *menu, int column);
    bool headerDrag(QEvent *event);
    bool groupPanelEvent(QEvent *event);
    bool chipEvent(QObject *chip, QEvent *event);
    void startDrag(QWidget *source, const char *format, int column);

    QPointer<db::RecordSet> m_recordSet;
    RecordSetModel *m_model;
    QTableView *m_view;
    QLabel *m_groupBox;
    QFrame *m_groupPanel;
    QHBoxLayout *m_chips;
    GroupingModel *m_grouping;
    GridFooter *m_footer;
    QWidget *m_filterPanel;
    QLabel *m_filterText;
    QPushButton *m_customize;
    QLabel *m_noData;
    FieldChooser *m_fieldChooser = nullptr;
    QList<int> m_groupColumns;
    bool m_groupFooters = false;
    QHash<int, db::Aggregate> m_summaries;
    QHash<int, QVariant> m_footerValues;
    FilterNode m_builderFilter;
    db::Condition m_builderCondition;
    QPoint m_pressAt;
    int m_pressSection = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QHash<int, db::Condition> m_filters;
    bool m_searchEnabled = false;
    QString m_searchField;
    QString m_search;
    bool m_searching = false;
    bool m_syncing = false;
    bool m_fitting = false;
    bool m_userSizedColumns = false;
    bool m_fittedWithRows = false;
    bool m_hideSelection = false;
};

}  // namespace ui
