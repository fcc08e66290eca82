#include "SectionOverlay.h"

#include "LangFile.h"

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
}

}  // namespace i18n
