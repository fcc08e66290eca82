// Runs the program as a user would on a display (Xvfb) and saves pictures of the screen:
// login.png with the login window, main.png after logging in as the given user (default
// "Admin", no password) with the disease library open, users.png with the users screen,
// patients.png, examinations.png, prescriptions.png and testrecords.png with the registers. Usage: clinara-screenshot <output folder> [user] [password]
#include "MainForm.h"
#include "SplashForm.h"
#include "Startup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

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

void grabScreen(const QString &path)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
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

    // Ticks of a quarter second: a few to let each window settle before it is photographed.
    int tick = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *splash = visibleWindow<app::TSplashForm>();
        auto *main = visibleWindow<app::TMainForm>();
        if (!splash && !main)
            return;
        ++tick;
        if (splash && tick == 3) {
            grabScreen(out.filePath(QStringLiteral("login.png")));
            splash->findChild<QComboBox *>(QStringLiteral("UserEdit"))->setEditText(user);
            splash->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(password);
            splash->findChild<QToolButton *>(QStringLiteral("LoginButton"))->click();
        } else if (main && tick == 6) {
            main->openScreen(app::ScreenKind::Disease);
        } else if (main && tick == 9) {
            grabScreen(out.filePath(QStringLiteral("main.png")));
            main->openScreen(app::ScreenKind::Authentication);
        } else if (main && tick == 12) {
            grabScreen(out.filePath(QStringLiteral("users.png")));
            main->openScreen(app::ScreenKind::Patient);
        } else if (main && tick == 15) {
            grabScreen(out.filePath(QStringLiteral("patients.png")));
            main->openScreen(app::ScreenKind::Examination);
        } else if (main && tick == 18) {
            grabScreen(out.filePath(QStringLiteral("examinations.png")));
            main->openScreen(app::ScreenKind::Prescription);
        } else if (main && tick == 21) {
            grabScreen(out.filePath(QStringLiteral("prescriptions.png")));
            main->openScreen(app::ScreenKind::TestRecords);
        } else if (main && tick == 24) {
            grabScreen(out.filePath(QStringLiteral("testrecords.png")));
            main->close();
        }
    });
    driver.start(250);
    return app::runProgram();
}
