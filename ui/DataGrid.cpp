#include "DataGrid.h"

#include "ColumnFilter.h"
#include "CustomFilterDialog.h"
#include "DbError.h"
#include "FieldChooser.h"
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

namespace {

// Drag formats: a column header on its way into the group box, a grouped column leaving it.
constexpr char ColumnFormat[] = "application/x-clinara-grid-column";
constexpr char GroupFormat[] = "application/x-clinara-grid-group";
constexpr int MaxSpannedHeaders = 2000;

int draggedColumn(const QMimeData *mime, const char *format)
{
    return mime && mime->hasFormat(QLatin1String(format))
        ? mime->data(QLatin1String(format)).toInt()
        : -1;
}

}  // namespace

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
    m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->viewport()->installEventFilter(this);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    // Rows of one fixed height: the header then need not measure hundreds of thousands of them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setWordWrap(false);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint pos) {
        QMenu *menu = createColumnMenu(header->logicalIndexAt(pos), this);
        menu->exec(header->mapToGlobal(pos));
        menu->deleteLater();
    });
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
    setViewModel(m_model);
    connect(m_grouping, &QAbstractItemModel::modelReset, this, &DataGrid::groupingReset);
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(m_model),
                                  static_cast<QAbstractItemModel *>(m_grouping)}) {
        connect(m, &QAbstractItemModel::modelReset, this, &DataGrid::updateNoData);
        connect(m, &QAbstractItemModel::rowsInserted, this, &DataGrid::updateNoData);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &DataGrid::updateNoData);
    }
    // The model is connected first, so it has read the change when the selection follows.
    connect(recordSet, &db::RecordSet::recordChanged, this, &DataGrid::recordMoved);
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &DataGrid::syncSelection);
    connect(recordSet, &db::RecordSet::stateChanged, this, &DataGrid::syncSelection);
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &DataGrid::refreshFooter);
    connect(recordSet, &db::RecordSet::activeChanged, this, &DataGrid::refreshFooter);
    m_view->installEventFilter(this);
    // When the row of a cancelled new record goes, the view moves its current index to a
    // neighbour; that is not the user choosing a row, so the cursor does not follow it, and
    // the selection goes back to the record the cursor is on.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DataGrid::syncSelection);
    setEditable(true);  // whether a cell takes typing is asked of the record set when it does
    setGroupByBoxVisible(true);
    updateNoData();
}

void DataGrid::setViewModel(QAbstractItemModel *model)
{
    if (m_view->model() == model)
        return;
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
    m_model->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        m_view->setColumnHidden(i, !columns.at(i).visible);
    syncSelection();
}

const QList<GridColumn> &DataGrid::columns() const
{
    return m_model->columns();
}

int DataGrid::columnOf(const QString &field) const
{
    for (int i = 0; i < columns().size(); ++i)
        if (columns().at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    m_view->setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed
                                           | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setHideSelectionWhenInactive(bool hide)
{
    m_hideSelection = hide;
    showSelection(!hide || m_view->hasFocus());
}

// The selected row is drawn in the highlight colours, or (grid without focus, when asked) as
// a plain row.
void DataGrid::showSelection(bool shown)
{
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
    m_groupBox->setText(i18n::toolkitText("StrscxGridGroupByBoxCaption"));
    m_groupPanel->setVisible(visible);
}

bool DataGrid::isGroupByBoxVisible() const
{
    return !m_groupPanel->isHidden();
}

void DataGrid::showEvent(QShowEvent *event)
{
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
    if (m_syncing || row < 0 || row == m_model->currentRow() || m_model->isRemovingInsertRow())
        return;
    m_syncing = true;
    runCommand(this, [&] { m_recordSet->moveTo(row); });
    m_syncing = false;
    // A refused move (a failed post of the row being left) keeps the old row selected.
    syncSelection();
}

void DataGrid::recordMoved()
{
    if (!m_searching)
        m_search.clear();
    syncSelection();
}

int DataGrid::viewRow(int recordRow) const
{
    if (m_view->model() != m_grouping)
        return recordRow;
    const QModelIndex at = m_grouping->mapFromSource(m_model->index(recordRow, 0));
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
    if (current < 0 || m_model->columnCount() == 0)
        return;
    if (m_view->model() == m_grouping)
        m_grouping->reveal(current);
    const int row = viewRow(current);
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex now = selection->currentIndex();
    if (row < 0)
        return;
    if (now.isValid() && now.row() == row && selection->isRowSelected(row, {}))
        return;
    m_syncing = true;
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
        if (m_recordSet->isActive())
            m_recordSet->checkBrowseMode();
        m_recordSet->setOrder(order);
    });
}

