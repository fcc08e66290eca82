// What the clinic reads about one patient beyond the register: the trends of the readings and
// test values, and the printed summary, opened from the patient and examination registers of
// the main window.
#include "AppFixture.h"
#include "DataGrid.h"
#include "DemoData.h"
#include "ExaminationForm.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "PatientForm.h"
#include "ScreenFixture.h"
#include "TrendsDialog.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using app::ScreenKind;

namespace {

// A null button fails the test and returns before the click, so the click never runs on a null
// pointer.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Keeps only series whose exact class is Series. A spline series would pass qobject_cast to
// QLineSeries, but the metaObject comparison leaves it out, so the counts below cover plain lines,
// areas and scatters only.
template <typename Series>
QList<Series *> seriesOf(QChartView *view)
{
    QList<Series *> out;
    for (QAbstractSeries *s : view->chart()->series())
        if (auto *typed = qobject_cast<Series *>(s); typed && s->metaObject() == &Series::staticMetaObject)
            out << typed;
    return out;
}

// Runs pdftotext with layout kept and output sent to stdout ("-"), waiting up to 20 seconds.
// simplified() collapses the layout's runs of spaces and line breaks, so a single-spaced phrase
// can be matched. If the tool fails or is absent, the result is empty and every contains() check
// fails.
QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(20000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

}  // namespace

// Each test function gets a fresh workstation, demo database and main window from init(), and
// cleanup() tears them down again.
class PatientDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trendsChartWhatIsStoredWithRangeAndMarks();
    void testTrendsOpenOnTheFocusedItemOfAnExamination();
    void patientWithoutReadingsHasNothingToChart();
    void summaryPrintsThePatientAndTheLatestHistory();

private:
    // Every helper below goes through this connection, so rows inserted here are the ones the main
    // window later reads.
    db::Connection &db() { return m_station->database.connection(); }
    // Table names are resolved through the dialect, so the same SQL text serves each engine.
    QString t(const char *table) { return db().dialect().table(QLatin1String(table)); }
    // Builds a parameterised INSERT from the map. Columns and values are appended in the same
    // loop, so they stay paired in the map's key order.
    void insert(const char *table, const QVariantMap &row);
    // Takes MAX of the column as the id just inserted, so it relies on ids that grow. On an empty
    // table the NULL result becomes 0.
    int lastId(const char *table, const char *column);
    // Always for patient TR-1 with physician 1, returning the new examination's ID.
    int addExamination(const QDateTime &when, int diagnosis);
    // Stores one test row per call and then one value row per item. Values are strings, so
    // non-numeric text such as "amber" can be stored too.
    void addResults(int examination, const QDateTime &when, const QList<std::pair<int, QString>> &values);
    // Returns nullptr unless the record the form ends on is the requested patient.
    TPatientForm *showPatient(const QString &code);
    // The check runs inside the prompter's dialog hook, that is, while the trends dialog is open;
    // afterwards the dialog is rejected.
    void openTrends(QPushButton *button, const std::function<void(screens::TTrendsDialog *)> &check);

    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
    // Every other reading is dated relative to this one.
    QDateTime m_first;  // the day of the first reading
};

