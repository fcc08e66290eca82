// A new user's first hour on the demo clinic, in the main window at its default size: every
// window usable where it opens, typed values checked and kept, windows where they were left.
#include "AppFixture.h"
#include "CommandBar.h"
#include "DataGrid.h"
#include "DemoData.h"
#include "ExaminationForm.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "PatientForm.h"
#include "RecordScreen.h"
#include "Screens.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using app::ScreenKind;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

void click(QAbstractButton *button)
{
    // On failure QVERIFY marks the test failed and returns from this helper only, so the caller
    // carries on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into a grid cell as a user does: select it, F2, type, Enter.
void typeIntoCell(QTableView *view, int row, int column, const QString &text)
{
    // The view takes focus first so F2 opens its editor and that editor becomes the focus widget
    // read below.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(view->focusWidget());
    QVERIFY(editor);
    // Selecting the editor's text makes the typed value replace what the cell held.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the editor's text to the model.
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

// Each test gets a fresh workstation with demo data and a main window logged in as Admin with an
// empty password; cleanup checks that the scripted prompter was used exactly.
class InputLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyScreenIsUsableAtItsOpeningSize_data();
    void everyScreenIsUsableAtItsOpeningSize();
    void quickStartIsReadableAndKeepsItsState();
    void windowPlacesAreRememberedBetweenRuns();
    void normalRangeTypedAsTextIsRefusedAndKept_data();
    void normalRangeTypedAsTextIsRefusedAndKept();
    void readingTypedIntoAGridIsRefusedAndKept();
    void newVitalSignRowStartsToday();
    void physicianLookupSearchesAndSelects();

private:
    void openMain();
    // Looks up the screen's MDI window and casts its widget; it returns null when the screen is
    // not open or its widget is of another type.
    template <typename Screen = QWidget>
    Screen *screen(ScreenKind kind) const
    {
        QMdiSubWindow *window = m_main->screenWindow(kind);
        return window ? qobject_cast<Screen *>(window->widget()) : nullptr;
    }
    db::Connection &db() { return m_station->database.connection(); }

    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
};

void InputLayoutTest::init()
{
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(db());
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    openMain();
}

void InputLayoutTest::cleanup()
{
    // The main window goes first so prompts raised while it closes are checked. Unscripted prompts
    // fail the test with their texts one per line, and leftover expectations fail it as well.
    m_main.reset();
    QVERIFY2(m_station->prompter->unexpected().isEmpty(),
             qPrintable(m_station->prompter->unexpected().join('\n')));
    QCOMPARE(m_station->prompter->pendingCount(), 0);
    m_station.reset();
}

// At the default size: a desktop larger than the main window's 1046 by 722.
void InputLayoutTest::openMain()
{
    // The window is exposed before any test measures geometry or clicks into it.
    m_main = std::make_unique<app::TMainForm>();
    m_main->setDesktopSize(QSize(1280, 1024));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void InputLayoutTest::everyScreenIsUsableAtItsOpeningSize_data()
{
    // The kind is passed as an int and cast back in the test; each row is named after the screen's
    // class name.
    QTest::addColumn<int>("kind");
    for (ScreenKind kind : {ScreenKind::Patient, ScreenKind::Examination, ScreenKind::Prescription,
                            ScreenKind::TestRecords, ScreenKind::Disease, ScreenKind::Medication,
                            ScreenKind::MedicalTest, ScreenKind::MedicalTestGroup, ScreenKind::Symptom,
                            ScreenKind::MyCompany, ScreenKind::Physician, ScreenKind::InsuranceCompany,
                            ScreenKind::Authentication, ScreenKind::VisitsDue})
        QTest::newRow(app::screenInfo(kind).className) << int(kind);
}

// The window lies within the free area; each page tab is in view or reached by the tab bar's
// arrows; no grid title is cut.
void InputLayoutTest::everyScreenIsUsableAtItsOpeningSize()
{
    QFETCH(int, kind);
    // Frame geometry is in the MDI area's viewport coordinates, so the containment check means no
    // part of the window opens outside the visible free area.
    m_main->openScreen(ScreenKind(kind));
    QMdiSubWindow *frame = m_main->screenWindow(ScreenKind(kind));
    QVERIFY(frame);
    QVERIFY(QRect(QPoint(), m_main->mdiArea()->viewport()->size()).contains(frame->geometry()));
    // The screen's content must be no smaller than its own minimum size hint in either direction.
    QVERIFY(frame->widget()->width() >= frame->widget()->minimumSizeHint().width());
    QVERIFY(frame->widget()->height() >= frame->widget()->minimumSizeHint().height());
    for (QTabWidget *tabs : frame->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const QTabBar *bar = tabs->tabBar();
        // A visible tab bar passes if it shows scroll arrows or if its full width fits the tab
        // widget; the failure message names the tab widget.
        QVERIFY2(bar->usesScrollButtons() || bar->sizeHint().width() <= tabs->width(),
                 qPrintable(tabs->objectName()));
    }
    for (ui::DataGrid *grid : frame->findChildren<ui::DataGrid *>()) {
        if (!grid->isVisible())
            continue;
        const QHeaderView *header = grid->view()->horizontalHeader();
        // Every shown column must be at least as wide as its title drawn in the header font; the
        // failure message names the grid and the title.
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(title),
                     qPrintable(grid->objectName() + ": " + title));
        }
    }
}

