/*
 * Qt Test cases for the modal lookup dialogs. Each case registers a handler with the fixture's
 * prompter that receives the opened dialog, works it and returns its result code. It then calls
 * the lookup's static pick and compares the returned key with one read back from the database.
 * init seeds each catalogue with rows out of display order, so the dialogs' sorting shows in what
 * they list. cleanup fails the test on any unexpected or unconsumed prompt.
 */
#include "Lookups.h"
#include "ScreenFixture.h"

#include <QPushButton>
#include <QTableView>

using namespace screentest;

namespace {

// One value per lookup; Patient is served by TEmployeeLookup.
enum class Dialog { TestItem, TestGroup, Medication, Disease, Examination, Patient, Physician,
                    Insurance };

// Runs one pick the way a screen does; the result as text (a key or an employee number).
QString pick(Dialog dialog, db::Connection &c)
{
    switch (dialog) {
    case Dialog::TestItem: return QString::number(TMedicalTestLookup::pick(c, nullptr, nullptr));
    case Dialog::TestGroup:
        return QString::number(TMedicalTestGroupLookup::pick(c, nullptr, nullptr));
    case Dialog::Medication: return QString::number(TMedicationLookup::pick(c, nullptr, nullptr));
    case Dialog::Disease: return QString::number(TDiseaseLookup::pick(c, nullptr, nullptr));
    case Dialog::Examination:
        return QString::number(TExaminationLookup::pick(c, nullptr, nullptr));
    case Dialog::Patient: return TEmployeeLookup::pick(c, nullptr, nullptr);
    case Dialog::Physician: return QString::number(TPhysicianLookup::pick(c, nullptr, nullptr));
    case Dialog::Insurance:
        return QString::number(TInsuranceCompanyLookup::pick(c, nullptr, nullptr));
    }
    return {};
}

// The single click selects the row under column 0 before the double click chooses it.
void doubleClickRow(QTableView *view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Lets QTest::addColumn<Dialog> and QFETCH carry Dialog values inside QVariant.
Q_DECLARE_METATYPE(Dialog)

class LookupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pickReturnsTheChosenKey_data();
    void pickReturnsTheChosenKey();
    void closingWithoutAChoiceReturnsNothing_data();
    void closingWithoutAChoiceReturnsNothing();
    void examinationsShowTheirNamesNewestFirst();

private:
    QString key(const QString &table, const QString &keyColumn, const QString &column,
                const QString &value);

    std::unique_ptr<ScreenFixture> m_f;
};

// Rows go in out of display order: test items 11, 10, 12; medications 6, 5; diseases 2, 1;
// insurers Zeta then Alpha. Item 12 has no description, so it lists first as an empty name. Dr
// Brown has no speciality and Adam Smith has no position or department, and the second examination
// links to nothing but E2.
void LookupTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *m_f;
    const QStringList item{"ItemID", "TestItemDescription", "Unit"};
    f.insert("KIVOMedicalTestItem", item, {11, "Leukocytes", "10^9/L"});
    f.insert("KIVOMedicalTestItem", item, {10, "Hemoglobin", "g/dL"});
    f.insert("KIVOMedicalTestItem", item, {12, QVariant(), QVariant()});
    f.insert("KIVOMedicalTest", {"TestDescription"}, {"Urine"});
    f.insert("KIVOMedicalTest", {"TestDescription"}, {"Blood count"});
    f.insert("KIVOMedication", {"ID", "MedicationName"}, {6, "Ibuprofen"});
    f.insert("KIVOMedication", {"ID", "MedicationName"}, {5, "Aspirin"});
    f.insert("KIVODisease", {"ID", "Description", "IDC10Code"}, {2, "Bronchitis", "J40"});
    f.insert("KIVODisease", {"ID", "Description", "IDC10Code"}, {1, "Asthma", "J45"});
    f.insert("KIVOSpeciality", {"ID", "Speciality"}, {1, "Cardiology"});
    f.insert("KIVOPhysician", {"FullName", "SpecialityID"}, {"Dr Adams", 1});
    f.insert("KIVOPhysician", {"FullName"}, {"Dr Brown"});
    f.insert("EmployeePositionTree", {"ID", "PositionName"}, {1, "Welder"});
    f.insert("Department", {"DepartmentNo", "DepartmentName"}, {"D1", "Workshop"});
    f.insert("Employee", {"EmployeeNo", "FullName", "CurrentPositionID", "DepartmentCode"},
             {"E1", "Zoe Young", 1, "D1"});
    f.insert("Employee", {"EmployeeNo", "FullName"}, {"E2", "Adam Smith"});
    // KIVOPhysician rows are inserted without an ID, so Dr Adams's ID is read back for the
    // examination's PhysicianID; DiagnosisID 1 is Asthma.
    f.insert("KIVOExamination", {"EmployeeNo", "PhysicianID", "DiagnosisID"},
             {"E1", key("KIVOPhysician", "ID", "FullName", "Dr Adams").toInt(), 1});
    f.insert("KIVOExamination", {"EmployeeNo"}, {"E2"});
    f.insert("KIVOInsuranceCompany", {"CompanyTitle"}, {"Zeta Life"});
    f.insert("KIVOInsuranceCompany", {"CompanyTitle"}, {"Alpha Care"});
}

