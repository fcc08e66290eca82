/*
 * Builds a window's caption entries: for each named control, a key such as name_Caption or
 * name_Items[2], its current text, and a setter that writes a new text back. windowCaptionEntries
 * first adds the window's title and font entries, then walks the object tree depth first, in the
 * order the user meets the controls. It skips pop-up menus, separate windows and internal names,
 * and hands each object to a provider, an action handler or a per-widget-type handler. Every entry
 * is appended to one list held by reference. The setters hold raw pointers to the window's
 * objects, so they may only be called while those objects exist.
 */
#include "CaptionEntries.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace i18n {

namespace {

using Setter = std::function<void(const QString &)>;

// For example ("cboSex", "Items", 2) gives cboSex_Items[2].
QString indexed(const QString &control, const char *list, int index)
{
    return QStringLiteral("%1_%2[%3]").arg(control, QLatin1String(list)).arg(index);
}

bool isInternal(const QString &name)
{
    // Objects whose names start with these prefixes get no entry, although their children are
    // still walked.
    return name.startsWith(u"qt_") || name.startsWith(u"_q_");
}

// A menu of the menu bar, or a submenu of one. Any other menu is a pop-up (context or drop-down)
// menu, which keeps its texts.
bool hangsFromMenuBar(const QMenu *menu)
{
    // A menu counts when its action sits on a menu bar, or in a menu that in turn hangs from one;
    // this recursion climbs one nesting level per call. The check that a parent menu is not the
    // menu itself stops a direct self-loop.
    for (QObject *owner : menu->menuAction()->associatedObjects()) {
        if (qobject_cast<QMenuBar *>(owner))
            return true;
        if (auto *parentMenu = qobject_cast<QMenu *>(owner); parentMenu && parentMenu != menu
            && hangsFromMenuBar(parentMenu)) {
            return true;
        }
    }
    return false;
}

bool onlyInPopupMenus(const QAction *action)
{
    const QList<QObject *> owners = action->associatedObjects();
    // An action with no owners, or with any owner that is not a pop-up menu (a toolbar, a menu-bar
    // menu), keeps its entry.
    return !owners.isEmpty() && std::all_of(owners.begin(), owners.end(), [](QObject *owner) {
        auto *menu = qobject_cast<QMenu *>(owner);
        return menu && !hangsFromMenuBar(menu);
    });
}

// The children in the order the user meets them: a stack (the pages of a tab widget) keeps its
// pages in page order, whatever raising and lowering did to the object tree.
QObjectList orderedChildren(QObject *parent)
{
    auto *stack = qobject_cast<QStackedWidget *>(parent);
    if (!stack)
        return parent->children();
    QObjectList ordered;
    for (int i = 0; i < stack->count(); ++i)
        ordered.append(stack->widget(i));
    // Children that are not pages, and any pages that are not direct children, follow the pages in
    // their object-tree order.
    for (QObject *child : parent->children()) {
        if (!ordered.contains(child))
            ordered.append(child);
    }
    return ordered;
}

// Appends into the caller's list through a reference, so that list must outlive the collector.
class Collector {
public:
    explicit Collector(QList<CaptionEntry> &out) : m_out(out) {}

    void window(QWidget *window, const QString &name, bool withTitle);
    void children(QObject *parent);

private:
    void add(const QString &name, const QString &text, Setter set)
    {
        m_out.append({name, text, std::move(set)});
    }
    void control(QObject *object);
    void action(QAction *action);
    void widget(QWidget *widget);
    bool page(QWidget *widget);
    void items(QComboBox *combo);
    void items(QListWidget *list);
    void items(QTreeWidget *tree);
    void tabs(QTabBar *bar);
    void headerSections(QAbstractItemModel *model, Qt::Orientation orientation,
                        const QString &name, const char *list);

