#pragma once

#include "Connections.h"
#include "FormLanguage.h"
#include "MessageTable.h"
#include "Screens.h"

#include <QMainWindow>
#include <QSize>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace app {

class IdleLock;
class NavigationBar;

// The main window: every screen opens inside it, at most one of each kind. It owns the main
// connection and the main message table, which the screens reach through context().
class TMainForm final : public QMainWindow {
    Q_OBJECT
public:
    // Opens the main connection (throws db::DbError or settings::SettingsError), takes over
    // the user's date format and disables the Users commands for anyone but "Admin".
    explicit TMainForm(ScreenCreators creators = screenCreators(), QWidget *parent = nullptr);
    ~TMainForm() override;

    db::Connection &connection() const { return *m_connection; }
    const i18n::MessageTable &messages() const { return m_messages; }
    const i18n::FormLanguage &captions() const { return m_captions; }
    const ScreenContext &context() const { return m_context; }
    QString languageName() const { return m_settings.table.first().Language; }

    // The command of every screen: brings the open window of that kind to the front (a
    // minimised one stays minimised) or creates it; a dialog runs modally and is released.
    void openScreen(ScreenKind kind);
    QMdiSubWindow *screenWindow(ScreenKind kind) const;  // nullptr when none is open
    QMdiArea *mdiArea() const { return m_mdiArea; }
    NavigationBar *navigationBar() const { return m_navigationBar; }
    // Hides the window behind a login for the same user after a time without input.
    IdleLock *idleLock() const { return m_idleLock; }
    // The notice above the screens while the user has no password, with the way to set one.
    QWidget *passwordNotice() const { return m_passwordNotice; }

    // The desktop the window fits itself to when first shown; all monitors together unless a
    // size is set here.
    void setDesktopSize(const QSize &size) { m_desktopSize = size; }

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildNavigationBar();
    void buildMenu();
    QWidget *buildPasswordNotice();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &text, ScreenKind kind);
    void enableForUser();
    void switchToolTipsOff();
    void applyLanguage();
    void fitToDesktop();
    void centre();
    void runModal(ScreenKind kind);

    settings::Preparation m_settings;
    std::unique_ptr<db::Connection> m_connection;
    i18n::MessageTable m_messages = i18n::MessageTable::mainTable();
    i18n::FormLanguage m_captions;
    ScreenContext m_context;
    ScreenCreators m_creators;
    QSize m_desktopSize;
    bool m_shown = false;

    NavigationBar *m_navigationBar = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    IdleLock *m_idleLock = nullptr;
    QWidget *m_passwordNotice = nullptr;
};

}  // namespace app
