// What the screens work out for the reader: a test value against its item's normal range, a
// patient's age from the birth date.
#include "AgeText.h"
#include "ResultFlag.h"

#include <QLocale>
#include <QTest>

using ui::ResultFlag;

class ClinicalTextsTest : public QObject {
    Q_OBJECT

private slots:
    void valueAgainstItsRange_data();
    void valueAgainstItsRange();
    void ageOnADay_data();
    void ageOnADay();
};

// Each row gives the default locale to set, the raw value text, an optional minimum and maximum,
// and the expected flag; a null QVariant means that bound is absent.
void ClinicalTextsTest::valueAgainstItsRange_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("min");
    QTest::addColumn<QVariant>("max");
    QTest::addColumn<ResultFlag>("flag");
    const QVariant none;
    QTest::newRow("below") << "en_US" << "3.8" << QVariant(3.9) << QVariant(5.6) << ResultFlag::Low;
    // Both bounds are inclusive: 3.9 against a minimum of 3.9, and later 5.6 against a maximum of
    // 5.6, give None, not Low or High.
    QTest::newRow("equal to the minimum") << "en_US" << "3.9" << QVariant(3.9) << QVariant(5.6) << ResultFlag::None;
    QTest::newRow("inside") << "en_US" << "5.1" << QVariant(3.9) << QVariant(5.6) << ResultFlag::None;
    QTest::newRow("equal to the maximum") << "en_US" << "5.6" << QVariant(3.9) << QVariant(5.6) << ResultFlag::None;
    QTest::newRow("above") << "en_US" << "35" << QVariant(0) << QVariant(25) << ResultFlag::High;
    QTest::newRow("negative below zero") << "en_US" << "-0.5" << QVariant(0) << QVariant(1) << ResultFlag::Low;
    // Surrounding spaces are tolerated, so " 7 " reads as 7 and lands above 5.6.
    QTest::newRow("spaces around") << "en_US" << " 7 " << QVariant(3.9) << QVariant(5.6) << ResultFlag::High;
    QTest::newRow("text") << "en_US" << "positive" << QVariant(3.9) << QVariant(5.6) << ResultFlag::None;
    // "<5" is not taken as a number, so it yields None even though 5 lies below the minimum of 6.
    QTest::newRow("text with a number") << "en_US" << "<5" << QVariant(6) << QVariant(9) << ResultFlag::None;
    QTest::newRow("blank") << "en_US" << " " << QVariant(3.9) << QVariant(5.6) << ResultFlag::None;
    // Parsing follows the default locale: under en_US "6,1" is not read as 6.1 and gives None,
    // while under de_DE it is 6.1 and gives High.
    QTest::newRow("comma where the decimal is a point") << "en_US" << "6,1" << QVariant(3.9) << QVariant(5.6)
                                                        << ResultFlag::None;
    QTest::newRow("comma decimal in its region") << "de_DE" << "6,1" << QVariant(3.9) << QVariant(5.6)
                                                 << ResultFlag::High;
    // The expected Low shows that a point decimal is still accepted under de_DE, reading 3.1 as
    // below 3.9.
    QTest::newRow("point decimal in a comma region") << "de_DE" << "3.1" << QVariant(3.9) << QVariant(5.6)
                                                     << ResultFlag::Low;
    QTest::newRow("no range") << "en_US" << "900" << none << none << ResultFlag::None;
    // With only a maximum, the value is checked against that bound alone, so -40 has nothing to
    // fall below.
    QTest::newRow("only a maximum, below it") << "en_US" << "-40" << none << QVariant(5.6) << ResultFlag::None;
    QTest::newRow("only a maximum, above it") << "en_US" << "6" << none << QVariant(5.6) << ResultFlag::High;
    QTest::newRow("only a minimum, above it") << "en_US" << "900" << QVariant(3.9) << none << ResultFlag::None;
}

void ClinicalTextsTest::valueAgainstItsRange()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QVariant, min);
    QFETCH(QVariant, max);
    QFETCH(ResultFlag, flag);
    // The previous default is restored before QCOMPARE, because a failing compare returns early
    // and would otherwise leave this row's locale set for later rows.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const ResultFlag found = ui::resultFlag(value, min, max);
    QLocale::setDefault(before);
    QCOMPARE(found, flag);
    // flagText must be empty exactly when the flag is None, and non-empty for Low and High.
    QCOMPARE(ui::flagText(found).isEmpty(), flag == ResultFlag::None);
}

void ClinicalTextsTest::ageOnADay_data()
{
    QTest::addColumn<QVariant>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    // A fixed "today" keeps the expected ages independent of the day the test runs.
    const QDate day(2026, 12, 13);
    QTest::newRow("birthday today") << QVariant(QDate(1985, 12, 13)) << day << "41 years";
    QTest::newRow("birthday tomorrow") << QVariant(QDate(1985, 12, 14)) << day << "40 years";
    // A QDateTime birth value is accepted and gives the same age as the plain date.
    QTest::newRow("stored with a time") << QVariant(QDateTime(QDate(1985, 12, 13), QTime(0, 0))) << day
                                        << "41 years";
    QTest::newRow("29 February on the 28th") << QVariant(QDate(2004, 2, 29)) << QDate(2025, 2, 28) << "20 years";
    // Someone born on 29 February turns 21 on 1 March of a non-leap year, not on 28 February.
    QTest::newRow("29 February on 1 March") << QVariant(QDate(2004, 2, 29)) << QDate(2025, 3, 1) << "21 years";
    // Under one full year the age is given in months: 2025-12-14 to 2026-12-13 is 11 whole months.
    QTest::newRow("a year less a day") << QVariant(QDate(2025, 12, 14)) << day << "11 months";
    QTest::newRow("born today") << QVariant(day) << day << "0 months";
    // A birth date after today, or none at all, gives an empty string.
    QTest::newRow("after today") << QVariant(day.addDays(1)) << day << "";
    QTest::newRow("no date") << QVariant() << day << "";
}

void ClinicalTextsTest::ageOnADay()
{
    QFETCH(QVariant, birth);
    QFETCH(QDate, today);
    QTEST(ui::ageText(birth, today), "age");
}

QTEST_GUILESS_MAIN(ClinicalTextsTest)
#include "tst_clinicaltexts.moc"
