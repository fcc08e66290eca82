#pragma once

#include "TableDef.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class RecordSet;

// A lookup field shows, for the record's own key value(s), the result column of the row of a
// read-only record set whose key column(s) match. It is not stored.
struct LookupDef {
    RecordSet *source = nullptr;
    QStringList keyFields;     // in the source
    QString resultField;       // in the source
    QStringList ownKeyFields;  // in this record set; may name another lookup field
};

struct FieldDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;
    bool required = false;
    bool readOnly = false;
    bool calculated = false;  // a lookup field
    LookupDef lookup;
    QString displayLabel;

    bool isStored() const { return !calculated; }
};

// Turns a value into the field's type, or throws DbError naming the field ("'abc' is not a
// valid integer value for field 'ID'."). An empty text becomes null.
QVariant convertToFieldType(const FieldDef &field, const QVariant &value);

// A finite number written in the user's regional format or the C format ("4.5"), without group
// separators or any other text.
bool readDecimal(const QString &text, double &out);

// Reads "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" as the engines hand it back into a local date and time;
// false for any other text.
bool isoDateTime(QByteArrayView utf8, QDateTime &out);

// Called first thing in main: has the C library read the local time zone once instead of on
// every conversion of a date read from the database.
void pinLocalTimeZone();

// Display text of a value of the field's type (dates with the process-wide short format).
QString displayText(const FieldDef &field, const QVariant &value);

// The process-wide date format used to show and read dates; the main window takes it over
// from the user's regional settings.
void setShortDateFormat(const QString &format);
QString shortDateFormat();

}  // namespace db
