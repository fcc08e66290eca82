// The grid's construction, the cursor and selection kept in step with the record set, sorting,
// the keyboard, footers and columns. Filtering is in DataGridFilters.cpp, grouping and the
// drags of column headers in DataGridGrouping.cpp.
#include "DataGrid.h"

#include "ColumnFilter.h"
#include "CustomFilterDialog.h"
#include "DbError.h"
#include "FieldChooser.h"
#include "FieldDelegate.h"
#include "FilterBuilderDialog.h"
#include "GridFooter.h"
#include "GridSummary.h"
#include "GroupingModel.h"
#include "Prompter.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "RunCommand.h"
#include "ToolkitTexts.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

// Builds the widgets in the order the layout stacks them: group panel, view, footer, then filter
// panel. The no-data label is a child of the view's viewport, so it lies over the rows rather than
// in the layout. The group caption, chip layout, filter text and customize button have no parent
// here; they get one when they are added to layouts below.
DataGrid::DataGrid(db::RecordSet *recordSet, QWidget *parent)
    : QWidget(parent),
      m_recordSet(recordSet),
      m_model(new RecordSetModel(recordSet, this)),
      m_view(new QTableView(this)),
      m_groupBox(new QLabel),
      m_groupPanel(new QFrame(this)),
      m_chips(new QHBoxLayout),
      m_grouping(new GroupingModel(m_model, this)),
      m_footer(new GridFooter(m_view, this)),
      m_filterPanel(new QWidget(this)),
      m_filterText(new QLabel),
      m_customize(new QPushButton),
      m_noData(new QLabel(m_view->viewport()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_groupPanel->setObjectName(QStringLiteral("groupPanel"));
    m_groupPanel->setFrameShape(QFrame::StyledPanel);
    m_groupPanel->setAcceptDrops(true);
    // Drops and other events on the group panel go through eventFilter to groupPanelEvent.
    m_groupPanel->installEventFilter(this);
    auto *box = new QHBoxLayout(m_groupPanel);
    m_groupBox->setObjectName(QStringLiteral("groupByBox"));
    box->addWidget(m_groupBox);
    box->addLayout(m_chips);
    box->addStretch(1);
    layout->addWidget(m_groupPanel);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    m_footer->hide();
    m_filterPanel->setObjectName(QStringLiteral("filterPanel"));
    auto *filterLine = new QHBoxLayout(m_filterPanel);
    filterLine->setContentsMargins(4, 2, 4, 2);
    m_filterText->setObjectName(QStringLiteral("filterText"));
    m_customize->setObjectName(QStringLiteral("filterCustomizeButton"));
    filterLine->addWidget(m_filterText, 1);
    filterLine->addWidget(m_customize);
    connect(m_customize, &QPushButton::clicked, this, &DataGrid::runFilterBuilder);
    layout->addWidget(m_filterPanel);
    m_filterPanel->hide();
    m_noData->setObjectName(QStringLiteral("noDataText"));
    m_noData->setAlignment(Qt::AlignCenter);
    // Clicks and context menus on the empty grid reach the viewport beneath the label.
    m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
    // On a viewport resize, eventFilter keeps the no-data label covering the viewport and refits
    // the columns.
    m_view->viewport()->installEventFilter(this);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One selected row, matching the record set's single cursor.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    // Rows of one fixed height: the header then need not measure hundreds of thousands of them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // For example, a font 16 pixels high gives rows 24 pixels high.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setWordWrap(false);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Only a resize made while a mouse button is down, outside fitColumns and with the header
    // shown, counts as the user sizing a column. Resizes made by fitColumns (m_fitting set)
    // therefore keep automatic fitting on.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!m_fitting && m_view->horizontalHeader()->isVisible() && QApplication::mouseButtons() != Qt::NoButton)
            m_userSizedColumns = true;
    });
    // The view itself never sorts; a header click goes to headerClicked, which asks the database.
    // applyOrder shows the indicator once there is a sort column.
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Presses and drags on header sections go through eventFilter to headerDrag.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint pos) {
        // logicalIndexAt gives -1 past the last section, and createColumnMenu then returns an
        // empty menu. The menu is deleted later, after exec has returned.
        QMenu *menu = createColumnMenu(header->logicalIndexAt(pos), this);
        menu->exec(header->mapToGlobal(pos));
        menu->deleteLater();
    });
    // A double-click on a group header toggles that group. Any other row is mapped to its
    // record-set row, and rows with no record (mapped to -1) emit nothing.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_view->model() == m_grouping
            && m_grouping->rowKind(index.row()) == GroupingModel::RowKind::Header) {
            m_grouping->setExpanded(index.row(), !m_grouping->isExpanded(index.row()));
            return;
        }
        const int row = recordRow(index.row());
        if (row >= 0)
            emit rowDoubleClicked(row);
    });
    // The grid starts on the flat model; setViewModel also connects the selection model that the
    // view makes for it.
    setViewModel(m_model);
    m_view->setItemDelegate(new FieldDelegate(this));
    connect(m_grouping, &QAbstractItemModel::modelReset, this, &DataGrid::groupingReset);
    // Both models are watched because either may be the one the view shows; updateNoData counts
    // the rows of whichever it is.
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(m_model),
                                  static_cast<QAbstractItemModel *>(m_grouping)}) {
        connect(m, &QAbstractItemModel::modelReset, this, &DataGrid::updateNoData);
        connect(m, &QAbstractItemModel::rowsInserted, this, &DataGrid::updateNoData);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &DataGrid::updateNoData);
    }
    // The model is connected first, so it has read the change when the selection follows.
    connect(recordSet, &db::RecordSet::recordChanged, this, &DataGrid::recordMoved);
    // A change of state (such as a cancelled insert) can leave the selection off the cursor's row,
    // so it is synced again.
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &DataGrid::syncSelection);
    connect(recordSet, &db::RecordSet::stateChanged, this, &DataGrid::syncSelection);
    // Footer sums are read again whenever the data changes or the record set opens or closes.
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &DataGrid::refreshFooter);
    connect(recordSet, &db::RecordSet::activeChanged, this, &DataGrid::refreshFooter);
    // The view's focus changes drive showSelection, and its key presses reach keyPressed before
    // the view handles them.
    m_view->installEventFilter(this);
    // When the row of a cancelled new record goes, the view moves its current index to a
    // neighbour; that is not the user choosing a row, so the cursor does not follow it, and
    // the selection goes back to the record the cursor is on.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DataGrid::syncSelection);
    setEditable(true);  // whether a cell takes typing is asked of the record set when it does
    // The group-by box is shown by default.
    setGroupByBoxVisible(true);
    updateNoData();
}