void DataGrid::sortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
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
    m_sortColumn = -1;
    applyOrder();
}

void DataGrid::headerClicked(int column)
{
    const bool again = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sortBy(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---------------------------------------------------------------- filtering

db::Condition DataGrid::filtersExcept(int column) const
{
    QList<db::Condition> parts;
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it)
        if (it.key() != column)
            parts << it.value();
    if (!m_builderCondition.isEmpty())
        parts << m_builderCondition;
    return parts.size() == 1 ? parts.first() : db::Condition::allOf(parts);
}

void DataGrid::applyFilters()
{
    runCommand(this, [&] {
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
    });
    updateFilterPanel();
}

void DataGrid::setColumnFilter(int column, const db::Condition &condition)
{
    if (condition.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, condition);
    applyFilters();
}

void DataGrid::clearFilters()
{
    m_filters.clear();
    applyFilters();
}

QVariantList DataGrid::filterValues(int column) const
{
    if (column < 0 || column >= columns().size())
        return {};
    return distinctValues(*m_recordSet, columns().at(column).field, filtersExcept(column));
}

bool DataGrid::runCustomFilter(int column)
{
    const int field = m_model->fieldIndexOf(column);
    if (field < 0)
        return false;
    CustomFilterDialog dialog(m_recordSet->fieldDef(field), columns().at(column).caption,
                              filterValues(column), this);
    if (prompter().exec(&dialog) != QDialog::Accepted)
        return false;
    return runCommand(this, [&] {
        const db::Condition condition = dialog.condition();
        m_filters.insert(column, condition);
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
        updateFilterPanel();
    });
}

void DataGrid::addFilterItems(QMenu *menu, int column)
{
    const int field = m_model->fieldIndexOf(column);
    const db::FieldDef &def = m_recordSet->fieldDef(field);
    menu->addAction(i18n::toolkitText("StrcxSFilterBoxAllCaption"), this,
                    [this, column] { clearColumnFilter(column); });
    menu->addAction(i18n::toolkitText("StrcxSFilterBoxCustomCaption"), this,
                    [this, column] { runCustomFilter(column); });
    menu->addAction(i18n::toolkitText("StrcxSFilterBoxBlanksCaption"), this,
                    [this, column, def] { setColumnFilter(column, blanksCondition(def, true)); });
    menu->addAction(i18n::toolkitText("StrcxSFilterBoxNonBlanksCaption"), this,
                    [this, column, def] { setColumnFilter(column, blanksCondition(def, false)); });
    for (const QVariant &value : filterValues(column)) {
        if (value.isNull())
            continue;  // offered as the blanks item
        QAction *a = menu->addAction(db::displayText(def, value), this, [=, this] {
            setColumnFilter(column, db::Condition::compare(def.name, "=", value));
        });
        const db::Condition current = m_filters.value(column);
        a->setCheckable(true);
        a->setChecked(current.kind == db::Condition::Kind::Compare
                      && current.values.value(0) == value);
    }
}

QMenu *DataGrid::createColumnMenu(int column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("columnMenu"));
    if (column < 0 || column >= columns().size())
        return menu;
    menu->addAction(i18n::toolkitText("StrcxSGridSortColumnAsc"), this,
                    [this, column] { sortBy(column, Qt::AscendingOrder); });
    menu->addAction(i18n::toolkitText("StrcxSGridSortColumnDesc"), this,
                    [this, column] { sortBy(column, Qt::DescendingOrder); });
    menu->addAction(i18n::toolkitText("StrcxSGridNone"), this, [this] { clearSort(); });
    addGroupingItems(menu, column);
    addColumnItems(menu, column);
    addSummaryItems(menu, column);
    const int field = m_model->fieldIndexOf(column);
    if (columns().at(column).canFilter && field >= 0
        && !m_recordSet->fieldDef(field).calculated) {
        menu->addSeparator();
        addFilterItems(menu, column);
    }
    return menu;
}

