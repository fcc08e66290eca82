// The program's cold start on the demo clinic: from process start to the login window shown,
// and from pressing Login to the main window shown with its quick start, each beside the time
// a user should wait at most.
// Usage: bench_start ADMIN_PROGRAM   (it makes a demo clinic with ADMIN_PROGRAM demo; each run
// is a new process of this program, started with --child FOLDER)
#include "BenchSupport.h"
#include "Field.h"
#include "MainForm.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "SplashForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// One clock for the parent and its child: the system's monotonic clock, in ms.
double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void stamp(const char *what)
{
    std::printf("%s %.3f\n", what, nowMs());
    std::fflush(stdout);
}

// What main() does, with the user's part played: the login window, Admin logging in (and
// putting off the demo's empty password), the main window and its quick start.
int child(int argc, char *argv[], const QString &folder)
{
    db::pinLocalTimeZone();
    QApplication application(argc, argv);
    QDir::setCurrent(folder);
    qputenv("ODBCINI", QDir(folder).filePath(QStringLiteral("odbc.ini")).toUtf8());
    QApplication::setApplicationName(QStringLiteral("Corvane Clinara"));
    schema::registerTables();
    auto &prompter = ui::ScriptedPrompter::install();
    app::TSplashForm splash;
    splash.show();
    QApplication::processEvents();
    stamp("login-shown");
    prompter.expectDialog([](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("LaterButton")), Qt::LeftButton);
        return dialog->result();
    });
    splash.findChild<QComboBox *>(QStringLiteral("UserEdit"))->setEditText(QStringLiteral("Admin"));
    stamp("login-pressed");
    QTest::mouseClick(splash.findChild<QToolButton *>(QStringLiteral("LoginButton")), Qt::LeftButton);
    if (splash.result() != QDialog::Accepted)
        return 2;
    app::TMainForm main;
    main.show();
    QApplication::processEvents();
    const QMdiSubWindow *quickStart = main.mdiArea()->activeSubWindow();
    if (!quickStart || !quickStart->isVisible())
        return 3;
    stamp("main-shown");
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--child"))
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_start ADMIN_PROGRAM\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("demo"));
    if (QProcess::execute(QString::fromLocal8Bit(argv[1]), {QStringLiteral("demo"), folder}) != 0)
        return 1;
    std::vector<double> toLogin, toMain;
    for (int run = 0; run < 8; ++run) {
        QProcess process;
        const double started = nowMs();
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "the program did not start: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        QHash<QString, double> stamps;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
            if (const QList<QByteArray> parts = line.split(' '); parts.size() == 2)
                stamps.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toDouble());
        if (run == 0)
            continue;  // the first run reads the program's files from disk into the cache
        toLogin.push_back(stamps.value(QStringLiteral("login-shown")) - started);
        toMain.push_back(stamps.value(QStringLiteral("main-shown")) - stamps.value(QStringLiteral("login-pressed")));
    }
    std::printf("%-10s %-62s %13s %13s %7s\n", "engine", "operation (demo clinic, median of 7 starts)", "program",
                "at most", "ratio");
    bench::report(QStringLiteral("SQLite"), QStringLiteral("process start to the login window shown"), median(toLogin), 300);
    bench::report(QStringLiteral("SQLite"), QStringLiteral("Login pressed to the main window and its quick start shown"),
                  median(toMain), 500);
    return 0;
}