// All extra rows are stored before logging in and creating the main window.
void PatientDocumentsTest::init()
{
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(db());
    // One year ago at 09:00. Readings placed 4, 6 and 8 months later still fall in the past, for
    // example 8 months after one year ago is about 4 months ago.
    m_first = QDateTime(QDate::currentDate().addYears(-1), QTime(9, 0));
    // Born 41 years and 3 days ago, so the birthday has just passed and the summary must print
    // "(41 years)", not 40.
    insert("Employee", {{"EmployeeNo", "TR-1"}, {"FullName", "Tara Trend"}, {"PatientCategoryID", 3},
                        {"BirthDate", QDateTime(QDate::currentDate().addYears(-41).addDays(-3), QTime(0, 0))},
                        {"Gender", "Female"}, {"MedicalInformation", "Penicillin allergy"}});
    // Has no readings or examinations; patientWithoutReadingsHasNothingToChart relies on that.
    insert("Employee", {{"EmployeeNo", "TR-2"}, {"FullName", "Tom Nothing"}, {"PatientCategoryID", 3}});
    // Normal range 12–16 g/dL: 11.5 is below it, 12 is on the limit and 16.8 is above it.
    insert("KIVOMedicalTestItem", {{"ItemID", 9001}, {"TestItemDescription", "Haemoglobin check"}, {"Unit", "g/dL"},
                                   {"MinNormalValue", 12.0}, {"MaxNormalValue", 16.0}});
    // No unit and no range; its values are words.
    insert("KIVOMedicalTestItem", {{"ItemID", 9002}, {"TestItemDescription", "Urine colour"}});
    // Has a unit but no range, so its chart has no shaded area and no marks.
    insert("KIVOMedicalTestItem", {{"ItemID", 9003}, {"TestItemDescription", "Lead level"}, {"Unit", "umol/L"}});
    // Haemoglobin: below, on the lower limit, above; text is not charted.
    const int first = addExamination(m_first, 1);
    addResults(first, m_first, {{9001, "11.5"}, {9002, "amber"}, {9003, "0.3"}});
    const int second = addExamination(m_first.addMonths(4), 1);
    addResults(second, m_first.addMonths(4), {{9001, "12"}, {9002, "pale"}});
    // The last examination inserted here, with two values (9001 and 9003); the examination test
    // locates it through lastId and expects two test rows.
    const int third = addExamination(m_first.addMonths(8), 2);
    addResults(third, m_first.addMonths(8), {{9001, "16.8"}, {9003, "0.4"}});
    // 150/95 first, then 120/80 six months later, so the summary's latest blood pressure is 120 /
    // 80.
    for (const auto &[when, systolic, diastolic] :
         {std::tuple(m_first, 150.0, 95.0), std::tuple(m_first.addMonths(6), 120.0, 80.0)})
        insert("KIVOBloodPressureHistory",
               {{"EmployeeNo", "TR-1"}, {"Date", when}, {"Systolic", systolic}, {"Diastolic", diastolic}});
    // Source of the summary's "Pulse 72 /min".
    insert("KIVORespiratoryRateHistory", {{"EmployeeNo", "TR-1"}, {"Date", m_first}, {"Pulse", 72}});
    // Glucose in two units is two lines, never one.
    insert("KIVOGlucoseHistory", {{"EmployeeNo", "TR-1"}, {"Date", m_first}, {"Glucose", 5.5}, {"Unit", "mmol/L"}});
    // A different unit from the first reading, so the glucose chart must show two lines.
    insert("KIVOGlucoseHistory", {{"EmployeeNo", "TR-1"}, {"Date", m_first.addDays(9)}, {"Glucose", 99.0}, {"Unit", "mg/dL"}});

    // An empty password; a failed login fails init and the test.
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    m_main = std::make_unique<app::TMainForm>();
    // A fixed desktop size keeps the layout the same on every machine.
    m_main->setDesktopSize(QSize(1280, 1024));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

// The main window is destroyed before the prompter is checked, so any prompt raised while it
// closes is counted too.
void PatientDocumentsTest::cleanup()
{
    m_main.reset();
    QVERIFY2(m_station->prompter->unexpected().isEmpty(), qPrintable(m_station->prompter->unexpected().join('\n')));
    m_station.reset();
}

void PatientDocumentsTest::insert(const char *table, const QVariantMap &row)
{
    QStringList columns, marks;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        columns << db().dialect().quote(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
}

int PatientDocumentsTest::lastId(const char *table, const char *column)
{
    return db().scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(db().dialect().quote(QLatin1String(column)), t(table))).toInt();
}

int PatientDocumentsTest::addExamination(const QDateTime &when, int diagnosis)
{
    insert("KIVOExamination", {{"EmployeeNo", "TR-1"}, {"Date", when}, {"DiagnosisID", diagnosis}, {"PhysicianID", 1}});
    return lastId("KIVOExamination", "ID");
}

void PatientDocumentsTest::addResults(int examination, const QDateTime &when, const QList<std::pair<int, QString>> &values)
{
    insert("KIVOExaminationTest", {{"ExaminationID", examination}, {"TestDescription", "Check-up"}, {"Date", when}});
    const int test = lastId("KIVOExaminationTest", "TestID");
    for (const auto &[item, value] : values)
        insert("KIVOExaminationTestValue", {{"TestID", test}, {"TestItemsID", item}, {"Value", value}});
}

TPatientForm *PatientDocumentsTest::showPatient(const QString &code)
{
    // Opens the patient register from the navigation bar, then runs a keyword search on the query
    // page for the code.
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1PatientRegister")));
    auto *form = qobject_cast<TPatientForm *>(m_main->screenWindow(ScreenKind::Patient)->widget());
    form->pages()->setCurrentWidget(form->queryPage());
    form->keywordEdit()->clear();
    QTest::keyClicks(form->keywordEdit(), code);
    click(form->findButton());
    QTableView *results = form->resultGrid()->view();
    // Centre of column 1 in the first result row. It is clicked once to focus the row and then
    // double-clicked to open it.
    const QPoint at = results->visualRect(results->model()->index(0, 1)).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
    return form->EmployeeTable.text(QStringLiteral("EmployeeNo")) == code ? form : nullptr;
}

void PatientDocumentsTest::openTrends(QPushButton *button, const std::function<void(screens::TTrendsDialog *)> &check)
{
    bool seen = false;
    // Any dialog that is not a trends dialog is rejected without running the check.
    m_station->prompter->expectDialog([&](QDialog *dialog) {
        auto *trends = qobject_cast<screens::TTrendsDialog *>(dialog);
        if (trends) {
            seen = true;
            check(trends);
        }
        return int(QDialog::Rejected);
    });
    click(button);
    // Fails if no trends dialog appeared during the click.
    QVERIFY(seen);
}

// A reading typed and not yet stored is stored first and charted; the chooser lists what the
// patient has, in order; a test item's chart shades its range and marks the points outside it.
void PatientDocumentsTest::trendsChartWhatIsStoredWithRangeAndMarks()
{
    TPatientForm *form = showPatient(QStringLiteral("TR-1"));
    QVERIFY(form);
    form->historyPages()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("PageVitalSigns")));
    click(form->findChild<QPushButton *>(QStringLiteral("BloodPressureAddButton")));
    QTableView *view = form->findChild<ui::DataGrid *>(QStringLiteral("BloodPressureGrid"))->view();
    // Types only the systolic value (131) into the new row, leaving the blood pressure record
    // unposted in Insert state.
    screentest::typeIntoCell(view, view->currentIndex().row(), 1, QStringLiteral("131"));
    QCOMPARE(form->BloodPressTable->state(), db::State::Insert);

    QTemporaryDir folder;
    openTrends(form->vitalTrendsButton(), [&](screens::TTrendsDialog *dialog) {
        // Opening the trends posted the typed reading first.
        QCOMPARE(form->BloodPressTable->state(), db::State::Browse);
        QStringList listed;
        for (int i = 0; i < dialog->seriesBox()->count(); ++i)
            listed << dialog->seriesBox()->itemText(i);
        QCOMPARE(listed, (QStringList{"Blood pressure", "Pulse and respiration", "Glucose", "Haemoglobin check",
                                      "Lead level"}));
        // The dialog opens on the first entry of the chooser, blood pressure.
        QCOMPARE(dialog->currentTrend()->key, QStringLiteral("BloodPressure"));
        QList<QLineSeries *> lines = seriesOf<QLineSeries>(dialog->chartView());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0]->name(), QStringLiteral("Systolic"));
        QCOMPARE(lines[0]->count(), 3);  // with the reading just typed, taken today
        QCOMPARE(lines[0]->at(2).y(), 131.0);
        QCOMPARE(lines[1]->count(), 2);  // its diastolic was left empty
        QVERIFY(seriesOf<QAreaSeries>(dialog->chartView()).isEmpty());  // no range stored for it

        QVERIFY(dialog->showTrend(QStringLiteral("Glucose")));
        lines = seriesOf<QLineSeries>(dialog->chartView());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0]->name(), QStringLiteral("Glucose (mg/dL)"));

        QVERIFY(dialog->showTrend(screens::testItemTrendKey(9001)));
        QCOMPARE(dialog->chartView()->chart()->title(), QStringLiteral("Haemoglobin check (g/dL)"));
        // The single area series is the shaded range from 12 to 16.
        QCOMPARE(seriesOf<QAreaSeries>(dialog->chartView()).size(), 1);
        const QList<QScatterSeries *> marks = seriesOf<QScatterSeries>(dialog->chartView());
        QCOMPARE(marks.size(), 1);
        QList<double> marked;
        for (const QPointF &p : marks[0]->points())
            marked << p.y();
        QCOMPARE(marked, (QList<double>{11.5, 16.8}));  // 12 sits on the limit: normal

        // Given without an extension; the file is then loaded with ".png" added, so the dialog
        // must append it.
        const QString png = folder.filePath(QStringLiteral("haemoglobin"));
        m_station->prompter->expectFileName(ui::ScriptedPrompter::Kind::SaveFile, png);
        click(dialog->findChild<QPushButton *>(QStringLiteral("SavePngButton")));
        const QImage picture(png + QStringLiteral(".png"));
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() >= 640);
        const QString pdf = folder.filePath(QStringLiteral("haemoglobin.pdf"));
        m_station->prompter->expectFileName(ui::ScriptedPrompter::Kind::SaveFile, pdf);
        click(dialog->findChild<QPushButton *>(QStringLiteral("SavePdfButton")));
        // pdfText runs a second time only to build the failure message.
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("Haemoglobin check (g/dL)")), qPrintable(pdfText(pdf)));
        // A folder that is not there: said, and nothing else happens.
        m_station->prompter->expectFileName(ui::ScriptedPrompter::Kind::SaveFile,
                                            folder.filePath(QStringLiteral("missing/chart.pdf")));
        // Expects exactly one error prompt for the folder that does not exist.
        m_station->prompter->expect(ui::ScriptedPrompter::Kind::Error);
        click(dialog->findChild<QPushButton *>(QStringLiteral("SavePdfButton")));
    });
    // Zero means every scripted file name and prompt was consumed inside the dialog.
    QCOMPARE(m_station->prompter->pendingCount(), 0);
}

