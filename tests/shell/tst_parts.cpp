/*
 * Tests the parts of the shell windows that need no database: how many diary notes fit, the diary
 * geometry, the loaded-percent rule and the progress bar that follows it, the help window's links
 * and captions, and the about box. Data-driven cases set inputs beside expected results. The
 * prompter installed in init records what mail links hand to the shell, and cleanup fails a case
 * on unexpected or unanswered prompts.
 */
#include "AboutBox.h"
#include "DiaryLayout.h"
#include "HelpBrowserForm.h"
#include "LoadProgress.h"
#include "ScriptedPrompter.h"
#include "ShellBrowser.h"

#include <QCommandLinkButton>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::ScriptedPrompter;
using Kind = ScriptedPrompter::Kind;

// Registers the type so std::optional<int> can be a QTest data column.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // A QVERIFY failure here returns only from this helper, not from the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

}  // namespace

// The pieces of the shell windows that need no database: the diary's layout rule, the browser's
// progress rule, the about box and the help window.
class ShellPartsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void visibleNoteCount_data();
    void visibleNoteCount();
    void diaryGeometryFollowsTheWindow();
    void loadedPercent_data();
    void loadedPercent();
    void progressBarFollowsALoad();

    void helpLinksHandMailToTheShell_data();
    void helpLinksHandMailToTheShell();
    void helpOpensTheShippedPageAndKeepsItsTitle();
    void aboutBoxLeavesTheMakerLinesUntranslated();

private:
    ScriptedPrompter *m_prompter = nullptr;
};

void ShellPartsTest::init()
{
    m_prompter = &ScriptedPrompter::install();
}

void ShellPartsTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
}

void ShellPartsTest::visibleNoteCount_data()
{
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("notes");
    // The rows imply 96 pixels per note, rounded half to even: 240/96 = 2.5 gives 2, 336/96 = 3.5
    // gives 4, 48/96 = 0.5 gives 0 and is raised to 1, 431/96 ≈ 4.49 gives 4. The count is held
    // between 1 and 100.
    QTest::newRow("no height still shows one") << 0 << 1;
    QTest::newRow("negative height shows one") << -40 << 1;
    QTest::newRow("2.5 rounds to the even 2") << 240 << 2;
    QTest::newRow("3.5 rounds to the even 4") << 336 << 4;
    QTest::newRow("0.5 rounds to 0, kept at 1") << 48 << 1;
    QTest::newRow("1.5 rounds to 2") << 144 << 2;
    QTest::newRow("just over a half rounds up") << 337 << 4;
    QTest::newRow("just under a half rounds down") << 431 << 4;
    QTest::newRow("exactly 100") << 9600 << 100;
    QTest::newRow("more than 100 kept at 100") << 20000 << 100;
}

void ShellPartsTest::visibleNoteCount()
{
    QFETCH(int, listHeight);
    QFETCH(int, notes);
    QCOMPARE(shell::visibleNoteCount(listHeight), notes);
}

void ShellPartsTest::diaryGeometryFollowsTheWindow()
{
    // In both cases shown, the list is the window height less 150: 600 gives 450, and 450/96 ≈
    // 4.69 rounds to 5 visible notes.
    const shell::DiaryGeometry g = shell::diaryGeometry(QSize(800, 600));
    QCOMPARE(g.page, QSize(570, 529));
    QCOMPARE(g.list, QSize(540, 450));
    QCOMPARE(g.noteTextWidth, 505);
    QCOMPARE(g.buttonsTop, 465);
    QCOMPARE(g.visibleNotes, 5);

    const shell::DiaryGeometry low = shell::diaryGeometry(QSize(800, 150));
    // At a height of 150 the list collapses to 0, yet one note still shows.
    QCOMPARE(low.list.height(), 0);
    QCOMPARE(low.visibleNotes, 1);
}

void ShellPartsTest::loadedPercent_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<std::optional<int>>("percent");
    QTest::newRow("half") << 50 << 100 << std::optional<int>(50);
    // The percent is progress*100/maximum cut to whole numbers: 200/3 = 66.67 gives 66.
    QTest::newRow("whole per cent, cut") << 2 << 3 << std::optional<int>(66);
    QTest::newRow("all") << 100 << 100 << std::optional<int>(100);
    QTest::newRow("start") << 0 << 100 << std::optional<int>(0);
    // 1500000000*100 does not fit in an int, so the expected 75 shows the product is computed
    // wider.
    QTest::newRow("large sizes do not overflow")
        << 1500000000 << 2000000000 << std::optional<int>(75);
    // No maximum, a negative progress, or progress above the maximum gives no percent at all.
    QTest::newRow("no maximum") << 5 << 0 << std::optional<int>();
    QTest::newRow("unknown progress") << -1 << 100 << std::optional<int>();
    QTest::newRow("beyond the maximum") << 101 << 100 << std::optional<int>();
}

