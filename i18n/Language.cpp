/*
 * Maps a language name to its caption and message files, kept in the given folder or the
 * executable's folder, and for six languages to a Qt language code that loads Qt's own translation
 * of its texts.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace i18n {

namespace {

struct ExtrasLanguage {
    const char *name;
    const char *code;
};

// Names must match exactly, letter case included: "german" finds no code.
const ExtrasLanguage ExtrasLanguages[] = {
    {"Spanish", "es"}, {"Turkish", "tr"}, {"German", "de"},
    {"French", "fr"},  {"Italian", "it"}, {"Russian", "ru"},
};

}  // namespace

Language::Language(const QString &name, const QString &folder)
    : m_name(name), m_folder(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
{
}

bool Language::isEnglish() const
{
    return m_name == u"English";
}

QString Language::captionFile() const
{
    // With folder "lang" and name "German" this gives "lang/KIVO.Forms.German"; an empty name
    // leaves "lang/KIVO.Forms.".
    return QDir(m_folder).filePath(QStringLiteral("KIVO.Forms.") + m_name);
}

QString Language::messageFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("KIVO.Constants.") + m_name);
}

QString Language::extrasCode() const
{
    for (const ExtrasLanguage &language : ExtrasLanguages) {
        if (m_name == QLatin1String(language.name))
            return QString::fromLatin1(language.code);
    }
    return {};
}

bool Language::installQtTranslations() const
{
    // Owned by the application object, so it goes when the application goes.
    static QPointer<QTranslator> installed;
    // Runs before any check, so a language without extras still drops the earlier translator;
    // deleting a null QPointer does nothing.
    delete installed.data();  // a destroyed translator removes itself from the application
    const QString code = extrasCode();
    if (code.isEmpty() || !QCoreApplication::instance())
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + code, folder)
        || !QCoreApplication::installTranslator(translator)) {
        // A translator that failed to load or install is deleted at once rather than left as a
        // child of the application.
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

}  // namespace i18n
