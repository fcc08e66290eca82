// The recall list, opened from the main window: whom the clinic must see in a range of days.
#include "AppFixture.h"
#include "DataGrid.h"
#include "DemoData.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "RecordSetModel.h"
#include "VisitsDueForm.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

using app::ScreenKind;

class VisitsDueTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void latestExaminationSetsTheVisitAndTheRangeIsWholeDays_data();
    void latestExaminationSetsTheVisitAndTheRangeIsWholeDays();

private:
    db::Connection &db() { return m_station->database.connection(); }
    void addPatient(const QString &code, int category);
    void addExamination(const QString &code, const QDateTime &date, const QDateTime &nextVisit);

    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
};

void VisitsDueTest::init()
{
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(db());  // its visits were all due before this year
    const QDate today = QDate::currentDate();
    const auto at = [&](int days, int hour = 9) { return QDateTime(today.addDays(days), QTime(hour, 0)); };
    addPatient("R-SOON", 3);   // Rolling Mill
    addExamination("R-SOON", at(-100), at(10));
    addPatient("R-SEEN", 3);   // was due in five days, seen yesterday and asked back in three months
    addExamination("R-SEEN", at(-200), at(5));
    addExamination("R-SEEN", at(-1), at(90));
    const int month = int(today.daysTo(today.addMonths(1)));  // the list's default range
    addPatient("D-LAST", 8);   // Drivers: the last day of the range, late in the day
    addExamination("D-LAST", at(-50), at(month, 17));
    addPatient("D-LATER", 8);  // after the range
    addExamination("D-LATER", at(-50), at(month + 1, 8));
    addPatient("P-TODAY", 12);  // Private Patients: early today
    addExamination("P-TODAY", at(-10), at(0, 0));
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    m_main = std::make_unique<app::TMainForm>();
    m_main->setDesktopSize(QSize(1280, 1024));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void VisitsDueTest::cleanup()
{
    m_main.reset();
    QVERIFY2(m_station->prompter->unexpected().isEmpty(),
             qPrintable(m_station->prompter->unexpected().join('\n')));
    m_station.reset();
}

void VisitsDueTest::addPatient(const QString &code, int category)
{
    db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                  .arg(db().dialect().table("Employee"), db().dialect().quote("EmployeeNo"),
                       db().dialect().quote("FullName"), db().dialect().quote("PatientCategoryID")),
              {code, QStringLiteral("Name of ") + code, category});
}

void VisitsDueTest::addExamination(const QString &code, const QDateTime &date, const QDateTime &nextVisit)
{
    db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                  .arg(db().dialect().table("KIVOExamination"), db().dialect().quote("EmployeeNo"),
                       db().dialect().quote("Date"), db().dialect().quote("FutherVisit")),
              {code, date, nextVisit});
}

void VisitsDueTest::latestExaminationSetsTheVisitAndTheRangeIsWholeDays_data()
{
    // The range typed: days from today, the end's days from today or from a month ahead.
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<bool>("toFromMonth");
    QTest::addColumn<QStringList>("due");  // in the list's order: by category, then next visit
    QTest::newRow("the month ahead (the default)") << 0 << 0 << true << QStringList{"D-LAST", "P-TODAY", "R-SOON"};
    QTest::newRow("one more day") << 0 << 1 << true << QStringList{"D-LAST", "D-LATER", "P-TODAY", "R-SOON"};
    QTest::newRow("given backwards") << 40 << 20 << false << QStringList{"D-LAST", "D-LATER"};
    QTest::newRow("only superseded visits") << 4 << 6 << false << QStringList{};
}

void VisitsDueTest::latestExaminationSetsTheVisitAndTheRangeIsWholeDays()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(bool, toFromMonth);
    QFETCH(QStringList, due);
    QTest::mouseClick(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1VisitsDue")), Qt::LeftButton);
    QMdiSubWindow *window = m_main->screenWindow(ScreenKind::VisitsDue);
    QVERIFY(window);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), window);
    auto *form = qobject_cast<TVisitsDueForm *>(window->widget());
    QVERIFY(form);
    const QDate today = QDate::currentDate();
    QCOMPARE(form->fromEdit()->date(), today);
    QCOMPARE(form->toEdit()->date(), today.addMonths(1));
    if (fromDays != 0 || toDays != 0 || !toFromMonth) {
        form->fromEdit()->setDate(today.addDays(fromDays));
        form->toEdit()->setDate((toFromMonth ? today.addMonths(1) : today).addDays(toDays));
        QTest::mouseClick(form->showButton(), Qt::LeftButton);
    }
    ui::DataGrid *grid = form->grid();
    QStringList listed;
    for (int row = 0; row < form->VisitsQuery->recordCount(); ++row)
        listed << grid->model()->textAt(row, grid->columnOf(QStringLiteral("EmployeeNo")));
    QCOMPARE(listed, due);
    // Grouped by the patients' category, the client company they work for.
    QCOMPARE(grid->groupedColumns(), QList<int>{grid->columnOf(QStringLiteral("Category"))});
}

QTEST_MAIN(VisitsDueTest)
#include "tst_visitsdue.moc"