// ---------------------------------------------------------------- keyboard

void DataGrid::setSearchField(const QString &field)
{
    m_searchField = field;
    m_searchEnabled = true;
}

QString DataGrid::searchFieldName() const
{
    if (!m_searchField.isEmpty())
        return m_searchField;
    const int column = m_view->currentIndex().column();
    return column >= 0 && column < columns().size() ? columns().at(column).field : QString();
}

bool DataGrid::search(const QString &text)
{
    const QString field = searchFieldName();
    if (field.isEmpty() || text.isEmpty())
        return false;
    bool found = false;
    m_searching = true;
    runCommand(this, [&] {
        found = m_recordSet->locate({field}, {text}, {true, true});
    });
    m_searching = false;
    if (found)
        m_search = text;
    return found;
}

bool DataGrid::keyPressed(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool editable = m_model->isEditable() && !m_recordSet->isReadOnly();
    const int row = m_view->currentIndex().row();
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
    if (event->key() == Qt::Key_Insert && editable) {
        runCommand(this, [&] { m_recordSet->insert(); });
        return true;
    }
    if (event->key() == Qt::Key_Delete && ctrl && editable) {
        runCommand(this, [&] { m_recordSet->remove(); });
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        m_search.clear();
        const db::State s = m_recordSet->state();
        if (s == db::State::Edit || s == db::State::Insert)
            runCommand(this, [&] { m_recordSet->cancel(); });
        return true;
    }
    if (!m_searchEnabled)
        return false;
    if (event->key() == Qt::Key_Backspace) {
        if (!m_search.isEmpty() && !search(m_search.chopped(1)))
            m_search.chop(1);
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || ctrl)
        return false;
    search(m_search + typed);  // a text that no row begins with leaves the cursor
    return true;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->horizontalHeader()->viewport())
        return headerDrag(event) || QWidget::eventFilter(watched, event);
    if (watched == m_groupPanel)
        return groupPanelEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        m_noData->setGeometry(m_view->viewport()->rect());
    if (watched->property("groupColumn").isValid())
        return chipEvent(watched, event) || QWidget::eventFilter(watched, event);
    if (watched == m_view && m_hideSelection
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showSelection(event->type() == QEvent::FocusIn);
    if (watched == m_view && event->type() == QEvent::KeyPress && m_recordSet
        && m_recordSet->isActive())
        return keyPressed(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- grouping

void DataGrid::groupBy(int column, int position)
{
    if (column < 0 || column >= columns().size() || !columns().at(column).canGroup
        || m_groupColumns.contains(column) || m_model->fieldIndexOf(column) < 0
        || m_recordSet->fieldDef(m_model->fieldIndexOf(column)).calculated)
        return;
    if (position < 0 || position > m_groupColumns.size())
        position = int(m_groupColumns.size());
    m_groupColumns.insert(position, column);
    QList<GroupingModel::Level> levels;
    for (int c : std::as_const(m_groupColumns))
        levels.append({c, c == m_sortColumn && m_sortOrder == Qt::DescendingOrder});
    m_grouping->setLevels(levels, false);
    setViewModel(m_grouping);
    applyOrder();
    updateGroupChips();
    syncSelection();
}

void DataGrid::ungroup(int column)
{
    if (!m_groupColumns.removeOne(column))
        return;
    QList<GroupingModel::Level> levels;
    for (const GroupingModel::Level &l : m_grouping->levels())
        if (l.column != column)
            levels << l;
    m_grouping->setLevels(levels, false);
    if (m_groupColumns.isEmpty())
        setViewModel(m_model);
    applyOrder();
    updateGroupChips();
    syncSelection();
}

QList<int> DataGrid::groupedColumns() const
{
    return m_groupColumns;
}

void DataGrid::groupingReset()
{
    if (m_view->model() != m_grouping)
        return;
    m_view->clearSpans();
    const QList<int> headers = m_grouping->headerRows();
    if (headers.size() <= MaxSpannedHeaders)
        for (int row : headers)
            m_view->setSpan(row, 0, 1, m_grouping->columnCount());
}

void DataGrid::updateGroupChips()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int column : std::as_const(m_groupColumns)) {
        auto *chip = new QToolButton(m_groupPanel);
        chip->setObjectName(QStringLiteral("groupChip_") + columns().at(column).field);
        chip->setText(columns().at(column).caption);
        chip->setProperty("groupColumn", column);
        chip->setFocusPolicy(Qt::StrongFocus);
        chip->installEventFilter(this);
        m_chips->addWidget(chip);
    }
    m_groupBox->setVisible(m_groupColumns.isEmpty());
}

