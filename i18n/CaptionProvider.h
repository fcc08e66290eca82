#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace i18n {

// One translatable text of a window: the entry name in the window's section of the caption
// file, the text the control shows now (English when the window is new), and how to replace it.
struct CaptionEntry {
    QString name;
    QString text;
    std::function<void(const QString &)> set;
};

// Implemented by controls whose texts the caption walk cannot see through standard Qt classes
// (the data grid's columns, the navigation bar's groups and entries, a tree's items). The walk
// finds them with dynamic_cast among the window's children and asks them instead of applying
// its own rules; they name their entries themselves, e.g. "dxNavBar1Users_Caption".
class CaptionProvider {
public:
    virtual ~CaptionProvider() = default;
    virtual void captionEntries(QList<CaptionEntry> &out) = 0;
};

}  // namespace i18n
