/*
 * Applies a language to a window. The main and login steps share applyWindowLanguage, which points
 * the caption overlay at the language's caption file, applies it to the window, then overlays the
 * message table from the window's section. The main step adds Qt's translations and the toolkit
 * texts only when that shared step ran and the language has extras.
 */
#include "ApplyLanguage.h"

#include "FormLanguage.h"
#include "LangFile.h"
#include "Language.h"
#include "MessageTable.h"
#include "SectionOverlay.h"
#include "ToolkitTexts.h"

namespace i18n {

namespace {

// False for English, which reads and writes no file.
bool applyWindowLanguage(const Language &language, QWidget *window, FormLanguage &captions,
                         MessageTable &messages)
{
    if (language.isEnglish())
        return false;
    captions.setFileName(language.captionFile());
    captions.setActive(true);
    captions.apply(window);
    applyMessages(messages, language.messageFile(), FormLanguage::sectionName(window));
    return true;
}

}  // namespace

void applyMessages(MessageTable &table, const QString &messageFile, const QString &section)
{
    QList<CaptionEntry> entries;
    entries.reserve(table.size());
    // Each setter captures its entry's index, so a text read from the file lands in the same slot
    // of the table; the captured table reference is only used during overlaySection below.
    for (qsizetype i = 0; i < table.size(); ++i) {
        const MessageEntry &entry = table.entries()[i];
        entries.append({entry.key, entry.text,
                        [&table, i](const QString &text) { table.setTextAt(i, text); }});
    }
    LangFile file(messageFile);
    overlaySection(file, section, entries, false);
}

void applyMainLanguage(const Language &language, QWidget *window, FormLanguage &captions,
                       MessageTable &messages)
{
    if (!applyWindowLanguage(language, window, captions, messages) || !language.hasExtras())
        return;
    language.installQtTranslations();
    // This runs after applyMessages, so it receives the table already overlaid from the message
    // file.
    translateToolkitTexts(messages);
}

void applyLoginLanguage(const Language &language, QWidget *window, FormLanguage &captions,
                        MessageTable &messages)
{
    // This is set before the shared step so that captions.apply sees it; for English it is set but
    // nothing is applied.
    captions.setBracketsMissing(true);
    applyWindowLanguage(language, window, captions, messages);
}

}  // namespace i18n
