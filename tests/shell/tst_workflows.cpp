/*
 * Tests the workflows window. Its diary tab has a calendar, a note list and New, Edit and Delete
 * buttons over the GLDiary table; its browser tab has an address box, back and forward buttons and
 * a progress bar. Each case starts from a fresh test database, usually loaded with four March
 * notes, opens the window at a fixed size and drives it with mouse and key events. It then
 * compares the table state, the current note and the rows in the database. The prompter answers
 * the delete question, and cleanup checks prompts before destroying the form and then the
 * database.
 */
#include "DiaryList.h"
#include "Field.h"
#include "MessageTable.h"
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "ShellBrowser.h"
#include "TestDatabase.h"
#include "WorkflowsForm.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using ui::ScriptedPrompter;
using Kind = ScriptedPrompter::Kind;

// Registers the type so Answer can be a QTest data column.
Q_DECLARE_METATYPE(ui::Prompter::Answer)

namespace {

// Fixed dates keep the expected rows independent of today; only new notes take the current date.
const QDate March10(2025, 3, 10);
const QDate March14(2025, 3, 14);
const QDate March20(2025, 3, 20);

void insertNote(db::Connection &c, const QDate &day, const QString &text)
{
    const db::Dialect &d = c.dialect();
    // Dates are stored at midnight through the dialect, so each engine gets its own form, and
    // storedNotes prints "00:00".
    c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
               .arg(d.table(QStringLiteral("GLDiary")), d.quote(QStringLiteral("RecordDate")),
                    d.quote(QStringLiteral("Notes"))),
           {d.toDb(db::ColumnType::DateTime, QDateTime(day, QTime(0, 0))), text});
}

// "A" on 10 March, "B" and then "C" on 14 March, "D" on 20 March.
void insertMarchNotes(db::Connection &c)
{
    insertNote(c, March10, QStringLiteral("A"));
    insertNote(c, March14, QStringLiteral("B"));
    insertNote(c, March14, QStringLiteral("C"));
    insertNote(c, March20, QStringLiteral("D"));
}

// What the database holds, in date order, as "yyyy-MM-dd hh:mm text" lines.
QStringList storedNotes(db::Connection &c)
{
    db::RecordSet rs(c);
    rs.setTableName(QStringLiteral("GLDiary"));
    // Sorting on RecordID after the date puts "B" before "C" on 14 March, because B was inserted
    // first.
    rs.setIndexFieldNames({QStringLiteral("RecordDate"), QStringLiteral("RecordID")});
    rs.open();
    QStringList notes;
    for (const QVariantList &row : rs.fetchRows(0, 100)) {
        notes << row.at(rs.fieldIndex(QStringLiteral("RecordDate")))
                         .toDateTime()
                         .toString(QStringLiteral("yyyy-MM-dd hh:mm "))
                + row.at(rs.fieldIndex(QStringLiteral("Notes"))).toString();
    }
    return notes;
}

// Clicks a day in the calendar as a user would: on its cell in the month's page. Days of the
// neighbouring months share the page, so a day up to 14 is its first cell, a later day its last.
void clickDay(QCalendarWidget *calendar, const QDate &day)
{
    calendar->setCurrentPage(day.year(), day.month());
    // Clicks go to the calendar's internal table view, whose model gives the day number of each
    // cell.
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    QModelIndex cell;
    const QAbstractItemModel *model = view->model();
    // Row 0 and column 0 are not searched; cells are looked for from index 1 on.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 1; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // For a day up to 14 the first match is kept; for a later day each match overwrites,
            // so the last one wins and the next month's repeat of that number is avoided.
            if (model->data(index).toInt() == day.day() && (!cell.isValid() || day.day() > 14))
                cell = index;
        }
    }
    QVERIFY(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    // Fails the case if the click landed on a different day.
    QCOMPARE(calendar->selectedDate(), day);
}

QString todayLine(const QString &text)
{
    // New notes are dated today at midnight, in the same form storedNotes prints.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00 ")) + text;
}

}  // namespace

class WorkflowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calendarPicksTheNearestNote_data();
    void calendarPicksTheNearestNote();
    void newNoteIsDatedTodayWhateverTheCalendarShows();
    void movingToAnotherNoteSavesTheEdit();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void lowWindowStillShowsOneNote();

    void showOpensTheStartPageOnTheBrowserTab();
    void browserGoesBackAndForward();
    void closingOnlyMinimises();

