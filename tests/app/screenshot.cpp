// Runs the program as a user would and saves a picture of every window at the size it opens
// in the main window: login.png, then after logging in as the given user (default "Admin", no
// password) quickstart.png, two pictures per screen named after its class (TPatientForm.png
// and TPatientForm-page2.png, its second page), the examination register's detail pages one
// by one, the pick-lists opened from the patient and examination registers, and the two
// dialogs. Each screen is closed again before the next opens, so every one is seen at its own
// opening size.
// Usage: clinara-screenshot <output folder> [user] [password]
// Off a display, run it with QT_QPA_PLATFORM=offscreen:configfile=<json naming a screen of at
// least 1280x1024>, so the main window opens at its default size.
#include "IdleLock.h"
#include "MainForm.h"
#include "SplashForm.h"
#include "Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

template <typename Window>
Window *visibleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The window a modal dialog or pick-list runs in, or else the main window.
QWidget *frontWindow(QWidget *main)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return main;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2)
        return 64;
    const QDir out(args.at(1));
    const QString user = args.value(2, QStringLiteral("Admin"));
    const QString password = args.value(3);
    app::TMainForm *main = nullptr;

    const auto save = [&](const QString &name) {
        frontWindow(main)->grab().save(out.filePath(name + QStringLiteral(".png")));
    };
    const auto closeScreens = [&] {
        for (QMdiSubWindow *w : main->mdiArea()->subWindowList())
            if (w->property("screenKind").toInt() != int(app::ScreenKind::Workflows))
                w->close();
    };
    // Outside the driver's own tick: a modal window opened from it would stop the ticks.
    const auto click = [&](const char *name) {
        if (auto *b = main->findChild<QAbstractButton *>(QLatin1String(name)))
            QTimer::singleShot(0, b, &QAbstractButton::click);
    };
    // Escape, as a user leaving a pick-list without choosing.
    const auto closeModal = [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        }
    };

    // Each step runs a few ticks after the one before, when its window has settled. A step
    // opens a modal window outside the tick, so the next steps run while it is open.
    QList<std::function<void()>> steps;
    steps << [&] { save(QStringLiteral("quickstart")); };
    using app::ScreenKind;
    const QList<ScreenKind> screens{ScreenKind::Patient, ScreenKind::Prescription, ScreenKind::TestRecords,
                                    ScreenKind::VisitsDue,
                                    ScreenKind::Disease, ScreenKind::Medication, ScreenKind::MedicalTest,
                                    ScreenKind::MedicalTestGroup, ScreenKind::Symptom, ScreenKind::MyCompany,
                                    ScreenKind::Physician, ScreenKind::InsuranceCompany,
                                    ScreenKind::Authentication, ScreenKind::Examination};
    for (ScreenKind kind : screens) {
        steps << [&, kind] {
            closeScreens();
            main->openScreen(kind);
        };
        steps << [&, kind] { save(QString::fromLatin1(app::screenInfo(kind).className)); };
        // Its second page: the form, or the patient register's query.
        steps << [&, kind] {
            if (QMdiSubWindow *w = main->screenWindow(kind))
                if (auto *pages = w->widget()->findChild<QTabWidget *>())
                    pages->setCurrentIndex(1);
        };
        steps << [&, kind] { save(QString::fromLatin1(app::screenInfo(kind).className) + QStringLiteral("-page2")); };
        steps << [&, kind] {
            if (QMdiSubWindow *w = main->screenWindow(kind))
                if (auto *pages = w->widget()->findChild<QTabWidget *>())
                    pages->setCurrentIndex(0);
        };
    }
    // The examination register is open: each of its detail pages, then its pick-lists.
    for (int page = 1; page < 7; ++page) {
        steps << [&, page] {
            if (auto *tabs = main->findChild<QTabWidget *>(QStringLiteral("DetailPages")))
                tabs->setCurrentIndex(page);
        };
        steps << [&, page] { save(QStringLiteral("TExaminationForm-detail%1").arg(page)); };
    }
    for (const char *button : {"CategoryButton", "PatientButton", "PhysicianButton", "DiagnosisButton"}) {
        steps << [&, button] { click(button); };
        steps << [&, button] { save(QStringLiteral("pick-") + QLatin1String(button)); };
        steps << closeModal;
    }
    steps << [&] {
        closeScreens();
        main->openScreen(ScreenKind::Patient);
    };
    for (const char *button : {"CategoryButton", "InsuranceButton"}) {
        steps << [&, button] { click(button); };
        steps << [&, button] { save(QStringLiteral("patient-pick-") + QLatin1String(button)); };
        steps << closeModal;
    }
    // The patient register is open: each of its history pages.
    for (int page = 0; page < 7; ++page) {
        steps << [&, page] {
            if (auto *tabs = main->findChild<QTabWidget *>(QStringLiteral("HistoryPages")))
                tabs->setCurrentIndex(page);
        };
        steps << [&, page] { save(QStringLiteral("TPatientForm-history%1").arg(page)); };
    }
    // Its trends, from the vital-sign pages, and its printed summary.
    steps << [&] {
        if (auto *tabs = main->findChild<QTabWidget *>(QStringLiteral("HistoryPages")))
            tabs->setCurrentIndex(4);
        click("VitalTrendsButton");
    };
    steps << [&] { save(QStringLiteral("TTrendsDialog")); };
    steps << [&] {
        if (auto *box = QApplication::activeModalWidget()->findChild<QComboBox *>(QStringLiteral("TrendSeriesBox")))
            box->setCurrentIndex(box->count() - 1);
    };
    steps << [&] { save(QStringLiteral("TTrendsDialog-test")); };
    steps << closeModal;
    steps << [&] { click("PrintSummaryButton"); };
    steps << [&] { save(QStringLiteral("patient-summary")); };
    steps << closeModal;
    steps << [&] { click("HistoryButton"); };
    steps << [&] { save(QStringLiteral("THistoryForm")); };
    steps << closeModal;
    for (ScreenKind kind : {ScreenKind::HelpBrowser, ScreenKind::About}) {
        steps << [&, kind] { QTimer::singleShot(0, main, [&, kind] { main->openScreen(kind); }); };
        steps << [&, kind] { save(QString::fromLatin1(app::screenInfo(kind).className)); };
        steps << closeModal;
    }
    // The lock after a time without use; Admin has no password, so "Unlock" alone opens it.
    steps << [&] { QTimer::singleShot(0, main, [&] { main->idleLock()->lock(); }); };
    steps << [&] { save(QStringLiteral("TLockForm")); };
    steps << [&] {
        if (QWidget *modal = QApplication::activeModalWidget())
            if (auto *unlock = modal->findChild<QPushButton *>(QStringLiteral("UnlockButton")))
                unlock->click();
    };
    steps << [&] { main->close(); };

    int tick = 0;
    int next = 0;
    bool loginClicked = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A user without a password is asked for one after the login: pictured, then postponed.
        if (QWidget *modal = QApplication::activeModalWidget();
            modal && modal->objectName() == QLatin1String("TSetPasswordForm")) {
            if (++tick == 3) {
                modal->grab().save(out.filePath(QStringLiteral("TSetPasswordForm.png")));
                if (auto *later = modal->findChild<QPushButton *>(QStringLiteral("LaterButton")))
                    QTimer::singleShot(0, later, &QAbstractButton::click);
            }
            return;
        }
        auto *splash = visibleWindow<app::TSplashForm>();
        if (!main)
            main = visibleWindow<app::TMainForm>();
        if (!splash && !main)
            return;
        ++tick;
        if (splash && tick == 3 && !loginClicked) {
            splash->grab().save(out.filePath(QStringLiteral("login.png")));
            splash->findChild<QComboBox *>(QStringLiteral("UserEdit"))->setEditText(user);
            splash->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(password);
            QTimer::singleShot(0, splash->findChild<QToolButton *>(QStringLiteral("LoginButton")),
                               &QAbstractButton::click);
            loginClicked = true;
            tick = 0;
        } else if (main && tick % 3 == 0 && next < steps.size()) {
            steps.at(next++)();
        }
    });
    driver.start(150);
    return app::runProgram();
}
