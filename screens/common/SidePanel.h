#pragma once

#include <QString>

class QDockWidget;
class QMainWindow;
class QWidget;
class TDBTreeView;

namespace db {
class RecordSet;
}

namespace screens {

// The category tree of a register's side panel over its tree table: built from the whole
// table, rooted at 0, editable from the keyboard and hot-tracking the node under the mouse.
// Categories belong to no screen group, so no authority level guards them; only the fixed
// question "This Category will be deleted, are you sure?" guards deleting one with all the
// categories below it. `window` owns the question.
TDBTreeView *categoryTree(db::RecordSet *treeTable, QWidget *window);

// A docking area around `central`, placed first in `screen`'s layout. It stays a plain child
// widget: a QMainWindow makes itself a window of its own whatever parent it is given.
QMainWindow *dockArea(QWidget *central, QWidget *screen);

// A panel on the left of the docking area, below those added before; the user may move or
// float it but not close it.
QDockWidget *addSidePanel(QMainWindow *area, const QString &name, const QString &title,
                          QWidget *content);

}  // namespace screens