void DataGrid::startDrag(QWidget *source, const char *format, int column)
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(format), QByteArray::number(column));
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    const Qt::DropAction done = drag->exec(Qt::MoveAction);
    // A grouped column dragged out of the box and dropped anywhere else is ungrouped.
    if (qstrcmp(format, GroupFormat) == 0 && done == Qt::IgnoreAction)
        ungroup(column);
}

bool DataGrid::headerDrag(QEvent *event)
{
    QHeaderView *header = m_view->horizontalHeader();
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressAt = mouse->position().toPoint();
        m_pressSection = header->logicalIndexAt(m_pressAt);
        return false;
    }
    if (event->type() != QEvent::MouseMove || m_pressSection < 0 || !isGroupByBoxVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!(mouse->buttons() & Qt::LeftButton)
        || (mouse->position().toPoint() - m_pressAt).manhattanLength()
            < QApplication::startDragDistance()
        || !columns().value(m_pressSection).canGroup)
        return false;
    const int column = m_pressSection;
    m_pressSection = -1;
    startDrag(header, ColumnFormat, column);
    return true;
}

bool DataGrid::groupPanelEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const int column = draggedColumn(drag->mimeData(), ColumnFormat);
        if ((column >= 0 && columns().value(column).canGroup)
            || draggedColumn(drag->mimeData(), GroupFormat) >= 0)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const int column = draggedColumn(drop->mimeData(), ColumnFormat);
        if (column >= 0 && columns().value(column).canGroup) {
            groupBy(column);
            drop->acceptProposedAction();
        } else if (draggedColumn(drop->mimeData(), GroupFormat) >= 0) {
            drop->acceptProposedAction();  // back into the box: stays grouped
        } else {
            drop->ignore();
        }
        return true;
    }
    default: return false;
    }
}

