/*
 * Checks the message tables and the shared toolkit texts. mainTable() and loginTable() build
 * ordered lists of key and English text, and text() and setText() find keys without regard to
 * letter case. toolkitText() reads a process-wide store that translateToolkitTexts() fills from a
 * table and resetToolkitTexts() returns to English. Index rows fix the exact size and order of
 * both tables, the order a new constants file is written in.
 */
#include "MessageKeys.h"
#include "MessageTable.h"
#include "ToolkitTexts.h"

#include <QSet>
#include <QTest>

using i18n::MessageTable;

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    // translateToolkitTexts changes state shared by the whole process, so it is reset after every
    // row.
    void cleanup() { i18n::resetToolkitTexts(); }

    void lookupIgnoresLetterCase_data();
    void lookupIgnoresLetterCase();
    void mainTableOrder_data();
    void mainTableOrder();
    void mainTableKeysAreUniqueAndShareToolkitTexts();
    void englishTexts_data();
    void englishTexts();
    void loginTableOrder_data();
    void loginTableOrder();
    void loginTableSharesMainTexts();
    void setTextReplacesFirstMatch();
    void toolkitTranslationKeepsEnglishWhereTableLacksText();
};

// Toolkit keys are found in the main table too, and unknown or null keys give an empty text.
void MessagesTest::lookupIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("small t") << "Strthisrecordwillbedeleted"
                             << "This record will be deleted, are you sure?";
    QTest::newRow("capitals") << "STRACCESSDENIED" << "Access denied!";
    QTest::newRow("toolkit key") << "strcxsgridbestfit" << "Best Fit";
    QTest::newRow("unknown") << "StrNoSuchKey" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void MessagesTest::lookupIgnoresLetterCase()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(MessageTable::mainTable().text(key), text);
}

// Each row marks a boundary of the documented order: the program's own keys, the seven toolkit
// groups, then StrCheckThePaymentPlan last.
void MessagesTest::mainTableOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("first own key") << 0 << "StrRequiredFields";
    QTest::newRow("access denied") << 3 << "StrAccessdenied";
    QTest::newRow("delete question") << 15 << "StrThisrecordwillbedeleted";
    QTest::newRow("last own key") << 22 << "StrPurchasing";
    // Index 23 comes right after the own keys at 0 to 22.
    QTest::newRow("date editors start") << 23 << "StrcxSDatePopupToday";
    QTest::newRow("date editors end") << 32 << "StrcxSBlobPictureEmpty";
    QTest::newRow("export start") << 33 << "StrscxExportToHtml";
    QTest::newRow("export end") << 46 << "StrscxInvalidCellDimension";
    QTest::newRow("editors start") << 47 << "StrcxSTextTrue";
    QTest::newRow("grid view start") << 50 << "StrscxGridFilterIsEmpty";
    QTest::newRow("column menu start") << 57 << "StrcxSGridNone";
    QTest::newRow("best fit") << 68 << "StrcxSGridBestFit";
    QTest::newRow("column menu end") << 77 << "StrcxSGridNoneMenuItem";
    QTest::newRow("filter start") << 78 << "StrcxSFilterBoolOperatorAnd";
    QTest::newRow("filter end") << 150 << "StrcxSFilterBoxNonBlanksCaption";
    QTest::newRow("toolbar start") << 151 << "StrdxSBAR_WANTTORESETTOOLBAR";
    QTest::newRow("last toolkit key") << 157 << "StrdxSBAR_DIALOGCANCEL";
    // 23 own keys plus 135 toolkit keys put the payment plan entry at 158, right after the toolkit
    // block.
    QTest::newRow("payment plan after the toolkit") << 158 << "StrCheckThePaymentPlan";
    // Indices 159 to 274 hold the 116 keys after the payment plan, and 162 pins one of them.
    QTest::newRow("workflow texts last") << 162 << "StrPatientUnknown";
}

void MessagesTest::mainTableOrder()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    const MessageTable table = MessageTable::mainTable();
    QCOMPARE(table.size(), 275);  // 23 own keys, 135 toolkit keys, StrCheckThePaymentPlan, 116 more
    QCOMPARE(table.entries().at(index).key, key);
}

// The toolkit store and the main table are built from the same list; a key typed twice or a
// toolkit text out of step with the table would show as a wrong menu entry.
void MessagesTest::mainTableKeysAreUniqueAndShareToolkitTexts()
{
    const MessageTable table = MessageTable::mainTable();
    QSet<QString> seen;
    for (const i18n::MessageEntry &entry : table.entries()) {
        // Keys are compared case-folded because lookups ignore case: a second key differing only
        // in case would never be found.
        QVERIFY2(!seen.contains(entry.key.toCaseFolded()), qPrintable(entry.key));
        seen.insert(entry.key.toCaseFolded());
        QVERIFY2(!entry.text.isEmpty(), qPrintable(entry.key));
    }
    // Indices 23 to 157 are the toolkit block, and before any translation each must match
    // toolkitText exactly.
    for (qsizetype i = 23; i < 158; ++i) {
        const i18n::MessageEntry &entry = table.entries().at(i);
        QCOMPARE(i18n::toolkitText(entry.key.toLatin1().constData()), entry.text);
    }
    // The program's own keys are not in the toolkit store, so toolkitText gives an empty text for
    // them.
    QVERIFY(i18n::toolkitText(i18n::key::StrAccessdenied).isEmpty());
}

