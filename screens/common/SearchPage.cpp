/*
 * Builds a register's widgets: the search page's keyword row with "Find" and "Print" above a
 * result grid, the side panel's category list, and extra command bar buttons. Each builder only
 * creates and places widgets and returns them; the register connects their signals.
 */
#include "SearchPage.h"

#include "FormFields.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace screens {

namespace {

QPushButton *pushButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // Not an auto-default button, so pressing Return is not taken as a click; the register handles
    // Return in the keyword edit itself.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

SearchPage buildSearchPage(QWidget *page, db::RecordSet *query, const QList<ui::GridColumn> &columns)
{
    SearchPage s;
    s.keyword = new QLineEdit;
    s.keyword->setObjectName(QStringLiteral("KeywordEdit"));
    s.find = pushButton(QStringLiteral("Find"), QStringLiteral("FindButton"));
    s.print = pushButton(QStringLiteral("Print"), QStringLiteral("PrintButton"));
    QHBoxLayout *bar =
        fieldRow({labelled(QStringLiteral("Quick Search Keyword"), s.keyword, page), s.find, s.print}, {1, 0, 0});
    // Bottom alignment puts the buttons level with the edit under its label.
    bar->setAlignment(s.find, Qt::AlignBottom);
    bar->setAlignment(s.print, Qt::AlignBottom);

    s.results = new ui::DataGrid(query, page);
    s.results->setObjectName(QStringLiteral("ResultGrid"));
    s.results->view()->setObjectName(QStringLiteral("ResultGridView"));
    s.results->setColumns(columns);
    s.results->setEditable(false);
    s.results->setGroupByBoxVisible(true);
    s.results->view()->setSelectionMode(QAbstractItemView::SingleSelection);

    // The page's layout must be a QVBoxLayout; any other layout makes the cast null.
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    // The bar goes above whatever the page holds, and the results, added with stretch 1, take the
    // remaining height.
    layout->insertLayout(0, bar);
    layout->addWidget(s.results, 1);
    return s;
}

ui::DataGrid *selectedCategoryList(db::RecordSet *query, const QString &name,
                                   const QList<ui::GridColumn> &columns, const QString &searchField)
{
    auto *list = new ui::DataGrid(query);
    list->setObjectName(name);
    list->view()->setObjectName(name + QStringLiteral("View"));
    list->setColumns(columns);
    list->setEditable(false);
    list->setGroupByBoxVisible(false);
    list->setIncrementalSearch(true);
    list->setSearchField(searchField);
    list->view()->horizontalHeader()->hide();
    return list;
}

QPushButton *addBarButton(QWidget *bar, const QString &caption, const QString &name)
{
    QPushButton *button = pushButton(caption, name);
    // The bar must already have a layout; the button is appended after its existing items.
    bar->layout()->addWidget(button);
    return button;
}

}  // namespace screens
