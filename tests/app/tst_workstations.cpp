// The main window when it is not alone: another workstation storing the record being edited
// first, and the server dropping the connection under it.
#include "AppFixture.h"
#include "AuditIdentity.h"
#include "BusyNotice.h"
#include "CommandBar.h"
#include "ConflictDialog.h"
#include "DemoData.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "PatientForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using app::ScreenKind;
using Kind = ui::ScriptedPrompter::Kind;

class WorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordStoredElsewhereFirstIsMergedNotOverwritten_data();
    void recordStoredElsewhereFirstIsMergedNotOverwritten();
    void lostConnectionComesBackAndThePostGoesThrough();
    void postWaitingOnAnotherWorkstationShowsBusyAndCancels();
    void historyShowsWhoChangedWhatOnEachWorkstation();

private:
    TPatientForm *openPatients();
    QString storedName(const QString &code);
    db::Connection &db() { return m_station->database.connection(); }

    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
};

void WorkstationsTest::init()
{
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(db());
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    m_main = std::make_unique<app::TMainForm>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void WorkstationsTest::cleanup()
{
    m_main.reset();
    QVERIFY2(m_station->prompter->unexpected().isEmpty(),
             qPrintable(m_station->prompter->unexpected().join('\n')));
    QCOMPARE(m_station->prompter->pendingCount(), 0);
    m_station.reset();
}

TPatientForm *WorkstationsTest::openPatients()
{
    QTest::mouseClick(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1PatientRegister")),
                      Qt::LeftButton);
    return qobject_cast<TPatientForm *>(m_main->screenWindow(ScreenKind::Patient)->widget());
}

QString WorkstationsTest::storedName(const QString &code)
{
    return db().scalar(QStringLiteral("SELECT \"FullName\" FROM %1 WHERE \"EmployeeNo\" = ?")
                           .arg(db().dialect().table("Employee")),
                       {code})
        .toString();
}

void WorkstationsTest::recordStoredElsewhereFirstIsMergedNotOverwritten_data()
{
    QTest::addColumn<QString>("choice");  // the dialog's button
    QTest::addColumn<QString>("name");     // stored afterwards
    QTest::addColumn<QString>("social");
    QTest::addColumn<bool>("editing");     // still in edit afterwards
    QTest::newRow("merge as chosen") << "MergeButton" << "Milan Typed" << "99 ELSEWHERE" << false;
    QTest::newRow("keep mine") << "KeepMineButton" << "Milan Typed" << "12 010162 D 500" << false;
    QTest::newRow("take stored") << "TakeStoredButton" << "Milan Elsewhere" << "99 ELSEWHERE" << false;
    QTest::newRow("back to editing") << "BackButton" << "Milan Elsewhere" << "99 ELSEWHERE" << true;
}

// The user renames a patient while another workstation renames it and changes its social
// security number: the post shows both versions and stores what the user chooses.
void WorkstationsTest::recordStoredElsewhereFirstIsMergedNotOverwritten()
{
    QFETCH(QString, choice);
    QFETCH(QString, name);
    QFETCH(QString, social);
    QFETCH(bool, editing);
    TPatientForm *form = openPatients();
    const QString code = form->EmployeeTable.text(QStringLiteral("EmployeeNo"));
    auto *fullName = form->findChild<QLineEdit *>(QStringLiteral("FullName"));
    fullName->selectAll();
    QTest::keyClicks(fullName, QStringLiteral("Milan Typed"));

    std::unique_ptr<db::Connection> elsewhere = m_station->database.openAnother();
    elsewhere->exec(QStringLiteral("UPDATE %1 SET \"FullName\" = ?, \"SocialSecurityNo\" = ? WHERE \"EmployeeNo\" = ?")
                        .arg(db().dialect().table("Employee")),
                    {QStringLiteral("Milan Elsewhere"), QStringLiteral("99 ELSEWHERE"), code});

    QStringList rows;
    m_station->prompter->expectDialog([&](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("ConflictTable"));
        for (int r = 0; r < table->rowCount(); ++r) {
            const auto *yours = qobject_cast<QAbstractButton *>(table->cellWidget(r, 1));
            const auto *theirs = qobject_cast<QAbstractButton *>(table->cellWidget(r, 2));
            rows << table->item(r, 0)->text() + ": " + yours->text() + (yours->isChecked() ? "*" : "") + " | "
                    + theirs->text() + (theirs->isChecked() ? "*" : "");
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(choice), Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    // Side by side, named as the form names them; the user's own change chosen by default,
    // the other workstation's where only it changed.
    QCOMPARE(rows, (QStringList{"Patient Name: Milan Typed* | Milan Elsewhere",
                                "Social Security #: 12 010162 D 500 | 99 ELSEWHERE*"}));
    QCOMPARE(form->EmployeeTable.state() == db::State::Edit, editing);
    QCOMPARE(storedName(code), name);
    QCOMPARE(db().scalar(QStringLiteral("SELECT \"SocialSecurityNo\" FROM %1 WHERE \"EmployeeNo\" = ?")
                             .arg(db().dialect().table("Employee")),
                         {code})
                 .toString(),
             social);
    if (editing) {
        QCOMPARE(fullName->text(), QStringLiteral("Milan Typed"));  // nothing typed is lost
        form->EmployeeTable.cancel();
    }
}

// The server ends the session (a restart, a dropped network): the post says so and keeps the
// values; the next post opens the connection again, says it is back, and stores them.
void WorkstationsTest::lostConnectionComesBackAndThePostGoesThrough()
{
    if (testsupport::engine() != db::Engine::Postgres)
        QSKIP("an embedded database has no connection to lose");
    TPatientForm *form = openPatients();
    const QString code = form->EmployeeTable.text(QStringLiteral("EmployeeNo"));
    auto *fullName = form->findChild<QLineEdit *>(QStringLiteral("FullName"));
    fullName->selectAll();
    QTest::keyClicks(fullName, QStringLiteral("Milan Kept"));

    // The server ends the main window's session, as a restart would.
    const QVariant session = m_main->connection().scalar(QStringLiteral("SELECT pg_backend_pid()"));
    db().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {session});

    m_station->prompter->expect(Kind::Error);
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    const auto errors = m_station->prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, m_main->messages().text("StrConnectionLost"));
    QCOMPARE(form->EmployeeTable.state(), db::State::Edit);
    QCOMPARE(fullName->text(), QStringLiteral("Milan Kept"));

    m_station->prompter->expect(Kind::Notify);
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    QCOMPARE(m_station->prompter->promptsOf(Kind::Notify).last().text,
             m_main->messages().text("StrConnectionBack"));
    QCOMPARE(form->EmployeeTable.state(), db::State::Browse);
    QCOMPARE(storedName(code), QStringLiteral("Milan Kept"));
}

// Another workstation is in the middle of writing the same patient, so the post waits. Past half
// a second the user sees the busy cursor and a Cancel; Cancel stops the statement, says so, and
// keeps the record in edit with what was typed; once the other write is over, Post stores it.
void WorkstationsTest::postWaitingOnAnotherWorkstationShowsBusyAndCancels()
{
    TPatientForm *form = openPatients();
    const QString code = form->EmployeeTable.text(QStringLiteral("EmployeeNo"));
    const QString before = storedName(code);
    auto *fullName = form->findChild<QLineEdit *>(QStringLiteral("FullName"));
    fullName->selectAll();
    QTest::keyClicks(fullName, QStringLiteral("Milan Waited"));

    std::unique_ptr<db::Connection> elsewhere = m_station->database.openAnother();
    elsewhere->transaction();
    elsewhere->exec(QStringLiteral("UPDATE %1 SET \"FullName\" = \"FullName\" WHERE \"EmployeeNo\" = ?")
                        .arg(db().dialect().table("Employee")),
                    {code});

    // The user's hand: watches for the notice and presses its Cancel.
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool noticeOverMainWindow = false;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        QDialog *notice = ui::BusyNotice::shown();
        if (!notice || !notice->isVisible())
            return;
        user.stop();
        cursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        noticeOverMainWindow = notice->window()->parentWidget() == m_main.get() && notice->isModal();
        auto *buttons = notice->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    user.start();
    m_station->prompter->expect(Kind::Error);
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    QCOMPARE(cursor, Qt::BusyCursor);
    QVERIFY(noticeOverMainWindow);
    const auto errors = m_station->prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, m_main->messages().text("StrRequestCancelled"));
    QCOMPARE(form->EmployeeTable.state(), db::State::Edit);
    QCOMPARE(fullName->text(), QStringLiteral("Milan Waited"));
    QVERIFY(!QGuiApplication::overrideCursor());

    elsewhere->rollback();
    QCOMPARE(storedName(code), before);
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    QCOMPARE(form->EmployeeTable.state(), db::State::Browse);
    QCOMPARE(storedName(code), QStringLiteral("Milan Waited"));
}