void MessagesTest::englishTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("required fields") << "StrRequiredFields"
                                     << "You must enter all required fields ? -->";
    // The trailing blank is part of the stored text and must not be trimmed.
    QTest::newRow("trailing blank kept")
        << "StrPostedreceiptscannotbechanged"
        << "Posted receipts cannot be changed. Please enter an adjustment receipt. ";
    QTest::newRow("level") << "StrAuthInsertDelete" << "Insert/Delete";
    QTest::newRow("group") << "StrAuthPrescription" << "Prescriptions";
    QTest::newRow("payment plan") << "StrCheckThePaymentPlan" << "Check the payment plan...";
    QTest::newRow("today") << "StrcxSDatePopupToday" << "Today";
    QTest::newRow("sort") << "StrcxSGridSortColumnAsc" << "Sort Ascending";
    QTest::newRow("excel") << "StrscxExportToExcel" << "Export to MS Excel (*.xls)";
    QTest::newRow("less or equal") << "StrcxSFilterOperatorLessEqual"
                                   << "is less than or equal to";
    QTest::newRow("customize") << "StrdxSBAR_CUSTOMIZE" << "&Customize...";
    // The five whose table text differs from the toolkit's own wording.
    QTest::newRow("filter is empty") << "StrscxGridFilterIsEmpty" << "Filter is Empty";
    QTest::newRow("footer condition") << "StrcxSFilterFooterAddCondition"
                                      << "press button to add new condition";
    QTest::newRow("filter dialog") << "StrcxSFilterDialogCaption" << "Filter builder";
    QTest::newRow("ok") << "StrcxSFilterControlDialogActionOkCaption" << "Ok";
    QTest::newRow("all") << "StrcxSFilterBoxAllCaption" << "All";
}

void MessagesTest::englishTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(MessageTable::mainTable().text(key), text);
}

// Indices 3 to 7 are the levels, 8 to 12 the groups, 13 to 15 the login window's own texts, and 16
// to 23 the password form.
void MessagesTest::loginTableOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("first") << 0 << "StrRequiredFields";
    QTest::newRow("admin") << 1 << "StrAdmin";
    QTest::newRow("access denied") << 2 << "StrAccessdenied";
    QTest::newRow("first level") << 3 << "StrAuthNone";
    QTest::newRow("first group") << 8 << "StrAuthPatientRegister";
    QTest::newRow("last group") << 12 << "StrAuthDescriptions";
    QTest::newRow("alert title") << 13 << "StrTitle";
    QTest::newRow("alert text") << 14 << "StrPasswordWrong";
    QTest::newRow("lock text") << 15 << "StrUserLocked";
    QTest::newRow("password form first") << 16 << "StrSetPasswordAsk";
    QTest::newRow("password form last") << 23 << "StrPasswordSetElsewhere";
}

void MessagesTest::loginTableOrder()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    const MessageTable table = MessageTable::loginTable();
    // 24 entries, indices 0 to 23.
    QCOMPARE(table.size(), 24);
    QCOMPARE(table.entries().at(index).key, key);
}

void MessagesTest::loginTableSharesMainTexts()
{
    const MessageTable main = MessageTable::mainTable();
    const MessageTable login = MessageTable::loginTable();
    for (qsizetype i = 0; i < login.size(); ++i) {
        // Indices 13 to 15 are the login-only texts. Every other login entry must carry the same
        // text the main table has for its key.
        if (i >= 13 && i < 16)
            continue;  // the login window's own texts
        const i18n::MessageEntry &entry = login.entries().at(i);
        QCOMPARE(entry.text, main.text(entry.key));
    }
    QCOMPARE(login.text(i18n::key::StrTitle), QStringLiteral("Login failed"));
    QCOMPARE(login.text(i18n::key::StrPasswordWrong),
             QStringLiteral("The user name or password is wrong."));
    // The login-only keys are absent from the main table.
    QVERIFY(!main.contains(i18n::key::StrTitle));
    QVERIFY(!main.contains(i18n::key::StrPasswordWrong));
}

// The two keys differ only in case, and setText changes only the first. An unknown key returns
// false and appends nothing, so the size stays 2.
void MessagesTest::setTextReplacesFirstMatch()
{
    MessageTable table;
    table.append("StrA", "one");
    table.append("stra", "two");
    QVERIFY(table.setText("STRA", "replaced"));
    QCOMPARE(table.entries().at(0).text, QStringLiteral("replaced"));
    QCOMPARE(table.entries().at(1).text, QStringLiteral("two"));
    QVERIFY(!table.setText("StrB", "x"));
    QCOMPARE(table.size(), 2);
}

void MessagesTest::toolkitTranslationKeepsEnglishWhereTableLacksText()
{
    MessageTable table;
    table.append("StrcxSGridSortColumnAsc", QStringLiteral("Artan Sırala"));
    table.append("StrcxSGridSortColumnDesc", QString());
    // An empty text in the table leaves that toolkit text English, and keys the table lacks keep
    // English too.
    i18n::translateToolkitTexts(table);
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"), QStringLiteral("Artan Sırala"));
    QCOMPARE(i18n::toolkitText("STRCXSGRIDSORTCOLUMNASC"), QStringLiteral("Artan Sırala"));
    // StrcxSGridSortColumnDesc had an empty text, so it is still the English one.
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnDesc"), QStringLiteral("Sort Descending"));
    QCOMPARE(i18n::toolkitText("StrcxSGridBestFit"), QStringLiteral("Best Fit"));

    i18n::resetToolkitTexts();
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"), QStringLiteral("Sort Ascending"));
}

// The tests build no widgets, so a QCoreApplication from QTEST_GUILESS_MAIN is enough.
QTEST_GUILESS_MAIN(MessagesTest)
#include "tst_messages.moc"
