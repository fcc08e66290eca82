/*
 * Checks the main window shown after login: its menu and navigation bar captions, one MDI window
 * per screen kind, help and about dialogs routed through the scripted prompter, the Users command
 * enabled only for Admin, its size on small desktops, the quick start window on first show, the
 * navigation bar toggle and refusal to build without local settings. Every test builds its own
 * apptest::Workstation first, which the main window reads when constructed. describe flattens a
 * menu tree into one comparable string and windowsTitled counts MDI windows by title, so a test
 * can prove a command reuses a window rather than opening another.
 */
#include "AppFixture.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "Session.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolTip>

using app::ScreenKind;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// The menu as the user reads it: entries, "-" for a rule, submenus in brackets.
QString describe(const QList<QAction *> &actions)
{
    // Recursive: a Setup menu holding Physicians, a rule and Users becomes
    // "Setup(Physicians|-|Users)".
    QStringList parts;
    for (QAction *action : actions) {
        if (action->isSeparator())
            parts << QStringLiteral("-");
        else if (action->menu())
            parts << action->text() + u'(' + describe(action->menu()->actions()) + u')';
        else
            parts << action->text();
    }
    return parts.join(u'|');
}

int windowsTitled(const QMdiArea *area, const QString &title)
{
    int n = 0;
    // Adds the comparison's bool, so each matching window counts as 1.
    for (const QMdiSubWindow *window : area->subWindowList())
        n += window->widget()->windowTitle() == title;
    return n;
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void menuAndNavigationAsDescribed();
    void oneWindowPerKind_data();
    void oneWindowPerKind();
    void modalCommandsRunThroughThePromptSeam();
    void usersOnlyForAdmin_data();
    void usersOnlyForAdmin();
    void fitsTheDesktop_data();
    void fitsTheDesktop();
    void firstShow();
    void navigationBarEntryTogglesTheBar();
    void missingSettingsStopTheMainWindow();
};

void MainFormTest::menuAndNavigationAsDescribed()
{
    apptest::Workstation station;
    app::TMainForm main;
    QCOMPARE(main.windowTitle(), QStringLiteral("Corvane Clinara 2.0"));
    QCOMPARE(main.menuBar()->accessibleName(), QStringLiteral("Main Menu"));
    // Descriptions is a submenu inside Medical, so it nests one bracket deeper.
    QCOMPARE(describe(main.menuBar()->actions()),
             QStringLiteral("Navigation Bar|Medical(Examination Records|Patient Register|"
                            "Prescriptions|Test Records|Visits Due|Descriptions(Medication Library|"
                            "Disease Library|Symptoms|Test Items|Test Groups))|"
                            "Setup(Clinic Information|-|Physicians|Insurance Compaies|-|Users)|"
                            "Help(Help|-|About)"));
    app::NavigationBar *bar = main.navigationBar();
    QStringList captions;
    // Each group caption gets a colon and is followed by its entries; the bar's order differs from
    // the menu's, for example Disease Library before Medication Library.
    for (const QString &group : bar->groupNames()) {
        captions << bar->group(group)->text() + u':';
        for (const QString &entry : bar->entryNames(group))
            captions << bar->entry(entry)->text();
    }
    QCOMPARE(captions.join(u'|'),
             QStringLiteral("Medical Examination:|Examination Records|Patient Register|"
                            "Prescriptions|Test Records|Visits Due|Disease Library|Medication Library|"
                            "Medical Test Items|Medical Test Groups |Symptom Descriptions|"
                            "Setup:|Clinic Information|Physicians|Insurance Companies|Users"));
}