void DataGrid::setViewModel(QAbstractItemModel *model)
{
    // Returning here keeps the selection model from being connected twice.
    if (m_view->model() == model)
        return;
    // setModel gives the view a new selection model and new header sections. The cursor hook and
    // the hidden columns are therefore set up again after it.
    m_view->setModel(model);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { cursorSelected(recordRow(current.row())); });
    for (int i = 0; i < columns().size(); ++i)
        m_view->setColumnHidden(i, !columns().at(i).visible);
    if (model == m_grouping)
        groupingReset();
    else
        m_view->clearSpans();
    updateNoData();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // The model takes the list first, so columns() below already returns the new one.
    m_model->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        m_view->setColumnHidden(i, !columns.at(i).visible);
    // With no columns, syncSelection selects nothing; with new columns, the cursor's row can now
    // be selected.
    syncSelection();
}

const QList<GridColumn> &DataGrid::columns() const
{
    return m_model->columns();
}

int DataGrid::columnOf(const QString &field) const
{
    // Field names match without regard to letter case, and the first match wins.
    for (int i = 0; i < columns().size(); ++i)
        if (columns().at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // The event filter sees keys before the view. While incremental search is on and the record
    // set is open, printable keys are taken by the search and never start an edit.
    m_view->setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed
                                           | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setHideSelectionWhenInactive(bool hide)
{
    m_hideSelection = hide;
    // Takes effect at once: a grid without focus is drawn plain if hide is set.
    showSelection(!hide || m_view->hasFocus());
}

// The selected row is drawn in the highlight colours, or (grid without focus, when asked) as
// a plain row.
void DataGrid::showSelection(bool shown)
{
    // Hiding paints the highlight in the base and text colours, so the selected row looks like any
    // other. Showing restores the style's standard highlight colours, replacing any others set on
    // the view.
    QPalette p = m_view->palette();
    const QPalette standard = m_view->style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight,
                   shown ? standard.color(group, QPalette::Highlight) : p.color(group, QPalette::Base));
        p.setColor(group, QPalette::HighlightedText,
                   shown ? standard.color(group, QPalette::HighlightedText) : p.color(group, QPalette::Text));
    }
    m_view->setPalette(p);
}

