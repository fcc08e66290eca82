#pragma once

#include <QString>

namespace i18n {

class MessageTable;

// The built-in texts of the grid, editors, filters, export and toolbars, shared by the whole
// process. Widgets read them whenever they build a menu, dialog or placeholder, so a translation
// made once at start-up reaches every window opened afterwards without any notification.

// The current text of a toolkit key such as "StrcxSGridSortColumnAsc" (letter case ignored):
// English until translateToolkitTexts() replaces it; empty for a key that is not a toolkit key.
QString toolkitText(const char *key);

// Takes each toolkit key's text from `table`, in the order of the toolkit keys. A key that the
// table lacks, or holds with an empty text, shows its English text.
void translateToolkitTexts(const MessageTable &table);

// Back to the English texts.
void resetToolkitTexts();

}  // namespace i18n
