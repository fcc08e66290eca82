/*
 * Reads a sectioned language file into sections that keep their lines as read, each with an index
 * from case-folded entry name to line, and writes it back by joining those lines. The constructor
 * strips a byte-order mark, decodes UTF-8 and parses; a file that fails is renamed aside and the
 * model starts empty. setValue edits or inserts lines and marks the file modified; save() writes
 * what serialise() produces.
 */
#include "LangFile.h"

#include "LanguageFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace i18n {

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The key form of every name: outer blanks dropped and case folded, so " Users " and "USERS" find
// the same entry.
QString fold(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a "[name]" line, or a null string for any other line.
QString headerName(const QString &line)
{
    const QString trimmed = line.trimmed();
    // Text up to the first "]" names the section: "[ TMainForm ] ; x" gives "TMainForm"; "[x" with
    // no "]" is no header.
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return {};
    return trimmed.mid(1, close - 1).trimmed();
}

// The entry name of a "name=value" line, or a null string for any other line.
QString entryName(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    // A line starting with "=" has equals 0 and is no entry; neither is a comment that holds "=".
    if (equals <= 0 || isComment(line.trimmed()))
        return {};
    return line.left(equals).trimmed();
}

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

LangFile::LangFile(const QString &path) : m_path(path)
{
    m_sections.append(Section());
    // A missing path, or one that is not a regular file, reads as empty, leaving only the
    // headerless section.
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw LanguageFileError(path, QStringLiteral("The language file %1 cannot be read: %2")
                                          .arg(displayPath(path), file.errorString()));
    }
    QByteArray bytes = file.readAll();
    file.close();
    m_byteOrderMark = bytes.startsWith(Utf8Bom);
    if (m_byteOrderMark)
        bytes.remove(0, Utf8Bom.size());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A NUL is valid UTF-8 and is checked on its own; the decoder's error flag covers invalid byte
    // sequences.
    if (utf8.hasError() || bytes.contains('\0') || !parse(text))
        setAside();
}

// Keeps the unreadable file under a name of its own, next to it, and starts afresh.
void LangFile::setAside()
{
    QString aside = m_path + QStringLiteral(".unreadable");
    // Picks the first free name: "x.unreadable", then "x.unreadable2", "x.unreadable3" and so on.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".unreadable%1").arg(n);
    if (!QFile::rename(m_path, aside)) {
        throw LanguageFileError(m_path, QStringLiteral("The language file %1 is not a language file and "
                                                       "cannot be set aside.")
                                            .arg(displayPath(m_path)));
    }
    m_setAsideAs = aside;
    // Drops whatever parse() stored before it failed, including a CRLF line end it may have
    // chosen.
    m_sections = {Section()};
    m_sectionIndex.clear();
    m_lineEnd = QStringLiteral("\n");
    m_byteOrderMark = false;
}

bool LangFile::parse(const QString &text)
{
    // One CRLF anywhere makes every line written back end in CRLF.
    if (text.contains(u"\r\n"))
        m_lineEnd = QStringLiteral("\r\n");
    QStringList lines = text.split(u'\n');
    // Without this, the empty last piece would be written back as one more blank line on every
    // save.
    if (lines.last().isEmpty())
        lines.removeLast();  // the file ended with a line break
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString section = headerName(line);
        if (!section.isNull()) {
            if (!m_sectionIndex.contains(fold(section)))
                m_sectionIndex.insert(fold(section), m_sections.size());
            // Lines after a repeated header stay in their own Section, so they are written back in
            // place.
            m_sections.append({line, {}, {}});  // a repeated section is kept but never read
            continue;
        }
        Section &current = m_sections.last();
        const QString name = entryName(line);
        const QString trimmed = line.trimmed();
        // A non-blank line that is neither entry nor comment fails the parse, and the constructor
        // sets the file aside.
        if (name.isEmpty() && !trimmed.isEmpty() && !isComment(trimmed))
            return false;
        // Entries before the first header are kept as lines but not indexed; of two equal names
        // only the first gets an index.
        if (!name.isEmpty() && !current.header.isNull() && !current.entries.contains(fold(name)))
            current.entries.insert(fold(name), current.lines.size());
        current.lines.append(line);
    }
    return true;
}

