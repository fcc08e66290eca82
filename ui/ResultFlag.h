#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace ui {

// A value read as a number: numbers as they are, text in the user's regional format or the C
// format; false for NULL, empty or any other text.
bool readNumber(const QVariant &value, double &out);

// A measured test value against its item's normal range.
enum class ResultFlag { None, Low, High };

// The limits are inclusive: a value equal to one is normal. A value that is no number (read in
// the user's regional format or the C format), or a side without a limit, flags nothing.
ResultFlag resultFlag(const QVariant &value, const QVariant &min, const QVariant &max);
// "Low" / "High" in the language in use; empty for None.
QString flagText(ResultFlag flag);
// The text colour of a flagged value, readable on the grid's white.
QColor flagColour(ResultFlag flag);

}  // namespace ui
