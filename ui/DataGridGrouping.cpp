// The grid's grouping: the group-by box, dragging column headers into it and out of it, and
// the column menu's grouping, column and summary items.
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

// Returns -1 when there is no payload or it lacks this format, so callers can test ">= 0" to tell
// which of the two drag kinds arrived.
int draggedColumn(const QMimeData *mime, const char *format)
{
    return mime && mime->hasFormat(QLatin1String(format))
        ? mime->data(QLatin1String(format)).toInt()
        : -1;
}

}  // namespace

// ---------------------------------------------------------------- grouping

void DataGrid::groupBy(int column, int position)
{
    // Refused without change: an out-of-range column, one that cannot group, one already grouped,
    // one with no field in the record set, or a calculated field.
    if (column < 0 || column >= columns().size() || !columns().at(column).canGroup
        || m_groupColumns.contains(column) || m_model->fieldIndexOf(column) < 0
        || m_recordSet->fieldDef(m_model->fieldIndexOf(column)).calculated)
        return;
    // An out-of-range position appends the column as the innermost level. Example: with [3,5]
    // grouped, groupBy(7, 1) gives [3,7,5], and groupBy(7, 9) gives [3,5,7].
    if (position < 0 || position > m_groupColumns.size())
        position = int(m_groupColumns.size());
    m_groupColumns.insert(position, column);
    QList<GroupingModel::Level> levels;
    // Levels are rebuilt from every grouped column. A level is descending only when its column is
    // the current sort column and the sort order is descending.
    for (int c : std::as_const(m_groupColumns))
        levels.append({c, c == m_sortColumn && m_sortOrder == Qt::DescendingOrder});
    m_grouping->setLevels(levels, false);
    // The view switches to the grouping model, then order, chips and selection are brought into
    // line with the new levels.
    setViewModel(m_grouping);
    applyOrder();
    updateGroupChips();
    syncSelection();
}

void DataGrid::ungroup(int column)
{
    // Nothing happens for a column that is not grouped.
    if (!m_groupColumns.removeOne(column))
        return;
    QList<GroupingModel::Level> levels;
    // The remaining levels keep their own settings; only the removed column's level is dropped.
    for (const GroupingModel::Level &l : m_grouping->levels())
        if (l.column != column)
            levels << l;
    m_grouping->setLevels(levels, false);
    // Once the last level is gone, the view goes back to the flat record model.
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
    // Spans apply only while the grouping model is the one shown.
    if (m_view->model() != m_grouping)
        return;
    m_view->clearSpans();
    const QList<int> headers = m_grouping->headerRows();
    // Above MaxSpannedHeaders header rows no spans are set at all, and the headers are drawn in
    // ordinary cells.
    if (headers.size() <= MaxSpannedHeaders)
        for (int row : headers)
            m_view->setSpan(row, 0, 1, m_grouping->columnCount());
}

void DataGrid::updateGroupChips()
{
    // Removes every chip, deleting both the widget and its layout item, before rebuilding one chip
    // per grouped column in level order.
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int column : std::as_const(m_groupColumns)) {
        auto *chip = new QToolButton(m_groupPanel);
        chip->setObjectName(QStringLiteral("groupChip_") + columns().at(column).field);
        chip->setText(columns().at(column).caption);
        // chipEvent reads the column back from this property.
        chip->setProperty("groupColumn", column);
        chip->setFocusPolicy(Qt::StrongFocus);
        chip->installEventFilter(this);
        m_chips->addWidget(chip);
    }
    // The widget is shown only while no column is grouped.
    m_groupBox->setVisible(m_groupColumns.isEmpty());
}

void DataGrid::startDrag(QWidget *source, const char *format, int column)
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(format), QByteArray::number(column));
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    // exec runs its own event loop until the drop ends. It returns IgnoreAction when no target
    // accepted the drop.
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
        // The press position and section are kept so that a later move can measure the drag
        // distance from them.
        m_pressAt = mouse->position().toPoint();
        m_pressSection = header->logicalIndexAt(m_pressAt);
        return false;
    }
    // Header drags start only while the group-by box is shown and a section was pressed.
    if (event->type() != QEvent::MouseMove || m_pressSection < 0 || !isGroupByBoxVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!(mouse->buttons() & Qt::LeftButton)
        || (mouse->position().toPoint() - m_pressAt).manhattanLength()
            < QApplication::startDragDistance()
        || !columns().value(m_pressSection).canGroup)
        return false;
    const int column = m_pressSection;
    // The press section is cleared so one press starts at most one drag.
    m_pressSection = -1;
    startDrag(header, ColumnFormat, column);
    // Returning true consumes the move, so the header does not also act on it.
    return true;
}

bool DataGrid::groupPanelEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const int column = draggedColumn(drag->mimeData(), ColumnFormat);
        // Both kinds of drag are accepted: a groupable header and a chip coming back.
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
            // Accepting the drop makes startDrag get MoveAction instead of IgnoreAction, so the
            // chip is not ungrouped.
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
        // Queued because ungroup rebuilds the chips and deletes this chip while its own key event
        // is still being handled.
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
            // Queued for the same reason: the drag and a resulting ungroup can delete the source
            // chip. Deferring lets this mouse event finish first.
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
        // The check mark shows the current state, and toggling it either groups or ungroups.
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
    // The action group makes the three alignment items exclusive, so at most one is checked.
    auto *alignments = new QActionGroup(align);
    // Only the horizontal bits are compared. Example: AlignRight|AlignVCenter becomes AlignRight,
    // so "Right" shows checked.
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
    // The footer toggles appear for every column; the summary functions below appear only when the
    // column maps to a field.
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
    // Each aggregate is enabled only where summaryApplies allows it for this field's definition.
    // Together with "None", these form one exclusive group.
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
    // "None" is checked when the column has no summary set.
    none->setChecked(!m_summaries.contains(column));
    functions->addAction(none);
}


}  // namespace ui
