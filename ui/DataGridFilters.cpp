// The grid's filters: by a column's values, custom conditions, the filter builder and the panel
// that shows the filter in force.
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

// ---------------------------------------------------------------- filtering

db::Condition DataGrid::filtersExcept(int column) const
{
    // Joins every column filter except that of the given column, plus the builder's condition; -1
    // leaves none out. filterValues uses it so a drop-down lists the values left under the other
    // filters. A single part is returned as it is.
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
    // The record set leaves its edit before its extra condition changes.
    runCommand(this, [&] {
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
    });
    // The panel is updated even when the command did not succeed.
    updateFilterPanel();
}

void DataGrid::setColumnFilter(int column, const db::Condition &condition)
{
    // An empty condition removes the column's entry, so isColumnFiltered is false again.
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
    // Distinct values are read from the database under the other columns' filters and the
    // builder's condition.
    return distinctValues(*m_recordSet, columns().at(column).field, filtersExcept(column));
}

bool DataGrid::runCustomFilter(int column)
{
    // Columns not backed by a field have no filter dialog.
    const int field = m_model->fieldIndexOf(column);
    if (field < 0)
        return false;
    CustomFilterDialog dialog(m_recordSet->fieldDef(field), columns().at(column).caption,
                              filterValues(column), this);
    if (prompter().exec(&dialog) != QDialog::Accepted)
        return false;
    // The filter is stored before the extra condition is set, so filtersExcept(-1) includes it.
    // runCommand's result becomes the return value.
    return runCommand(this, [&] {
        const db::Condition condition = dialog.condition();
        m_filters.insert(column, condition);
        m_recordSet->checkBrowseMode();
        m_recordSet->setExtraCondition(filtersExcept(-1));
        updateFilterPanel();
    });
}

// Called by createColumnMenu only after it has checked the column's field index. The field
// definition is copied into each lambda, so the actions do not depend on this call's locals.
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
    // One item per distinct non-null value. An item is checked when the column's filter is an
    // equality comparison on that value.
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
    // The caller owns the menu. An out-of-range column (a click past the last section) gets an
    // empty one.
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
    // Filter items are offered only for filterable columns backed by a stored field, not by a
    // calculated one.
    if (columns().at(column).canFilter && field >= 0
        && !m_recordSet->fieldDef(field).calculated) {
        menu->addSeparator();
        addFilterItems(menu, column);
    }
    return menu;
}


// ---------------------------------------------------------------- filter builder and panel

db::Condition DataGrid::builderCondition(const FilterNode &filter) const
{
    // The resolver gives null for any field the grid would not filter: unknown, without a field,
    // not filterable or calculated. This is the same test runFilterBuilder uses to choose its
    // columns.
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
        // The condition is built before any member changes, so a throw while building it leaves
        // the old filter in force.
        const db::Condition condition = builderCondition(filter);
        m_builderFilter = filter;
        m_builderCondition = condition;
        // A builder filter replaces the column filters.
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
    // applied sets the filter on the grid, whether or not the dialog is then accepted.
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
    // Fields are named by their column captions; fields with no column keep their own names.
    m_filterText->setText(describeCondition(condition, [this](const QString &field) {
        const int column = columnOf(field);
        return column >= 0 ? columns().at(column).caption : field;
    }));
    // The panel is shown only while some filter is in force.
    m_filterPanel->setVisible(!condition.isEmpty());
}

void DataGrid::updateNoData()
{
    m_noData->setText(i18n::toolkitText("StrscxGridNoDataInfoText"));
    m_noData->setGeometry(m_view->viewport()->rect());
    // The label shows when there is no model or the model has no rows.
    const bool empty = !m_view->model() || m_view->model()->rowCount() == 0;
    m_noData->setVisible(empty);
    // The first rows to arrive give the columns their widths.
    if (!empty && !m_fittedWithRows && !m_userSizedColumns && isVisible()) {
        // The flag is set here, so later row changes in this file do not refit the columns.
        m_fittedWithRows = true;
        fitColumns();
    }
}


}  // namespace ui
