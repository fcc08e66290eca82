#pragma once

#include <QDialog>

class QListWidget;

namespace ui {

class DataGrid;

// The grid's customization window: a page of the grid's columns, each checked while it shows.
// Unchecking hides a column, checking shows it again. It stays open beside the grid.
class FieldChooser final : public QDialog {
    Q_OBJECT
public:
    explicit FieldChooser(DataGrid *grid);

    void refresh();  // reads the columns and their visibility from the grid
    QListWidget *list() const { return m_list; }

private:
    DataGrid *m_grid;
    QListWidget *m_list;
};

}  // namespace ui