void MainFormTest::oneWindowPerKind_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("className");
    // The class name doubles as the data tag, so each row is reported by the form it opens.
    const auto row = [](const char *entry, const char *item, const char *title,
                        const char *className) {
        QTest::newRow(className) << entry << item << title << className;
    };
    row("dxNavBar1ExaminationRecords", "ExaminationRecordsItem", "Examination Register",
        "TExaminationForm");
    row("dxNavBar1PatientRegister", "PatientRegisterItem", "Patient Register", "TPatientForm");
    row("dxNavBar1Prescriptions", "PrescriptionsItem", "Prescription Register",
        "TPrescriptionForm");
    row("dxNavBar1TestRecords", "TestRecordsItem", "Medical Test Records", "TTestRecordsForm");
    row("dxNavBar1VisitsDue", "VisitsDueItem", "Visits Due", "TVisitsDueForm");
    row("dxNavBar1DiseaseLibrary", "DiseaseLibraryItem", "Disease Library", "TDiseaseForm");
    row("dxNavBar1MedicationLibrary", "MedicationLibraryItem", "Medication Library",
        "TMedicationForm");
    row("dxNavBar1MedicalTestItems", "TestItemsItem", "Test Descriptions", "TMedicalTestForm");
    row("dxNavBar1MedicalTestGroups", "TestGroupsItem", "Test Group Descriptions",
        "TMedicalTestGroupForm");
    row("dxNavBar1SymptomDescriptions", "SymptomsItem", "Symptoms", "TSymptomForm");
    row("dxNavBar1ClinicInformation", "ClinicInformationItem", "My Company", "TMyCompanyForm");
    row("dxNavBar1Physicians", "PhysiciansItem", "Physicians", "TPhysicianForm");
    row("dxNavBar1InsuranceCompanies", "InsuranceCompaniesItem", "Insurance Companies",
        "TInsuranceCompanyForm");
    row("dxNavBar1Users", "UsersItem", "User Rights", "TAuthenticationForm");
}

void MainFormTest::oneWindowPerKind()
{
    QFETCH(QString, entry);
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, className);
    apptest::Workstation station;
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    app::TMainForm main;
    main.show();
    QMdiArea *area = main.mdiArea();
    auto *action = main.findChild<QAction *>(item);
    QVERIFY(action);

    // The navigation bar entry opens exactly one window, active, whose object name is the form's
    // class name.
    QTest::mouseClick(main.navigationBar()->entry(entry), Qt::LeftButton);
    QCOMPARE(windowsTitled(area, title), 1);
    QMdiSubWindow *first = area->activeSubWindow();
    QCOMPARE(first->widget()->objectName(), className);
    QCOMPARE(first->widget()->windowTitle(), title);

    // The menu entry finds the same window and brings it back to the front.
    area->activateNextSubWindow();
    QVERIFY(area->activeSubWindow() != first);
    action->trigger();
    QCOMPARE(windowsTitled(area, title), 1);
    QCOMPARE(area->activeSubWindow(), first);

    // Brought to the front, a minimised window stays minimised.
    first->showMinimized();
    QTest::mouseClick(main.navigationBar()->entry(entry), Qt::LeftButton);
    QCOMPARE(windowsTitled(area, title), 1);
    QVERIFY(first->isMinimized());

    // A closed window is released; the next command makes a fresh one.
    const QPointer<QMdiSubWindow> closed = first;
    first->close();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(windowsTitled(area, title), 0);
    action->trigger();
    QCOMPARE(windowsTitled(area, title), 1);
    QVERIFY(station.prompter->unexpected().isEmpty());
}

void MainFormTest::modalCommandsRunThroughThePromptSeam()
{
    apptest::Workstation station;
    app::TMainForm main;
    QStringList shown;
    // Records each dialog's object name and title and rejects it, so both commands return at once.
    const auto record = [&shown](QDialog *dialog) {
        shown << dialog->objectName() + u'=' + dialog->windowTitle();
        return int(QDialog::Rejected);
    };
    station.prompter->expectDialog(record);
    station.prompter->expectDialog(record);
    main.findChild<QAction *>("HelpItem")->trigger();
    main.findChild<QAction *>("AboutItem")->trigger();
    QCOMPARE(shown, (QStringList{"THelpBrowserForm=Online Help", "TAboutBox=About"}));
    QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    QVERIFY(main.findChildren<QDialog *>().isEmpty());  // released after closing
}