// "Trends" beside an examination's test results opens on the item of the focused row.
void PatientDocumentsTest::testTrendsOpenOnTheFocusedItemOfAnExamination()
{
    click(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1ExaminationRecords")));
    auto *form = qobject_cast<TExaminationForm *>(m_main->screenWindow(ScreenKind::Examination)->widget());
    QVERIFY(form);
    // Selects the third examination (8 months after the first reading), which holds items 9001 and
    // 9003.
    QVERIFY(form->ExaminationTable.locate({QStringLiteral("ID")}, {lastId("KIVOExamination", "ID")}));
    form->detailPages()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("PageTests")));
    QTableView *tests = form->findChild<ui::DataGrid *>(QStringLiteral("TestGrid"))->view();
    QCOMPARE(tests->model()->rowCount(), 2);
    // Moves focus to the Lead level row, so the trends dialog should open on item 9003.
    QVERIFY(form->TestQuery->locate({QStringLiteral("TestItemsID")}, {9003}));
    openTrends(form->testTrendsButton(), [&](screens::TTrendsDialog *dialog) {
        QCOMPARE(dialog->currentTrend()->key, screens::testItemTrendKey(9003));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Trends: Tara Trend"));
        // Lead level has two readings, 0.3 and 0.4.
        QCOMPARE(seriesOf<QLineSeries>(dialog->chartView()).first()->count(), 2);
        QVERIFY(seriesOf<QScatterSeries>(dialog->chartView()).isEmpty());  // no range, nothing abnormal
    });
}

