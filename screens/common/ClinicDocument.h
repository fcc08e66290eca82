#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The parts every document the clinic hands out shares, as HTML.
namespace screens {

// The clinic's name and address from the clinic information, then a rule.
QString clinicHeader(const db::Connection &connection);
// A message of the table, escaped for the document.
QString documentText(const char *key);
// A stored value as the document shows it: dates in the short date format, numbers in the
// regional format, text escaped.
QString documentValue(const QVariant &value);
// "<tr><td><b>label</b></td><td>value</td></tr>" for a value already made HTML.
QString labelledRow(const char *labelKey, const QString &html);

}  // namespace screens
