/*
 * Merges one language-file section into caption entries and writes back every entry the file
 * lacks, so afterwards the file lists every key of the section.
 */
#include "SectionOverlay.h"

#include "LangFile.h"
#include "LanguageFileError.h"

#include <QDir>

namespace i18n {

void overlaySection(LangFile &file, const QString &section, const QList<CaptionEntry> &entries,
                    bool bracketMissing)
{
    for (const CaptionEntry &entry : entries) {
        const QString value = file.value(section, entry.name);
        if (!value.isEmpty())
            entry.set(value);
        else
            file.setValue(section, entry.name,
                          bracketMissing ? u'<' + entry.text + u'>' : entry.text);
    }
    if (file.isModified())
        file.save();
    // Written afresh; the user learns where the old file went.
    if (!file.setAsideAs().isEmpty())
        throw LanguageFileError(file.path(),
                                QStringLiteral("The language file %1 was not a language file. It was kept as "
                                               "%2 and a new one was written.")
                                    .arg(QDir::toNativeSeparators(file.path()),
                                         QDir::toNativeSeparators(file.setAsideAs())));
}

}  // namespace i18n
