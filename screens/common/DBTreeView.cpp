/*
 * Shows a self-referencing table of a db::RecordSet, where each row holds an ID and a parent ID,
 * as a QTreeWidget, and keeps the two in step. rebuild reads every row at once and places them
 * with placeTreeRows. It fills the nodes, a map from ID to node, and per-node texts of the stored
 * fields. Notifications from the record set trigger rebuilds, and selecting a node moves the
 * record set onto its row. Label edits, Insert, Delete and Space write back through the record
 * set. m_updating, set through Guard, marks changes the tree makes itself, so the notifications
 * and selection changes they cause are ignored.
 */
#include "DBTreeView.h"

#include "DbError.h"
#include "Prompter.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "TreeLinks.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <limits>
#include <optional>

namespace {

// The row ID is kept in column 0's user role; nodeId reads it back.
constexpr int IdRole = Qt::UserRole;
constexpr auto ItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
constexpr auto LabelEditTriggers = QAbstractItemView::EditKeyPressed
    | QAbstractItemView::SelectedClicked;

QString sameFieldText()
{
    return QStringLiteral(": IDField and ParendIDField cann't refer to the same field!");
}

// These keys are the tree's commands; keyPressEvent accepts them even when no command runs.
bool isCommandKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space
        || key == Qt::Key_Insert || key == Qt::Key_Delete;
}

// The record set's bound controls wait while the tree walks it, and catch up once at the end.
class ControlsOff {
public:
    explicit ControlsOff(db::RecordSet &rs) : m_rs(rs) { m_rs.disableControls(); }
    ~ControlsOff() { m_rs.enableControls(); }

private:
    db::RecordSet &m_rs;
};

}  // namespace

// Sets the updating guard for its lifetime and puts back what it found, so the guard is clear
// again however the operation ends, and a nested operation leaves its caller's guard set.
class TDBTreeView::Guard {
public:
    explicit Guard(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Guard() { m_flag = m_was; }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

// Field indexes in the record set for one rebuild; -1 until resolved. stored follows the order of
// m_storedFields.
struct TDBTreeView::Columns {
    int id = -1;
    int parent = -1;
    int display = -1;
    QList<int> stored;
};

TDBTreeView::TDBTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(SingleSelection);
    setUniformRowHeights(true);
    setEditTriggers(LabelEditTriggers);
}

TDBTreeView::~TDBTreeView() = default;

// ---------------------------------------------------------------- properties

void TDBTreeView::setDataSource(db::RecordSet *recordSet)
{
    // Setting the same source again does nothing, so it does not rebuild.
    if (recordSet == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = recordSet;
    if (!recordSet)
        return;
    connect(recordSet, &db::RecordSet::activeChanged, this, &TDBTreeView::sourceActiveChanged);
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &TDBTreeView::sourceChanged);
    connect(recordSet, &db::RecordSet::recordChanged, this, &TDBTreeView::sourceChanged);
    connect(recordSet, &db::RecordSet::fieldChanged, this, [this] { sourceChanged(); });
    // Builds at once only when the source is open; otherwise activeChanged builds the tree later.
    if (recordSet->isActive())
        rebuild(false);
}

void TDBTreeView::setRootID(qint64 id)
{
    m_rootId = id;
    // Unlike the other setters, this one always calls rebuild; validate then returns quietly while
    // the link is inactive.
    rebuild(false);
}

void TDBTreeView::setIDField(const QString &name)
{
    // A rejected name keeps the old one. Without an active link, only the equality check can
    // apply, since the field type cannot be read.
    m_idField = checkedKeyField(name, m_idField, m_parentIdField);
    if (isLinkActive())
        rebuild(false);
}

void TDBTreeView::setParentIDField(const QString &name)
{
    m_parentIdField = checkedKeyField(name, m_parentIdField, m_idField);
    if (isLinkActive())
        rebuild(false);
}

void TDBTreeView::setDisplayField(const QString &name)
{
    m_displayField = name;
    // Display, stored-field and build-method changes keep the current position; key-field and root
    // changes start again at the first node.
    if (isLinkActive())
        rebuild(true);
}

void TDBTreeView::setStoredFieldsList(const QStringList &names)
{
    m_storedFields = names;
    if (isLinkActive())
        rebuild(true);
}

void TDBTreeView::setBuildMethod(TBuildMethod method)
{
    m_buildMethod = method;
    if (isLinkActive())
        rebuild(true);
}

void TDBTreeView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? NoEditTriggers : LabelEditTriggers);
}

