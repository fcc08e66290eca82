/*
 * Checks the language switch. Language turns a language name into caption and constants file paths
 * in a folder, the program folder by default. It also says whether the language is English,
 * returns an extras code, and installs Qt's own translations. applyMessages, applyMainLanguage and
 * applyLoginLanguage then read those files into a MessageTable, a FormLanguage and window
 * captions, and write missing entries back. Each test gets a fresh folder from init(). cleanup()
 * returns the process-wide toolkit texts and Qt translations to English, so one row's language
 * cannot leak into the next.
 */
#include "ApplyLanguage.h"
#include "FileHelpers.h"
#include "FormLanguage.h"
#include "LangFile.h"
#include "Language.h"
#include "LanguageFileError.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "ToolkitTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using i18n::Language;
using i18n::MessageTable;

namespace {

// A window named like the main or login window with one translatable label.
std::unique_ptr<QWidget> window(const char *name)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QLatin1String(name));
    // The label is parented to the window, so it is deleted with it. Its object name is what the
    // caption files write as UsersLabel_Caption.
    auto *label = new QLabel(QStringLiteral("Users"), window.get());
    label->setObjectName(QStringLiteral("UsersLabel"));
    return window;
}

QString labelText(const QWidget &window)
{
    // findChild would return null without the label, but window() always creates one.
    return window.findChild<QLabel *>(QStringLiteral("UsersLabel"))->text();
}

QString qtCancel()
{
    // Looks up Cancel in the QPlatformTheme context through the installed translators, so the
    // result shows which Qt translation is active.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void names_data();
    void names();
    void programFolderByDefault();
    void qtTranslations_data();
    void qtTranslations();
    void messages_data();
    void messages();
    void newMessageFileFollowsTableOrder();
    void mainWindow_data();
    void mainWindow();
    void englishReadsAndWritesNothing();
    void loginWindow();
    void unwritableCaptionFileStopsBeforeMessages();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void LanguageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Toolkit texts and Qt translators are global, not owned by any test object, so both are reset
// after every row. Installing English removes whatever translation a row installed.
void LanguageTest::cleanup()
{
    i18n::resetToolkitTexts();
    Language(QStringLiteral("English")).installQtTranslations();
}

// Language names are matched case-sensitively here. Lower case english is not English and has no
// extras code, only Turkish and Russian have one, and an empty name still gives file names ending
// in a dot.
void LanguageTest::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("captionFile");
    QTest::addColumn<QString>("messageFile");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("extras");
    QTest::newRow("English") << "English" << "KIVO.Forms.English" << "KIVO.Constants.English"
                             << true << "";
    QTest::newRow("english") << "english" << "KIVO.Forms.english" << "KIVO.Constants.english"
                             << false << "";
    QTest::newRow("empty") << "" << "KIVO.Forms." << "KIVO.Constants." << false << "";
    QTest::newRow("Turkish") << "Turkish" << "KIVO.Forms.Turkish" << "KIVO.Constants.Turkish"
                             << false << "tr";
    QTest::newRow("turkish") << "turkish" << "KIVO.Forms.turkish" << "KIVO.Constants.turkish"
                             << false << "";
    QTest::newRow("Russian") << "Russian" << "KIVO.Forms.Russian" << "KIVO.Constants.Russian"
                             << false << "ru";
    QTest::newRow("Portuguese") << "Portuguese" << "KIVO.Forms.Portuguese"
                                << "KIVO.Constants.Portuguese" << false << "";
}

void LanguageTest::names()
{
    QFETCH(QString, name);
    QFETCH(QString, captionFile);
    QFETCH(QString, messageFile);
    QFETCH(bool, english);
    QFETCH(QString, extras);
    // The second argument sets the folder, and captionFile() and messageFile() return full paths
    // inside it.
    const Language language(name, m_dir->path());
    QCOMPARE(language.captionFile(), file(captionFile));
    QCOMPARE(language.messageFile(), file(messageFile));
    QCOMPARE(language.isEnglish(), english);
    QCOMPARE(language.extrasCode(), extras);
}

void LanguageTest::programFolderByDefault()
{
    // Without a folder argument, the files are placed next to the running executable.
    const Language language(QStringLiteral("Turkish"));
    QCOMPARE(language.captionFile(),
             QDir(QCoreApplication::applicationDirPath()).filePath("KIVO.Forms.Turkish"));
}

// Portuguese is the only row where no Qt translation loads, so Cancel falls back to the English
// source text.
void LanguageTest::qtTranslations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Spanish") << "Spanish" << true << "Cancelar";
    QTest::newRow("Turkish") << "Turkish" << true << QStringLiteral("İptal");
    QTest::newRow("German") << "German" << true << "Abbrechen";
    QTest::newRow("French") << "French" << true << "Annuler";
    QTest::newRow("Italian") << "Italian" << true << "Annulla";
    QTest::newRow("Russian") << "Russian" << true << QStringLiteral("Отмена");
    QTest::newRow("Portuguese") << "Portuguese" << false << "Cancel";
}

