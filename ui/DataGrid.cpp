#include "DataGrid.h"

#include "ColumnFilter.h"
#include "CustomFilterDialog.h"
#include "Prompter.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "RunCommand.h"
#include "ToolkitTexts.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

DataGrid::DataGrid(db::RecordSet *recordSet, QWidget *parent)
    : QWidget(parent),
      m_recordSet(recordSet),
      m_model(new RecordSetModel(recordSet, this)),
      m_view(new QTableView(this)),
      m_groupBox(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupBox->setObjectName(QStringLiteral("groupByBox"));
    m_groupBox->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint pos) {
        QMenu *menu = createColumnMenu(header->logicalIndexAt(pos), this);
        menu->exec(header->mapToGlobal(pos));
        menu->deleteLater();
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { cursorSelected(current.row()); });
    // The model is connected first, so it has read the change when the selection follows.
    connect(recordSet, &db::RecordSet::recordChanged, this, &DataGrid::recordMoved);
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &DataGrid::syncSelection);
    connect(recordSet, &db::RecordSet::stateChanged, this, &DataGrid::syncSelection);
    m_view->installEventFilter(this);
    setEditable(true);  // whether a cell takes typing is asked of the record set when it does
    setGroupByBoxVisible(true);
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
    QPalette p = m_view->palette();
    const QPalette standard = m_view->style()->standardPalette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hide ? p.color(QPalette::Inactive, QPalette::Base)
                    : standard.color(QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? p.color(QPalette::Inactive, QPalette::Text)
                    : standard.color(QPalette::Inactive, QPalette::HighlightedText));
    m_view->setPalette(p);
}

void DataGrid::setGroupByBoxVisible(bool visible)
{
    m_groupBox->setText(i18n::toolkitText("StrscxGridGroupByBoxCaption"));
    m_groupBox->setVisible(visible);
}

void DataGrid::showEvent(QShowEvent *event)
{
    // Toolkit texts may have been translated since the grid was built.
    m_groupBox->setText(i18n::toolkitText("StrscxGridGroupByBoxCaption"));
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- cursor and selection

void DataGrid::cursorSelected(int row)
{
    if (m_syncing || row < 0 || row == m_model->currentRow())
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

void DataGrid::syncSelection()
{
    if (m_syncing)
        return;
    const int row = m_model->currentRow();
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex now = selection->currentIndex();
    if (row < 0 || m_model->columnCount() == 0) {
        return;
    }
    if (now.isValid() && now.row() == row && selection->isRowSelected(row))
        return;
    m_syncing = true;
    const QModelIndex target = m_model->index(row, now.isValid() ? now.column() : 0);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                           | QItemSelectionModel::Rows);
    m_view->scrollTo(target);
    m_syncing = false;
}

// ---------------------------------------------------------------- sorting

void DataGrid::applyOrder()
{
    QList<db::OrderKey> order;
    if (m_sortColumn >= 0 && m_sortColumn < columns().size())
        order.append({columns().at(m_sortColumn).field, m_sortOrder == Qt::DescendingOrder});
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
    return parts.size() == 1 ? parts.first() : db::Condition::allOf(parts);
}

void DataGrid::applyFilters()
{
    runCommand(this, [&] {
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
    });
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
    menu->addSeparator();
    QHeaderView *header = m_view->horizontalHeader();
    menu->addAction(i18n::toolkitText("StrcxSGridBestFit"), this, [this, header, column] {
        header->setSectionResizeMode(QHeaderView::Interactive);
        m_view->resizeColumnToContents(column);
    });
    menu->addAction(i18n::toolkitText("StrcxSGridBestFitAllColumns"), this, [this, header] {
        header->setSectionResizeMode(QHeaderView::Interactive);
        m_view->resizeColumnsToContents();
    });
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
    if (watched == m_view && event->type() == QEvent::KeyPress && m_recordSet
        && m_recordSet->isActive())
        return keyPressed(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