const QString *LangFile::rawLine(const QString &section, const QString &name) const
{
    const qsizetype s = m_sectionIndex.value(fold(section), -1);
    if (s < 0)
        return nullptr;
    const Section &found = m_sections[s];
    const qsizetype line = found.entries.value(fold(name), -1);
    return line < 0 ? nullptr : &found.lines[line];
}

QString LangFile::value(const QString &section, const QString &name) const
{
    const QString *line = rawLine(section, name);
    if (!line)
        return {};
    // Cuts after the first "=", so "Hint=a=b" reads "a=b". The cut comes first, so a value longer
    // than MaxValueLength loses its closing ">" and keeps its "<".
    QString value = line->mid(line->indexOf(u'=') + 1).left(MaxValueLength);
    // A lone "<" stays as it is; "<>" gives an empty value.
    if (value.size() >= 2 && value.startsWith(u'<') && value.endsWith(u'>'))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool LangFile::contains(const QString &section, const QString &name) const
{
    return rawLine(section, name) != nullptr;
}

void LangFile::setValue(const QString &section, const QString &name, const QString &value)
{
    QString oneLine = value;
    // CRLF is replaced first, so it becomes one blank rather than two.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(u'\n', u' ').replace(u'\r', u' ');

    Section &target = sectionForWriting(section);
    const qsizetype existing = target.entries.value(fold(name), -1);
    if (existing >= 0) {
        QString &line = target.lines[existing];
        // Keeps the line's own spelling up to "=": "Name = old" set to "new" becomes "Name =new".
        const QString updated = line.left(line.indexOf(u'=') + 1) + oneLine;
        // An unchanged value does not set m_modified.
        if (updated == line)
            return;
        line = updated;
    } else {
        // After the section's last non-blank line, so the blank lines that set off the next
        // section stay where they are (and no indexed entry moves).
        qsizetype at = target.lines.size();
        while (at > 0 && target.lines[at - 1].trimmed().isEmpty())
            --at;
        target.lines.insert(at, name + u'=' + oneLine);
        target.entries.insert(fold(name), at);
    }
    m_modified = true;
}

LangFile::Section &LangFile::sectionForWriting(const QString &name)
{
    const qsizetype s = m_sectionIndex.value(fold(name), -1);
    if (s >= 0)
        return m_sections[s];
    Section &previous = m_sections.last();
    // Text means any header or any line before the first header.
    const bool fileHasText = m_sections.size() > 1 || !previous.lines.isEmpty();
    // Adds one blank line to set the new section off, unless the last line is already blank.
    if (fileHasText && (previous.lines.isEmpty() || !previous.lines.last().trimmed().isEmpty()))
        previous.lines.append(QString());
    m_sectionIndex.insert(fold(name), m_sections.size());
    m_sections.append({u'[' + name + u']', {}, {}});
    m_modified = true;
    return m_sections.last();
}

QByteArray LangFile::serialise() const
{
    QString text;
    for (const Section &section : m_sections) {
        // Only the headerless first section has a null header, so its lines come out with no
        // header line.
        if (!section.header.isNull())
            text += section.header + m_lineEnd;
        for (const QString &line : section.lines)
            text += line + m_lineEnd;
    }
    return (m_byteOrderMark ? Utf8Bom : QByteArray()) + text.toUtf8();
}

void LangFile::save()
{
    QSaveFile file(m_path);
    // Where no temporary file can be made beside the target, QSaveFile writes the file in place
    // instead.
    file.setDirectWriteFallback(true);
    const QByteArray bytes = serialise();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw LanguageFileError(m_path,
                                QStringLiteral("The language file %1 cannot be written: %2")
                                    .arg(displayPath(m_path), file.errorString()));
    }
    m_modified = false;
}

}  // namespace i18n
