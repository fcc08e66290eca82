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

// The creator of every kind. A screen that is built replaces its stand-in here.
ScreenCreators screenCreators();

// Stand-in for a child screen that is not built yet: an empty window with the screen's title
// and name, which follows the main window's caption translation when shown, as screens do.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const ScreenContext &context, ScreenKind kind);
    ~PlaceholderScreen() override;

    QSize sizeHint() const override { return {640, 420}; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    const i18n::FormLanguage &m_mainCaptions;
    std::unique_ptr<i18n::FormLanguage> m_captions;
};

}  // namespace app
