// Feeds a language file to i18n::LangFile: reads it, changes entries, saves it and reads the
// saved file again. A file that is no sectioned text must be set aside unchanged; a file the
// program saved must always read back with the values it was given.
#include "FuzzSupport.h"
#include "LangFile.h"
#include "LanguageFileError.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

namespace {

// What value() gives for a value set by setValue(), as LangFile.h describes it.
QString readBack(const QString &set)
{
    QString v = set;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\n', u' ').replace(u'\r', u' ');
    v = v.left(i18n::LangFile::MaxValueLength);
    if (v.size() >= 2 && v.startsWith(u'<') && v.endsWith(u'>'))
        v = v.mid(1, v.size() - 2);
    return v;
}

void run(const QByteArray &bytes)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("Turkish.lng"), bytes);
    i18n::LangFile file(path);
    if (!file.setAsideAs().isEmpty()) {
        QFile aside(file.setAsideAs());
        if (!aside.open(QIODevice::ReadOnly) || aside.readAll() != bytes)
            fuzz::broken("the file set aside is not the file that was read", file.setAsideAs());
        if (QFileInfo::exists(path))
            fuzz::broken("a file set aside is still in place");
    }

    // Reads as the language step of a window does.
    (void)file.value(QStringLiteral("TMainForm"), QStringLiteral("Caption"));
    (void)file.contains(QStringLiteral("TMainForm"), QStringLiteral("btnClose.Caption"));
    (void)file.value(QStringLiteral("Messages"), QStringLiteral("1"));

    // The value written is the file's own text (any character but NUL, which no caption has),
    // so that odd characters, brackets and line breaks reach the writer.
    QString value = QStringDecoder(QStringDecoder::Utf8).decode(bytes.left(4000));
    value.replace(QChar(0), u' ');
    const QString shortValue = value.left(40);
    file.setValue(QStringLiteral("TMainForm"), QStringLiteral("Caption"), value);
    file.setValue(QStringLiteral("TMainForm"), QStringLiteral("btnClose.Caption"), shortValue);
    file.setValue(QStringLiteral("TAddedForm"), QStringLiteral("lblName.Caption"), shortValue);
    file.save();

    const i18n::LangFile again(path);
    if (!again.setAsideAs().isEmpty())
        fuzz::broken("a file the program saved is no language file to it", again.setAsideAs());
    const struct { const char *section, *name; const QString &set; } written[] = {
        {"TMainForm", "Caption", value},
        {"TMainForm", "btnClose.Caption", shortValue},
        {"TAddedForm", "lblName.Caption", shortValue},
    };
    for (const auto &w : written) {
        const QString got = again.value(QLatin1String(w.section), QLatin1String(w.name));
        if (got != readBack(w.set))
            fuzz::broken("a saved value reads back differently", QStringLiteral("[%1] %2: \"%3\"")
                                                                     .arg(QLatin1String(w.section),
                                                                          QLatin1String(w.name), got));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        run(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const i18n::LanguageFileError &) {
        // A file that cannot be read or written is reported to the user; that is no fault.
    }
    return 0;
}
