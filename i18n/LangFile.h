#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace i18n {

// A language file: "[Section]" lines followed by "name=value" lines, UTF-8 encoded.
//
// Unlike QSettings it leaves values alone (commas, semicolons and backslashes are text, not
// syntax) and rewrites the file exactly as it was read apart from the entries it adds: comments,
// blank lines, unknown entries, their order, the line endings and a byte-order mark stay.
// Section and entry names are compared without regard to letter case; the first of two equal
// sections or entries counts.
class LangFile {
public:
    // Longest value that is read; the rest of a longer one is cut off.
    static constexpr qsizetype MaxValueLength = 2047;

    // Reads the file when it exists; a missing file reads as empty and save() creates it.
    // A file that is no sectioned text (bytes that are not UTF-8 text, a NUL, a line that is
    // neither a section, an entry, a comment nor blank) is never added to: it is renamed aside
    // (setAsideAs()) and the language file starts empty. Throws LanguageFileError when an
    // existing file cannot be read or set aside.
    explicit LangFile(const QString &path);

    // Where an unreadable file was kept, or empty.
    const QString &setAsideAs() const { return m_setAsideAs; }

    const QString &path() const { return m_path; }

    // The value of an entry: everything after the first "=" of its line, cut to
    // MaxValueLength, and only the inside of a value that begins with "<" and ends with ">".
    // Empty for a missing entry.
    QString value(const QString &section, const QString &name) const;
    bool contains(const QString &section, const QString &name) const;

    // Replaces the value of an entry, or adds the entry at the end of its section, adding the
    // section at the end of the file when it is missing. Line breaks in `value` become blanks,
    // as a value cannot span lines. Nothing reaches the disk before save().
    void setValue(const QString &section, const QString &name, const QString &value);

    bool isModified() const { return m_modified; }

    // Writes the file in one step (a temporary file renamed over it, or a direct write where the
    // folder allows no temporary file). Throws LanguageFileError naming the file.
    void save();

private:
    struct Section {
        QString header;                 // the "[name]" line as read; null before the first one
        QStringList lines;              // every line after the header, as read
        QHash<QString, qsizetype> entries;  // case-folded entry name -> index in lines
    };

    bool parse(const QString &text);  // false: not a sectioned text
    void setAside();
    const QString *rawLine(const QString &section, const QString &name) const;
    Section &sectionForWriting(const QString &name);
    QByteArray serialise() const;

    QString m_path;
    QList<Section> m_sections;            // m_sections[0] holds the lines before any header
    QHash<QString, qsizetype> m_sectionIndex;  // case-folded section name -> index
    QString m_lineEnd = QStringLiteral("\n");
    bool m_byteOrderMark = false;
    bool m_modified = false;
    QString m_setAsideAs;
};

}  // namespace i18n