// The setters compare the two key names with letter case; the rebuild's check ignores it.
QString TDBTreeView::checkedKeyField(const QString &name, const QString &old, const QString &other)
{
    QString accepted = name;
    // A name that the active source does not have passes here; validate reports it at the next
    // rebuild.
    if (isLinkActive() && !name.isEmpty() && m_source->fieldIndex(name) >= 0
        && !integerField(name)) {
        warn(QStringLiteral(": Incorrect field type"));
        accepted = old;
    }
    // The comparison is exact, so "ID" and "id" pass here but fail in validate.
    if (!accepted.isEmpty() && accepted == other) {
        warn(sameFieldText());
        accepted = old;
    }
    return accepted;
}

bool TDBTreeView::isLinkActive() const
{
    return m_source && m_source->isActive();
}

qint64 TDBTreeView::nodeId(const QTreeWidgetItem *node)
{
    // A null node gives 0.
    return node ? node->data(0, IdRole).toLongLong() : 0;
}

QTreeWidgetItem *TDBTreeView::findNode(qint64 id) const
{
    // An unknown ID gives nullptr.
    return m_nodes.value(id);
}

// ---------------------------------------------------------------- rebuilding

bool TDBTreeView::integerField(const QString &name) const
{
    const int i = m_source->fieldIndex(name);
    // Calculated fields are refused even when their type is an integer.
    if (i < 0 || m_source->fieldDef(i).calculated)
        return false;
    const db::ColumnType type = m_source->fieldDef(i).type;
    return type == db::ColumnType::Integer || type == db::ColumnType::SmallInt
        || type == db::ColumnType::Identity;
}

void TDBTreeView::warn(const QString &text)
{
    // The message is the object name followed by the text, e.g. "DBTreeView1: DisplayField not
    // defined".
    ui::prompter().warning(this, QGuiApplication::applicationDisplayName(), objectName() + text);
}

bool TDBTreeView::validate()
{
    // An inactive link fails without a warning; only a link that is open but set up wrongly warns.
    if (!isLinkActive())
        return false;
    QString failure;
    // The checks run in this order, and only the first failure is reported.
    if (!integerField(m_idField))
        failure = QStringLiteral(": IDField not defined or of incorrect type");
    else if (!integerField(m_parentIdField))
        failure = QStringLiteral(": ParentIDField not defined or of incorrect type");
    else if (m_source->fieldIndex(m_displayField) < 0)
        failure = QStringLiteral(": DisplayField not defined");
    else if (m_idField.compare(m_parentIdField, Qt::CaseInsensitive) == 0)
        failure = sameFieldText();
    if (failure.isEmpty())
        return true;
    warn(failure);
    return false;
}