private:
    void openForm();
    shell::DiaryList *list() const;
    QPushButton *button(const char *name) const;
    shell::NotePanel *panelShowing(const QString &text) const;

    std::unique_ptr<testsupport::TestDatabase> m_db;
    // Each test object takes its own copy of the main message table for the form.
    i18n::MessageTable m_messages = i18n::MessageTable::mainTable();
    std::unique_ptr<shell::TWorkflowsForm> m_form;
    ScriptedPrompter *m_prompter = nullptr;
};

void WorkflowsTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
}

void WorkflowsTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    m_form.reset();
    m_db.reset();
}

void WorkflowsTest::openForm()
{
    m_form = std::make_unique<shell::TWorkflowsForm>(m_db->connection(), m_messages, nullptr);
    m_form->resize(760, 520);
    m_form->show();
    m_form->activateWindow();
    // The window must be active so clicks and typing reach it.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The diary is the tab under test; the window brings the browser forward when shown.
    m_form->findChild<QTabWidget *>(QStringLiteral("WorkflowTabs"))->setCurrentIndex(0);
}

shell::DiaryList *WorkflowsTest::list() const
{
    return m_form->findChild<shell::DiaryList *>(QStringLiteral("DiaryList"));
}

QPushButton *WorkflowsTest::button(const char *name) const
{
    return m_form->findChild<QPushButton *>(QLatin1String(name));
}

shell::NotePanel *WorkflowsTest::panelShowing(const QString &text) const
{
    // Only panels that are shown count, so null means the note is not on screen.
    for (int i = 0; i < list()->visibleNotes(); ++i) {
        shell::NotePanel *panel = list()->panel(i);
        if (panel->isVisible() && panel->textEdit()->toPlainText() == text)
            return panel;
    }
    return nullptr;
}

void WorkflowsTest::calendarPicksTheNearestNote_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("note");
    const QDate before(2025, 3, 1), after(2025, 4, 2);
    // The calendar moves to the note on the nearest day, taking that day's first note: 15 March is
    // 1 day from 14 and 5 days from 20, so "B"; 13 March is 1 day from 14 and 3 days from 10, so
    // "B" again.
    QTest::newRow("15 March: the first note from 14 March on") << before << QDate(2025, 3, 15)
                                                               << "B";
    QTest::newRow("13 March: the next day's first note") << before << QDate(2025, 3, 13) << "B";
    QTest::newRow("21 March: the note of the day before") << before << QDate(2025, 3, 21)
                                                          << "D";
    QTest::newRow("after every note: the last note") << before << after << "D";
    QTest::newRow("before every note: the first note") << after << QDate(2025, 2, 3) << "A";
}

void WorkflowsTest::calendarPicksTheNearestNote()
{
    QFETCH(QDate, from);
    QFETCH(QDate, day);
    QFETCH(QString, note);
    insertMarchNotes(m_db->connection());
    openForm();
    auto *calendar = m_form->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
    // Clicking "from" first puts a different note in front (A for 1 March, D for 2 April), so the
    // move to the expected note can be seen.
    clickDay(calendar, from);
    QVERIFY(m_form->diaryTable().value("Notes").toString() != note);
    clickDay(calendar, day);
    QCOMPARE(m_form->diaryTable().value("Notes").toString(), note);
    QVERIFY(list()->currentPanel());
    QCOMPARE(list()->currentPanel()->textEdit()->toPlainText(), note);
    // Choosing a day only moves: every note is still in the list.
    for (const char *other : {"A", "B", "C", "D"})
        QVERIFY2(panelShowing(QLatin1String(other)), other);
}

