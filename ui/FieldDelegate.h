#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace ui {

class DataGrid;

// The in-place editor of a data grid's cells: a text cell stops at its field's width (see
// limitToWidth), and a number, date or yes/no cell refuses a text that is not such a value
// with one message naming the column, then opens again on the text typed so it can be put
// right; nothing is written until it reads as a value.
class FieldDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FieldDelegate(DataGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    DataGrid *m_grid;
    // The text a refused cell opens again with.
    mutable QPersistentModelIndex m_retryIndex;
    mutable QString m_retryText;
};

}  // namespace ui
