#pragma once

#include <QString>

class QWidget;

namespace i18n {

// A window's caption translator: which caption file it reads and whether it is switched on.
//
// The section of a window is its object name, which every window sets to its class name
// ("TMainForm", "TPatientForm"); a window without an object name uses its class name without
// namespace. The same name prefixes the window's own entries ("TMainForm_Caption").
class FormLanguage {
public:
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // Missing entries are written as "<English>" rather than plain "English" (the login,
    // patient and examination windows), so a translator sees what is still untranslated.
    bool bracketsMissing() const { return m_bracketsMissing; }
    void setBracketsMissing(bool on) { m_bracketsMissing = on; }
    // The window's title is neither read nor written (the help window keeps its own).
    bool keepsTitle() const { return m_keepsTitle; }
    void setKeepsTitle(bool on) { m_keepsTitle = on; }

    // Takes over the main window's file name and active flag; the window's own flags stay.
    void assignFrom(const FormLanguage &main);

    // Translates the window's captions from its section of the caption file and writes the
    // entries that the file lacks. Does nothing while inactive. Throws LanguageFileError.
    void apply(QWidget *window) const;

    // What every window but the main and login windows does when it is shown: follow the main
    // window's settings, and translate only if the main window's translator is active.
    void applyLike(const FormLanguage &main, QWidget *window);

    static QString sectionName(const QWidget *window);

private:
    QString m_fileName;
    bool m_active = false;
    bool m_bracketsMissing = false;
    bool m_keepsTitle = false;
};

}  // namespace i18n