void WorkflowsTest::newNoteIsDatedTodayWhateverTheCalendarShows()
{
    insertMarchNotes(m_db->connection());
    openForm();
    auto *calendar = m_form->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
    clickDay(calendar, QDate(2025, 3, 15));

    QTest::mouseClick(button("NewButton"), Qt::LeftButton);
    shell::NotePanel *fresh = list()->currentPanel();
    QVERIFY(fresh);
    // An invalid record id means the note has not been stored yet.
    QVERIFY(!fresh->recordId().isValid());
    QCOMPARE(fresh->dateEdit()->text(), QDate::currentDate().toString(db::shortDateFormat()));
    QTest::keyClicks(fresh->textEdit(), "Order gloves");
    QCOMPARE(m_form->diaryTable().state(), db::State::Insert);

    // Picking another day saves the note and reads the diary anew.
    clickDay(calendar, QDate(2025, 3, 11));
    QCOMPARE(m_form->diaryTable().state(), db::State::Browse);
    QCOMPARE(storedNotes(m_db->connection()).last(), todayLine("Order gloves"));
    QCOMPARE(m_form->diaryTable().value("Notes").toString(), QStringLiteral("A"));
    clickDay(calendar, QDate::currentDate());
    QCOMPARE(list()->currentPanel()->textEdit()->toPlainText(), QStringLiteral("Order gloves"));
}

void WorkflowsTest::movingToAnotherNoteSavesTheEdit()
{
    insertMarchNotes(m_db->connection());
    openForm();
    clickDay(m_form->findChild<QCalendarWidget *>(QStringLiteral("Calendar")), March10);
    shell::NotePanel *first = list()->currentPanel();
    QCOMPARE(first->textEdit()->toPlainText(), QStringLiteral("A"));

    // The list does not start an edit on typing: "Edit" comes first.
    QTest::keyClicks(first->textEdit(), "x");
    QCOMPARE(first->textEdit()->toPlainText(), QStringLiteral("A"));
    QCOMPARE(m_form->diaryTable().state(), db::State::Browse);

    QTest::mouseClick(button("EditButton"), Qt::LeftButton);
    QTest::keyClicks(first->textEdit(), " checked");
    // While the note is being edited, the stored row still holds the old text.
    QCOMPARE(storedNotes(m_db->connection()).first(), QStringLiteral("2025-03-10 00:00 A"));

    shell::NotePanel *other = panelShowing("C");
    QVERIFY(other);
    // Clicking another panel posts the edit and makes "C" the current note.
    QTest::mouseClick(other->textEdit()->viewport(), Qt::LeftButton);
    QCOMPARE(m_form->diaryTable().state(), db::State::Browse);
    QCOMPARE(m_form->diaryTable().value("Notes").toString(), QStringLiteral("C"));
    QCOMPARE(list()->currentPanel()->textEdit()->toPlainText(), QStringLiteral("C"));
    QCOMPARE(storedNotes(m_db->connection()),
             QStringList({"2025-03-10 00:00 A checked", "2025-03-14 00:00 B",
                          "2025-03-14 00:00 C", "2025-03-20 00:00 D"}));
    QVERIFY(panelShowing("A checked"));
}

void WorkflowsTest::deleteAsksFirst_data()
{
    QTest::addColumn<ui::Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("No keeps the note")
        << ui::Prompter::Answer::No
        << QStringList({"2025-03-10 00:00 A", "2025-03-14 00:00 B", "2025-03-14 00:00 C",
                        "2025-03-20 00:00 D"});
    QTest::newRow("Yes deletes it")
        << ui::Prompter::Answer::Yes
        << QStringList({"2025-03-10 00:00 A", "2025-03-14 00:00 C", "2025-03-20 00:00 D"});
}

void WorkflowsTest::deleteAsksFirst()
{
    QFETCH(ui::Prompter::Answer, answer);
    QFETCH(QStringList, left);
    insertMarchNotes(m_db->connection());
    openForm();
    clickDay(m_form->findChild<QCalendarWidget *>(QStringLiteral("Calendar")), March14);
    QCOMPARE(m_form->diaryTable().value("Notes").toString(), QStringLiteral("B"));

    // The answer is scripted before the click that asks the question.
    m_prompter->expectQuestion(answer);
    QTest::mouseClick(button("DeleteButton"), Qt::LeftButton);
    const QList<ScriptedPrompter::Prompt> asked = m_prompter->promptsOf(Kind::Question);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, QStringLiteral("This record will be deleted, are you sure?"));
    QCOMPARE(storedNotes(m_db->connection()), left);
    // "B" stays in the list only when the answer was No.
    QCOMPARE(bool(panelShowing("B")), answer == ui::Prompter::Answer::No);
}

void WorkflowsTest::lowWindowStillShowsOneNote()
{
    insertMarchNotes(m_db->connection());
    openForm();
    m_form->resize(760, 150);
    QCOMPARE(list()->height(), 0);
    QCOMPARE(list()->visibleNotes(), 1);
    // A list of 336 pixels is 3.5 notes, which rounds to 4 by the same rule as visibleNoteCount.
    m_form->resize(760, 150 + 336);
    QCOMPARE(list()->height(), 336);
    QCOMPARE(list()->visibleNotes(), 4);
}