void DataGrid::setGroupByBoxVisible(bool visible)
{
    // The caption is read again from the toolkit texts each time.
    m_groupBox->setText(i18n::toolkitText("StrscxGridGroupByBoxCaption"));
    m_groupPanel->setVisible(visible);
}

bool DataGrid::isGroupByBoxVisible() const
{
    // isHidden reports the setting even while the grid itself is not shown, where isVisible would
    // be false.
    return !m_groupPanel->isHidden();
}

// The view and its header outlive this part of the grid while the widget is taken down, and
// resize their sections as they go: nothing of theirs may reach the grid by then.
DataGrid::~DataGrid()
{
    // This covers the connections made to the header and the view in the constructor, and the
    // event filters installed on them.
    m_view->horizontalHeader()->disconnect(this);
    m_view->disconnect(this);
    m_view->horizontalHeader()->viewport()->removeEventFilter(this);
    m_view->viewport()->removeEventFilter(this);
    m_view->removeEventFilter(this);
}

void DataGrid::showEvent(QShowEvent *event)
{
    // Columns are fitted on each show until the user sizes one.
    if (!m_userSizedColumns)
        fitColumns();
    // Toolkit texts may have been translated since the grid was built.
    m_groupBox->setText(i18n::toolkitText("StrscxGridGroupByBoxCaption"));
    m_customize->setText(i18n::toolkitText("StrscxGridFilterCustomizeButtonCaption"));
    updateNoData();
    updateFilterPanel();
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- cursor and selection

void DataGrid::cursorSelected(int row)
{
    // m_syncing is set while syncSelection moves the view, so its own index change does not move
    // the record set. Group rows arrive as -1, the cursor's own row needs no move, and the removal
    // of an insert row is handled by the rowsRemoved connection.
    if (m_syncing || row < 0 || row == m_model->currentRow() || m_model->isRemovingInsertRow())
        return;
    // m_syncing is held during the move, so the recordChanged it raises does not select a row
    // halfway through.
    m_syncing = true;
    runCommand(this, [&] { m_recordSet->moveTo(row); });
    m_syncing = false;
    // A refused move (a failed post of the row being left) keeps the old row selected.
    syncSelection();
}

void DataGrid::recordMoved()
{
    // The search text only lasts while search moves the cursor. Any other move forgets it, so the
    // next typed letter starts a new search.
    if (!m_searching)
        m_search.clear();
    syncSelection();
}

int DataGrid::viewRow(int recordRow) const
{
    // On the flat model, view rows and record rows are the same.
    if (m_view->model() != m_grouping)
        return recordRow;
    const QModelIndex at = m_grouping->mapFromSource(m_model->index(recordRow, 0));
    // Rows the grouping model does not show map to an invalid index, hence -1.
    return at.isValid() ? at.row() : -1;
}

int DataGrid::recordRow(int viewRow) const
{
    if (m_view->model() != m_grouping)
        return viewRow;
    const QModelIndex at = m_grouping->mapToSource(m_grouping->index(viewRow, 0));
    return at.isValid() ? at.row() : -1;
}

void DataGrid::syncSelection()
{
    if (m_syncing)
        return;
    const int current = m_model->currentRow();
    // With no record under the cursor, or no columns, there is no index to select.
    if (current < 0 || m_model->columnCount() == 0)
        return;
    // The cursor's group is revealed before mapping, so its row can be found in the view.
    if (m_view->model() == m_grouping)
        m_grouping->reveal(current);
    const int row = viewRow(current);
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex now = selection->currentIndex();
    if (row < 0)
        return;
    // The row is already current and selected, so nothing moves and the view does not scroll.
    if (now.isValid() && now.row() == row && selection->isRowSelected(row, {}))
        return;
    m_syncing = true;
    // The current column is kept, so moving the cursor does not jump sideways; column 0 is used
    // when there is no current index.
    const QModelIndex target = m_view->model()->index(row, now.isValid() ? now.column() : 0);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                           | QItemSelectionModel::Rows);
    m_view->scrollTo(target);
    m_syncing = false;
}

// ---------------------------------------------------------------- sorting

QList<db::OrderKey> DataGrid::orderKeys() const
{
    QList<db::OrderKey> order;
    // Grouped columns order first, in level order, each in its level's direction. The sort column
    // follows unless it is grouped, because sortBy has put its direction on the level. For
    // example, grouping by column 2 and sorting column 5 descending gives [field 2 ascending,
    // field 5 descending].
    for (const GroupingModel::Level &level : m_grouping->levels())
        order.append({columns().at(level.column).field, level.descending});
    if (m_sortColumn >= 0 && m_sortColumn < columns().size()
        && !m_groupColumns.contains(m_sortColumn))
        order.append({columns().at(m_sortColumn).field, m_sortOrder == Qt::DescendingOrder});
    return order;
}

