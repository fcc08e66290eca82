#pragma once

#include <QString>

class QWidget;

namespace i18n {

class FormLanguage;
class Language;
class MessageTable;

// Overlays `table` from one section of a message file, in table order: a non-empty value
// replaces an entry's text, a missing or empty one is written as the entry's text (never in
// brackets). Keys of the file that the table lacks are ignored. Throws LanguageFileError.
void applyMessages(MessageTable &table, const QString &messageFile, const QString &section);

// The main window's language step when it is first shown. Nothing for English; otherwise the
// window's captions, then its messages (both from the window's section), then, for the six
// languages with extras, Qt's own dialog translations and the toolkit texts. `captions` is left
// pointing at the caption file and active, for the other windows to copy. Throws
// LanguageFileError naming the file; the steps after the failing one are not done.
void applyMainLanguage(const Language &language, QWidget *window, FormLanguage &captions,
                       MessageTable &messages);

// The login window's step: as the main window's without the extras; its missing captions are
// written in brackets.
void applyLoginLanguage(const Language &language, QWidget *window, FormLanguage &captions,
                        MessageTable &messages);

}  // namespace i18n