void ShellPartsTest::loadedPercent()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(std::optional<int>, percent);
    QCOMPARE(shell::loadedPercent(progress, maximum), percent);
}

void ShellPartsTest::progressBarFollowsALoad()
{
    QWidget window;
    auto *bar = new QProgressBar(&window);
    shell::LoadProgress progress(bar);
    window.show();
    QVERIFY(bar->isHidden());

    // 30 of 60 is 50 percent, and the first usable report shows the bar.
    progress.progressChanged(30, 60);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 50);
    progress.progressChanged(-1, 60);
    progress.progressChanged(70, 60);
    progress.progressChanged(10, 0);
    QCOMPARE(bar->value(), 50);  // reports without a usable share leave the bar alone

    // Completion hides the bar and resets it to 0, ready for the next load.
    progress.documentComplete();
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
}

void ShellPartsTest::helpLinksHandMailToTheShell_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("suggestion") << "MakeSuggestionLink" << "mailto:suggestions@corvane.example";
    QTest::newRow("comments") << "WriteCommentsLink" << "mailto:comments@corvane.example";
}

void ShellPartsTest::helpLinksHandMailToTheShell()
{
    QFETCH(QString, link);
    QFETCH(QString, address);
    shell::THelpBrowserForm help(nullptr);
    help.show();
    auto *button = help.findChild<QCommandLinkButton *>(link);
    QVERIFY(button);
    // Expected before the click; the prompter records the text handed to the shell.
    m_prompter->expectShell();
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<ScriptedPrompter::Prompt> shell = m_prompter->promptsOf(Kind::Shell);
    QCOMPARE(shell.size(), 1);
    // The address must be followed by '?', so a query part comes after it.
    QVERIFY2(shell.first().text.startsWith(address + u'?'), qPrintable(shell.first().text));
    QVERIFY(help.isVisible());  // the help stays open beside the mail
}

void ShellPartsTest::helpOpensTheShippedPageAndKeepsItsTitle()
{
    QTemporaryDir dir;
    const QString captions = dir.filePath(QStringLiteral("KIVO.Forms.Test"));
    // The caption file holds a translated window title and link caption; the window keeps its own
    // title while the link takes the translation.
    writeFile(captions, QStringLiteral("[THelpBrowserForm]\n"
                                       "THelpBrowserForm_Caption=Hilfe\n"
                                       "MakeSuggestionLink_Caption=Vorschlag machen\n"));
    i18n::FormLanguage main;
    main.setFileName(captions);
    main.setActive(true);

    shell::THelpBrowserForm help(&main);
    help.show();
    QCOMPARE(help.windowTitle(), QStringLiteral("Online Help"));
    QCOMPARE(help.findChild<QCommandLinkButton *>("MakeSuggestionLink")->text(),
             QStringLiteral("Vorschlag machen"));
    QCOMPARE(help.browser()->source(), QUrl(QStringLiteral("qrc:/shell/help.html")));
    QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Corvane Clinara Help")));
    // Keys missing from the file are written back with their default captions.
    QVERIFY(readFile(captions).contains(
        QStringLiteral("WriteCommentsLink_Caption=Write your comments")));
}

void ShellPartsTest::aboutBoxLeavesTheMakerLinesUntranslated()
{
    QTemporaryDir dir;
    i18n::FormLanguage main;
    // The file does not exist yet; showing the about box writes the form's captions into it.
    main.setFileName(dir.filePath(QStringLiteral("KIVO.Forms.Test")));
    main.setActive(true);

    shell::TAboutBox about(&main);
    about.show();
    const QString written = readFile(main.fileName());
    QVERIFY2(written.contains(QStringLiteral("TAboutBox_Caption=About")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("Version_Caption=Version 2.0")));
    QVERIFY(written.contains(QStringLiteral("OKButton_Caption=OK")));
    QVERIFY(!written.contains(QStringLiteral("Corvane Software")));

    QStringList shown;
    for (const QLabel *label : about.findChildren<QLabel *>())
        shown << label->text();
    QVERIFY(shown.contains(QStringLiteral("Corvane Clinara")));
    QCOMPARE(shown.filter(QStringLiteral("Corvane Software")).size(), 2);

    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    QVERIFY(ok->isDefault());
    // Return triggers the default OK button, which accepts and hides the dialog.
    QTest::keyClick(&about, Qt::Key_Return);
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(ShellPartsTest)
#include "tst_parts.moc"
