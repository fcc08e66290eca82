#pragma once

#include <QString>

namespace i18n {

// The language chosen by the Language value of the local settings, and the pair of language
// files it names in the program's folder.
class Language {
public:
    // `folder` defaults to the folder of the program's executable.
    explicit Language(const QString &name, const QString &folder = {});

    const QString &name() const { return m_name; }
    const QString &folder() const { return m_folder; }

    // The built-in texts, with no language file: only the name "English", letter case included.
    bool isEnglish() const;

    // "KIVO.Forms." and "KIVO.Constants." followed by the name, which may be empty.
    QString captionFile() const;
    QString messageFile() const;

    // Spanish, Turkish, German, French, Italian and Russian also translate the toolkit texts and
    // the standard dialogs; this is their Qt language code, empty for any other language.
    QString extrasCode() const;
    bool hasExtras() const { return !extrasCode().isEmpty(); }

    // Loads Qt's own translation of its standard dialogs and buttons for a language with
    // extras, in place of any loaded before (a language without extras just removes that one).
    // False when nothing was loaded.
    bool installQtTranslations() const;

private:
    QString m_name;
    QString m_folder;
};

}  // namespace i18n
