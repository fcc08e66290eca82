#pragma once

#include "DataGrid.h"

class QLineEdit;
class QPushButton;

namespace screens {

// The "Query" page of a register: "Quick Search Keyword" with "Find" and "Print" above a
// read-only result grid over the search query, one row selected at a time and grouping offered.
struct SearchPage {
    QLineEdit *keyword = nullptr;
    QPushButton *find = nullptr;
    QPushButton *print = nullptr;
    ui::DataGrid *results = nullptr;
};

// Builds it on `page`, whose layout is a QVBoxLayout (the frame's list page).
SearchPage buildSearchPage(QWidget *page, db::RecordSet *query, const QList<ui::GridColumn> &columns);

// The list of a register's side panel: the records of the selected category, read-only,
// without a header row, typing moving to the first row whose `searchField` begins with the text.
ui::DataGrid *selectedCategoryList(db::RecordSet *query, const QString &name,
                                   const QList<ui::GridColumn> &columns, const QString &searchField);

// A button added to the right end of a command bar.
QPushButton *addBarButton(QWidget *bar, const QString &caption, const QString &name);

}  // namespace screens