// "History" lists the patient's changes newest first, each under the user who made it and
// its field named as the form names it, whichever workstation wrote it.
void WorkstationsTest::historyShowsWhoChangedWhatOnEachWorkstation()
{
    TPatientForm *form = openPatients();
    const QString code = form->EmployeeTable.text(QStringLiteral("EmployeeNo"));
    auto *history = form->commandBar()->findChild<QPushButton *>(QStringLiteral("HistoryButton"));
    QVERIFY(history->isEnabled());
    auto *fullName = form->findChild<QLineEdit *>(QStringLiteral("FullName"));
    fullName->selectAll();
    QTest::keyClicks(fullName, QStringLiteral("Milan Typed"));
    QTest::mouseClick(form->commandBar()->postButton(), Qt::LeftButton);
    QCOMPARE(form->EmployeeTable.state(), db::State::Browse);

    db::AuditIdentity::setUser(QStringLiteral("nurse"));
    std::unique_ptr<db::Connection> elsewhere = m_station->database.openAnother();
    elsewhere->exec(QStringLiteral("UPDATE %1 SET \"SocialSecurityNo\" = ? WHERE \"EmployeeNo\" = ?")
                        .arg(db().dialect().table("Employee")),
                    {QStringLiteral("99 ELSEWHERE"), code});
    db::AuditIdentity::setUser(QStringLiteral("Admin"));

    QStringList rows;
    m_station->prompter->expectDialog([&](QDialog *dialog) {
        auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("HistoryGrid"));
        for (int r = 0; r < std::min(2, grid->rowCount()); ++r) {
            QStringList cells;
            for (int c = 1; c < grid->columnCount(); ++c)
                if (c != 2)  // the workstation's name is this machine's
                    cells << grid->item(r, c)->text();
            rows << cells.join(" | ");
        }
        return QDialog::Rejected;
    });
    QTest::mouseClick(history, Qt::LeftButton);
    QCOMPARE(rows, (QStringList{"nurse | Changed | Social Security # | 12 010162 D 500 | 99 ELSEWHERE",
                                QString::fromUtf8("Admin | Changed | Patient Name | Milan Đorđević | Milan Typed")}));

    QTest::mouseClick(form->commandBar()->newButton(), Qt::LeftButton);
    QVERIFY(!history->isEnabled());  // a record not stored yet has no history
    QTest::mouseClick(form->commandBar()->cancelButton(), Qt::LeftButton);
}

QTEST_MAIN(WorkstationsTest)
#include "tst_workstations.moc"