void TDBTreeView::rebuild(bool keepPosition)
{
    if (!validate())
        return;
    db::RecordSet &rs = *m_source;
    bool built = false;
    ui::runCommand(this, [&] {
        // An empty record set leaves the existing tree as it is, and built stays false, so
        // onRebuildTree is not called.
        if (rs.isEmpty())
            return;
        Columns columns{rs.fieldIndex(m_idField), rs.fieldIndex(m_parentIdField),
                        rs.fieldIndex(m_displayField), {}};
        for (const QString &name : std::as_const(m_storedFields)) {
            columns.stored << rs.fieldIndex(name);
            if (columns.stored.last() < 0)
                throw db::DbError(QStringLiteral("Field '%1' not found.").arg(name));
        }
        // One read of every row the record set shows; a query has no "all rows" page size.
        const int everyRow = rs.isQuery() ? std::numeric_limits<int>::max() : 0;
        const QList<QList<QVariant>> rows = rs.fetchRows(0, everyRow);
        // ControlsOff is destroyed before Guard, so anything the record set reports when its
        // controls come back arrives while m_updating is still set, and sourceChanged ignores it.
        const Guard guard(m_updating);
        const ControlsOff off(rs);
        // The current row's ID is taken only when the tree already had nodes; on a first build,
        // the root ID is the position to return to.
        const qint64 savedId = topLevelItemCount() > 0 ? currentRowId() : m_rootId;
        // Repainting is held off while the nodes are replaced, so the widget paints once.
        setUpdatesEnabled(false);
        clear();
        m_nodes.clear();
        m_fieldData.clear();
        fill(rows, columns);
        // Only the first top-level node starts expanded.
        if (QTreeWidgetItem *first = topLevelItem(0))
            first->setExpanded(true);
        setUpdatesEnabled(true);
        reselect(keepPosition, savedId);
        built = true;
    });
    // Runs after the guard has ended and outside runCommand, and only when the build ran to its
    // end.
    if (built && onRebuildTree)
        onRebuildTree(*this);
}

void TDBTreeView::fill(const QList<QList<QVariant>> &rows, const Columns &columns)
{
    const db::RecordSet &rs = *m_source;
    QList<TreeLink> links;
    links.reserve(rows.size());
    for (const QList<QVariant> &row : rows) {
        const QVariant parent = row.at(columns.parent);
        links.append({row.at(columns.id).toLongLong(),
                      parent.isNull() ? std::nullopt : std::optional(parent.toLongLong())});
    }
    const std::optional<qint64> nullParent = m_buildMethod == TBuildMethod::bmRaw
        ? std::optional<qint64>(0)
        : std::nullopt;
    const QList<TreePlacement> placed = placeTreeRows(links, m_rootId, nullParent);
    const db::FieldDef &display = rs.fieldDef(columns.display);
    QList<QTreeWidgetItem *> nodes;
    QList<QTreeWidgetItem *> top;
    nodes.reserve(placed.size());
    m_fieldData.reserve(placed.size());
    // Each placement names its row and the index of its parent placement, negative for top level.
    // nodes.at(p.parent) requires every parent to be placed before its children.
    for (const TreePlacement &p : placed) {
        const QList<QVariant> &row = rows.at(p.row);
        const qint64 id = links.at(p.row).id;
        auto *node = new QTreeWidgetItem;
        node->setFlags(ItemFlags);
        node->setText(0, db::displayText(display, rs.lookupValueOf(row, columns.display)));
        node->setData(0, IdRole, id);
        if (p.parent < 0)
            top.append(node);
        else
            nodes.at(p.parent)->addChild(node);
        nodes.append(node);
        // With duplicate IDs, the first node keeps the map entry; later ones are in the tree, but
        // findNode never returns them.
        m_nodes.insert(id, m_nodes.value(id, node));
        // values[0] is the ID as text, followed by one display text per stored field.
        // refreshStoredValues matches on values[0].
        TFieldDataItem item{{QString::number(id)}};
        for (int field : columns.stored)
            item.values << db::displayText(rs.fieldDef(field), rs.lookupValueOf(row, field));
        m_fieldData.append(item);
    }
    // Top-level nodes are added in one call, after all their subtrees are complete.
    addTopLevelItems(top);
}

// After a rebuild: the current row's node when keeping the position and the row is still
// there; otherwise the first node, with the record set moved onto its row so that the two
// agree from the start.
void TDBTreeView::reselect(bool keepPosition, qint64 savedId)
{
    db::RecordSet &rs = *m_source;
    // Keeps the position when the record set still stands on savedId or can be moved there; e.g.
    // after renaming row 7, node 7 stays selected.
    if (keepPosition && ((!rs.isEmpty() && currentRowId() == savedId) || locateId(savedId))) {
        // When that row has no node, findNode gives nullptr and the selection is cleared.
        selectQuietly(findNode(currentRowId()));
        return;
    }
    QTreeWidgetItem *first = topLevelItem(0);
    selectQuietly(first);
    // Moves the record set onto the first node's row. selectQuietly kept nodeSelected silent, so
    // no changed signal goes out for this selection.
    if (first)
        locateId(nodeId(first));
}

