/*
 * Translates a window's captions: apply() picks the window's section, opens the caption file and
 * passes the window's entries to overlaySection with the brackets flag. applyLike() first copies
 * the main window's file name and active flag.
 */
#include "FormLanguage.h"

#include "CaptionEntries.h"
#include "LangFile.h"
#include "SectionOverlay.h"

#include <QWidget>

namespace i18n {

void FormLanguage::assignFrom(const FormLanguage &main)
{
    m_fileName = main.m_fileName;
    m_active = main.m_active;
}

void FormLanguage::apply(QWidget *window) const
{
    if (!m_active)
        return;
    const QString section = sectionName(window);
    LangFile file(m_fileName);
    overlaySection(file, section, windowCaptionEntries(window, section, !m_keepsTitle),
                   m_bracketsMissing);
}

void FormLanguage::applyLike(const FormLanguage &main, QWidget *window)
{
    assignFrom(main);
    apply(window);
}

QString FormLanguage::sectionName(const QWidget *window)
{
    if (!window->objectName().isEmpty())
        return window->objectName();
    const QString className = QString::fromLatin1(window->metaObject()->className());
    // Drops any namespace: "app::TPatientForm" gives "TPatientForm"; with no ":", lastIndexOf
    // gives -1 and mid(0) keeps the whole name.
    return className.mid(className.lastIndexOf(u':') + 1);
}

}  // namespace i18n
