#pragma once

#include "CaptionProvider.h"

namespace i18n {

class LangFile;

// Reads each entry from one section of a language file, in order: a non-empty value replaces
// the entry's text, a missing or empty one is written back as the entry's current text (inside
// "<" and ">" when `bracketMissing`), all in one write at the end. Throws LanguageFileError
// when the file cannot be written; the texts found in the file are applied by then, and the
// caller's later steps are skipped.
void overlaySection(LangFile &file, const QString &section, const QList<CaptionEntry> &entries,
                    bool bracketMissing);

}  // namespace i18n
