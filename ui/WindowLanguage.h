#pragma once

class QWidget;

namespace i18n {
class FormLanguage;
}

namespace ui {

// What a window other than the main and login windows does when it is shown: follow the main window's caption settings
// (nothing when there is no main window, as in tests). A language file that cannot be written
// is reported in the error dialog and the rest of the step is skipped.
void applyWindowLanguage(i18n::FormLanguage &own, const i18n::FormLanguage *main,
                         QWidget *window);

}  // namespace ui
