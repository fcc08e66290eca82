#pragma once

#include "ColumnFilter.h"
#include "Field.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

namespace ui {

// What the filter builder edits: groups joined by AND or OR (either of them negated) holding
// conditions "field operator values" and further groups.
struct FilterNode {
    enum class Join { And, Or, NotAnd, NotOr };
    bool isGroup = true;
    Join join = Join::And;
    QList<FilterNode> children;
    QString field;
    FilterOperator op = FilterOperator::Equal;
    QStringList values;

    static FilterNode condition(const QString &field, FilterOperator op,
                                const QStringList &values);
    static FilterNode group(Join join, const QList<FilterNode> &children);
    bool isEmpty() const { return isGroup && children.isEmpty(); }
    bool operator==(const FilterNode &other) const;
};

QString joinText(FilterNode::Join join);

// The condition the tree describes, with each value read as a value of its field's type.
// Throws DbError for an unknown field or a value of the wrong type.
using FieldDefOf = std::function<const db::FieldDef *(const QString &field)>;
db::Condition filterNodeCondition(const FilterNode &node, const FieldDefOf &fieldOf);

// Filter files: a small JSON document of the tree, with the operators by name. Reading throws
// DbError (the toolkit's "can't build filter" text) for anything that is not such a document.
QByteArray filterFileData(const FilterNode &root);
FilterNode filterFromFileData(const QByteArray &data);

// A condition as a person reads it, with the columns' captions and the toolkit's words.
using CaptionOf = std::function<QString(const QString &field)>;
QString describeCondition(const db::Condition &condition, const CaptionOf &captionOf);

}  // namespace ui
