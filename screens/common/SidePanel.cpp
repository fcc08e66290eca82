/*
 * Builds a register's side panel: the category tree over the tree table, a QMainWindow embedded in
 * the screen as a plain widget to host docks around the page control, and the dock panels
 * themselves, stacked on the left.
 */
#include "SidePanel.h"

#include "DBTreeView.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QMainWindow>

namespace screens {

TDBTreeView *categoryTree(db::RecordSet *treeTable, QWidget *window)
{
    auto *tree = new TDBTreeView;
    tree->setObjectName(QStringLiteral("CategoryTree"));
    tree->setBuildMethod(TBuildMethod::bmRaw);
    tree->setRootID(0);
    tree->setIDField(QStringLiteral("ID"));
    tree->setParentIDField(QStringLiteral("PARENT_ID"));
    tree->setDisplayField(QStringLiteral("Category"));
    tree->setReadOnly(false);
    tree->setMouseTracking(true);  // hot tracking
    tree->setDataSource(treeTable);
    // The category is deleted only when the answer is Yes; any other answer keeps it.
    tree->onDeletingNode = [window](TDBTreeView &, bool &allow) {
        allow = ui::prompter().question(
                    window, window->windowTitle(),
                    QStringLiteral("This Category will be deleted, are you sure?"))
            == ui::Prompter::Answer::Yes;
    };
    return tree;
}

QMainWindow *dockArea(QWidget *central, QWidget *screen)
{
    auto *area = new QMainWindow(screen);
    // Qt::Widget turns the main window into a child widget, so docks can attach inside the screen.
    area->setWindowFlags(Qt::Widget);
    area->setObjectName(QStringLiteral("DockArea"));
    area->setCentralWidget(central);
    // The screen's layout must be a QBoxLayout; the area takes index 0 and the stretch.
    qobject_cast<QBoxLayout *>(screen->layout())->insertWidget(0, area, 1);
    return area;
}

QDockWidget *addSidePanel(QMainWindow *area, const QString &name, const QString &title,
                          QWidget *content)
{
    auto *panel = new QDockWidget(title, area);
    panel->setObjectName(name);
    // Without the closable feature, a panel can be moved or floated but never closed.
    panel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    panel->setWidget(content);
    // Wide enough for a category path and a patient's name, however little the screen has.
    panel->setMinimumWidth(230);
    // Vertical order stacks each later panel under the earlier ones, so the list sits below the
    // tree.
    area->addDockWidget(Qt::LeftDockWidgetArea, panel, Qt::Vertical);
    return panel;
}

}  // namespace screens