// The quick start opens wide enough for its diary, and coming back from minimised or
// maximised keeps the page, the day and the note the user was on.
void InputLayoutTest::quickStartIsReadableAndKeepsItsState()
{
    // The quick-start window is looked up without opening it, so it must already be open once the
    // main window shows.
    QMdiSubWindow *frame = m_main->screenWindow(ScreenKind::Workflows);
    QVERIFY(frame);
    QVERIFY2(frame->width() >= 700 && frame->height() >= 450,
             qPrintable(QStringLiteral("%1x%2").arg(frame->width()).arg(frame->height())));
    auto *tabs = frame->findChild<QTabWidget *>(QStringLiteral("WorkflowTabs"));
    auto *calendar = frame->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
    tabs->setCurrentIndex(0);
    // Three days back is chosen so the held day differs from the calendar's own default of today.
    const QDate day = QDate::currentDate().addDays(-3);
    calendar->setSelectedDate(day);
    // The window is minimised, then maximised, each time restored with showNormal. Events are
    // processed after each change so the state settles before the page and day are compared.
    for (const auto &away : {&QMdiSubWindow::showMinimized, &QMdiSubWindow::showMaximized}) {
        (frame->*away)();
        QCoreApplication::processEvents();
        frame->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(calendar->selectedDate(), day);
    }
}

// Where the user left the main window and a screen is where they open on the next run.
void InputLayoutTest::windowPlacesAreRememberedBetweenRuns()
{
    m_main->openScreen(ScreenKind::Disease);
    QMdiSubWindow *frame = m_main->screenWindow(ScreenKind::Disease);
    // The Disease window and the main window are given known rectangles; close must succeed so the
    // places are saved before the window is destroyed.
    const QRect place(10, 20, 540, 400);
    frame->setGeometry(place);
    const QRect mainPlace(20, 40, 760, 540);  // within the test's desktop
    m_main->setGeometry(mainPlace);
    QVERIFY(m_main->close());
    m_main.reset();

    // The new main window keeps the same workstation and gets no desktop size. It must come back
    // at mainPlace, and the Disease screen, reopened, at its own rectangle.
    m_main = std::make_unique<app::TMainForm>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QCOMPARE(m_main->geometry(), mainPlace);
    m_main->openScreen(ScreenKind::Disease);
    QCOMPARE(m_main->screenWindow(ScreenKind::Disease)->geometry(), place);
}

// A normal-range bound that is no number is neither stored nor dropped: the post is refused
// with the field's caption and the text typed, which stays for correction.
void InputLayoutTest::normalRangeTypedAsTextIsRefusedAndKept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: stored
    // The four refused rows are letters, a comma as the decimal mark, a comparison sign and
    // "1e400", which overflows a double. Only "4.5" must be stored.
    QTest::newRow("letters") << "abc" << R"(Min Value: "abc" is not a number. Type a number such as 4.5.)";
    QTest::newRow("decimal comma") << "4,5" << R"(Min Value: "4,5" is not a number. Type a number such as 4.5.)";
    QTest::newRow("comparison") << "<5" << R"(Min Value: "<5" is not a number. Type a number such as 4.5.)";
    QTest::newRow("overflow") << "1e400" << R"(Min Value: "1e400" is not a number. Type a number such as 4.5.)";
    QTest::newRow("a number") << "4.5" << "";
}

void InputLayoutTest::normalRangeTypedAsTextIsRefusedAndKept()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1MedicalTestItems")));
    auto *form = screen<RecordScreen>(ScreenKind::MedicalTest);
    QVERIFY(form);
    // The form page is made current so the MinNormalValue line edit is visible to type into.
    form->pages()->setCurrentWidget(form->formPage());
    const int item = form->mainTable().value("ItemID").toInt();
    // The stored bound of the current item is read straight from the database, with the table name
    // from the dialect, so the value after the post can be compared.
    const QVariant before = db().scalar(
        QStringLiteral("SELECT \"MinNormalValue\" FROM %1 WHERE \"ItemID\" = ?")
            .arg(db().dialect().table("KIVOMedicalTestItem")),
        {item});
    auto *min = form->findChild<QLineEdit *>(QStringLiteral("MinNormalValue"));
    min->setFocus();
    min->selectAll();
    QTest::keyClicks(min, typed);
    // An error is scripted only for refused rows; for the number row any error would be unexpected
    // and fail cleanup.
    if (!message.isEmpty())
        m_station->prompter->expect(Kind::Error);
    click(form->commandBar()->postButton());
    const QStringList errors = [&] {
        QStringList texts;
        for (const auto &p : m_station->prompter->promptsOf(Kind::Error))
            texts << p.text;
        return texts;
    }();
    const QVariant after = db().scalar(
        QStringLiteral("SELECT \"MinNormalValue\" FROM %1 WHERE \"ItemID\" = ?")
            .arg(db().dialect().table("KIVOMedicalTestItem")),
        {item});
    if (message.isEmpty()) {
        QCOMPARE(errors, QStringList());
        QCOMPARE(after.toDouble(), 4.5);
        return;
    }
    // A refusal gives exactly one message with the expected text. The record stays in Edit, the
    // field keeps the typed text and the database keeps its old value.
    QCOMPARE(errors, QStringList{message});
    QCOMPARE(form->mainTable().state(), db::State::Edit);
    QCOMPARE(min->text(), typed);
    QCOMPARE(after, before);
    // Put right, it stores.
    min->selectAll();
    QTest::keyClicks(min, "3.9");
    click(form->commandBar()->postButton());
    QCOMPARE(form->mainTable().state(), db::State::Browse);
}

