/*
 * Keeps window places in a per-user INI settings file, each under a key in the "Windows/" group.
 * Save calls write a rectangle, restore calls read it back and apply it only after checks, and
 * forgetAll empties the file. Every call builds a fresh QSettings, so no state is held between
 * calls.
 */
#include "WindowPlaces.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QSettings>

namespace app {

namespace {

QSettings places()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                     QStringLiteral("Clinara"));
}

const QString MainKey = QStringLiteral("Windows/TMainForm");

}  // namespace

bool WindowPlaces::restoreMain(QMainWindow *window, const QRect &desktop)
{
    // A missing key yields a null QRect, which isValid() rejects, so "never saved" and "nothing
    // usable" take the same early return.
    const QRect kept = places().value(MainKey).toRect();
    // A kept place that no longer lies wholly inside the desktop is refused outright rather than
    // moved or clipped.
    if (!kept.isValid() || !desktop.contains(kept))
        return false;
    window->setGeometry(kept);
    return true;
}

void WindowPlaces::forgetAll()
{
    places().clear();
}

void WindowPlaces::saveMain(const QMainWindow *window)
{
    if (!window->isMinimized() && !window->isMaximized())
        places().setValue(MainKey, window->geometry());
}

void WindowPlaces::restore(QMdiSubWindow *frame, const QString &name, const QSize &room)
{
    QRect kept = places().value(QStringLiteral("Windows/") + name).toRect();
    if (!kept.isValid())
        return;
    // Never smaller than the screen needs (it may have grown since), never past the room.
    kept.setSize(kept.size().expandedTo(frame->minimumSizeHint()));
    // Example: kept 900x700 at (100,100) in an 800x600 room intersects to (100,100) 700x500.
    frame->setGeometry(kept.intersected(QRect(QPoint(), room)));
}

void WindowPlaces::save(const QMdiSubWindow *frame, const QString &name)
{
    // Hidden frames are skipped too, so only a visible frame's normal geometry is ever written.
    if (!frame->isMinimized() && !frame->isMaximized() && frame->isVisible())
        places().setValue(QStringLiteral("Windows/") + name, frame->geometry());
}

}  // namespace app