bool DataGrid::chipEvent(QObject *chip, QEvent *event)
{
    const int column = chip->property("groupColumn").toInt();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Delete && key != Qt::Key_Backspace)
            return false;
        QMetaObject::invokeMethod(this, [this, column] { ungroup(column); },
                                  Qt::QueuedConnection);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressAt).manhattanLength()
                >= QApplication::startDragDistance()) {
            auto *source = qobject_cast<QWidget *>(chip);
            QMetaObject::invokeMethod(
                this, [this, source, column] { startDrag(source, GroupFormat, column); },
                Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

void DataGrid::addGroupingItems(QMenu *menu, int column)
{
    menu->addSeparator();
    if (columns().at(column).canGroup) {
        QAction *group = menu->addAction(i18n::toolkitText("StrcxSGridGroupByThisField"));
        group->setCheckable(true);
        group->setChecked(m_groupColumns.contains(column));
        connect(group, &QAction::triggered, this, [this, column](bool on) {
            if (on)
                groupBy(column);
            else
                ungroup(column);
        });
    }
    QAction *box = menu->addAction(i18n::toolkitText("StrcxSGridGroupByBox"));
    box->setCheckable(true);
    box->setChecked(isGroupByBoxVisible());
    connect(box, &QAction::triggered, this, &DataGrid::setGroupByBoxVisible);
}

void DataGrid::addColumnItems(QMenu *menu, int column)
{
    menu->addSeparator();
    QMenu *align = menu->addMenu(i18n::toolkitText("StrcxSGridAlignmentSubMenu"));
    auto *alignments = new QActionGroup(align);
    const Qt::Alignment current = m_model->columnAlignment(column) & Qt::AlignHorizontal_Mask;
    const QList<QPair<const char *, Qt::Alignment>> items{
        {"StrcxSGridAlignLeft", Qt::AlignLeft},
        {"StrcxSGridAlignRight", Qt::AlignRight},
        {"StrcxSGridAlignCenter", Qt::AlignHCenter}};
    for (const auto &[key, alignment] : items) {
        QAction *a = align->addAction(i18n::toolkitText(key), this,
                                      [this, column, alignment = alignment] {
                                          setColumnAlignment(column, alignment);
                                      });
        a->setCheckable(true);
        a->setChecked(current == alignment);
        alignments->addAction(a);
    }
    menu->addAction(i18n::toolkitText("StrcxSGridRemoveColumn"), this,
                    [this, column] { setColumnVisible(column, false); });
    menu->addAction(i18n::toolkitText("StrcxSGridFieldChooser"), this,
                    &DataGrid::showFieldChooser);
    menu->addSeparator();
    menu->addAction(i18n::toolkitText("StrcxSGridBestFit"), this,
                    [this, column] { bestFit(column); });
    menu->addAction(i18n::toolkitText("StrcxSGridBestFitAllColumns"), this,
                    [this] { bestFit(-1); });
}

void DataGrid::addSummaryItems(QMenu *menu, int column)
{
    menu->addSeparator();
    QAction *footer = menu->addAction(i18n::toolkitText("StrcxSGridShowFooter"));
    footer->setCheckable(true);
    footer->setChecked(isFooterVisible());
    connect(footer, &QAction::triggered, this, &DataGrid::setFooterVisible);
    QAction *groupFooter = menu->addAction(i18n::toolkitText("StrcxSGridShowGroupFooter"));
    groupFooter->setCheckable(true);
    groupFooter->setChecked(m_groupFooters);
    connect(groupFooter, &QAction::triggered, this, &DataGrid::setGroupFootersVisible);
    const int field = m_model->fieldIndexOf(column);
    if (field < 0)
        return;
    const db::FieldDef &def = m_recordSet->fieldDef(field);
    auto *functions = new QActionGroup(menu);
    for (db::Aggregate f : {db::Aggregate::Sum, db::Aggregate::Min, db::Aggregate::Max,
                            db::Aggregate::Count, db::Aggregate::Avg}) {
        QAction *a = menu->addAction(summaryMenuText(f), this,
                                     [this, column, f] { setSummary(column, f); });
        a->setCheckable(true);
        a->setEnabled(summaryApplies(def, f));
        a->setChecked(m_summaries.contains(column) && m_summaries.value(column) == f);
        functions->addAction(a);
    }
    QAction *none = menu->addAction(i18n::toolkitText("StrcxSGridNoneMenuItem"), this,
                                    [this, column] { clearSummary(column); });
    none->setCheckable(true);
    none->setChecked(!m_summaries.contains(column));
    functions->addAction(none);
}

// ---------------------------------------------------------------- footers

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
    refreshFooter();
}

bool DataGrid::isFooterVisible() const
{
    return !m_footer->isHidden();
}

void DataGrid::setGroupFootersVisible(bool visible)
{
    m_groupFooters = visible;
    m_grouping->setFootersVisible(visible);
}

void DataGrid::setSummary(int column, db::Aggregate function)
{
    const int field = m_model->fieldIndexOf(column);
    if (field < 0 || !summaryApplies(m_recordSet->fieldDef(field), function))
        return;
    m_summaries.insert(column, function);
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
    if (field < 0 || !m_summaries.contains(column))
        return {};
    return summaryText(m_recordSet->fieldDef(field), m_summaries.value(column),
                       m_footerValues.value(column));
}

void DataGrid::refreshFooter()
{
    m_footerValues.clear();
    if (!isFooterVisible() || !m_recordSet || !m_recordSet->isActive())
        return m_footer->setTexts({});
    QHash<int, QString> texts;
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
    m_view->viewport()->update();
}

void DataGrid::bestFit(int column)
{
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (column < 0)
        m_view->resizeColumnsToContents();
    else
        m_view->resizeColumnToContents(column);
}

FieldChooser *DataGrid::showFieldChooser()
{
    if (!m_fieldChooser)
        m_fieldChooser = new FieldChooser(this);
    m_fieldChooser->refresh();
    m_fieldChooser->show();
    m_fieldChooser->raise();
    return m_fieldChooser;
}

// ---------------------------------------------------------------- filter builder and panel

db::Condition DataGrid::builderCondition(const FilterNode &filter) const
{
    return filterNodeCondition(filter, [this](const QString &field) -> const db::FieldDef * {
        const int column = columnOf(field);
        const int index = m_model->fieldIndexOf(column);
        if (column < 0 || index < 0 || !columns().at(column).canFilter
            || m_recordSet->fieldDef(index).calculated)
            return nullptr;
        return &m_recordSet->fieldDef(index);
    });
}

void DataGrid::setFilter(const FilterNode &filter)
{
    runCommand(this, [&] {
        const db::Condition condition = builderCondition(filter);
        m_builderFilter = filter;
        m_builderCondition = condition;
        m_filters.clear();
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
    });
    updateFilterPanel();
}

bool DataGrid::runFilterBuilder()
{
    QList<GridColumn> filterable;
    QList<db::FieldDef> fields;
    for (int c = 0; c < columns().size(); ++c) {
        const int field = m_model->fieldIndexOf(c);
        if (field < 0 || !columns().at(c).canFilter || m_recordSet->fieldDef(field).calculated)
            continue;
        filterable << columns().at(c);
        fields << m_recordSet->fieldDef(field);
    }
    FilterBuilderDialog dialog(filterable, fields, m_builderFilter, this);
    connect(&dialog, &FilterBuilderDialog::applied, this, &DataGrid::setFilter);
    return prompter().exec(&dialog) == QDialog::Accepted;
}

QString DataGrid::filterPanelText() const
{
    return m_filterText->text();
}

void DataGrid::updateFilterPanel()
{
    const db::Condition condition = filtersExcept(-1);
    m_customize->setText(i18n::toolkitText("StrscxGridFilterCustomizeButtonCaption"));
    m_filterText->setText(describeCondition(condition, [this](const QString &field) {
        const int column = columnOf(field);
        return column >= 0 ? columns().at(column).caption : field;
    }));
    m_filterPanel->setVisible(!condition.isEmpty());
}

void DataGrid::updateNoData()
{
    m_noData->setText(i18n::toolkitText("StrscxGridNoDataInfoText"));
    m_noData->setGeometry(m_view->viewport()->rect());
    m_noData->setVisible(m_view->model() && m_view->model()->rowCount() == 0);
}

}  // namespace ui
