/*
 * Turns a browser's load reports into a 0 to 100 bar that shows while a page loads and hides once
 * the document is complete.
 */
#include "LoadProgress.h"

#include <QProgressBar>

namespace shell {

std::optional<int> loadedPercent(int progress, int maximum)
{
    if (maximum == 0 || progress == -1 || progress > maximum)
        return std::nullopt;
    // The multiplication is done in qint64 so progress * 100 cannot overflow an int; 3 of 8 gives
    // 37.
    return int(qint64(progress) * 100 / maximum);
}

// The bar is the parent, so this helper is deleted together with the bar.
LoadProgress::LoadProgress(QProgressBar *bar) : QObject(bar), m_bar(bar)
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->hide();
}

void LoadProgress::progressChanged(int progress, int maximum)
{
    const std::optional<int> percent = loadedPercent(progress, maximum);
    if (!percent)
        return;
    m_bar->show();
    m_bar->setValue(*percent);
}

void LoadProgress::documentComplete()
{
    m_bar->setValue(0);
    m_bar->hide();
}

}  // namespace shell
