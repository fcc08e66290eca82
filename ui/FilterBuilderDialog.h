#pragma once

#include "Field.h"
#include "FilterTree.h"
#include "GridColumn.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// The filter builder: a tree of AND / OR / NOT groups of conditions on the grid's filterable
// columns, saved to and opened from filter files. Apply and Ok hand the tree to `applied`.
class FilterBuilderDialog final : public QDialog {
    Q_OBJECT
public:
    // `columns` are the columns a condition may name, with the definitions of their fields.
    FilterBuilderDialog(const QList<GridColumn> &columns, const QList<db::FieldDef> &fields,
                        const FilterNode &filter, QWidget *parent = nullptr);

    void setFilter(const FilterNode &root);
    FilterNode filter() const;
    QTreeWidget *tree() const { return m_tree; }
    QTreeWidgetItem *rootItem() const;
    // What the buttons do, under a group item (or the group of a condition item).
    QTreeWidgetItem *addCondition(QTreeWidgetItem *under, const FilterNode &condition = {});
    QTreeWidgetItem *addGroup(QTreeWidgetItem *under,
                              FilterNode::Join join = FilterNode::Join::And);
    void removeItem(QTreeWidgetItem *item);
    // Through the prompt seam's file dialogs; false when cancelled or failed (error shown).
    bool saveToFile();
    bool openFromFile();

signals:
    void applied(const ui::FilterNode &filter);

private:
    QTreeWidgetItem *groupOf(QTreeWidgetItem *item) const;
    void fillItem(QTreeWidgetItem *item, const FilterNode &node);
    FilterNode nodeOf(QTreeWidgetItem *item) const;
    void fieldChosen(QTreeWidgetItem *item);
    void operatorChosen(QTreeWidgetItem *item);
    const db::FieldDef *fieldDef(const QString &field) const;

    QList<GridColumn> m_columns;
    QList<db::FieldDef> m_fields;
    QTreeWidget *m_tree;
};

}  // namespace ui
