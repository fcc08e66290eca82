#pragma once

#include "Condition.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace db {
class RecordSet;
struct FieldDef;
}

namespace ui {

// The operators of the filter dialogs. The custom filter dialog offers the first sixteen; the
// filter builder adds ranges, lists and the date periods relative to today.
enum class FilterOperator {
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, BeginsWith,
    DoesNotBeginWith, EndsWith, DoesNotEndWith, Contains, DoesNotContain, IsNull, IsNotNull,
    Between, NotBetween, InList, NotInList, Yesterday, Today, Tomorrow, LastWeek, LastMonth,
    LastYear, ThisWeek, ThisMonth, ThisYear, NextWeek, NextMonth, NextYear
};

QList<FilterOperator> filterOperators();   // of the custom filter dialog
QList<FilterOperator> builderOperators();  // of the filter builder, for a field of this type
QList<FilterOperator> builderOperators(const db::FieldDef &field);
// The operator's text, from the toolkit texts.
QString filterOperatorText(FilterOperator op);
// A stable name of the operator for filter files; and back (false when unknown).
QString filterOperatorName(FilterOperator op);
bool filterOperatorFromName(const QString &name, FilterOperator *op);
bool operatorTakesValue(FilterOperator op);
// How many values the operator takes: 0, 1, 2 (a range) or -1 (a list).
int operatorValueCount(FilterOperator op);

// The condition "field <op> text"; the text is read as a value of the field's type, and for
// the pattern operators its % and _ keep their wildcard meaning. Throws DbError for a text
// that is not a value of the field's type.
db::Condition filterCondition(const db::FieldDef &field, FilterOperator op, const QString &text);
// The same for any operator, with its values (two for a range, any number for a list).
db::Condition filterCondition(const db::FieldDef &field, FilterOperator op,
                              const QStringList &texts);

// Rows whose field is empty (null, or an empty text), or the rows that are not.
db::Condition blanksCondition(const db::FieldDef &field, bool blanks);

// The different stored values of a field among the rows of the record set's table that meet
// `condition`, sorted, at most `limit` of them. Empty for a query record set with parameters
// or for a lookup field, which cannot be asked of the database.
QVariantList distinctValues(const db::RecordSet &rs, const QString &field,
                            const db::Condition &condition, int limit = 1000);

}  // namespace ui