void LanguageTest::qtTranslations()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    QFETCH(QString, cancel);
    // German is installed first so each row proves the next call replaces it: after the failed
    // Portuguese load, Cancel must read the English text, not the German one.
    Language(QStringLiteral("German")).installQtTranslations();
    QCOMPARE(Language(name).installQtTranslations(), loaded);
    QCOMPARE(qtCancel(), cancel);  // the German one loaded first is gone either way
}

// The line column names a line the constants file must hold afterwards. Existing translations stay
// as written, with their brackets and key case, and the table gets the text without brackets. A
// missing or empty entry is filled with the English text. An entry found only under another
// section does not count, so the table keeps English.
void LanguageTest::messages_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("translated") << QByteArray("[TMainForm]\nStrAccessdenied=Kein Zugriff\n")
                                << "Kein Zugriff" << "StrAccessdenied=Kein Zugriff";
    QTest::newRow("in brackets") << QByteArray("[TMainForm]\nStrAccessdenied=<Kein Zugriff>\n")
                                 << "Kein Zugriff" << "StrAccessdenied=<Kein Zugriff>";
    QTest::newRow("key in other case")
        << QByteArray("[TMainForm]\nstraccessdenied=Kein Zugriff\n") << "Kein Zugriff"
        << "straccessdenied=Kein Zugriff";
    QTest::newRow("missing, written plain") << QByteArray() << "Access denied!"
                                            << "StrAccessdenied=Access denied!";
    QTest::newRow("empty, written again") << QByteArray("[TMainForm]\nStrAccessdenied=\n")
                                          << "Access denied!" << "StrAccessdenied=Access denied!";
    QTest::newRow("other section only")
        << QByteArray("[TSplashForm]\nStrAccessdenied=Kein Zugriff\n") << "Access denied!"
        << "StrAccessdenied=Kein Zugriff";
}

void LanguageTest::messages()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, line);
    const QString path = file("KIVO.Constants.German");
    if (!content.isNull())
        testfiles::write(path, content + "StrUnknownKey=kept\n");

    MessageTable table = MessageTable::mainTable();
    // Reads the TMainForm section into the table and writes back the entries the file lacks.
    i18n::applyMessages(table, path, QStringLiteral("TMainForm"));

    QCOMPARE(table.text(i18n::key::StrAccessdenied), text);
    QVERIFY(!table.contains("StrUnknownKey"));
    const QStringList lines = testfiles::lines(path);
    QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
    // In every row the file gains each entry the table holds, with its English text, under the
    // requested section; StrcxSGridBestFit is one sample.
    QCOMPARE(i18n::LangFile(path).value("TMainForm", "StrcxSGridBestFit"),
             QStringLiteral("Best Fit"));
    if (!content.isNull())
        QVERIFY(lines.contains("StrUnknownKey=kept"));
}

void LanguageTest::newMessageFileFollowsTableOrder()
{
    // This file does not exist yet, so every entry is new and written in the table's order.
    const QString path = file("KIVO.Constants.");
    MessageTable table = MessageTable::loginTable();
    i18n::applyMessages(table, path, QStringLiteral("TSplashForm"));

    // The expected file is one header followed by each table entry with its English text, without
    // brackets and without blank lines.
    QStringList expected{QStringLiteral("[TSplashForm]")};
    for (const i18n::MessageEntry &entry : table.entries())
        expected.append(entry.key + u'=' + entry.text);
    QCOMPARE(testfiles::lines(path), expected);
}

// Of these names only Turkish has an extras code. So only the Turkish row expects toolkit texts
// from the constants file and a Turkish Qt Cancel. Every row still translates captions and
// messages from its files.
void LanguageTest::mainWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("extras");
    QTest::newRow("Turkish") << "Turkish" << true;
    QTest::newRow("english") << "english" << false;
    QTest::newRow("Portuguese") << "Portuguese" << false;
    QTest::newRow("no name") << "" << false;
}