void PatientDocumentsTest::patientWithoutReadingsHasNothingToChart()
{
    TPatientForm *form = showPatient(QStringLiteral("TR-2"));
    QVERIFY(form);
    // Opens from the tests page for a patient with no readings at all.
    form->historyPages()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("PageTests")));
    openTrends(form->testTrendsButton(), [&](screens::TTrendsDialog *dialog) {
        QCOMPARE(dialog->seriesBox()->count(), 0);
        // With nothing to choose, the dialog shows its empty-state label and disables both save
        // buttons.
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("NoTrendLabel"))->isHidden());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("SavePngButton"))->isEnabled());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("SavePdfButton"))->isEnabled());
    });
}

void PatientDocumentsTest::summaryPrintsThePatientAndTheLatestHistory()
{
    // 20 more examinations, dated 30 to 49 days before the first reading, plus the 3 from init.
    for (int i = 0; i < 20; ++i)  // 23 examinations in all
        addExamination(m_first.addDays(-30 - i), 3);
    // lastId now points to the final one added, dated 49 days before the first reading.
    insert("KIVOPrescription", {{"ExaminationID", lastId("KIVOExamination", "ID")}, {"Date", m_first}});
    insert("KIVOPrescriptionDetail", {{"PrescriptionID", lastId("KIVOPrescription", "ID")}, {"MedicationID", 1},
                                      {"Intake", "1 tablet"}, {"Start", m_first}});
    TPatientForm *form = showPatient(QStringLiteral("TR-1"));
    QVERIFY(form);
    // Collects the text that is printed when the summary button is clicked.
    const QString text = screentest::printedText(*m_station->prompter, [&] { click(form->printSummaryButton()); });
    // The name of medication 1 is read from the demo data rather than written out here.
    const QString medication = db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                                               .arg(db().dialect().quote(QStringLiteral("MedicationName")),
                                                    t("KIVOMedication"), db().dialect().quote(QStringLiteral("ID"))))
                                   .toString();
    // The ranges use an en dash ("12 – 16"). Only 20 of the 23 examinations are listed. The high
    // and low haemoglobin values carry flags, while the urine colour appears as text.
    for (const QString &expected :
         {QStringLiteral("Patient Summary"), QStringLiteral("Patient Tara Trend"), QStringLiteral("Patient # TR-1"),
          QStringLiteral("(41 years)"), QStringLiteral("Gender Female"), QStringLiteral("Penicillin allergy"),
          QStringLiteral("Blood pressure 120 / 80 mmHg"), QStringLiteral("Pulse 72 /min"),
          QStringLiteral("The latest 20 of 23 are listed."), medication + QStringLiteral(" 1 tablet"),
          QStringLiteral("16.8 g/dL 12 – 16 High"), QStringLiteral("11.5 g/dL 12 – 16 Low"),
          QStringLiteral("Urine colour amber")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
}

QTEST_MAIN(PatientDocumentsTest)
#include "tst_patientdocuments.moc"