void MainFormTest::usersOnlyForAdmin_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Admin") << "Admin" << true;
    // Lower-case admin logs in because the user lookup ignores case, but the name is kept as typed
    // and the Users command compares it exactly, so it stays disabled.
    QTest::newRow("admin, found regardless of case") << "admin" << false;
    QTest::newRow("another user") << "nurse" << false;
}

void MainFormTest::usersOnlyForAdmin()
{
    QFETCH(QString, user);
    QFETCH(bool, enabled);
    apptest::Workstation station;
    station.addUser(QStringLiteral("nurse"), QString());
    QVERIFY(apptest::logIn(user, QString()));
    QCOMPARE(session::Session::login().CurrentUserName, user);
    app::TMainForm main;
    QCOMPARE(main.navigationBar()->entry("dxNavBar1Users")->isEnabled(), enabled);
    QCOMPARE(main.findChild<QAction *>("UsersItem")->isEnabled(), enabled);
    // Other entries stay enabled for every user.
    QVERIFY(main.navigationBar()->entry("dxNavBar1Physicians")->isEnabled());
}

void MainFormTest::fitsTheDesktop_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("expected");
    // Per dimension: the full 1046 by 722 when the desktop is at least that large, otherwise three
    // less than the desktop; 1024x768 therefore gives width 1021 and full height 722.
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1021, 722);
    QTest::newRow("800x600") << QSize(800, 600) << QSize(797, 597);
    QTest::newRow("large enough") << QSize(1280, 1024) << QSize(1046, 722);
    QTest::newRow("exactly as large") << QSize(1046, 722) << QSize(1046, 722);
}

void MainFormTest::fitsTheDesktop()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, expected);
    apptest::Workstation station;
    app::TMainForm main;
    // The desktop size is set before show so the checked frame reflects it.
    main.setDesktopSize(desktop);
    main.show();
    QCOMPARE(main.frameGeometry().size(), expected);
}

void MainFormTest::firstShow()
{
    apptest::Workstation station;
    app::TMainForm main;
    // The quick start window is created only when the main window is first shown.
    QVERIFY(!main.screenWindow(ScreenKind::Workflows));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QMdiSubWindow *quickStart = main.screenWindow(ScreenKind::Workflows);
    QVERIFY(quickStart);
    QCOMPARE(quickStart->widget()->windowTitle(), QStringLiteral("Quick Start"));
    QCOMPARE(quickStart->widget()->objectName(), QStringLiteral("TWorkflowsForm"));
    // Closing quick start only minimises it; the same window stays registered for Workflows.
    quickStart->close();
    QCoreApplication::processEvents();
    QCOMPARE(main.screenWindow(ScreenKind::Workflows), quickStart);
    QVERIFY(quickStart->isMinimized());

    // No control shows a hint.
    QToolButton *users = main.navigationBar()->entry("dxNavBar1Users");
    users->setToolTip(QStringLiteral("hint"));
    // A ToolTip help event sent straight to a control that has a tooltip must still show nothing.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), users->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(users, &help);
    QVERIFY(!QToolTip::isVisible());

    // Closing the main window asks nothing and ends the run.
    QSignalSpy closed(&main, &app::TMainForm::closed);
    QVERIFY(main.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(station.prompter->prompts().isEmpty());
}

void MainFormTest::navigationBarEntryTogglesTheBar()
{
    apptest::Workstation station;
    app::TMainForm main;
    main.show();
    // The action is checked while the bar is hidden, so it starts unchecked and each trigger flips
    // both together.
    auto *toggle = main.findChild<QAction *>("NavigationBarItem");
    QVERIFY(main.navigationBar()->isVisible());
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(!main.navigationBar()->isVisible());
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(main.navigationBar()->isVisible());
    QVERIFY(!toggle->isChecked());
}

void MainFormTest::missingSettingsStopTheMainWindow()
{
    apptest::Workstation station;
    QFile::remove(station.path("LocalSettings.DB"));
    // Without the local settings file, constructing the main window throws SettingsError instead
    // of showing anything.
    QVERIFY_THROWS_EXCEPTION(settings::SettingsError, app::TMainForm());
}

// Builds the application object and runs every private slot of MainFormTest.
QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