void LookupTest::cleanup()
{
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    m_f.reset();
}

// Builds the expected pick result: the keyColumn value of the row whose column equals value, as
// text.
QString LookupTest::key(const QString &table, const QString &keyColumn, const QString &column,
                        const QString &value)
{
    return m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(m_f->quote(keyColumn), m_f->table(table), m_f->quote(column)),
                       {value})
        .toString();
}

void LookupTest::pickReturnsTheChosenKey_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("typed");        // incremental search; empty: a row is clicked
    QTest::addColumn<int>("row");              // the row clicked when nothing is typed
    QTest::addColumn<int>("shownColumn");
    QTest::addColumn<QStringList>("shown");    // that column, top to bottom, on opening
    QTest::addColumn<QStringList>("expected"); // table, key column, column, value

    // Typed searches mix cases ("leu", "BRO"), so a match must not depend on case. The examination
    // row clicks row 1 and expects E1's examination, while E2's later examination lists first. The
    // physician row double-clicks row 1, Dr Brown.
    QTest::newRow("test item") << Dialog::TestItem << "leu" << -1 << 0
                               << QStringList{"", "Hemoglobin", "Leukocytes"}
                               << QStringList{"KIVOMedicalTestItem", "ItemID",
                                              "TestItemDescription", "Leukocytes"};
    QTest::newRow("test group") << Dialog::TestGroup << "blo" << -1 << 1
                                << QStringList{"Urine", "Blood count"}
                                << QStringList{"KIVOMedicalTest", "ID", "TestDescription",
                                               "Blood count"};
    QTest::newRow("medication") << Dialog::Medication << "ibu" << -1 << 1
                                << QStringList{"Aspirin", "Ibuprofen"}
                                << QStringList{"KIVOMedication", "ID", "MedicationName",
                                               "Ibuprofen"};
    QTest::newRow("disease") << Dialog::Disease << "BRO" << -1 << 0
                             << QStringList{"Asthma", "Bronchitis"}
                             << QStringList{"KIVODisease", "ID", "Description", "Bronchitis"};
    QTest::newRow("examination") << Dialog::Examination << "" << 1 << 2
                                 << QStringList{"Adam Smith", "Zoe Young"}
                                 << QStringList{"KIVOExamination", "ID", "EmployeeNo", "E1"};
    QTest::newRow("patient") << Dialog::Patient << "zo" << -1 << 1
                             << QStringList{"Adam Smith", "Zoe Young"}
                             << QStringList{"Employee", "EmployeeNo", "FullName", "Zoe Young"};
    QTest::newRow("physician") << Dialog::Physician << "" << 1 << 1
                               << QStringList{"Dr Adams", "Dr Brown"}
                               << QStringList{"KIVOPhysician", "ID", "FullName", "Dr Brown"};
    QTest::newRow("insurance") << Dialog::Insurance << "zet" << -1 << 0
                               << QStringList{"Alpha Care", "Zeta Life"}
                               << QStringList{"KIVOInsuranceCompany", "ID", "CompanyTitle",
                                              "Zeta Life"};
}