void DataGrid::applyOrder()
{
    const QList<db::OrderKey> order = orderKeys();
    QHeaderView *header = m_view->horizontalHeader();
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortOrder);
    runCommand(this, [&] {
        // Only an open record set leaves its edit before the order changes; a closed one just
        // keeps the order until it opens.
        if (m_recordSet->isActive())
            m_recordSet->checkBrowseMode();
        m_recordSet->setOrder(order);
    });
}

void DataGrid::sortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // The sort column and order are stored even when the column is grouped, so the header
    // indicator and the next header click follow it.
    if (m_groupColumns.contains(column)) {
        // Sorting a grouped column orders its groups.
        QList<GroupingModel::Level> levels = m_grouping->levels();
        for (GroupingModel::Level &l : levels)
            if (l.column == column)
                l.descending = order == Qt::DescendingOrder;
        m_grouping->setLevels(levels, false);
    }
    applyOrder();
}

void DataGrid::clearSort()
{
    // Grouped columns still order the rows, and m_sortOrder is kept for the next header click.
    m_sortColumn = -1;
    applyOrder();
}

void DataGrid::headerClicked(int column)
{
    // A column worked out on the screen (a flag, an age) has no order in the database.
    if (m_model->fieldIndexOf(column) < 0)
        return;
    // Clicking a new column sorts ascending. Clicking the ascending sort column again sorts
    // descending, and a third click sorts ascending again.
    const bool again = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sortBy(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}


// ---------------------------------------------------------------- keyboard

void DataGrid::setSearchField(const QString &field)
{
    m_searchField = field;
    // Naming a field also turns the search on.
    m_searchEnabled = true;
}

QString DataGrid::searchFieldName() const
{
    if (!m_searchField.isEmpty())
        return m_searchField;
    const int column = m_view->currentIndex().column();
    // With no search field and no current cell the field name is empty, and search then does
    // nothing.
    return column >= 0 && column < columns().size() ? columns().at(column).field : QString();
}

bool DataGrid::search(const QString &text)
{
    const QString field = searchFieldName();
    if (field.isEmpty() || text.isEmpty())
        return false;
    bool found = false;
    // m_searching keeps recordMoved from clearing m_search while locate moves the cursor.
    m_searching = true;
    runCommand(this, [&] {
        found = m_recordSet->locate({field}, {text}, {true, true});
    });
    m_searching = false;
    // m_search only grows when a row is found. For example, with m_search "sm", typing "i"
    // searches "smi"; if no row matches, m_search stays "sm" and the cursor stays where it is.
    if (found)
        m_search = text;
    return found;
}

// Returning true takes the key from the view; false lets the view handle it as usual.
bool DataGrid::keyPressed(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool editable = m_model->isEditable() && !m_recordSet->isReadOnly();
    const int row = m_view->currentIndex().row();
    // On a group header, plus or right expands and minus or left collapses. The current index is
    // then set on that header row again.
    if (m_view->model() == m_grouping
        && m_grouping->rowKind(row) == GroupingModel::RowKind::Header) {
        const int key = event->key();
        if (key == Qt::Key_Plus || key == Qt::Key_Right || key == Qt::Key_Minus
            || key == Qt::Key_Left) {
            m_grouping->setExpanded(row, key == Qt::Key_Plus || key == Qt::Key_Right);
            m_view->setCurrentIndex(m_grouping->index(row, 0));
            return true;
        }
    }
    // Insert and Ctrl+Del act only when both the grid and the record set allow editing.
    if (event->key() == Qt::Key_Insert && editable) {
        runCommand(this, [&] { m_recordSet->insert(); });
        return true;
    }
    if (event->key() == Qt::Key_Delete && ctrl && editable) {
        runCommand(this, [&] { m_recordSet->remove(); });
        return true;
    }
    // Escape is always taken. It forgets the search text and cancels an edit or insert in
    // progress.
    if (event->key() == Qt::Key_Escape) {
        m_search.clear();
        const db::State s = m_recordSet->state();
        if (s == db::State::Edit || s == db::State::Insert)
            runCommand(this, [&] { m_recordSet->cancel(); });
        return true;
    }
    if (!m_searchEnabled)
        return false;
    // Backspace always shortens the search by one letter. For example, from "smi" it searches
    // "sm": if found, search sets m_search to "sm"; if not, chop does. The cursor only moves when
    // the shorter text is found.
    if (event->key() == Qt::Key_Backspace) {
        if (!m_search.isEmpty() && !search(m_search.chopped(1)))
            m_search.chop(1);
        return true;
    }
    const QString typed = event->text();
    // Keys with no printable text (arrows, Enter) and Ctrl chords go on to the view for its own
    // navigation.
    if (typed.isEmpty() || !typed.at(0).isPrint() || ctrl)
        return false;
    search(m_search + typed);  // a text that no row begins with leaves the cursor
    return true;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Each watched object gets its own handler. The viewport resize does not return, so the view's
    // own checks below still run.
    if (watched == m_view->horizontalHeader()->viewport())
        return headerDrag(event) || QWidget::eventFilter(watched, event);
    if (watched == m_groupPanel)
        return groupPanelEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        m_noData->setGeometry(m_view->viewport()->rect());
        if (!m_userSizedColumns)
            fitColumns();
    }
    // Objects carrying a groupColumn property are the grid's chips.
    if (watched->property("groupColumn").isValid())
        return chipEvent(watched, event) || QWidget::eventFilter(watched, event);
    if (watched == m_view && m_hideSelection
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showSelection(event->type() == QEvent::FocusIn);
    // Keys are handled here only while the record set exists and is open; otherwise the view gets
    // them unchanged.
    if (watched == m_view && event->type() == QEvent::KeyPress && m_recordSet
        && m_recordSet->isActive())
        return keyPressed(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}


// ---------------------------------------------------------------- footers

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
    // Showing the footer computes its texts; hiding it clears them.
    refreshFooter();
}

bool DataGrid::isFooterVisible() const
{
    return !m_footer->isHidden();
}

void DataGrid::setGroupFootersVisible(bool visible)
{
    m_groupFooters = visible;
    // The grouping model gets the flag for its group footers; the grid keeps it for
    // groupFootersVisible.
    m_grouping->setFootersVisible(visible);
}

void DataGrid::setSummary(int column, db::Aggregate function)
{
    const int field = m_model->fieldIndexOf(column);
    // Columns not backed by a field, and functions that summaryApplies rejects for the field, are
    // ignored.
    if (field < 0 || !summaryApplies(m_recordSet->fieldDef(field), function))
        return;
    m_summaries.insert(column, function);
    // The grouping model gets the whole map, so group footers show the same functions as the grid
    // footer.
    m_grouping->setSummaries(m_summaries);
    refreshFooter();
}

void DataGrid::clearSummary(int column)
{
    m_summaries.remove(column);
    m_grouping->setSummaries(m_summaries);
    refreshFooter();
}

QString DataGrid::footerText(int column) const
{
    const int field = m_model->fieldIndexOf(column);
    // The text comes from the value cached by the last refreshFooter, not from a new query.
    if (field < 0 || !m_summaries.contains(column))
        return {};
    return summaryText(m_recordSet->fieldDef(field), m_summaries.value(column),
                       m_footerValues.value(column));
}

void DataGrid::refreshFooter()
{
    // Cached values are dropped first, so footerValue never returns a value from before this
    // refresh.
    m_footerValues.clear();
    if (!isFooterVisible() || !m_recordSet || !m_recordSet->isActive())
        return m_footer->setTexts({});
    QHash<int, QString> texts;
    // Each summary is one aggregate query. One that fails leaves only its own column blank, and
    // the others are still shown.
    for (auto it = m_summaries.constBegin(); it != m_summaries.constEnd(); ++it) {
        try {
            m_footerValues.insert(it.key(), m_recordSet->aggregate(
                                                it.value(), columns().at(it.key()).field));
        } catch (const db::DbError &) {
            continue;  // the grid's own reads report the database's trouble
        }
        texts.insert(it.key(), footerText(it.key()));
    }
    m_footer->setTexts(texts);
}

// ---------------------------------------------------------------- columns

void DataGrid::setColumnVisible(int column, bool visible)
{
    // Out-of-range columns are ignored. The model and the view are both set, and an open field
    // chooser is refreshed.
    if (column < 0 || column >= columns().size())
        return;
    m_model->setColumnVisible(column, visible);
    m_view->setColumnHidden(column, !visible);
    if (m_fieldChooser)
        m_fieldChooser->refresh();
}

bool DataGrid::isColumnVisible(int column) const
{
    return column >= 0 && column < columns().size() && !m_view->isColumnHidden(column);
}

void DataGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(column, alignment);
    // Alignment is read when cells are painted, so a repaint shows it.
    m_view->viewport()->update();
}

