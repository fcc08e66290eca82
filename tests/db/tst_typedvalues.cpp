// Typed text becomes a field's value only when it reads as one, in the user's regional format
// or the C format; anything else is refused with the kind of value that was expected.
#include "DbError.h"
#include "Field.h"

#include <QLocale>
#include <QtTest>
#include <cmath>

using Kind = db::DbError::Kind;

// Each data row sets the default locale, converts one typed text for a field of one column type,
// and expects either the value read or a refusal of a given kind that names the field.
class TypedValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Puts the default locale back to C after every row, so that for example de_DE from one row
    // cannot change how the next row or test reads numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void textReadsAsValueOrIsRefused_data();
    void textReadsAsValueOrIsRefused();
};

void TypedValuesTest::textReadsAsValueOrIsRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");  // invalid: refused
    QTest::addColumn<int>("refusal");

    // Column types and kinds are kept as plain ints in the data table and turned back into their
    // enums when a row runs.
    const int real = int(db::ColumnType::Float), whole = int(db::ColumnType::Integer),
              small = int(db::ColumnType::SmallInt), bit = int(db::ColumnType::Bit),
              date = int(db::ColumnType::DateTime);
    const QVariant refused;
    // Kind::Other marks the rows that must read a value; their refusal column is never compared,
    // because no exception is expected.
    const int none = int(Kind::Other), number = int(Kind::NotANumber),
              wholeNumber = int(Kind::NotAWholeNumber);
    QTest::newRow("US decimal point") << "en_US" << real << "4.5" << QVariant(4.5) << none;
    QTest::newRow("US comma is no decimal") << "en_US" << real << "4,5" << refused << number;
    QTest::newRow("US thousands not guessed") << "en_US" << real << "1,000" << refused << number;
    QTest::newRow("German decimal comma") << "de_DE" << real << "4,5" << QVariant(4.5) << none;
    // Under de_DE the C format is accepted as well, so both "4,5" and "4.5" read as 4.5.
    QTest::newRow("German takes C format") << "de_DE" << real << "4.5" << QVariant(4.5) << none;
    QTest::newRow("exponent") << "en_US" << real << "-3.25e2" << QVariant(-325.0) << none;
    QTest::newRow("spaces around") << "en_US" << real << " 12 " << QVariant(12.0) << none;
    QTest::newRow("letters") << "en_US" << real << "abc" << refused << number;
    QTest::newRow("comparison") << "en_US" << real << "<5" << refused << number;
    QTest::newRow("trailing text") << "en_US" << real << "5 mg" << refused << number;
    QTest::newRow("overflow") << "en_US" << real << "1e400" << refused << number;
    QTest::newRow("infinity") << "C" << real << "inf" << refused << number;
    QTest::newRow("not a number") << "C" << real << "nan" << refused << number;
    QTest::newRow("whole") << "en_US" << whole << "12" << QVariant(12) << none;
    QTest::newRow("whole with fraction") << "en_US" << whole << "12.5" << refused << wholeNumber;
    QTest::newRow("whole past 32 bits") << "en_US" << whole << "2147483648" << refused << wholeNumber;
    // Under de_DE "1.000" is not taken as one thousand with a grouping dot, and it is refused as a
    // whole number.
    QTest::newRow("German thousands") << "de_DE" << whole << "1.000" << refused << wholeNumber;
    QTest::newRow("small past 16 bits") << "en_US" << small << "40000" << refused << wholeNumber;
    QTest::newRow("letter in an ID") << "en_US" << whole << "a" << refused << wholeNumber;
    QTest::newRow("yes") << "en_US" << bit << "Yes" << QVariant(true) << none;
    QTest::newRow("maybe") << "en_US" << bit << "maybe" << refused << int(Kind::NotAYesNo);
    QTest::newRow("ISO date") << "en_US" << date << "2024-04-28"
                              << QVariant(QDateTime(QDate(2024, 4, 28), QTime(0, 0))) << none;
    QTest::newRow("no such day") << "en_US" << date << "2024-02-31" << refused << int(Kind::NotADate);
    // The explicit length of 3 keeps the NUL in the string; without it the text would end after
    // "a".
    QTest::newRow("text with a NUL") << "C" << int(db::ColumnType::Text) << QString::fromUtf8("a\0b", 3) << refused
                                     << int(Kind::BadCharacter);
    QTest::newRow("words for a date") << "en_US" << date << "next week" << refused << int(Kind::NotADate);
}

void TypedValuesTest::textReadsAsValueOrIsRefused()
{
    QFETCH(QString, locale);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(int, refusal);
    QLocale::setDefault(QLocale(locale));
    db::FieldDef field;
    field.name = QStringLiteral("MinNormalValue");
    field.type = db::ColumnType(type);
    try {
        const QVariant read = db::convertToFieldType(field, text);
        // When a row expects a refusal but the conversion succeeded, the failure message shows the
        // value that was taken.
        QVERIFY2(value.isValid(), qPrintable(QStringLiteral("took %1").arg(read.toString())));
        QCOMPARE(read, value);
    } catch (const db::DbError &e) {
        QVERIFY2(!value.isValid(), qPrintable(e.text()));
        QCOMPARE(int(e.kind()), refusal);
        // The refusal carries the field's name, and the test checks it for every kind.
        QCOMPARE(e.field(), field.name);
        // Only for BadCharacter rows is the refused text not compared with the typed text.
        if (e.kind() != Kind::BadCharacter)
            QCOMPARE(e.value(), text);  // as typed, for the message
    }
}

QTEST_GUILESS_MAIN(TypedValuesTest)
#include "tst_typedvalues.moc"
