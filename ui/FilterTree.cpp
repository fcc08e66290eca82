/*
 * Turns the filter builder's tree of FilterNode groups and conditions into a db::Condition, saves
 * and loads it as JSON, and renders any db::Condition as readable text. nodeJson and nodeFromJson
 * mirror each other recursively. An object with a "field" key is a condition, and any other object
 * is a group with "join" and "items". filterFromFileData checks the format marker and requires the
 * root to be a group, and every malformed part ends in badFile's DbError. filterNodeCondition
 * skips empty child groups, so a tree with no conditions gives an empty condition.
 */
#include "FilterTree.h"

#include "DbError.h"
#include "ToolkitTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui {

namespace {

// Indexed by int(FilterNode::Join), so the order must match the enum. nodeFromJson searches the
// table, and the position found becomes the Join value.
const char *const JoinNames[] = {"AND", "OR", "NOT AND", "NOT OR"};

QJsonObject nodeJson(const FilterNode &node)
{
    QJsonObject o;
    // Only the members that belong to the node's kind are written, so a condition's children and a
    // group's field, op and values are lost on a round trip.
    if (!node.isGroup) {
        o.insert(QStringLiteral("field"), node.field);
        o.insert(QStringLiteral("operator"), filterOperatorName(node.op));
        o.insert(QStringLiteral("values"), QJsonArray::fromStringList(node.values));
        return o;
    }
    QJsonArray items;
    for (const FilterNode &child : node.children)
        items.append(nodeJson(child));
    o.insert(QStringLiteral("join"), QLatin1String(JoinNames[int(node.join)]));
    o.insert(QStringLiteral("items"), items);
    return o;
}

// Being [[noreturn]] lets callers use it as the body of an if without a return after it.
[[noreturn]] void badFile()
{
    throw db::DbError(i18n::toolkitText("StrcxSFilterErrorBuilding"));
}

FilterNode nodeFromJson(const QJsonObject &o)
{
    FilterNode node;
    // The presence of "field" alone decides the node kind, whatever other keys the object has.
    if (o.contains(QStringLiteral("field"))) {
        node.isGroup = false;
        node.field = o.value(QStringLiteral("field")).toString();
        // An empty field or an unknown operator name rejects the whole file. Values are not
        // checked, and a non-string JSON value reads as an empty string.
        if (node.field.isEmpty()
            || !filterOperatorFromName(o.value(QStringLiteral("operator")).toString(), &node.op))
            badFile();
        for (const QJsonValue &v : o.value(QStringLiteral("values")).toArray())
            node.values << v.toString();
        return node;
    }
    const QString join = o.value(QStringLiteral("join")).toString();
    // Linear search: "OR" stops at j == 1, which is Join::Or. An unknown or missing name runs j up
    // to 4.
    int j = 0;
    while (j < 4 && join != QLatin1String(JoinNames[j]))
        ++j;
    // A missing or non-array "items" rejects the file, but an empty array is accepted and gives an
    // empty group.
    if (j == 4 || !o.value(QStringLiteral("items")).isArray())
        badFile();
    node.join = FilterNode::Join(j);
    for (const QJsonValue &v : o.value(QStringLiteral("items")).toArray()) {
        if (!v.isObject())
            badFile();
        node.children << nodeFromJson(v.toObject());
    }
    return node;
}

// A null value shows as the toolkit's blank caption without quotes. Date-times use ISO format, and
// embedded quotes are doubled, so it's becomes 'it''s'.
QString quoted(const QVariant &v)
{
    if (v.isNull())
        return i18n::toolkitText("StrcxSFilterBlankCaption");
    QString text = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                      : v.toString();
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

QString compareText(const QString &op)
{
    static const QHash<QString, const char *> keys{
        {"=", "StrcxSFilterOperatorEqual"},   {"<>", "StrcxSFilterOperatorNotEqual"},
        {"<", "StrcxSFilterOperatorLess"},    {"<=", "StrcxSFilterOperatorLessEqual"},
        {">", "StrcxSFilterOperatorGreater"}, {">=", "StrcxSFilterOperatorGreaterEqual"}};
    // An operator not in the table reads as "equal".
    return i18n::toolkitText(keys.value(op, "StrcxSFilterOperatorEqual"));
}

}  // namespace

FilterNode FilterNode::condition(const QString &field, FilterOperator op,
                                 const QStringList &values)
{
    FilterNode n;
    n.isGroup = false;
    n.field = field;
    n.op = op;
    n.values = values;
    return n;
}

FilterNode FilterNode::group(Join join, const QList<FilterNode> &children)
{
    FilterNode n;
    n.join = join;
    n.children = children;
    return n;
}

// Field names match case-insensitively, and values match exactly and in order. Groups compare
// their children recursively, in order.
bool FilterNode::operator==(const FilterNode &o) const
{
    if (isGroup != o.isGroup)
        return false;
    if (isGroup)
        return join == o.join && children == o.children;
    return field.compare(o.field, Qt::CaseInsensitive) == 0 && op == o.op && values == o.values;
}

QString joinText(FilterNode::Join join)
{
    switch (join) {
    case FilterNode::Join::And: return i18n::toolkitText("StrcxSFilterBoolOperatorAnd");
    case FilterNode::Join::Or: return i18n::toolkitText("StrcxSFilterBoolOperatorOr");
    case FilterNode::Join::NotAnd: return i18n::toolkitText("StrcxSFilterBoolOperatorNotAnd");
    case FilterNode::Join::NotOr: return i18n::toolkitText("StrcxSFilterBoolOperatorNotOr");
    }
    // Reached only for a value outside the enum.
    return {};
}

db::Condition filterNodeCondition(const FilterNode &node, const FieldDefOf &fieldOf)
{
    if (!node.isGroup) {
        const db::FieldDef *def = fieldOf(node.field);
        // A field unknown to fieldOf aborts the whole conversion.
        if (!def)
            throw db::DbError(QStringLiteral("Field '%1' not found.").arg(node.field));
        return filterCondition(*def, node.op, node.values);
    }
    QList<db::Condition> parts;
    // Direct children that are empty groups are skipped.
    for (const FilterNode &child : node.children)
        if (!child.isEmpty())
            parts << filterNodeCondition(child, fieldOf);
    // A group with nothing left gives a default condition, even for the negated joins, so "not" of
    // nothing adds no restriction.
    if (parts.isEmpty())
        return {};
    db::Condition c = db::Condition::allOf(parts);
    const bool anyOf = node.join == FilterNode::Join::Or || node.join == FilterNode::Join::NotOr;
    // The parts are combined with allOf, and the kind is then switched to Or for both Or joins.
    if (anyOf)
        c.kind = db::Condition::Kind::Or;
    // A negated join wraps the combined group as the single child of a Not.
    if (node.join == FilterNode::Join::NotAnd || node.join == FilterNode::Join::NotOr) {
        db::Condition negated;
        negated.kind = db::Condition::Kind::Not;
        negated.children = {c};
        return negated;
    }
    return c;
}

QByteArray filterFileData(const FilterNode &root)
{
    QJsonObject doc;
    // The marker value 1 is what filterFromFileData requires.
    doc.insert(QStringLiteral("clinaraFilter"), 1);
    doc.insert(QStringLiteral("root"), nodeJson(root));
    return QJsonDocument(doc).toJson();
}

FilterNode filterFromFileData(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    // toInt() gives 0 for a missing or non-numeric marker, so such documents are rejected too.
    if (error.error != QJsonParseError::NoError || !doc.isObject()
        || doc.object().value(QStringLiteral("clinaraFilter")).toInt() != 1
        || !doc.object().value(QStringLiteral("root")).isObject())
        badFile();
    FilterNode root = nodeFromJson(doc.object().value(QStringLiteral("root")).toObject());
    // A file whose root is a lone condition is rejected, because the builder edits groups only.
    if (!root.isGroup)
        badFile();
    return root;
}

QString describeCondition(const db::Condition &c, const CaptionOf &captionOf)
{
    using K = db::Condition::Kind;
    // captionOf is called only when the condition names a field, so group kinds never look up
    // captions.
    const QString field = c.field.isEmpty() ? QString() : captionOf(c.field);
    const auto op = [](const char *key) { return i18n::toolkitText(key); };
    switch (c.kind) {
    case K::And:
    case K::Or: {
        QStringList parts;
        for (const db::Condition &child : c.children)
            if (!child.isEmpty())
                parts << describeCondition(child, captionOf);
        const QString join = QLatin1Char(' ')
            + op(c.kind == K::And ? "StrcxSFilterAndCaption" : "StrcxSFilterOrCaption")
            + QLatin1Char(' ');
        // A single part is shown bare, and several are parenthesised, for example "(A = '1' and B
        // = '2')" with the toolkit's words. No parts gives "()".
        return parts.size() == 1 ? parts.first()
                                 : QLatin1Char('(') + parts.join(join) + QLatin1Char(')');
    }
    case K::Not:
        // All children are described as one AND, because allOf combines them.
        return op("StrcxSFilterNotCaption") + QLatin1Char(' ')
            + describeCondition(db::Condition::allOf(c.children), captionOf);
    // Only the first value is shown. A missing value reads as a null QVariant and so shows the
    // blank caption.
    case K::Compare: return field + ' ' + compareText(c.op) + ' ' + quoted(c.values.value(0));
    case K::IsNull: return field + ' ' + op("StrcxSFilterOperatorIsNull");
    case K::IsNotNull: return field + ' ' + op("StrcxSFilterOperatorIsNotNull");
    case K::Like:
    case K::NotLike:
        return field + ' '
            + op(c.kind == K::Like ? "StrcxSFilterOperatorLike" : "StrcxSFilterOperatorNotLike")
            + ' ' + quoted(c.values.value(0));
    case K::Between:
    case K::NotBetween:
        return field + ' '
            + op(c.kind == K::Between ? "StrcxSFilterOperatorBetween"
                                      : "StrcxSFilterOperatorNotBetween")
            + ' ' + quoted(c.values.value(0)) + ' ' + op("StrcxSFilterAndCaption") + ' '
            + quoted(c.values.value(1));
    case K::In:
    case K::NotIn: {
        QStringList values;
        for (const QVariant &v : c.values)
            values << quoted(v);
        return field + ' '
            + op(c.kind == K::In ? "StrcxSFilterOperatorInList" : "StrcxSFilterOperatorNotInList")
            + QStringLiteral(" (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    }
    // Reached only for a kind the switch does not list.
    return {};
}

}  // namespace ui
