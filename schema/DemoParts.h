#pragma once

#include "Connection.h"

#include <QDateTime>

// The pieces of the demo clinic. Catalogue rows carry fixed numbers so that the clinical
// records can name them.
namespace schema::demo {

// Every date of the demo is counted back from this day, so that loads are identical.
inline QDate referenceDay()
{
    return QDate(2025, 6, 2);
}
inline QDateTime at(int daysBack, int hour = 0, int minute = 0)
{
    return QDateTime(referenceDay().addDays(-daysBack), QTime(hour, minute));
}

// The name in lower-case ASCII letters, for e-mail addresses: marks are dropped and the
// letters that do not decompose are spelled out.
inline QString asciiLetters(const QString &name)
{
    QString out;
    for (QChar ch : name.normalized(QString::NormalizationForm_KD).toLower()) {
        if (ch.unicode() < 0x80 && ch.isLetter())
            out += ch;
        else if (ch == QChar(0x0111))  // đ
            out += QLatin1Char('d');
        else if (ch == QChar(0x0142))  // ł
            out += QLatin1Char('l');
        else if (ch == QChar(0x0131))  // dotless i
            out += QLatin1Char('i');
        else if (ch == QChar(0x00F8))  // ø
            out += QLatin1Char('o');
        else if (ch == QChar(0x00DF))  // ß
            out += QStringLiteral("ss");
    }
    return out;
}

// Diseases, symptoms, medications, test items and groups, physicians, specialities, insurers.
void loadCatalogues(db::Connection &connection);

struct TestItemRange {
    int itemId;
    double min;
    double max;
};
QString testGroupName(int groupId);
// The items of a test group with their normal ranges, for filling in test values.
QList<TestItemRange> testGroupItems(int groupId);

}  // namespace schema::demo
