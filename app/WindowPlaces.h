#pragma once

#include <QRect>
#include <QString>

class QMainWindow;
class QMdiSubWindow;
class QSettings;

namespace app {

// Where the main window and each screen stood when last left, kept per user of this
// workstation in the user's configuration folder, so the next run opens them there. A place
// that no longer fits (a smaller screen) is not used.
class WindowPlaces {
public:
    // False when the main window has no place kept that fits within `desktop`.
    static bool restoreMain(QMainWindow *window, const QRect &desktop);
    static void saveMain(const QMainWindow *window);
    // A screen's frame, by the screen's name: its kept place, cut to `room` (the area of the
    // main window screens open in); nothing when none is kept.
    static void restore(QMdiSubWindow *frame, const QString &name, const QSize &room);
    // Minimised and maximised frames keep the place they had before.
    static void save(const QMdiSubWindow *frame, const QString &name);
    // Every window opens where it would on a first run.
    static void forgetAll();
};

}  // namespace app