void TDBTreeView::selectQuietly(QTreeWidgetItem *node)
{
    const Guard guard(m_updating);
    setCurrentItem(node);
    if (!node)
        clearSelection();
}

bool TDBTreeView::locateId(qint64 id)
{
    return m_source->locate({m_idField}, {id});
}

qint64 TDBTreeView::currentRowId() const
{
    return m_source->value(m_idField).toLongLong();
}

// ---------------------------------------------------------------- record-set notifications

void TDBTreeView::sourceChanged()
{
    // m_updating stops rebuilds caused by the tree's own writes.
    if (m_updating || !isLinkActive())
        return;
    // A row being edited or inserted elsewhere is not posted by the tree; its post or cancel
    // notifies again.
    const db::State state = m_source->state();
    if (state == db::State::Edit || state == db::State::Insert)
        return;
    rebuild(true);
}

void TDBTreeView::sourceActiveChanged(bool active)
{
    if (active) {
        rebuild(false);
        return;
    }
    const Guard guard(m_updating);
    // Closing clears the nodes and the map; m_fieldData keeps its items until the next rebuild.
    clear();
    m_nodes.clear();
}

// ---------------------------------------------------------------- selection

void TDBTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeWidget::currentChanged(current, previous);
    // Runs for every change of the current item, keyboard moves included; quiet changes are
    // dropped inside nodeSelected.
    nodeSelected(itemFromIndex(current));
}

// The record set moves onto the node's row before anyone hears of the change.
void TDBTreeView::nodeSelected(QTreeWidgetItem *node)
{
    if (m_updating)
        return;
    if (node && isLinkActive()) {
        const Guard guard(m_updating);
        ui::runCommand(this, [&] {
            // If the node's row cannot be found, the record set goes to its first row instead, yet
            // changed still names the node.
            if (!locateId(nodeId(node)))
                m_source->first();
        });
    }
    // changed is emitted even for a null node or an inactive link.
    emit changed(node);
}

void TDBTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // A click on the node that is already current moves the record set back onto its row. A click
    // that changes the item runs nodeSelected twice: once through currentChanged and once here.
    if (event->button() == Qt::LeftButton && currentItem())
        nodeSelected(currentItem());
}

void TDBTreeView::keyPressEvent(QKeyEvent *event)
{
    // The base class handles the key first, so arrow keys move the current item as usual.
    QTreeWidget::keyPressEvent(event);
    if (!isCommandKey(event->key()))
        return;
    // Taken even when nothing happens, so that Enter in a dialog does not close it.
    event->accept();
    QTreeWidgetItem *node = currentItem();
    if (m_readOnly || !isLinkActive())
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only toggles expansion; Space runs the edit handler.
        if (node)
            node->setExpanded(!node->isExpanded());
        break;
    case Qt::Key_Space:
        if (node)
            editNode();
        break;
    case Qt::Key_Insert:
        insertNode();
        break;
    case Qt::Key_Delete:
        if (node)
            deleteNode();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- label editing

bool TDBTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_readOnly)
        return false;
    // m_editing remembers the index, so that commitData knows which node got the new text.
    const bool started = QTreeWidget::edit(index, trigger, event);
    if (started)
        m_editing = index;
    return started;
}

void TDBTreeView::commitData(QWidget *editor)
{
    // The base class writes the editor's text into the item first, and rename then reads it from
    // the node.
    QTreeWidget::commitData(editor);
    if (QTreeWidgetItem *node = itemFromIndex(m_editing))
        rename(node);
}

