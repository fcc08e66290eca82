/*
 * Shows the grid's columns as checkable items and writes each check change back to the grid's
 * column visibility. Each item stores its column index, and refresh rebuilds the list from the
 * grid's current state.
 */
#include "FieldChooser.h"

#include "DataGrid.h"
#include "ToolkitTexts.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

FieldChooser::FieldChooser(DataGrid *grid)
    : QDialog(grid), m_grid(grid), m_list(new QListWidget)
{
    setObjectName(QStringLiteral("fieldChooser"));
    setWindowTitle(i18n::toolkitText("StrscxGridCustomizationFormCaption"));
    auto *tabs = new QTabWidget(this);
    m_list->setObjectName(QStringLiteral("fieldChooserColumns"));
    tabs->addTab(m_list, i18n::toolkitText("StrscxGridCustomizationFormColumnsPageCaption"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Any itemChanged, not only a check toggle, sets the column's visibility from the item's
    // current check state.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_grid->setColumnVisible(item->data(Qt::UserRole).toInt(),
                                 item->checkState() == Qt::Checked);
    });
    refresh();
}

void FieldChooser::refresh()
{
    // Blocking stops the items being built from firing itemChanged and writing visibility back to
    // the grid.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int c = 0; c < m_grid->columns().size(); ++c) {
        auto *item = new QListWidgetItem(m_grid->columns().at(c).caption, m_list);
        item->setData(Qt::UserRole, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(m_grid->isColumnVisible(c) ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace ui
