/*
 * Checks that language files are read and written as the program starts. Run shows the login
 * window, logs in as Admin and then opens the main window; hasLine reads back one section of a
 * file. On a first run with any name but exact "English", English caption and message files are
 * written. Existing files translate both windows and the messages, and toolkit texts only for one
 * of the languages tried. A message path that cannot be written, or a caption file that is no
 * language file, gives exactly one error naming the path. cleanup resets toolkit texts because
 * they outlast a single test.
 */
#include "../i18n/FileHelpers.h"
#include "AppFixture.h"
#include "MainForm.h"
#include "MessageKeys.h"
#include "NavigationBar.h"
#include "ToolkitTexts.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>

using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Both windows as a run shows them: the login window, then the main window with its
// quick-start window.
struct Run {
    // The main window is created only after the login has been typed into the shown splash.
    explicit Run(apptest::Workstation &)
    {
        splash.show();
        apptest::laterForPassword();
        apptest::typeLogin(splash, QStringLiteral("Admin"), QString());
        main = std::make_unique<app::TMainForm>();
        main->show();
    }
    // Members are destroyed in reverse order, so the main window goes before the splash.
    app::TSplashForm splash;
    std::unique_ptr<app::TMainForm> main;
};

// Finds the exact line "[section]" and scans up to the next line starting with '['. Matches are
// exact, so case and trailing spaces count; the Medical Test Groups line below ends in a space. It
// returns false when the section is missing.
bool hasLine(const QString &file, const QString &section, const QString &line)
{
    const QStringList lines = testfiles::lines(file);
    const qsizetype start = lines.indexOf(u'[' + section + u']');
    if (start < 0)
        return false;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i) {
        if (lines[i] == line)
            return true;
    }
    return false;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { i18n::resetToolkitTexts(); }
    void firstRunWritesEnglish_data();
    void firstRunWritesEnglish();
    void translatesBothWindows_data();
    void translatesBothWindows();
    void unwritableFileIsNamed();
    void fileThatIsNoLanguageFileIsSetAsideAndNamed();
};

void LanguageTest::firstRunWritesEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("writes");
    // Only the exact name "English" writes nothing. Lower-case "english" counts as a new language,
    // and the empty name writes too, with file names ending in a dot.
    QTest::newRow("a new language") << "Klingon" << true;
    QTest::newRow("english is not English") << "english" << true;
    QTest::newRow("empty name") << "" << true;
    QTest::newRow("English reads and writes nothing") << "English" << false;
}

void LanguageTest::firstRunWritesEnglish()
{
    QFETCH(QString, language);
    QFETCH(bool, writes);
    apptest::Workstation station(language);
    const Run run(station);
    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));

    const QString forms = station.path("KIVO.Forms." + language);
    const QString constants = station.path("KIVO.Constants." + language);
    QCOMPARE(QFileInfo::exists(forms), writes);
    QCOMPARE(QFileInfo::exists(constants), writes);
    if (!writes)
        return;
    // Captions not yet translated are written with their English defaults, some inside angle
    // brackets; the translator label is written as "<>".
    QVERIFY(hasLine(forms, "TSplashForm", "UserNameLabel_Caption=<User Name>"));
    QVERIFY(hasLine(forms, "TSplashForm", "PleaseLoginLabel_Caption=<Please Login>"));
    QVERIFY(hasLine(forms, "TSplashForm", "TranslatorLabel_Caption=<>"));
    QVERIFY(hasLine(forms, "TMainForm", "TMainForm_Caption=Corvane Clinara 2.0"));
    QVERIFY(hasLine(forms, "TMainForm", "dxNavBar1Setup_Caption=Setup"));
    QVERIFY(hasLine(forms, "TMainForm", "dxNavBar1Users_Caption=Users"));
    QVERIFY(hasLine(forms, "TMainForm",
                    "dxNavBar1MedicalTestGroups_Caption=Medical Test Groups "));
    QVERIFY(hasLine(forms, "TMainForm", "MedicalMenu_Caption=Medical"));
    QVERIFY(hasLine(forms, "TMainForm", "InsuranceCompaniesItem_Caption=Insurance Compaies"));
    QVERIFY(hasLine(forms, "TWorkflowsForm", "TWorkflowsForm_Caption=Quick Start"));
    QVERIFY(hasLine(constants, "TSplashForm", "StrTitle=Login failed"));
    QVERIFY(hasLine(constants, "TSplashForm", "StrAuthPatientRegister=Patient Register"));
    QVERIFY(hasLine(constants, "TMainForm", "StrAccessdenied=Access denied!"));
    QVERIFY(hasLine(constants, "TMainForm", "StrcxSGridBestFit=Best Fit"));
    // StrTitle is written under the TSplashForm section and not under TMainForm.
    QVERIFY(!hasLine(constants, "TMainForm", "StrTitle=Login failed"));
}

void LanguageTest::translatesBothWindows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("toolkit");
    QTest::newRow("Turkish, with the toolkit texts") << "Turkish" << true;
    QTest::newRow("Portuguese, toolkit stays English") << "Portuguese" << false;
}

