#pragma once

#include <QObject>
#include <optional>

class QProgressBar;

namespace shell {

// The loaded share in whole per cent, or nothing when the report says nothing usable (no
// maximum, progress -1, or progress beyond the maximum): the bar then stays as it is.
std::optional<int> loadedPercent(int progress, int maximum);

// Drives a progress bar from a browser's load reports: shown at the loaded share while a page
// loads, back to 0 and hidden once the document has loaded.
class LoadProgress final : public QObject {
    Q_OBJECT
public:
    explicit LoadProgress(QProgressBar *bar);

    void progressChanged(int progress, int maximum);
    void documentComplete();

private:
    QProgressBar *m_bar;
};

}  // namespace shell