// The main window's file lacks StrcxSGridBestFit and translates StrcxSGridSortColumnAsc.
void LanguageTest::mainWindow()
{
    QFETCH(QString, name);
    QFETCH(bool, extras);
    const Language language(name, m_dir->path());
    testfiles::write(language.captionFile(), "[TMainForm]\nUsersLabel_Caption=Kullanıcılar\n");
    testfiles::write(language.messageFile(), "[TMainForm]\nStrAccessdenied=Erişim yok\n"
                                             "StrcxSGridSortColumnAsc=Artan Sırala\n");
    auto main = window("TMainForm");
    i18n::FormLanguage captions;
    MessageTable messages = MessageTable::mainTable();

    // One call applies captions to the window, fills the message table and, for the extras row,
    // sets the toolkit texts.
    i18n::applyMainLanguage(language, main.get(), captions, messages);

    QCOMPARE(labelText(*main), QStringLiteral("Kullanıcılar"));
    QCOMPARE(messages.text(i18n::key::StrAccessdenied), QStringLiteral("Erişim yok"));
    QVERIFY(captions.isActive());
    QCOMPARE(captions.fileName(), language.captionFile());
    QVERIFY(!captions.bracketsMissing());
    // The window's own caption was missing from the caption file, so it is added with an empty
    // value.
    QVERIFY(testfiles::lines(language.captionFile()).contains("TMainForm_Caption="));
    QVERIFY(testfiles::lines(language.messageFile()).contains("StrcxSGridBestFit=Best Fit"));
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"),
             extras ? QStringLiteral("Artan Sırala") : QStringLiteral("Sort Ascending"));
    // StrcxSGridBestFit is absent from the file, so the toolkit keeps English and the file gains
    // the English line.
    QCOMPARE(i18n::toolkitText("StrcxSGridBestFit"), QStringLiteral("Best Fit"));
    QCOMPARE(qtCancel(), extras ? QStringLiteral("İptal") : QStringLiteral("Cancel"));
    // Exactly two files remain, the caption and constants files, so nothing else is created in the
    // folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
}

void LanguageTest::englishReadsAndWritesNothing()
{
    // For English, the constants file is neither read nor written and no caption file is made. The
    // texts stay English despite the Changed entries, and only the file written here exists.
    const Language language(QStringLiteral("English"), m_dir->path());
    testfiles::write(language.messageFile(), "[TMainForm]\nStrAccessdenied=Changed\n"
                                             "StrcxSGridSortColumnAsc=Changed\n");
    auto main = window("TMainForm");
    i18n::FormLanguage captions;
    MessageTable messages = MessageTable::mainTable();

    i18n::applyMainLanguage(language, main.get(), captions, messages);

    QVERIFY(!captions.isActive());
    QCOMPARE(messages.text(i18n::key::StrAccessdenied), QStringLiteral("Access denied!"));
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"), QStringLiteral("Sort Ascending"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"KIVO.Constants.English"});
}

void LanguageTest::loginWindow()
{
    // The login path uses the TSplashForm section. It ignores the TMainForm entry, adds the
    // section with English texts, and starts a new caption file with that header, writing the
    // label's text in angle brackets.
    const Language language(QStringLiteral("Turkish"), m_dir->path());
    testfiles::write(language.messageFile(), "[TMainForm]\nStrTitle=Not this one\n");
    auto login = window("TSplashForm");
    i18n::FormLanguage captions;
    MessageTable messages = MessageTable::loginTable();

    i18n::applyLoginLanguage(language, login.get(), captions, messages);

    const QStringList captionLines = testfiles::lines(language.captionFile());
    QCOMPARE(captionLines.first(), QStringLiteral("[TSplashForm]"));
    QVERIFY(captionLines.contains("UsersLabel_Caption=<Users>"));
    const QStringList messageLines = testfiles::lines(language.messageFile());
    QVERIFY(messageLines.contains("[TSplashForm]"));
    QVERIFY(messageLines.contains("StrTitle=Login failed"));
    QCOMPARE(messages.text(i18n::key::StrTitle), QStringLiteral("Login failed"));
    // Even for Turkish, the login path leaves toolkit texts and Qt translations in English.
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"), QStringLiteral("Sort Ascending"));
    QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
}

void LanguageTest::unwritableCaptionFileStopsBeforeMessages()
{
    const Language language(QStringLiteral("Turkish"), m_dir->path());
    // A folder takes the caption file's name, so saving the captions fails.
    QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(language.captionFile()).fileName()));
    testfiles::write(language.messageFile(), "[TMainForm]\nStrAccessdenied=Erişim yok\n");
    auto main = window("TMainForm");
    i18n::FormLanguage captions;
    MessageTable messages = MessageTable::mainTable();

    try {
        i18n::applyMainLanguage(language, main.get(), captions, messages);
        QFAIL("no error for an unwritable caption file");
    } catch (const i18n::LanguageFileError &error) {
        QCOMPARE(error.fileName(), language.captionFile());
    }
    // The error is thrown before messages and toolkit texts are applied, so both stay English even
    // though the constants file holds a translation.
    QCOMPARE(messages.text(i18n::key::StrAccessdenied), QStringLiteral("Access denied!"));
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"), QStringLiteral("Sort Ascending"));
}

// QTEST_MAIN is needed here rather than the GUI-less form because the tests build QWidget windows,
// which require a QApplication.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
