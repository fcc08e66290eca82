/*
 * Helpers shared by the tree-view tests. insertTreeRows seeds category rows from a compact text,
 * and plainTreeTable with createPlainTreeTable provides a client-keyed table shaped like the
 * category tables. outline, expandedNodes and storedIds turn a tree widget or a stored table into
 * short strings that test data compares directly.
 */
#pragma once

#include "DBTreeView.h"
#include "RecordSet.h"
#include "Schema.h"
#include "TableDef.h"

#include <QStringList>
#include <QTreeWidgetItemIterator>

// Rows of a category table written as "ID:PARENT[:Caption]" separated by blanks: "1:0 3:1 4:-"
// (a "-" parent is null; the caption defaults to "C" and the ID).
inline void insertTreeRows(db::Connection &c, const QString &table, const QString &rows)
{
    const db::Dialect &d = c.dialect();
    // The column order here must match the bind order of the values at each exec below.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                            .arg(d.table(table), d.quote("ID"), d.quote("PARENT_ID"),
                                 d.quote("Category"));
    for (const QString &row : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each row needs at least one colon. For example "4:-" gives ID 4, a null parent and
        // caption "C4", and "3:1:B" gives ID 3, parent 1 and caption "B".
        const QStringList parts = row.split(QLatin1Char(':'));
        const QVariant parent = parts.at(1) == QLatin1String("-")
            ? QVariant(QMetaType::fromType<int>())
            : QVariant(parts.at(1).toInt());
        const QString caption = parts.size() > 2 ? parts.at(2) : QLatin1Char('C') + parts.at(0);
        c.exec(sql, {parts.at(0).toInt(), parent, caption});
    }
    schema::resetIdentities(c);  // new rows continue after the keys written here
}

// A table like the category tables whose ID the client assigns.
inline const db::TableDef &plainTreeTable()
{
    using T = db::ColumnType;
    // Static, so every call returns the same definition, and its name can be used wherever a table
    // name is needed. The text column "Code" serves the tests as a non-integer column.
    static const db::TableDef def{QStringLiteral("TreeTestNode"),
                                  {{QStringLiteral("ID"), T::Integer, 0, true, {}},
                                   {QStringLiteral("PARENT_ID"), T::Integer, 0, false, {}},
                                   {QStringLiteral("Category"), T::Text, 150, false, {}},
                                   {QStringLiteral("Code"), T::Text, 10, false, {}}},
                                  {QStringLiteral("ID")},
                                  {},
                                  {}};
    return def;
}

inline void createPlainTreeTable(db::Connection &c)
{
    // The definition is registered in db::Catalog, then each statement the dialect produces for it
    // is executed in turn.
    db::Catalog::add(plainTreeTable());
    for (const QString &statement : c.dialect().createTable(plainTreeTable()))
        c.exec(statement);
}

// The tree as nested IDs: "1{3{4}} 2".
inline QString outline(const QList<QTreeWidgetItem *> &nodes)
{
    // Each node prints its ID, then its children in braces, recursively, with siblings separated
    // by blanks. For example, 1 holding 3, which holds 4, followed by top-level 2, gives "1{3{4}}
    // 2".
    QStringList parts;
    for (QTreeWidgetItem *node : nodes) {
        QString part = QString::number(TDBTreeView::nodeId(node));
        QList<QTreeWidgetItem *> children;
        for (int i = 0; i < node->childCount(); ++i)
            children << node->child(i);
        if (!children.isEmpty())
            part += QLatin1Char('{') + outline(children) + QLatin1Char('}');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

inline QString outline(const QTreeWidget &tree)
{
    QList<QTreeWidgetItem *> top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << tree.topLevelItem(i);
    return outline(top);
}

// The IDs of the expanded nodes that have children, in display order.
inline QString expandedNodes(QTreeWidget &tree)
{
    QStringList ids;
    // The iterator visits every item in display order, collapsed subtrees included. Leaves are
    // skipped, so an expanded leaf never counts.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->childCount() > 0 && (*it)->isExpanded())
            ids << QString::number(TDBTreeView::nodeId(*it));
    return ids.join(QLatin1Char(' '));
}

// IDs in ascending order, blank-separated; an empty table gives "".
inline QString storedIds(db::Connection &c, const QString &table)
{
    const db::Dialect &d = c.dialect();
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(d.quote("ID"),
                                                                            d.table(table)));
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    return ids.join(QLatin1Char(' '));
}
