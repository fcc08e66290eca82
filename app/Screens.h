#pragma once

#include "ScreenContext.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace app {

struct ScreenInfo {
    const char *className;  // also the window's object name and its language section
    const char *title;
    bool modal;             // a dialog run modally rather than a child of the main window
};

const ScreenInfo &screenInfo(ScreenKind kind);

// Builds the window of one kind, without a parent; the main window adopts it.
using ScreenCreator = std::function<QWidget *(const ScreenContext &)>;
using ScreenCreators = std::map<ScreenKind, ScreenCreator>;

// The creator of every kind.
ScreenCreators screenCreators();

}  // namespace app