void TDBTreeView::rename(QTreeWidgetItem *node)
{
    if (m_readOnly || !isLinkActive())
        return;
    db::RecordSet &rs = *m_source;
    const QString text = node->text(0);
    const Guard guard(m_updating);
    ui::runCommand(this, [&] {
        try {
            // A row that is already in Edit or Insert takes the value as it stands, without a new
            // edit().
            if (rs.state() != db::State::Edit && rs.state() != db::State::Insert)
                rs.edit();
            rs.setValue(m_displayField, text);
            rs.post();
        } catch (...) {
            // On failure, the pending change is cancelled and the label goes back to the field's
            // stored text before the error propagates.
            dropPendingChange();
            node->setText(0, rs.text(m_displayField));
            throw;
        }
    });
}

// A refused insert or rename leaves no pending change behind: the next move of the record set
// would otherwise try to store it again.
void TDBTreeView::dropPendingChange()
{
    db::RecordSet &rs = *m_source;
    if (rs.state() != db::State::Edit && rs.state() != db::State::Insert)
        return;
    try {
        // Errors from cancel are swallowed, so the first error is the one rethrown.
        rs.cancel();
    } catch (const db::Abort &) {
    } catch (const db::DbError &) {
    }
}

// ---------------------------------------------------------------- commands

qint64 TDBTreeView::largestNodeId() const
{
    // With no nodes, this gives the lowest qint64; insertNode tests isEmpty before calling it.
    qint64 largest = std::numeric_limits<qint64>::min();
    for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it)
        largest = std::max(largest, it.key());
    return largest;
}

QTreeWidgetItem *TDBTreeView::addNode(QTreeWidgetItem *parent, const QString &caption, qint64 id)
{
    const Guard guard(m_updating);
    auto *node = new QTreeWidgetItem;
    node->setFlags(ItemFlags);
    node->setText(0, caption);
    node->setData(0, IdRole, id);
    if (parent) {
        parent->addChild(node);
        parent->setExpanded(true);
    } else {
        addTopLevelItem(node);
    }
    // m_fieldData is not extended here; only a rebuild adds stored values.
    m_nodes.insert(id, m_nodes.value(id, node));
    return node;
}

void TDBTreeView::insertNode()
{
    if (m_readOnly || !isLinkActive())
        return;
    QTreeWidgetItem *parent = currentItem();
    QString caption = QStringLiteral("New item");
    bool allow = true;
    // The handler may change the caption, or refuse by clearing allow. A handler that fails also
    // abandons the insert.
    if (onInsertingNode && !ui::runCommand(this, [&] { onInsertingNode(*this, caption, allow); }))
        return;
    if (!allow)
        return;
    db::RecordSet &rs = *m_source;
    // With no current node, the new row's parent is the root ID, which puts it at the top level.
    const qint64 parentValue = parent ? nodeId(parent) : m_rootId;
    qint64 id = 0;
    bool stored = false;
    {
        const Guard guard(m_updating);
        stored = ui::runCommand(this, [&] {
            try {
                rs.insert();
                rs.setValue(m_displayField, caption);
                rs.setValue(m_parentIdField, parentValue);
                // For an Identity key, the database assigns the ID and currentRowId reads it after
                // post. Otherwise the next ID is the largest plus 1, e.g. nodes 1, 4 and 9 give
                // 10; an empty tree gives 1.
                if (rs.fieldDef(m_idField).type != db::ColumnType::Identity) {
                    id = m_nodes.isEmpty() ? 1 : largestNodeId() + 1;
                    rs.setValue(m_idField, id);
                }
                rs.post();
                id = currentRowId();
            } catch (...) {
                dropPendingChange();
                throw;
            }
        });
    }
    if (!stored)
        return;
    // The guard has already ended, so setCurrentItem reaches nodeSelected, which moves the record
    // set onto the new row and emits changed.
    QTreeWidgetItem *node = addNode(parent, caption, id);
    setCurrentItem(node);
    // Opens the label editor at once, so the caption can be renamed through rename.
    editItem(node);
}

