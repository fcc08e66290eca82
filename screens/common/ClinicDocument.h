#pragma once

#include <QDateTime>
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
// A stored date and time as read back: PostgreSQL hands a QDateTime, SQLite its ISO text;
// invalid for NULL or any other text.
QDateTime storedDateTime(const QVariant &value);
// "<tr><td><b>label</b></td><td>value</td></tr>" for a value already made HTML.
QString labelledRow(const char *labelKey, const QString &html);

// The patient's vital signs as table rows "<tr><td><b>Blood pressure</b></td><td>120 / 80 mmHg</td>
// ...": those taken in [from, until), or with `latestOnly` the latest reading of each sign with
// its date. Empty when there are none. Throws DbError.
QString vitalSignRows(const db::Connection &connection, const QString &employeeNo, const QDateTime &from,
                      const QDateTime &until, bool latestOnly);

// A test result's cells: the value (bold when flagged), unit, normal range and flag.
QString testResultCells(const QVariant &value, const QVariant &unit, const QVariant &min, const QVariant &max);
// A titled, ruled table with a header row of those message keys ("" for an untitled column).
QString documentTable(const char *titleKey, std::initializer_list<const char *> headerKeys,
                      const QString &rows);

}  // namespace screens
