#include "Startup.h"

#include "DbError.h"
#include "LocalSettings.h"
#include "MainForm.h"
#include "Prompter.h"
#include "Schema.h"
#include "SplashForm.h"

#include <QApplication>

namespace app {

namespace {

enum ExitCode { Finished = 0, LoginConnectionFailed = 2, MainConnectionFailed = 3 };

// Builds a window whose construction opens a connection; shows what went wrong instead.
template <typename Window>
std::unique_ptr<Window> create()
{
    try {
        return std::make_unique<Window>();
    } catch (const db::DbError &e) {
        ui::prompter().error(nullptr, e.text());
    } catch (const settings::SettingsError &e) {
        ui::prompter().error(nullptr, e.text());
    }
    return nullptr;
}

}  // namespace

int runProgram()
{
    QApplication::setApplicationName(QStringLiteral("Corvane Clinara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane Clinara"));
    schema::registerTables();

    // The login window lives, hidden, with its connection until the program ends.
    const std::unique_ptr<TSplashForm> splash = create<TSplashForm>();
    if (!splash)
        return LoginConnectionFailed;
    if (ui::prompter().exec(splash.get()) != QDialog::Accepted)
        return Finished;

    const std::unique_ptr<TMainForm> main = create<TMainForm>();
    if (!main)
        return MainConnectionFailed;
    QObject::connect(main.get(), &TMainForm::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main->show();
    return QApplication::exec();
}

}  // namespace app