void TDBTreeView::deleteNode()
{
    QTreeWidgetItem *node = currentItem();
    if (!node || m_readOnly || !isLinkActive())
        return;
    bool allow = true;
    if (onDeletingNode && !ui::runCommand(this, [&] { onDeletingNode(*this, allow); }))
        return;
    if (!allow)
        return;
    bool failed = false;
    {
        const Guard guard(m_updating);
        // The whole subtree is deleted row by row under the guard, so the deletions trigger no
        // rebuilds.
        ui::runCommand(this, [&] { failed = !deleteSubtree(node); });
        // Quietly selects the node of whichever row the record set stands on after the deletions.
        selectQuietly(findNode(currentRowId()));
    }
    // When a deletion did not take, a rebuild makes the nodes match the rows that are left.
    if (failed)
        rebuild(true);
}

// Deepest rows first: always the first remaining child's subtree, then the node itself. A node
// whose row cannot be found loses its node only; no other row is deleted in its place. False
// when a deletion did not take (the record set still stands on the row).
bool TDBTreeView::deleteSubtree(QTreeWidgetItem *node)
{
    db::RecordSet &rs = *m_source;
    QTreeWidgetItem *next = node;
    while (true) {
        while (next->childCount() > 0)
            next = next->child(0);
        const bool last = next == node;
        QTreeWidgetItem *parent = next->parent();
        const qint64 id = nodeId(next);
        if (locateId(id)) {
            rs.remove();
            // Standing on the same ID after remove means the row was not deleted, so the walk
            // stops and the remaining nodes stay.
            if (!rs.isEmpty() && currentRowId() == id)
                return false;
        }
        // The map entry is removed only when it points to this node, so another node's entry for a
        // duplicate ID stays.
        if (m_nodes.value(id) == next)
            m_nodes.remove(id);
        delete next;
        if (last)
            return true;
        // Climbs to the parent and descends again to its next first child; e.g. for A with
        // children B and C, the order is B, C, A.
        next = parent;
    }
}

void TDBTreeView::editNode()
{
    QTreeWidgetItem *node = currentItem();
    if (!node || m_readOnly || !onEditNode || !isLinkActive())
        return;
    db::RecordSet &rs = *m_source;
    const qint64 id = nodeId(node);
    // Held in an optional so that it can end early: before the error box, and before nodeSelected
    // at the end.
    std::optional<Guard> guard(std::in_place, m_updating);
    // The handler may move the record set, so its position is saved and restored afterwards.
    const db::Bookmark saved = rs.bookmark();
    bool found = false;
    if (!ui::runCommand(this, [&] { found = locateId(id); }))
        return;
    if (!found) {
        guard.reset();
        ui::prompter().error(
            this, QStringLiteral(
                      "Impossible to synchronize data tree: possibly dataset have been changed!"));
        return;
    }
    ui::runCommand(this, [&] {
        bool allow = true;
        if (onEditingNode)
            onEditingNode(*this, allow);
        if (!allow)
            return;
        onEditNode(*this);
        refreshStoredValues(id);
        // The label is refreshed from the row's display field after the handler has run.
        if (QTreeWidgetItem *edited = findNode(id))
            edited->setText(0, rs.text(m_displayField));
    });
    ui::runCommand(this, [&] { rs.gotoBookmark(saved); });
    guard.reset();
    // Called after the guard ends, so it moves the record set onto the edited node's row and emits
    // changed.
    nodeSelected(findNode(id));
}

// The last stored-values item of the node takes the row's values now; without one, the tree
// is rebuilt.
void TDBTreeView::refreshStoredValues(qint64 id)
{
    const db::RecordSet &rs = *m_source;
    const QString key = QString::number(id);
    // Searches from the end, so the last item with this ID is the one replaced.
    for (qsizetype i = m_fieldData.size() - 1; i >= 0; --i) {
        if (m_fieldData.at(i).values.value(0) != key)
            continue;
        TFieldDataItem item{{QString::number(currentRowId())}};
        for (const QString &field : std::as_const(m_storedFields))
            item.values << rs.text(field);
        m_fieldData[i] = item;
        return;
    }
    // When no item has this ID, a rebuild that keeps the position takes its place.
    rebuild(true);
}
