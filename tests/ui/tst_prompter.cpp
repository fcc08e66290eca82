/*
 * Checks the prompt layer in two ways: through the scripted prompter that init installs before
 * every test function, and through the program's own prompter, which installPrompter(nullptr) puts
 * back. The scripted tests first queue the prompts they expect and the answers to give. They then
 * run code that prompts, and read back what was shown, what is still pending and what arrived
 * unexpected. The other tests drive real widgets: a desktop URL handler catches a mail link, a
 * zero-delay timer inspects a modal error box from inside its event loop, and a notification is
 * found among the top-level widgets.
 */
#include "DbError.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using ui::ScriptedPrompter;

class PrompterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so each one queues expectations on, and reads the record
    // from, the prompter that install returns at that moment.
    void init() { m_prompter = &ScriptedPrompter::install(); }

    void runCommandOutcomes_data();
    void runCommandOutcomes();
    void answersComeInTheOrderGiven();
    void dialogsRunTheTestsHandler();
    void unexpectedPromptFailsTheTest();
    void mailLinksGoToTheMailProgram();
    void errorDetailsAreBehindAButton();
    void notificationAppearsByTheActiveWindow();

private:
    ScriptedPrompter *m_prompter = nullptr;
};

void PrompterTest::runCommandOutcomes_data()
{
    QTest::addColumn<int>("thrown");  // 0 nothing, 1 Abort, 2 DbError
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("errorShown");
    QTest::newRow("finishes") << 0 << true << QString();
    QTest::newRow("silent abort") << 1 << false << QString();
    // Only the database error row expects a box, and its text is the exception's message
    // unchanged.
    QTest::newRow("database error") << 2 << false << "Field 'ID' must have a value.";
}

void PrompterTest::runCommandOutcomes()
{
    QFETCH(int, thrown);
    QFETCH(bool, finished);
    QFETCH(QString, errorShown);
    // The expectation has to be queued before runCommand, because the box is shown while the
    // command runs; the silent Abort row queues nothing, so a box there would arrive unexpected.
    if (!errorShown.isEmpty())
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    const bool result = ui::runCommand(nullptr, [&] {
        if (thrown == 1)
            throw db::Abort();
        if (thrown == 2)
            throw db::DbError(QStringLiteral("Field 'ID' must have a value."));
    });
    // Traced for the database error row: thrown is 2, so the lambda throws DbError, runCommand
    // returns false, one Error prompt is recorded with the message, and the total of prompts is 1.
    QCOMPARE(result, finished);
    const auto errors = m_prompter->promptsOf(ScriptedPrompter::Kind::Error);
    QCOMPARE(errors.size(), errorShown.isEmpty() ? 0 : 1);
    if (!errors.isEmpty())
        QCOMPARE(errors.first().text, errorShown);
    // Equal totals mean that no prompt of another kind was shown besides the error boxes.
    QCOMPARE(m_prompter->prompts().size(), errors.size());
}

void PrompterTest::answersComeInTheOrderGiven()
{
    using A = ui::Prompter::Answer;
    // Expectations of different kinds share one order: a question, a file name, then a question,
    // answered by the three calls below in that order.
    m_prompter->expectQuestion(A::Yes);
    m_prompter->expectFileName(ScriptedPrompter::Kind::OpenFile, QStringLiteral("/tmp/a.txt"));
    m_prompter->expectQuestion(A::No);
    QCOMPARE(ui::prompter().question(nullptr, "Q1", "first?"), A::Yes);
    QCOMPARE(ui::prompter().openFileName(nullptr, "Open", "All files (*.*)"),
             QStringLiteral("/tmp/a.txt"));
    QCOMPARE(ui::prompter().question(nullptr, "Q2", "second?"), A::No);
    // Nothing left pending and nothing unexpected means each call matched the expectation that was
    // next in line.
    QCOMPARE(m_prompter->pendingCount(), 0);
    QVERIFY(m_prompter->unexpected().isEmpty());
    // The recorded text is the message argument, not the title passed beside it.
    QCOMPARE(m_prompter->prompts().at(0).text, QStringLiteral("first?"));
}

