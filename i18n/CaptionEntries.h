#pragma once

#include "CaptionProvider.h"

class QWidget;

namespace i18n {

// The translatable entries of a window, in a stable order: its title (unless `withTitle` is
// false) and font, then every named control in the order of the object tree. Entries are named
// "<control>_Caption", "<control>_Items[n]", "<control>_Tabs[n]", "<tree>_ItemText[n]",
// "<tree>_ColumnCaption[n]", "<grid>_ColumnsCaption[n]" and "<header>_SectionsText[n]";
// `windowName` names the window's own entries.
//
// Not walked: controls without an object name, Qt's internal parts ("qt_" names), other
// windows parented to this one (dialogs), pop-up menus that do not hang from a menu bar, and
// splitters.
QList<CaptionEntry> windowCaptionEntries(QWidget *window, const QString &windowName,
                                         bool withTitle);

}  // namespace i18n