    QList<CaptionEntry> &m_out;
};

void Collector::window(QWidget *window, const QString &name, bool withTitle)
{
    if (withTitle) {
        add(name + QStringLiteral("_Caption"), window->windowTitle(),
            [window](const QString &text) { window->setWindowTitle(text); });
    }
    const QFont font = window->font();
    // The setter returns early when the family already matches, so an unchanged value leaves the
    // window's font untouched.
    add(name + QStringLiteral("_FontName"), font.family(), [window](const QString &family) {
        if (window->font().family() == family)
            return;
        QFont changed = window->font();
        changed.setFamily(family);
        window->setFont(changed);
    });
    // pointSize() is -1 for a font sized in pixels; that is written as 0. In the setter a text
    // like "abc" also gives 0 through toInt, which keeps the window's own size.
    add(name + QStringLiteral("_FontSize"), QString::number(qMax(font.pointSize(), 0)),
        [window](const QString &text) {
            const int size = text.trimmed().toInt();
            if (size <= 0 || window->font().pointSize() == size)
                return;  // 0 keeps the window's own size
            QFont changed = window->font();
            changed.setPointSize(size);
            window->setFont(changed);
        });
    // Qt's fonts have no character set: any value keeps the window's own, -1 says so.
    add(name + QStringLiteral("_FontCharset"), QStringLiteral("-1"), [](const QString &) {});
}

void Collector::children(QObject *parent)
{
    for (QObject *child : orderedChildren(parent)) {
        // A pop-up menu is skipped together with everything beneath it.
        if (auto *menu = qobject_cast<QMenu *>(child); menu && !hangsFromMenuBar(menu))
            continue;
        auto *widget = qobject_cast<QWidget *>(child);
        // A menu is a window of its own, yet menus that hang from the menu bar still reach this
        // point and are walked.
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            continue;  // a dialog or window of its own translates itself when shown
        control(child);
        // A tab bar's own scroll buttons carry names but no texts of the window.
        if (!qobject_cast<QTabBar *>(child))
            children(child);
    }
}

void Collector::control(QObject *object)
{
    // A provider replaces only this object's own entry; children() still walks its children
    // afterwards.
    if (auto *provider = dynamic_cast<CaptionProvider *>(object)) {
        provider->captionEntries(m_out);
        return;
    }
    const QString name = object->objectName();
    // Unnamed objects get no entry here, but their named children are still collected by the
    // recursion in children().
    if (name.isEmpty() || isInternal(name))
        return;
    if (auto *a = qobject_cast<QAction *>(object))
        action(a);
    else if (auto *w = qobject_cast<QWidget *>(object))
        widget(w);
}

void Collector::action(QAction *action)
{
    if (action->isSeparator() || onlyInPopupMenus(action))
        return;
    add(action->objectName() + QStringLiteral("_Caption"), action->text(),
        [action](const QString &text) { action->setText(text); });
}

void Collector::widget(QWidget *w)
{
    const QString caption = w->objectName() + QStringLiteral("_Caption");
    // The page check comes first, so a tab page that is, say, a QLabel gets its tab's text and
    // never its label text.
    if (page(w))
        return;
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        add(caption, menu->title(), [menu](const QString &text) { menu->setTitle(text); });
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        add(caption, label->text(), [label](const QString &text) { label->setText(text); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        auto *tool = qobject_cast<QToolButton *>(w);
        if (tool && tool->defaultAction())
            return;  // shows its action's text, which has its own entry
        add(caption, button->text(), [button](const QString &text) { button->setText(text); });
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        add(caption, box->title(), [box](const QString &text) { box->setTitle(text); });
    } else if (auto *dock = qobject_cast<QDockWidget *>(w)) {
        add(caption, dock->windowTitle(),
            [dock](const QString &text) { dock->setWindowTitle(text); });
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        items(combo);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        items(list);
    } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        items(tree);
    } else if (auto *table = qobject_cast<QTableView *>(w)) {
        // A table view contributes only its horizontal headers. Whether a written text sticks
        // depends on the model's setHeaderData, which QAbstractItemModel refuses by default.
        headerSections(table->model(), Qt::Horizontal, w->objectName(), "ColumnsCaption");
    } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
        headerSections(header->model(), header->orientation(), w->objectName(), "SectionsText");
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        tabs(bar);
    }
}

// A page of a tab widget or tool box has the tab's text as its caption.
bool Collector::page(QWidget *w)
{
    // The walk climbs past the intermediate stack widget to the tab widget or tool box, stopping
    // at the window. The setters look the index up again when called, so a tab that has moved
    // since still gets its own page's text.
    for (QWidget *up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(up); tabs && tabs->indexOf(w) >= 0) {
            add(w->objectName() + QStringLiteral("_Caption"), tabs->tabText(tabs->indexOf(w)),
                [tabs, w](const QString &text) { tabs->setTabText(tabs->indexOf(w), text); });
            return true;
        }
        if (auto *box = qobject_cast<QToolBox *>(up); box && box->indexOf(w) >= 0) {
            add(w->objectName() + QStringLiteral("_Caption"), box->itemText(box->indexOf(w)),
                [box, w](const QString &text) { box->setItemText(box->indexOf(w), text); });
            return true;
        }
    }
    return false;
}

void Collector::items(QComboBox *combo)
{
    // The setter writes to position i as it stands when called, not to the item that was there
    // during collection.
    for (int i = 0; i < combo->count(); ++i) {
        add(indexed(combo->objectName(), "Items", i), combo->itemText(i),
            [combo, i](const QString &text) { combo->setItemText(i, text); });
    }
}

void Collector::items(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        add(indexed(list->objectName(), "Items", i), item->text(),
            [item](const QString &text) { item->setText(text); });
    }
}

void Collector::items(QTreeWidget *tree)
{
    // Column captions are collected only while the header is shown.
    if (!tree->isHeaderHidden()) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int i = 0; i < header->columnCount(); ++i) {
            add(indexed(tree->objectName(), "ColumnCaption", i), header->text(i),
                [header, i](const QString &text) { header->setText(i, text); });
        }
    }
    // n counts every item in the iterator's pre-order across all levels, and only column 0 is
    // collected. For example two top items with one child each are numbered 0 top, 1 child, 2 top,
    // 3 child.
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++n) {
        QTreeWidgetItem *item = *it;
        add(indexed(tree->objectName(), "ItemText", n), item->text(0),
            [item](const QString &text) { item->setText(0, text); });
    }
}

void Collector::tabs(QTabBar *bar)
{
    for (int i = 0; i < bar->count(); ++i) {
        add(indexed(bar->objectName(), "Tabs", i), bar->tabText(i),
            [bar, i](const QString &text) { bar->setTabText(i, text); });
    }
}

void Collector::headerSections(QAbstractItemModel *model, Qt::Orientation orientation,
                               const QString &name, const char *list)
{
    if (!model)
        return;
    // A vertical header counts rows and a horizontal one counts columns.
    const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < count; ++i) {
        add(indexed(name, list, i), model->headerData(i, orientation).toString(),
            [model, orientation, i](const QString &text) {
                model->setHeaderData(i, orientation, text);
            });
    }
}

}  // namespace

QList<CaptionEntry> windowCaptionEntries(QWidget *window, const QString &windowName,
                                         bool withTitle)
{
    QList<CaptionEntry> entries;
    Collector collector(entries);
    // The window's entries come first and use the caller's windowName, not the window's object
    // name. The window itself never goes through control().
    collector.window(window, windowName, withTitle);
    collector.children(window);
    return entries;
}

}  // namespace i18n