// A vital-sign reading typed into its grid as text is refused with one message and the cell
// opens again on what was typed.
void InputLayoutTest::readingTypedIntoAGridIsRefusedAndKept()
{
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1PatientRegister")));
    auto *form = screen<TPatientForm>(ScreenKind::Patient);
    QVERIFY(form);
    form->historyPages()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("PageVitalSigns")));
    // The Add button starts a new row and makes it current, so the row is taken from the current
    // index.
    click(form->findChild<QPushButton *>(QStringLiteral("BloodPressureAddButton")));
    auto *grid = form->findChild<ui::DataGrid *>(QStringLiteral("BloodPressureGrid"));
    QTableView *view = grid->view();
    const int row = view->currentIndex().row();
    // The error is scripted before typing because the refusal comes when Return commits the cell.
    m_station->prompter->expect(Kind::Error);
    // "12O" ends in a letter, so the text is not a number even though it looks like one.
    typeIntoCell(view, row, grid->columnOf(QStringLiteral("Systolic")), QStringLiteral("12O"));
    // QTRY is used because the error may arrive only after further turns of the event loop.
    QTRY_COMPARE(m_station->prompter->promptsOf(Kind::Error).size(), 1);
    QVERIFY2(m_station->prompter->promptsOf(Kind::Error).first().text.startsWith(
                 QStringLiteral("Systolic: \"12O\" is not a number.")),
             qPrintable(m_station->prompter->promptsOf(Kind::Error).first().text));
    QLineEdit *editor = nullptr;
    // The grid must reopen an editor on the refused cell, so the test polls the viewport for a
    // visible line edit and keeps the last one found.
    const auto openEditor = [&] {
        for (QLineEdit *open : view->viewport()->findChildren<QLineEdit *>())
            if (open->isVisible())
                editor = open;
        return editor != nullptr;
    };
    QTRY_VERIFY(openEditor());
    QCOMPARE(editor->text(), QStringLiteral("12O"));
    // The refused text is not stored; the field stays null until a number is committed.
    QVERIFY(grid->recordSet()->isNull(QStringLiteral("Systolic")));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("120"));
    QTest::keyClick(editor, Qt::Key_Return);  // committed once the editor has seen the key
    QTRY_COMPARE(grid->recordSet()->value(QStringLiteral("Systolic")).toDouble(), 120.0);
    // The corrected value raises no second error.
    QCOMPARE(m_station->prompter->promptsOf(Kind::Error).size(), 1);
}

void InputLayoutTest::newVitalSignRowStartsToday()
{
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1PatientRegister")));
    auto *form = screen<TPatientForm>(ScreenKind::Patient);
    form->historyPages()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("PageVitalSigns")));
    click(form->findChild<QPushButton *>(QStringLiteral("WeightAddButton")));
    db::RecordSet *weights = form->findChild<ui::DataGrid *>(QStringLiteral("WeightGrid"))->recordSet();
    // A new weight row is in Insert state with its Date already set to today.
    QCOMPARE(weights->state(), db::State::Insert);
    QCOMPARE(weights->value(QStringLiteral("Date")).toDate(), QDate::currentDate());
}

// The physician pick-list, which had neither: a search box that narrows the list, and Select.
void InputLayoutTest::physicianLookupSearchesAndSelects()
{
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1ExaminationRecords")));
    auto *form = screen<TExaminationForm>(ScreenKind::Examination);
    QVERIFY(form);
    // rowsShown starts at -1, so if the handler never runs the comparison below fails.
    int rowsShown = -1;
    m_station->prompter->expectDialog([&](QDialog *dialog) {
        dialog->show();
        auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("SearchBox"));
        // Typing "brenn" must narrow the pick-list to one physician; the row count is taken before
        // Select closes the dialog.
        QTest::keyClicks(search, QStringLiteral("brenn"));
        rowsShown = dialog->findChild<QTableView *>(QStringLiteral("GridView"))->model()->rowCount();
        click(dialog->findChild<QPushButton *>(QStringLiteral("SelectButton")));
        return dialog->result();
    });
    click(form->findChild<QToolButton *>(QStringLiteral("PhysicianButton")));
    QCOMPARE(rowsShown, 1);
    // Selecting copies the physician's full name into the examination's DoctorName field.
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("DoctorName"))->text(), QStringLiteral("Thomas Brenner"));
}

QTEST_MAIN(InputLayoutTest)
#include "tst_inputlayout.moc"
