#pragma once

#include "CaptionProvider.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace db {
class RecordSet;
}

// How a rebuild reads one level: bmFilter takes the rows the record set's own filter admits and
// never matches a null parent; bmRaw compares every row's parent, a null parent reading as 0.
enum class TBuildMethod { bmFilter, bmRaw };

// The values a node keeps from its row: its ID as text, then each stored field as text.
struct TFieldDataItem {
    QStringList values;
};

// A tree view over a record set whose rows name their parent row. One node per row reachable
// from RootID; the selected node and the record set's current row follow each other; the user
// inserts (Insert), renames (label editing), deletes (Delete, with the subtree) and hands a row
// to its owner for editing (Space). Nodes carry the row's ID as their data value.
class TDBTreeView final : public QTreeWidget, public i18n::CaptionProvider {
    Q_OBJECT
public:
    using AllowEvent = std::function<void(TDBTreeView &sender, bool &allow)>;
    using InsertingEvent =
        std::function<void(TDBTreeView &sender, QString &newCaption, bool &allow)>;
    using NotifyEvent = std::function<void(TDBTreeView &sender)>;

    explicit TDBTreeView(QWidget *parent = nullptr);
    ~TDBTreeView() override;

    void setDataSource(db::RecordSet *recordSet);
    db::RecordSet *dataSource() const { return m_source; }
    void setRootID(qint64 id);
    qint64 rootID() const { return m_rootId; }
    void setIDField(const QString &name);
    QString idField() const { return m_idField; }
    void setParentIDField(const QString &name);
    QString parentIDField() const { return m_parentIdField; }
    void setDisplayField(const QString &name);
    QString displayField() const { return m_displayField; }
    void setStoredFieldsList(const QStringList &names);
    QStringList storedFieldsList() const { return m_storedFields; }
    void setBuildMethod(TBuildMethod method);
    TBuildMethod buildMethod() const { return m_buildMethod; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // One item per node added by the last rebuild, in the order the nodes were added.
    const QList<TFieldDataItem> &fieldData() const { return m_fieldData; }

    static qint64 nodeId(const QTreeWidgetItem *node);
    QTreeWidgetItem *findNode(qint64 id) const;
    bool isLinkActive() const;

    // A rebuild that keeps the position reselects the current row's node; a full one selects
    // the first node and moves the record set onto its row.
    void rebuild(bool keepPosition);
    void insertNode();  // a child of the selected node, or a top-level row
    void deleteNode();  // the selected node's subtree, deepest rows first
    void editNode();    // hands the selected node's row to onEditNode

    AllowEvent onEditingNode;
    InsertingEvent onInsertingNode;
    AllowEvent onDeletingNode;
    NotifyEvent onEditNode;
    NotifyEvent onRebuildTree;

    // The nodes are rows of data, not captions: a language file gets none of them.
    void captionEntries(QList<i18n::CaptionEntry> &) override {}

signals:
    // The selected node changed, or was clicked again; the record set stands on its row.
    void changed(QTreeWidgetItem *node);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;

private:
    class Guard;
    struct Columns;

    void sourceChanged();
    void sourceActiveChanged(bool active);
    bool validate();
    bool integerField(const QString &name) const;
    QString checkedKeyField(const QString &name, const QString &old, const QString &other);
    void warn(const QString &text);
    void fill(const QList<QList<QVariant>> &rows, const Columns &columns);
    void reselect(bool keepPosition, qint64 savedId);
    void selectQuietly(QTreeWidgetItem *node);
    void nodeSelected(QTreeWidgetItem *node);
    bool locateId(qint64 id);
    qint64 currentRowId() const;
    qint64 largestNodeId() const;
    void forgetSubtree(QTreeWidgetItem *node);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &caption, qint64 id);
    bool deleteSubtree(QTreeWidgetItem *node);
    void refreshStoredValues(qint64 id);
    void rename(QTreeWidgetItem *node);
    void dropPendingChange();

    QPointer<db::RecordSet> m_source;
    qint64 m_rootId = 0;
    QString m_idField;
    QString m_parentIdField;
    QString m_displayField;
    QStringList m_storedFields;
    TBuildMethod m_buildMethod = TBuildMethod::bmFilter;
    bool m_readOnly = false;
    bool m_updating = false;
    QList<TFieldDataItem> m_fieldData;
    QHash<qint64, QTreeWidgetItem *> m_nodes;  // the first node of each ID
    QPersistentModelIndex m_editing;
};
