/*
 * Makes a secondary window copy the main window's caption settings, reporting a language file
 * error in a dialog instead of letting it escape.
 */
#include "WindowLanguage.h"

#include "FormLanguage.h"
#include "LanguageFileError.h"
#include "Prompter.h"

namespace ui {

void applyWindowLanguage(i18n::FormLanguage &own, const i18n::FormLanguage *main,
                         QWidget *window)
{
    if (!main)
        return;
    try {
        own.applyLike(*main, window);
    } catch (const i18n::LanguageFileError &e) {
        prompter().error(window, e.text());
    }
}

}  // namespace ui
