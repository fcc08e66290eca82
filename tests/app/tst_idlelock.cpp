// The main window left alone locks itself behind a login for the same user.
#include "AppFixture.h"
#include "DemoData.h"
#include "IdleLock.h"
#include "MainForm.h"
#include "MyCompanyForm.h"
#include "NavigationBar.h"
#include "PatientForm.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

using app::ScreenKind;
using Kind = ui::ScriptedPrompter::Kind;

class IdleLockTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyTheUsersPasswordUnlocksAndTypedChangesStay();
    void inputKeepsTheWindowOpen();
    void theClinicSetsTheTime();

private:
    // Types the password into the lock window and presses "Unlock".
    ui::ScriptedPrompter::DialogHandler unlockWith(const QString &password);

    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
};

// Each test builds a fresh workstation and demo data, then adds user nadia with password "Secret"
// and Update authority on the Patient Register. It logs in, then shows the main window on a
// 1280x1024 desktop and waits until the window is exposed, so timers and input reach it.
void IdleLockTest::init()
{
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(m_station->database.connection());
    m_station->addUser(QStringLiteral("nadia"), QStringLiteral("Secret"));
    m_station->addAuthority(QStringLiteral("nadia"), QStringLiteral("Patient Register"), QStringLiteral("Update"));
    QVERIFY(apptest::logIn(QStringLiteral("nadia"), QStringLiteral("Secret")));
    m_main = std::make_unique<app::TMainForm>();
    m_main->setDesktopSize(QSize(1280, 1024));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void IdleLockTest::cleanup()
{
    // The main window is destroyed before the prompter is checked, so any prompt raised while it
    // closes is counted too.
    m_main.reset();
    QVERIFY2(m_station->prompter->unexpected().isEmpty(), qPrintable(m_station->prompter->unexpected().join('\n')));
    // Every scripted prompt must also have been used; a leftover one means the lock or the warning
    // never appeared.
    QCOMPARE(m_station->prompter->pendingCount(), 0);
    m_station.reset();
}

ui::ScriptedPrompter::DialogHandler IdleLockTest::unlockWith(const QString &password)
{
    // The prompter calls this handler with the lock dialog and takes the returned int as the
    // dialog's outcome.
    return [this, password](QDialog *dialog) {
        // The checks sit in an inner void lambda because QCOMPARE and QVERIFY return without a
        // value on failure, which the int-returning handler could not do; after a failed check the
        // handler still types and clicks.
        [&] {
            QCOMPARE(dialog->objectName(), QStringLiteral("TLockForm"));
            // While the lock is up the main window must be hidden.
            QVERIFY(!m_main->isVisible());
            QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("LockedLabel"))->text().contains(QStringLiteral("nadia")));
        }();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("LockPasswordEdit")), password);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("UnlockButton")), Qt::LeftButton);
        // The result is read after the Unlock click, so it reflects how the dialog ended for this
        // password.
        return dialog->result();
    };
}