void PrompterTest::dialogsRunTheTestsHandler()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Pick"));
    // The handler receives the dialog being executed, and its return value becomes exec's result;
    // the property it sets shows that it ran on this very dialog.
    m_prompter->expectDialog([](QDialog *d) {
        d->setProperty("touched", true);
        return int(QDialog::Accepted);
    });
    // Queued without a handler, this one makes the second exec return Rejected, as checked below.
    m_prompter->expectDialog();
    QCOMPARE(ui::prompter().exec(&dialog), int(QDialog::Accepted));
    QVERIFY(dialog.property("touched").toBool());
    QCOMPARE(ui::prompter().exec(&dialog), int(QDialog::Rejected));
    // The prompt record takes its title from the dialog's window title.
    QCOMPARE(m_prompter->prompts().first().title, QStringLiteral("Pick"));
}

void PrompterTest::unexpectedPromptFailsTheTest()
{
    m_prompter->expect(ScriptedPrompter::Kind::Information);
    // Continue keeps the function running after that expected failure, so the checks below still
    // run.
    QEXPECT_FAIL("", "a question where an information box was expected must fail the test",
                 Continue);
    const auto answer = ui::prompter().question(nullptr, "Delete", "Sure?");
    // The unmatched question gets No, and the Information expectation stays pending, which is why
    // the pending count below is 1.
    QCOMPARE(answer, ui::Prompter::Answer::No);
    QCOMPARE(m_prompter->unexpected().size(), 1);
    // The record of the unexpected prompt includes its message text, so a failing test can name
    // the prompt that surprised it.
    QVERIFY(m_prompter->unexpected().first().contains("Sure?"));
    QCOMPARE(m_prompter->pendingCount(), 1);
}

// The program's own prompter, as installed outside tests; the desktop's URL handlers stand in
// for the browser and the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL passed to the handler, in the order it arrived.
    QList<QUrl> opened;
public slots:
    // setUrlHandler is given this slot by the name "open", so the slot's name must match that
    // string.
    void open(const QUrl &url) { opened << url; }
};

void PrompterTest::mailLinksGoToTheMailProgram()
{
    ui::installPrompter(nullptr);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    const QString link = QStringLiteral("mailto:comments@corvane.example?subject=Clinara");
    QVERIFY(ui::prompter().openWithShell(link));
    // Unregistered before the comparison, because a failing QCOMPARE returns at once and would
    // leave the handler pointing at a catcher that is about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(link)});
}

// The box says what the user can act on; the driver's words show only when asked for, and
// asking does not close the box.
void PrompterTest::errorDetailsAreBehindAButton()
{
    ui::installPrompter(nullptr);
    bool hiddenAtFirst = false, shownOnClick = false, stillOpen = false;
    // error() blocks in the box's modal loop, so the checks run from a zero-delay timer that fires
    // inside that loop; results go out through flags because a QVERIFY here only returns from the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Found by object name, so these names must stay equal to the ones the prompter gives the
        // widgets.
        auto *details = box->findChild<QPlainTextEdit *>(QStringLiteral("ErrorDetails"));
        auto *button = box->findChild<QPushButton *>(QStringLiteral("DetailsButton"));
        QVERIFY(details && button);
        hiddenAtFirst = !details->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        shownOnClick = details->isVisible() && details->toPlainText().contains("UNIQUE constraint");
        stillOpen = box->isVisible();
        // Accepting ends the modal loop, so error() returns and the checks below it run.
        box->accept();
    });
    ui::prompter().error(nullptr, QStringLiteral("ID \"2\" is already in use: enter another one."),
                         QStringLiteral("UNIQUE constraint failed: KIVODisease.ID"));
    QVERIFY(hiddenAtFirst);
    QVERIFY(shownOnClick);
    QVERIFY(stillOpen);
}

// The failed-login notice is seen where the user looks: in the corner of the active window,
// not of a desktop that may be far wider.
void PrompterTest::notificationAppearsByTheActiveWindow()
{
    ui::installPrompter(nullptr);
    QWidget window;
    // A 500 by 400 window at (100, 100): the notice must fall inside this window's frame, not in a
    // corner of the whole desktop.
    window.setGeometry(100, 100, 500, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ui::prompter().notify(QStringLiteral("Login failed"), QStringLiteral("Wrong password."));
    QWidget *notice = nullptr;
    // If several visible top-level widgets are named "notification", the last one found is
    // checked.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("notification") && w->isVisible())
            notice = w;
    QVERIFY(notice);
    // On failure the message gives the notice's top-left position.
    QVERIFY2(window.frameGeometry().contains(notice->geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(notice->x()).arg(notice->y())));
    // Closed so that the notice does not stay on screen into later tests.
    notice->close();
}

QTEST_MAIN(PrompterTest)
#include "tst_prompter.moc"
