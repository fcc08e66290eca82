/*
 * Drives the clinic-details form against a fresh test database. The test types into the form's
 * named child widgets, clicks Post, Edit and Cancel, and checks both the table's edit state and
 * the rows actually stored. A scripted prompter installed in init answers message boxes. cleanup
 * fails the case if any prompt was unexpected or an expected prompt never came, then deletes the
 * form before the database it uses.
 */
#include "MyCompanyForm.h"
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using ui::ScriptedPrompter;
using Kind = ScriptedPrompter::Kind;

namespace {

// Every stored clinic record as "name|tax no|address|branch".
QStringList storedCompanies(db::Connection &c)
{
    const db::Dialect &d = c.dialect();
    // Column and table names go through the dialect, so the same query runs on every engine.
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
                             .arg(d.quote(QStringLiteral("MyCompanyTitle")),
                                  d.quote(QStringLiteral("ABN")),
                                  d.quote(QStringLiteral("Address")),
                                  d.quote(QStringLiteral("ABNBranch")),
                                  d.table(QStringLiteral("MyCompany"))));
    QStringList rows;
    while (q.next()) {
        // Fields are joined with '|'; an empty address and branch give "Clinic|DE1||".
        rows << QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString()})
                    .join(u'|');
    }
    return rows;
}

}  // namespace

class MyCompanyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingAndPostCreateTheClinicRecord();
    void missingNameIsRefusedAndStaysInEdit();
    void postOrCancelAnEdit_data();
    void postOrCancelAnEdit();
    void closingReleasesTheWindow();

private:
    void openForm();
    template <typename T>
    T *child(const char *name) const
    {
        return m_form->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
    // The QPointer turns null when the form deletes itself, which closingReleasesTheWindow checks;
    // in cleanup, deleting a null pointer does nothing.
    QPointer<shell::TMyCompanyForm> m_form;
    ScriptedPrompter *m_prompter = nullptr;
};

void MyCompanyTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
}

void MyCompanyTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    // The form is deleted before the database, because it holds a reference to the database's
    // connection.
    delete m_form;
    m_db.reset();
}

void MyCompanyTest::openForm()
{
    m_form = new shell::TMyCompanyForm(m_db->connection(), nullptr);
    m_form->show();
    // Waits until the window is on screen so the key and mouse events reach visible widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void MyCompanyTest::typingAndPostCreateTheClinicRecord()
{
    openForm();
    QCOMPARE(m_form->myCompanyTable().recordCount(), 0);
    QTest::keyClicks(child<QLineEdit>("MyCompanyTitle"), "Lindenhof Clinic");
    QTest::keyClicks(child<QLineEdit>("ABN"), "DE284771903");
    auto *address = child<QPlainTextEdit>("Address");
    QTest::keyClicks(address, "Lindenhof 3");
    // Return inside the plain text edit adds a line break, which is stored as "\n" in the address.
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, "Leipzig");
    QTest::keyClicks(child<QLineEdit>("ABNBranch"), "Mitte");
    QCOMPARE(m_form->myCompanyTable().state(), db::State::Insert);
    QTest::mouseClick(child<QPushButton>("PostButton"), Qt::LeftButton);
    QCOMPARE(m_form->myCompanyTable().state(), db::State::Browse);
    QCOMPARE(storedCompanies(m_db->connection()),
             QStringList({"Lindenhof Clinic|DE284771903|Lindenhof 3\nLeipzig|Mitte"}));
}

void MyCompanyTest::missingNameIsRefusedAndStaysInEdit()
{
    openForm();
    QTest::keyClicks(child<QLineEdit>("ABN"), "DE1");
    // The error prompt must be expected before the click; otherwise the prompter records it as
    // unexpected.
    m_prompter->expect(Kind::Error);
    QTest::mouseClick(child<QPushButton>("PostButton"), Qt::LeftButton);
    const QList<ScriptedPrompter::Prompt> errors = m_prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, QStringLiteral("Company Name must have a value."));
    // A refused post leaves the record in Insert with what was typed, so the user can finish it.
    QCOMPARE(m_form->myCompanyTable().state(), db::State::Insert);
    QCOMPARE(child<QLineEdit>("ABN")->text(), QStringLiteral("DE1"));
    QVERIFY(storedCompanies(m_db->connection()).isEmpty());

    // The user can put it right and post again.
    QTest::keyClicks(child<QLineEdit>("MyCompanyTitle"), "Clinic");
    QTest::mouseClick(child<QPushButton>("PostButton"), Qt::LeftButton);
    QCOMPARE(storedCompanies(m_db->connection()), QStringList({"Clinic|DE1||"}));
}

void MyCompanyTest::postOrCancelAnEdit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Post stores") << "PostButton" << "Clinic GmbH|DE1||";
    QTest::newRow("Cancel drops") << "CancelButton" << "Clinic|DE1||";
}

void MyCompanyTest::postOrCancelAnEdit()
{
    QFETCH(QString, button);
    QFETCH(QString, stored);
    openForm();
    QTest::keyClicks(child<QLineEdit>("MyCompanyTitle"), "Clinic");
    QTest::keyClicks(child<QLineEdit>("ABN"), "DE1");
    QTest::mouseClick(child<QPushButton>("PostButton"), Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>("EditButton"), Qt::LeftButton);
    QCOMPARE(m_form->myCompanyTable().state(), db::State::Edit);
    QLineEdit *name = child<QLineEdit>("MyCompanyTitle");
    // Moves the cursor to the end without selecting, so " GmbH" is appended to "Clinic".
    name->end(false);
    QTest::keyClicks(name, " GmbH");
    QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(m_form->myCompanyTable().state(), db::State::Browse);
    QCOMPARE(storedCompanies(m_db->connection()), QStringList({stored}));
    // After Post or Cancel the field shows the stored name, which is the first '|' section of the
    // row.
    QCOMPARE(name->text(), stored.section(u'|', 0, 0));
}

void MyCompanyTest::closingReleasesTheWindow()
{
    openForm();
    QVERIFY(m_form->close());
    // close() only schedules the deletion; sending the posted DeferredDelete events destroys the
    // form, which nulls m_form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_form.isNull());
}

QTEST_MAIN(MyCompanyTest)
#include "tst_mycompany.moc"