// The widest value of a column among the rows on screen: measuring every row of a large
// register would read it whole.
int DataGrid::contentWidth(int column) const
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return 0;
    // rowAt gives -1 when nothing lies at that height. For an empty model the first row is then 0,
    // and last is min(0, 50) - 1 = -1, so the loop is skipped. If the rows end above the bottom
    // (10 rows, say), last becomes min(10, 0 + 50) - 1 = 9.
    const int first = qMax(0, m_view->rowAt(0));
    int last = m_view->rowAt(m_view->viewport()->height() - 1);
    if (last < 0)
        last = qMin(model->rowCount(), first + 50) - 1;
    const QFontMetrics metrics = m_view->fontMetrics();
    int widest = 0;
    for (int row = first; row <= last; ++row)
        widest = qMax(widest, metrics.horizontalAdvance(model->index(row, column).data().toString()));
    // The focus-frame margin on both sides plus 12 pixels of room; an empty column still gets this
    // much.
    return widest + 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
}

void DataGrid::fitColumns()
{
    QHeaderView *header = m_view->horizontalHeader();
    QList<int> shown;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            shown << c;
    // m_fitting also stops re-entry if resizing the sections leads back here.
    if (shown.isEmpty() || m_fitting)
        return;
    const int room = m_view->viewport()->width();
    const QFontMetrics metrics = header->fontMetrics();
    // Title: its text with the header's margins and room for a sort or filter mark.
    QList<int> title, want;
    for (int c : shown) {
        const QString text = m_view->model()->headerData(c, Qt::Horizontal).toString();
        title << metrics.horizontalAdvance(text) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 16;
        // A column wants its content width, capped at half the viewport, and never less than its
        // title. For example, with room 800, title 70 and content 600: max(70, min(600, max(400,
        // 70))) = 400.
        want << qMax(title.last(), qMin(contentWidth(c), qMax(room / 2, title.last())));
    }
    // A column whose values are short (a date, a number, a name) keeps its width; the long
    // texts give way, the widest first, down to a floor where they still read.
    constexpr int ShortColumn = 180, LongFloor = 60;
    QList<int> floor;
    for (int i = 0; i < shown.size(); ++i)
        floor << (want[i] <= ShortColumn ? want[i] : qMax(title[i], LongFloor));
    // At a given level, a column gets its want capped at that level, but never below its floor.
    const auto width = [&](int i, int level) { return qMax(floor[i], qMin(want[i], level)); };
    const auto total = [&](int level) {
        int sum = 0;
        for (int i = 0; i < shown.size(); ++i)
            sum += width(i, level);
        return sum;
    };
    // Starting from the widest want, every column gets its full want if the sum fits.
    int level = 0;
    for (int w : want)
        level = qMax(level, w);
    // The total grows with the level, so a binary search finds the highest level that fits. For
    // example, with room 600, wants 150, 400, 300 and titles 60, the floors are 150, 60, 60. Level
    // 225 gives 150 + 225 + 225 = 600, so the widths are 150, 225, 225. If even the floors
    // overflow, low ends at 0: every column gets its floor and the grid scrolls.
    if (total(level) > room) {
        int low = 0, high = level;
        while (low < high) {
            // Rounding up makes low = mid always move forward, so the loop ends.
            const int mid = (low + high + 1) / 2;
            if (total(mid) <= room)
                low = mid;
            else
                high = mid - 1;
        }
        level = low;
    }
    // The sectionResized handler sees m_fitting and does not count these resizes as the user's.
    m_fitting = true;
    for (int i = 0; i < shown.size(); ++i)
        header->resizeSection(shown[i], width(i, level));
    m_fitting = false;
}

void DataGrid::bestFit(int column)
{
    // After a best fit the grid stops fitting columns itself.
    m_userSizedColumns = true;
    if (column < 0)
        m_view->resizeColumnsToContents();
    else
        m_view->resizeColumnToContents(column);
}

FieldChooser *DataGrid::showFieldChooser()
{
    // The chooser is made the first time it is asked for and kept; each call refreshes it and
    // brings it to the front.
    if (!m_fieldChooser)
        m_fieldChooser = new FieldChooser(this);
    m_fieldChooser->refresh();
    m_fieldChooser->show();
    m_fieldChooser->raise();
    return m_fieldChooser;
}


}  // namespace ui