// A wrong password (another case of the right one) is refused with a word and the window stays
// hidden; the right one brings it back with the name typed before, still not stored.
void IdleLockTest::onlyTheUsersPasswordUnlocksAndTypedChangesStay()
{
    QTest::mouseClick(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1PatientRegister")), Qt::LeftButton);
    auto *form = qobject_cast<TPatientForm *>(m_main->screenWindow(ScreenKind::Patient)->widget());
    QVERIFY(form);
    auto *fullName = form->findChild<QLineEdit *>(QStringLiteral("FullName"));
    // Selecting first makes the typed name replace the stored one; the typing puts EmployeeTable
    // into Edit, checked before any lock.
    fullName->selectAll();
    QTest::keyClicks(fullName, QStringLiteral("Typed Before Lunch"));
    QCOMPARE(form->EmployeeTable.state(), db::State::Edit);

    // The expectations are queued in the order the prompts must come: the lock refusing the
    // lower-case "secret", the warning for that refusal, then the lock again with "Secret". They
    // are set before the idle time shrinks so no prompt fires unscripted.
    m_station->prompter->expectDialog(unlockWith(QStringLiteral("secret")));
    m_station->prompter->expect(Kind::Warning);
    m_station->prompter->expectDialog(unlockWith(QStringLiteral("Secret")));
    // With 150 ms the lock appears almost at once; the wait allows up to 5000 ms for all three
    // scripted prompts to be used.
    m_main->idleLock()->setIdleTime(std::chrono::milliseconds(150));
    QTRY_VERIFY_WITH_TIMEOUT(m_station->prompter->pendingCount() == 0, 5000);

    QVERIFY(!m_main->idleLock()->isLocked());
    QVERIFY(m_main->isVisible());
    // After unlocking, the record is neither posted nor cancelled: still in Edit, with the typed
    // name in both the table buffer and the editor.
    QCOMPARE(form->EmployeeTable.state(), db::State::Edit);
    QCOMPARE(form->EmployeeTable.text(QStringLiteral("FullName")), QStringLiteral("Typed Before Lunch"));
    QCOMPARE(fullName->text(), QStringLiteral("Typed Before Lunch"));
}

// Typing restarts the time: a user at work is never locked out.
void IdleLockTest::inputKeepsTheWindowOpen()
{
    // Shift is pressed every 100 ms for eight rounds, about 800 ms, twice the 400 ms idle time.
    // Only if each key press restarts the timer does the window stay open; a lock dialog would
    // also fail cleanup as unscripted.
    m_main->idleLock()->setIdleTime(std::chrono::milliseconds(400));
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(m_main.get(), Qt::Key_Shift);
        QTest::qWait(100);
    }
    QVERIFY(!m_main->idleLock()->isLocked());
    QVERIFY(m_main->isVisible());
    // The idle time goes back to 10 minutes so no lock can fire before cleanup.
    m_main->idleLock()->setIdleTime(std::chrono::minutes(10));
}

// The clinic information holds the time: a value out of range is refused with the record left
// in edit, an allowed one applies at once, without starting again.
void IdleLockTest::theClinicSetsTheTime()
{
    // The demo data starts the lock at 10 minutes.
    QCOMPARE(m_main->idleLock()->idleTime(), std::chrono::milliseconds(std::chrono::minutes(10)));
    QTest::mouseClick(m_main->navigationBar()->entry(QStringLiteral("dxNavBar1ClinicInformation")), Qt::LeftButton);
    auto *form = qobject_cast<shell::TMyCompanyForm *>(m_main->screenWindow(ScreenKind::MyCompany)->widget());
    QVERIFY(form);
    auto *minutes = form->findChild<QLineEdit *>(QStringLiteral("IdleMinutes"));
    auto *post = form->findChild<QPushButton *>(QStringLiteral("PostButton"));
    // "0" and "481" lie just outside the 1 to 480 minutes named in the warning. Each must be
    // refused with the record still in Edit, the typed text kept and the running idle time
    // unchanged.
    for (const QString &typed : {QStringLiteral("0"), QStringLiteral("481")}) {
        minutes->selectAll();
        QTest::keyClicks(minutes, typed);
        // The warning is expected before the click because posting raises it.
        m_station->prompter->expect(Kind::Warning);
        QTest::mouseClick(post, Qt::LeftButton);
        QVERIFY(m_station->prompter->prompts().last().text.contains(QStringLiteral("from 1 to 480 minutes")));
        QCOMPARE(form->myCompanyTable().state(), db::State::Edit);
        QCOMPARE(minutes->text(), typed);
        QCOMPARE(m_main->idleLock()->idleTime(), std::chrono::milliseconds(std::chrono::minutes(10)));
    }
    minutes->selectAll();
    QTest::keyClicks(minutes, QStringLiteral("25"));
    QTest::mouseClick(post, Qt::LeftButton);
    QCOMPARE(form->myCompanyTable().state(), db::State::Browse);
    // An allowed value of 25 posts back to Browse and reaches the running lock at once. It is also
    // stored in the database, read back through storedIdleTime.
    QCOMPARE(m_main->idleLock()->idleTime(), std::chrono::milliseconds(std::chrono::minutes(25)));
    QCOMPARE(app::IdleLock::storedIdleTime(m_station->database.connection()), std::chrono::minutes(25));
}

QTEST_MAIN(IdleLockTest)
#include "tst_idlelock.moc"
