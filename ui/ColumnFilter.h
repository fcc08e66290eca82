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

// The operators of the custom filter dialog, in the order it lists them.
enum class FilterOperator {
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, BeginsWith,
    DoesNotBeginWith, EndsWith, DoesNotEndWith, Contains, DoesNotContain, IsNull, IsNotNull
};

QList<FilterOperator> filterOperators();
// The operator's text, from the toolkit texts.
QString filterOperatorText(FilterOperator op);
bool operatorTakesValue(FilterOperator op);

// The condition "field <op> text"; the text is read as a value of the field's type, and for
// the pattern operators its % and _ keep their wildcard meaning. Throws DbError for a text
// that is not a value of the field's type.
db::Condition filterCondition(const db::FieldDef &field, FilterOperator op, const QString &text);

// Rows whose field is empty (null, or an empty text), or the rows that are not.
db::Condition blanksCondition(const db::FieldDef &field, bool blanks);

// The different stored values of a field among the rows of the record set's table that meet
// `condition`, sorted, at most `limit` of them. Empty for a query record set with parameters
// or for a lookup field, which cannot be asked of the database.
QVariantList distinctValues(const db::RecordSet &rs, const QString &field,
                            const db::Condition &condition, int limit = 1000);

}  // namespace ui
