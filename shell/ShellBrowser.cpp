/*
 * Wraps QTextBrowser so that each page change (setting the source, going back or forward) emits 0
 * of 100, loads, then emits 100 of 100 and documentComplete. A LoadProgress can follow these
 * reports as it would a web browser's.
 */
#include "ShellBrowser.h"

namespace shell {

ShellBrowser::ShellBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(true);
    // Clicked links go through setSource and so report their load too; external links are not
    // handed to the desktop.
    setOpenExternalLinks(false);
}

void ShellBrowser::navigate(const QString &address)
{
    // fromUserInput turns typed text, such as a local path, into a URL; when the result is invalid
    // the current page stays.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (url.isValid())
        setSource(url);
}

template <typename Load>
void ShellBrowser::reportLoad(Load load)
{
    // Through loadedPercent these become 0 and 100 per cent.
    emit progressChanged(0, 100);
    load();
    emit progressChanged(100, 100);
    emit documentComplete();
}

// Without history in that direction there is nothing to load and nothing to report.
void ShellBrowser::backward()
{
    if (isBackwardAvailable())
        reportLoad([this] { QTextBrowser::backward(); });
}

void ShellBrowser::forward()
{
    if (isForwardAvailable())
        reportLoad([this] { QTextBrowser::forward(); });
}

void ShellBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    reportLoad([&] { QTextBrowser::doSetSource(name, type); });
}

}  // namespace shell
