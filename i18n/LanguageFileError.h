#pragma once

#include <QString>
#include <stdexcept>

namespace i18n {

// A language file that cannot be read or written. The text names the file; the caller shows it
// in the standard error dialog and skips the rest of that window's language step.
class LanguageFileError : public std::runtime_error {
public:
    LanguageFileError(const QString &fileName, const QString &text)
        : std::runtime_error(text.toStdString()), m_fileName(fileName), m_text(text)
    {
    }
    QString fileName() const { return m_fileName; }
    QString text() const { return m_text; }

private:
    QString m_fileName;
    QString m_text;
};

}  // namespace i18n