// Typing searches and "Select" chooses; where there is no "Select" (physicians) a double
// click chooses.
void LookupTest::pickReturnsTheChosenKey()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(int, shownColumn);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, expected);
    QStringList seen;
    // The shown column is captured before anything is typed. Focus goes to the view so the key
    // clicks reach its incremental search. Without a Select button the row is double-clicked, and
    // the choice is read from the dialog's result.
    m_f->prompter->expectDialog([&](QDialog *d) {
        d->show();
        auto *view = d->findChild<QTableView *>("GridView");
        seen = columnTexts(view, shownColumn);
        auto *select = d->findChild<QPushButton *>("SelectButton");
        view->setFocus();
        if (!typed.isEmpty())
            QTest::keyClicks(view, typed);
        if (!select) {
            doubleClickRow(view, row);
            return d->result();
        }
        if (typed.isEmpty())
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, 0)).center());
        QTest::mouseClick(select, Qt::LeftButton);
        return d->result();
    });
    // The handler is registered first, and pick's dialog is then handled by it.
    const QString result = pick(dialog, m_f->database.connection());
    QCOMPARE(seen, shown);
    QCOMPARE(result, key(expected[0], expected[1], expected[2], expected[3]));
}

// Numeric lookups give "0" when nothing is chosen, and the patient lookup gives an empty string.
void LookupTest::closingWithoutAChoiceReturnsNothing_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("nothing");
    QTest::newRow("test item") << Dialog::TestItem << "0";
    QTest::newRow("test group") << Dialog::TestGroup << "0";
    QTest::newRow("medication") << Dialog::Medication << "0";
    QTest::newRow("disease") << Dialog::Disease << "0";
    QTest::newRow("examination") << Dialog::Examination << "0";
    QTest::newRow("patient") << Dialog::Patient << "";
    QTest::newRow("physician") << Dialog::Physician << "0";
    QTest::newRow("insurance") << Dialog::Insurance << "0";
}

void LookupTest::closingWithoutAChoiceReturnsNothing()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, nothing);
    // Closes the dialog without choosing anything, and pick's return value is then compared with
    // the "nothing" result.
    m_f->prompter->expectDialog([](QDialog *d) {
        d->show();
        d->close();
        return d->result();
    });
    QCOMPARE(pick(dialog, m_f->database.connection()), nothing);
}

void LookupTest::examinationsShowTheirNamesNewestFirst()
{
    QList<QStringList> rows;
    // Reads columns 2 to 5 of every row straight from the model without showing the dialog, then
    // rejects it so no choice is made.
    m_f->prompter->expectDialog([&](QDialog *d) {
        auto *view = d->findChild<QTableView *>("GridView");
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 2; c < 6; ++c)
                cells << view->model()->index(r, c).data().toString();
            rows << cells;
        }
        return int(QDialog::Rejected);
    });
    pick(Dialog::Examination, m_f->database.connection());
    // E2's examination, inserted last, lists first with no diagnosis, physician or speciality.
    // E1's examination shows Asthma, Dr Adams and Cardiology, resolved through its diagnosis and
    // physician IDs.
    QCOMPARE(rows, (QList<QStringList>{{"Adam Smith", "", "", ""},
                                       {"Zoe Young", "Asthma", "Dr Adams", "Cardiology"}}));
}

QTEST_MAIN(LookupTest)
#include "tst_lookups.moc"
