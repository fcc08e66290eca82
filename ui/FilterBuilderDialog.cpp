/*
 * Edits a filter as a QTreeWidget whose items are either groups or conditions, told apart by a
 * flag in GroupRole. A group item holds a join combo; a condition item holds field and operator
 * combos and two value editors, all as item widgets. These widgets are the dialog's only record of
 * the filter. setFilter builds them from a FilterNode through fillItem, and filter() reads them
 * back through nodeOf. The edit buttons act under the current item. Files pass through the
 * prompter, and Apply and Ok emit applied with filter().
 */
#include "FilterBuilderDialog.h"

#include "DbError.h"
#include "Prompter.h"
#include "ToolkitTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// Tree column indices. A group puts its join combo in FieldColumn and its caption text in
// OperatorColumn.
enum Column { FieldColumn, OperatorColumn, ValueColumn, SecondValueColumn };
// A bool stored in column 0 of each item; groupOf and nodeOf branch on it.
constexpr int GroupRole = Qt::UserRole + 1;

// Returns null when the cell has no widget of type W; callers rely on the widgets fillItem placed.
template <typename W>
W *cellWidget(const QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    return qobject_cast<W *>(tree->itemWidget(item, column));
}

// The object name is the text key, so each button has a name that does not change with the
// translated caption.
QPushButton *textButton(const char *key, QWidget *parent)
{
    auto *b = new QPushButton(i18n::toolkitText(key), parent);
    b->setObjectName(QString::fromLatin1(key));
    return b;
}

}  // namespace

FilterBuilderDialog::FilterBuilderDialog(const QList<GridColumn> &columns,
                                         const QList<db::FieldDef> &fields,
                                         const FilterNode &initial, QWidget *parent)
    : QDialog(parent), m_columns(columns), m_fields(fields), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("filterBuilderDialog"));
    setWindowTitle(i18n::toolkitText("StrcxSFilterControlDialogCaption"));
    auto *layout = new QVBoxLayout(this);
    m_tree->setObjectName(QStringLiteral("filterTree"));
    m_tree->setColumnCount(4);
    m_tree->setHeaderHidden(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_tree);
    layout->addWidget(new QLabel(i18n::toolkitText("StrcxSFilterFooterAddCondition"), this));
    auto *edit = new QHBoxLayout;
    QPushButton *conditionButton = textButton("StrcxSFilterAddCondition", this);
    QPushButton *groupButton = textButton("StrcxSFilterAddGroup", this);
    QPushButton *remove = textButton("StrcxSFilterRemoveRow", this);
    QPushButton *clear = textButton("StrcxSFilterClearAll", this);
    for (QPushButton *b : {conditionButton, groupButton, remove, clear})
        edit->addWidget(b);
    edit->addStretch(1);
    layout->addLayout(edit);
    // With no current item, groupOf sends the addition to the root group.
    connect(conditionButton, &QPushButton::clicked, this,
            [this] { addCondition(m_tree->currentItem()); });
    connect(groupButton, &QPushButton::clicked, this,
            [this] { addGroup(m_tree->currentItem()); });
    connect(remove, &QPushButton::clicked, this,
            [this] { removeItem(m_tree->currentItem()); });
    // Rebuilds the tree from a default node; setFilter always leaves a root group item.
    connect(clear, &QPushButton::clicked, this, [this] { setFilter({}); });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = textButton("StrcxSFilterControlDialogActionOpenCaption", this);
    QPushButton *save = textButton("StrcxSFilterControlDialogActionSaveCaption", this);
    QPushButton *ok = textButton("StrcxSFilterControlDialogActionOkCaption", this);
    QPushButton *cancel = textButton("StrcxSFilterControlDialogActionCancelCaption", this);
    QPushButton *apply = textButton("StrcxSFilterControlDialogActionApplyCaption", this);
    buttons->addButton(open, QDialogButtonBox::ActionRole);
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(apply, QDialogButtonBox::ApplyRole);
    ok->setDefault(true);
    connect(open, &QPushButton::clicked, this, &FilterBuilderDialog::openFromFile);
    connect(save, &QPushButton::clicked, this, &FilterBuilderDialog::saveToFile);
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(filter()); });
    // Ok emits applied before closing so receivers still get the filter; Apply emits without
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        emit applied(filter());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFilter(initial);
}

