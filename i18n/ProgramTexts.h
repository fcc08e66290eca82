#pragma once

#include <QString>

namespace i18n {

class MessageTable;

// The main window's message table, for the layers below the screens (editors, grids, the error
// dialog) that have no screen context of their own. Until a window registers its table, the
// English main table answers.
const MessageTable &programMessages();
// `table` must outlive its registration; nullptr goes back to English.
void setProgramMessages(const MessageTable *table);
QString programText(const char *key);

}  // namespace i18n