void LanguageTest::translatesBothWindows()
{
    QFETCH(QString, language);
    QFETCH(bool, toolkit);
    apptest::Workstation station(language);
    // The caption file mixes exact and upper-case keys and a bracketed value. The checks below
    // show that key case is ignored and the brackets are dropped when shown.
    testfiles::write(station.path("KIVO.Forms." + language),
                     "[TSplashForm]\nPleaseLoginLabel_Caption=Lütfen giriş yapın\n"
                     "TranslatorLabel_Caption=Çeviri: A. Yılmaz\n"
                     "[TMainForm]\ndxNavBar1Users_Caption=Kullanıcılar\n"
                     "MEDICALMENU_CAPTION=Tıbbi\n"
                     "[TWorkflowsForm]\nTWorkflowsForm_Caption=<Hızlı Başlangıç>\n");
    // The message file likewise holds a lower-case key, a bracketed value and one toolkit key.
    testfiles::write(station.path("KIVO.Constants." + language),
                     "[TMainForm]\nStrAccessdenied=<Erişim yok>\n"
                     "strthisrecordwillbedeleted=Silinsin mi?\n"
                     "StrcxSGridSortColumnAsc=Artan Sırala\n");
    const Run run(station);
    QVERIFY(station.prompter->unexpected().isEmpty());

    QCOMPARE(run.splash.findChild<QLabel *>("PleaseLoginLabel")->text(),
             QStringLiteral("Lütfen giriş yapın"));
    QCOMPARE(run.splash.findChild<QLabel *>("TranslatorLabel")->text(),
             QStringLiteral("Çeviri: A. Yılmaz"));
    app::TMainForm &main = *run.main;
    QCOMPARE(main.navigationBar()->entry("dxNavBar1Users")->text(),
             QStringLiteral("Kullanıcılar"));
    QCOMPARE(main.findChild<QMenu *>("MedicalMenu")->title(), QStringLiteral("Tıbbi"));
    QCOMPARE(main.screenWindow(app::ScreenKind::Workflows)->widget()->windowTitle(),
             QStringLiteral("Hızlı Başlangıç"));
    QCOMPARE(main.messages().text(i18n::key::StrAccessdenied), QStringLiteral("Erişim yok"));
    QCOMPARE(main.messages().text("StrThisrecordwillbedeleted"), QStringLiteral("Silinsin mi?"));
    QCOMPARE(i18n::toolkitText("StrcxSGridSortColumnAsc"),
             toolkit ? QStringLiteral("Artan Sırala") : QStringLiteral("Sort Ascending"));
    // A toolkit key the file lacks keeps its English text, and the file gains it.
    QCOMPARE(i18n::toolkitText("StrcxSGridBestFit"), QStringLiteral("Best Fit"));
    QVERIFY(hasLine(station.path("KIVO.Constants." + language), "TMainForm",
                    "StrcxSGridBestFit=Best Fit"));
    // A screen opened later follows the main window's caption file; the patient and
    // examination windows write what they miss in brackets, the others plainly.
    station.prompter->clear();
    main.openScreen(app::ScreenKind::Patient);
    main.openScreen(app::ScreenKind::Examination);
    main.openScreen(app::ScreenKind::Disease);
    const QString forms = station.path("KIVO.Forms." + language);
    QVERIFY(hasLine(forms, "TPatientForm", "TPatientForm_Caption=<Patient Register>"));
    QVERIFY(hasLine(forms, "TExaminationForm", "LabelEmployeeNo_Caption=<Patient>"));
    QVERIFY(hasLine(forms, "TDiseaseForm", "TDiseaseForm_Caption=Disease Library"));
}

void LanguageTest::unwritableFileIsNamed()
{
    apptest::Workstation station(QStringLiteral("Turkish"));
    const QString constants = station.path("KIVO.Constants.Turkish");
    // A folder at the message file's path makes writing that file fail, while the caption file is
    // still readable.
    QVERIFY(QDir().mkpath(constants));  // a folder where the message file should be
    testfiles::write(station.path("KIVO.Forms.Turkish"),
                     "[TMainForm]\nMedicalMenu_Caption=Tıbbi\n");
    station.prompter->expect(Kind::Error);
    // The main window is built without a login run; the single scripted error must be the only
    // prompt.
    app::TMainForm main;
    main.show();
    QVERIFY(station.prompter->unexpected().isEmpty());
    const auto errors = station.prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    // The error names the path with native separators.
    QVERIFY2(errors.first().text.contains(QDir::toNativeSeparators(constants)),
             qPrintable(errors.first().text));
    // Captions came first; the step stopped before the toolkit texts.
    QCOMPARE(main.findChild<QMenu *>("MedicalMenu")->title(), QStringLiteral("Tıbbi"));
    QCOMPARE(i18n::toolkitText("StrcxSGridBestFit"), QStringLiteral("Best Fit"));
    QCOMPARE(main.messages().text(i18n::key::StrAccessdenied), QStringLiteral("Access denied!"));
    // The window is usable all the same.
    QVERIFY(main.screenWindow(app::ScreenKind::Workflows));
}

// A caption file that a crash or a wrong copy left unreadable is not appended to: the user is
// told where it went, and a new one holds the main window's captions.
void LanguageTest::fileThatIsNoLanguageFileIsSetAsideAndNamed()
{
    apptest::Workstation station(QStringLiteral("Turkish"));
    const QString forms = station.path("KIVO.Forms.Turkish");
    // The length of 14 is passed because the bytes hold a zero byte that would otherwise end the
    // data early.
    testfiles::write(forms, QByteArray("\x1f\x8b\x08\0 not text", 14));
    station.prompter->expect(Kind::Error);
    app::TMainForm main;
    main.show();
    const auto errors = station.prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    // The bad file is moved aside to the same name plus ".unreadable", byte for byte. The error
    // names that new path, and a fresh file at the old path holds the main window's caption.
    QVERIFY2(errors.first().text.contains(QDir::toNativeSeparators(forms + ".unreadable")),
             qPrintable(errors.first().text));
    QCOMPARE(testfiles::read(forms + ".unreadable"), QByteArray("\x1f\x8b\x08\0 not text", 14));
    QVERIFY(hasLine(forms, "TMainForm", "TMainForm_Caption=Corvane Clinara 2.0"));
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