const db::FieldDef *FilterBuilderDialog::fieldDef(const QString &field) const
{
    for (const db::FieldDef &f : m_fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QTreeWidgetItem *FilterBuilderDialog::rootItem() const
{
    return m_tree->topLevelItem(0);
}

QTreeWidgetItem *FilterBuilderDialog::groupOf(QTreeWidgetItem *item) const
{
    if (!item)
        return rootItem();
    // A group item is its own group, so adding while a group is selected nests inside it; a
    // condition adds beside itself.
    return item->data(0, GroupRole).toBool() ? item : item->parent();
}

void FilterBuilderDialog::setFilter(const FilterNode &root)
{
    m_tree->clear();
    auto *item = new QTreeWidgetItem(m_tree);
    // A bare condition is wrapped in an And group, so the root item is always a group the buttons
    // can add to.
    fillItem(item, root.isGroup ? root : FilterNode::group(FilterNode::Join::And, {root}));
    m_tree->setCurrentItem(item);
    m_tree->expandAll();
}

void FilterBuilderDialog::fillItem(QTreeWidgetItem *item, const FilterNode &node)
{
    item->setData(0, GroupRole, node.isGroup);
    if (node.isGroup) {
        auto *join = new QComboBox(m_tree);
        // setCurrentIndex below uses the join's integer value as the row, so this add order must
        // match the enum's values.
        for (auto j : {FilterNode::Join::And, FilterNode::Join::Or, FilterNode::Join::NotAnd,
                       FilterNode::Join::NotOr})
            join->addItem(joinText(j), int(j));
        join->setCurrentIndex(int(node.join));
        m_tree->setItemWidget(item, FieldColumn, join);
        const char *caption = item->parent() ? "StrcxSFilterGroupCaption"
                                             : "StrcxSFilterRootGroupCaption";
        item->setText(OperatorColumn, i18n::toolkitText(caption));
        // Children are built recursively, each as a new item under this group, keeping the node's
        // order.
        for (const FilterNode &child : node.children)
            fillItem(new QTreeWidgetItem(item), child);
        return;
    }
    auto *field = new QComboBox(m_tree);
    for (const GridColumn &c : m_columns)
        field->addItem(c.caption, c.field);
    // MatchFixedString compares case-insensitively. An unknown field gives -1, which qMax turns
    // into the first column.
    const int at = field->findData(node.field, Qt::UserRole, Qt::MatchFixedString);
    field->setCurrentIndex(qMax(0, at));
    m_tree->setItemWidget(item, FieldColumn, field);
    // Left empty here; fieldChosen fills it for the chosen field below.
    m_tree->setItemWidget(item, OperatorColumn, new QComboBox(m_tree));
    auto *first = new QLineEdit(node.values.value(0), m_tree);
    first->setPlaceholderText(i18n::toolkitText("StrcxSFilterControlNullString"));
    m_tree->setItemWidget(item, ValueColumn, first);
    m_tree->setItemWidget(item, SecondValueColumn, new QLineEdit(node.values.value(1), m_tree));
    // A negative count means a list operator. All values are joined into the first editor, for
    // example {"A","B"} as "A;B", which nodeOf splits back.
    if (operatorValueCount(node.op) < 0)
        first->setText(node.values.join(QLatin1Char(';')));
    // The order matters: the operator list must exist before the node's operator is chosen, and
    // the signals are connected afterwards so building the item does not fire them.
    fieldChosen(item);
    auto *ops = cellWidget<QComboBox>(m_tree, item, OperatorColumn);
    // An operator the field does not offer falls back to the first one listed.
    ops->setCurrentIndex(qMax(0, ops->findData(int(node.op))));
    operatorChosen(item);
    connect(field, &QComboBox::currentIndexChanged, this, [this, item] { fieldChosen(item); });
    connect(ops, &QComboBox::currentIndexChanged, this, [this, item] { operatorChosen(item); });
}

void FilterBuilderDialog::fieldChosen(QTreeWidgetItem *item)
{
    auto *field = cellWidget<QComboBox>(m_tree, item, FieldColumn);
    auto *ops = cellWidget<QComboBox>(m_tree, item, OperatorColumn);
    const db::FieldDef *def = fieldDef(field->currentData().toString());
    // The old operator is kept if the new field offers it, otherwise the first is taken. The
    // blocker holds back currentIndexChanged during the rebuild, so operatorChosen runs once at
    // the end.
    const QVariant current = ops->currentData();
    const QSignalBlocker block(ops);
    ops->clear();
    for (FilterOperator op : def ? builderOperators(*def) : builderOperators())
        ops->addItem(filterOperatorText(op), int(op));
    ops->setCurrentIndex(qMax(0, ops->findData(current)));
    operatorChosen(item);
}

void FilterBuilderDialog::operatorChosen(QTreeWidgetItem *item)
{
    const auto op = FilterOperator(cellWidget<QComboBox>(m_tree, item, OperatorColumn)
                                       ->currentData().toInt());
    // The first editor shows when the operator takes a value, the second only for two-value
    // operators; hidden editors keep their text.
    cellWidget<QLineEdit>(m_tree, item, ValueColumn)->setVisible(operatorTakesValue(op));
    cellWidget<QLineEdit>(m_tree, item, SecondValueColumn)
        ->setVisible(operatorValueCount(op) == 2);
}

QTreeWidgetItem *FilterBuilderDialog::addCondition(QTreeWidgetItem *under,
                                                   const FilterNode &condition)
{
    FilterNode node = condition;
    node.isGroup = false;
    // A condition with no field gets the first column's field; with no columns the field stays
    // empty.
    if (node.field.isEmpty() && !m_columns.isEmpty())
        node.field = m_columns.first().field;
    auto *item = new QTreeWidgetItem(groupOf(under));
    fillItem(item, node);
    m_tree->expandAll();
    m_tree->setCurrentItem(item);
    return item;
}

QTreeWidgetItem *FilterBuilderDialog::addGroup(QTreeWidgetItem *under, FilterNode::Join join)
{
    auto *item = new QTreeWidgetItem(groupOf(under));
    fillItem(item, FilterNode::group(join, {}));
    m_tree->expandAll();
    m_tree->setCurrentItem(item);
    return item;
}

void FilterBuilderDialog::removeItem(QTreeWidgetItem *item)
{
    // The root cannot be removed, so there is always a group to add to. Deleting an item also
    // deletes its children.
    if (!item || item == rootItem())
        return;
    delete item;
}

FilterNode FilterBuilderDialog::nodeOf(QTreeWidgetItem *item) const
{
    // A group's join comes from its combo's data, and its children are read recursively in tree
    // order.
    if (item->data(0, GroupRole).toBool()) {
        FilterNode node;
        node.join = FilterNode::Join(
            cellWidget<QComboBox>(m_tree, item, FieldColumn)->currentData().toInt());
        for (int i = 0; i < item->childCount(); ++i)
            node.children << nodeOf(item->child(i));
        return node;
    }
    FilterNode node;
    node.isGroup = false;
    node.field = cellWidget<QComboBox>(m_tree, item, FieldColumn)->currentData().toString();
    node.op = FilterOperator(
        cellWidget<QComboBox>(m_tree, item, OperatorColumn)->currentData().toInt());
    const QString first = cellWidget<QLineEdit>(m_tree, item, ValueColumn)->text();
    const QString second = cellWidget<QLineEdit>(m_tree, item, SecondValueColumn)->text();
    // The operator decides what is read: nothing, both editors even if one is empty, the first
    // split on ';' without empty parts ("A;;B" gives {"A","B"}), or the first alone. Text in
    // hidden editors is ignored.
    switch (operatorValueCount(node.op)) {
    case 0: break;
    case 2: node.values = {first, second}; break;
    case -1: node.values = first.split(QLatin1Char(';'), Qt::SkipEmptyParts); break;
    default: node.values = {first};
    }
    return node;
}

FilterNode FilterBuilderDialog::filter() const
{
    // An empty node only if no root item exists.
    return rootItem() ? nodeOf(rootItem()) : FilterNode();
}

bool FilterBuilderDialog::saveToFile()
{
    QString path = prompter().saveFileName(
        this, i18n::toolkitText("StrcxSFilterControlDialogSaveDialogCaption"),
        i18n::toolkitText("StrcxSFilterControlDialogFileFilter"));
    if (path.isEmpty())
        return false;
    // A name without a suffix gets the extension from the texts, added after a dot.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + i18n::toolkitText("StrcxSFilterControlDialogFileExt");
    QFile file(path);
    // Truncate keeps a shorter filter from leaving old bytes at the end of the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(filterFileData(filter())) < 0) {
        prompter().error(this, file.errorString() + QStringLiteral(": ") + path);
        return false;
    }
    return true;
}

bool FilterBuilderDialog::openFromFile()
{
    const QString path = prompter().openFileName(
        this, i18n::toolkitText("StrcxSFilterControlDialogOpenDialogCaption"),
        i18n::toolkitText("StrcxSFilterControlDialogFileFilter"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().error(this, file.errorString() + QStringLiteral(": ") + path);
        return false;
    }
    // Parsing finishes before setFilter runs, so a file that fails with a DbError leaves the
    // current tree unchanged.
    try {
        setFilter(filterFromFileData(file.readAll()));
    } catch (const db::DbError &e) {
        prompter().error(this, e.text());
        return false;
    }
    return true;
}

}  // namespace ui