void WorkflowsTest::showOpensTheStartPageOnTheBrowserTab()
{
    // openForm is not used, so the tab the window picks when shown is the one seen: the browser
    // tab.
    m_form = std::make_unique<shell::TWorkflowsForm>(m_db->connection(), m_messages, nullptr);
    m_form->show();
    auto *tabs = m_form->findChild<QTabWidget *>(QStringLiteral("WorkflowTabs"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Web Browser"));
    auto *browser = m_form->findChild<shell::ShellBrowser *>(QStringLiteral("Browser"));
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/shell/start.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Welcome to Corvane Clinara")));
    // Once the start page has loaded, the progress bar is hidden.
    QVERIFY(m_form->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->isHidden());
    QCOMPARE(m_form->findChild<QCalendarWidget *>(QStringLiteral("Calendar"))->selectedDate(),
             QDate::currentDate());
}

void WorkflowsTest::browserGoesBackAndForward()
{
    QTemporaryDir pages;
    for (const char *name : {"one", "two"}) {
        QFile file(pages.filePath(QLatin1String(name) + QStringLiteral(".html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><body><p>Page ") + name + "</p></body></html>");
    }
    openForm();
    auto *address = m_form->findChild<QLineEdit *>(QStringLiteral("AddressBox"));
    auto *browser = m_form->findChild<shell::ShellBrowser *>(QStringLiteral("Browser"));
    auto *bar = m_form->findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    auto *back = m_form->findChild<QToolButton *>(QStringLiteral("BackButton"));
    auto *forward = m_form->findChild<QToolButton *>(QStringLiteral("ForwardButton"));
    QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
    QCOMPARE(forward->accessibleName(), QStringLiteral("Forward"));
    const QUrl start = browser->source();

    // Nothing behind the start page: back does nothing and says nothing.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), start);

    QList<QPair<bool, int>> barDuringLoad;
    // Records whether the bar is shown, and its value, at each report; a local page is expected to
    // give 0 and then 100, after which the bar is hidden and reset.
    connect(browser, &shell::ShellBrowser::progressChanged, this,
            [&] { barDuringLoad.append({!bar->isHidden(), bar->value()}); });
    auto open = [&](const char *name) {
        address->clear();
        QTest::keyClicks(address, QUrl::fromLocalFile(pages.filePath(QLatin1String(name)
                                                                     + QStringLiteral(".html")))
                                      .toString());
        QTest::mouseClick(button("GoButton"), Qt::LeftButton);
    };
    auto shows = [&](const char *name) {
        return browser->toPlainText().contains(QStringLiteral("Page ") + QLatin1String(name));
    };
    open("one");
    QVERIFY(shows("one"));
    QCOMPARE(barDuringLoad, (QList<QPair<bool, int>>{{true, 0}, {true, 100}}));
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
    open("two");
    QVERIFY(shows("two"));

    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(shows("one"));
    // Moving back in the history also updates the address box.
    QCOMPARE(address->text(), browser->source().toString());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), start);
    QTest::mouseClick(forward, Qt::LeftButton);
    // Two steps forward go from the start page to "one" and then to "two".
    QTest::mouseClick(forward, Qt::LeftButton);
    QVERIFY(shows("two"));
    QTest::mouseClick(forward, Qt::LeftButton);  // nothing ahead
    QVERIFY(shows("two"));
    QVERIFY(bar->isHidden());
}

void WorkflowsTest::closingOnlyMinimises()
{
    openForm();
    QTest::mouseClick(button("NewButton"), Qt::LeftButton);
    QTest::keyClicks(list()->currentPanel()->textEdit(), "Keep me");
    // close() is refused and the window is minimised instead, so the unposted note and its Insert
    // state survive.
    QVERIFY(!m_form->close());
    QVERIFY(m_form->isMinimized());
    QCOMPARE(m_form->diaryTable().state(), db::State::Insert);
    QCOMPARE(list()->currentPanel()->textEdit()->toPlainText(), QStringLiteral("Keep me"));
}

QTEST_MAIN(WorkflowsTest)
#include "tst_workflows.moc"
