#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {

class Dialect;

// A filter condition as a tree, turned into SQL with every value bound as a parameter. Filter
// texts, the grid's column filters and the filter builder all end up here.
struct Condition {
    enum class Kind { And, Or, Not, Compare, IsNull, IsNotNull, Like, NotLike, Between, NotBetween, In, NotIn };
    Kind kind = Kind::And;
    QString field;            // Compare, IsNull, Like, Between, In
    QString op;               // Compare: = <> < <= > >=
    QVariantList values;      // Compare: 1, Like: 1 pattern with % and _, Between: 2, In: n
    QList<Condition> children;  // And, Or, Not

    static Condition compare(const QString &field, const QString &op, const QVariant &value);
    static Condition allOf(const QList<Condition> &children);
    bool isEmpty() const { return kind == Kind::And && children.isEmpty(); }
};

// Maps a field name to its SQL expression (quoted column); returns empty for an unknown field.
using FieldResolver = std::function<QString(const QString &field)>;

// SQL for the condition, appending bound values to params; throws DbError for an unknown field.
QString conditionSql(const Condition &c, const Dialect &dialect, const FieldResolver &resolve,
                     QVariantList &params);

// A LIKE pattern matching the text literally, with % before and/or after it.
QString likePattern(const QString &text, bool anyBefore, bool anyAfter);

// The pattern of a keyword search, for LIKE ... ESCAPE '\': rows containing the keyword, whose
// % and _ keep their wildcard meaning while a backslash stands for itself on every engine.
QString keywordPattern(const QString &keyword);

// The one rule of letter case on every engine, as the server's lower() has it: Unicode case
// folding, and the dotted capital I (U+0130) is a plain i.
QString foldCase(const QString &text);

// What a keyword index is searched with for a keyword (Dialect::keywordKeys): the keyword's runs
// of three or more characters between its wildcards, case-folded, each a quoted phrase that
// every matching value contains; empty when there is none.
QString keywordTrigrams(const QString &keyword);

// Parses a filter text such as "(Category <> '') AND (PARENT_ID = 3)": field names, quoted
// strings (with '' for a quote), numbers, = <> < > <= >=, IS [NOT] NULL, LIKE, AND, OR, NOT and
// parentheses. Throws DbError on anything else, so no text ever reaches the SQL unparsed.
Condition parseFilterText(const QString &text);

}  // namespace db
