/*
 * Checks LangFile, which reads and writes sectioned name=value language files, by writing bytes
 * into a fresh temporary folder, opening them through LangFile, and comparing what value() returns
 * or what save() leaves on disk. QtTest calls init() before every data row, so path() names a file
 * that exists only if that row wrote it. A null byte array leaves the file absent, which is how
 * the missing-file and new-file rows are built. The error rows expect save() to throw
 * LanguageFileError naming the path. The set-aside rows expect content that is not a language file
 * to be kept under the name setAsideAs() reports, and not parsed.
 */
#include "FileHelpers.h"
#include "LangFile.h"
#include "LanguageFileError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using i18n::LangFile;

class LangFileTest : public QObject {
    Q_OBJECT

private slots:
    // Replacing the unique_ptr destroys the previous QTemporaryDir, which removes its folder, so
    // each row starts empty; isValid() fails the row if the folder could not be made.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void readsValue_data();
    void readsValue();
    void writesEntry_data();
    void writesEntry();
    void sameValueLeavesFileUnchanged();
    void unwritableFileNamesIt_data();
    void unwritableFileNamesIt();
    void fileThatIsNoLanguageFileIsSetAside_data();
    void fileThatIsNoLanguageFileIsSetAside();

private:
    // Every row uses the same file name and only the folder changes, so no row can see another
    // row's file.
    QString path() const { return m_dir->filePath(QStringLiteral("KIVO.Constants.German")); }

    std::unique_ptr<QTemporaryDir> m_dir;  // a fresh folder for every row
};

// These rows fix how value() reads. Surrounding angle brackets are stripped only when both are
// present. The value is everything after the first '=', with inner and outer blanks kept, while
// blanks around the name are trimmed. Section and entry names match without regard to letter case.
// Lines starting with ';' or '#' are skipped. The first matching section and the first matching
// entry win. Lines may end in LF or CRLF.
void LangFileTest::readsValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // 3000 characters is more than the read limit; both cut rows below expect only 2047 characters
    // to survive.
    const QByteArray longValue(3000, 'x');
    QTest::newRow("plain") << QByteArray("[TMainForm]\nStrAccessdenied=Kein Zugriff\n")
                           << "TMainForm" << "StrAccessdenied" << "Kein Zugriff";
    QTest::newRow("brackets") << QByteArray("[TMainForm]\nStrAccessdenied=<Kein Zugriff>\n")
                              << "TMainForm" << "StrAccessdenied" << "Kein Zugriff";
    QTest::newRow("opening bracket only") << QByteArray("[S]\nx=<a\n") << "S" << "x" << "<a";
    QTest::newRow("closing bracket only") << QByteArray("[S]\nx=a>\n") << "S" << "x" << "a>";
    QTest::newRow("empty brackets") << QByteArray("[S]\nx=<>\n") << "S" << "x" << "";
    QTest::newRow("after the first equals") << QByteArray("[S]\nx=a=b\n") << "S" << "x" << "a=b";
    QTest::newRow("commas, semicolons, backslashes")
        << QByteArray("[S]\nx=one, two; three \\n \"four\"\n") << "S" << "x"
        << "one, two; three \\n \"four\"";
    QTest::newRow("blanks around the value kept")
        << QByteArray("[S]\nGroups_Caption= Medical Test Groups \n") << "S" << "Groups_Caption"
        << " Medical Test Groups ";
    QTest::newRow("blanks around the name") << QByteArray("[S]\n  x  =v\n") << "S" << "x" << "v";
    QTest::newRow("entry name in other case")
        << QByteArray("[TMainForm]\nstrthisrecordwillbedeleted=Wirklich?\n") << "TMainForm"
        << "StrThisrecordwillbedeleted" << "Wirklich?";
    QTest::newRow("section name in other case") << QByteArray("[tmainform]\nx=1\n")
                                                << "TMainForm" << "x" << "1";
    QTest::newRow("missing entry") << QByteArray("[S]\ny=1\n") << "S" << "x" << "";
    QTest::newRow("missing file") << QByteArray() << "S" << "x" << "";
    QTest::newRow("entry of another section") << QByteArray("[A]\nx=1\n[B]\ny=2\n") << "B"
                                              << "x" << "";
    QTest::newRow("comment is no entry") << QByteArray("[S]\n;x=1\n#x=2\nx=3\n") << "S" << "x"
                                         << "3";
    // An entry above the first header belongs to no section, so it is not found under S.
    QTest::newRow("entry before any section") << QByteArray("x=1\n[S]\n") << "S" << "x" << "";
    QTest::newRow("first of two entries") << QByteArray("[S]\nx=1\nX=2\n") << "S" << "x" << "1";
    // The header [s] matches S without regard to case, but only the first matching section is
    // searched, and y exists only in the second one, so the result is empty.
    QTest::newRow("first of two sections") << QByteArray("[S]\nx=1\n[s]\nx=2\ny=3\n") << "S"
                                           << "y" << "";
    QTest::newRow("UTF-8") << QByteArray("[S]\nx=Erişim engellendi\n") << "S" << "x"
                           << QStringLiteral("Erişim engellendi");
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[S]\nx=Доступ\n") << "S" << "x" << QStringLiteral("Доступ");
    QTest::newRow("CRLF") << QByteArray("[S]\r\nx=1\r\ny=2\r\n") << "S" << "x" << "1";
    QTest::newRow("no final line break") << QByteArray("[S]\nx=1") << "S" << "x" << "1";
    // 3000 x's are read as 2047 x's.
    QTest::newRow("cut at 2047") << "[S]\nx=" + longValue + "\n" << "S" << "x"
                                 << QString(2047, u'x');
    // The cut falls inside the brackets: '<' plus 2046 x's makes 2047 characters, and the closing
    // '>' is never reached, so nothing is stripped.
    QTest::newRow("cut before the brackets are read")
        << "[S]\nx=<" + longValue + ">\n" << "S" << "x" << u'<' + QString(2046, u'x');
}

void LangFileTest::readsValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // A null array skips writing, so the file never exists; an empty but non-null array would
    // create an empty file instead.
    if (!content.isNull())
        testfiles::write(path(), content);
    QCOMPARE(LangFile(path()).value(section, name), value);
}

// These rows fix where save() puts what setValue() set. A new entry goes after the last entry of
// the first matching section, before its trailing blank line. A new section is appended after one
// blank line. An existing entry keeps its spelling and its place. Every other line, comment,
// line-ending style and byte-order mark stays byte for byte.
void LangFileTest::writesEntry_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // With no file, the header and the entry are written with LF line endings.
    QTest::newRow("new file") << QByteArray() << "TMainForm" << "StrEach" << "Each"
                              << QByteArray("[TMainForm]\nStrEach=Each\n");
    // Section "a" matches [A] because section names ignore letter case.
    QTest::newRow("end of its section, before the blank line")
        << QByteArray("[A]\na=1\n\n[B]\nb=2\n") << "a" << "c" << "3"
        << QByteArray("[A]\na=1\nc=3\n\n[B]\nb=2\n");
    QTest::newRow("new section at the end")
        << QByteArray("[A]\na=1\n") << "B" << "b" << "2" << QByteArray("[A]\na=1\n\n[B]\nb=2\n");
    // KEY matches Key. The line keeps the spelling already in the file, and only its value
    // changes.
    QTest::newRow("empty value replaced in place, name as spelt")
        << QByteArray("[A]\nKey=\nz=9\n") << "A" << "KEY" << "v"
        << QByteArray("[A]\nKey=v\nz=9\n");
    // The value '<Two>' is written exactly as given, brackets included.
    QTest::newRow("comments and unknown entries kept")
        << QByteArray("; by hand\n[A]\nx=a, b; c\\d\n# note\n") << "A" << "y" << "<Two>"
        << QByteArray("; by hand\n[A]\nx=a, b; c\\d\n# note\ny=<Two>\n");
    QTest::newRow("into the first of two sections")
        << QByteArray("[A]\na=1\n[a]\nb=2\n") << "A" << "c" << "3"
        << QByteArray("[A]\na=1\nc=3\n[a]\nb=2\n");
    // The new line takes the file's existing CRLF ending.
    QTest::newRow("CRLF kept") << QByteArray("[A]\r\na=1\r\n") << "A" << "b" << "2"
                               << QByteArray("[A]\r\na=1\r\nb=2\r\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\na=1\n") << "A" << "b" << QStringLiteral("Ölçü")
        << QByteArray("\xEF\xBB\xBF[A]\na=1\nb=Ölçü\n");
    // Each line break inside the value, \n or \r\n alike, becomes a single blank, so the entry
    // stays on one line.
    QTest::newRow("line breaks become blanks")
        << QByteArray("[A]\n") << "A" << "l" << "two\nlines\r\nhere"
        << QByteArray("[A]\nl=two lines here\n");
}

void LangFileTest::writesEntry()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        testfiles::write(path(), before);

    LangFile file(path());
    file.setValue(section, name, value);
    // read() compares the whole file byte for byte, so any change to an untouched line fails the
    // row.
    file.save();

    QCOMPARE(testfiles::read(path()), after);
}

// A value equal to the stored one, even with section and name in another case, and an empty value
// set to empty, must not mark the file modified; only a real change does.
void LangFileTest::sameValueLeavesFileUnchanged()
{
    testfiles::write(path(), "[A]\nx=1\nempty=\n");
    LangFile file(path());
    file.setValue("a", "X", "1");
    file.setValue("A", "empty", "");
    QVERIFY(!file.isModified());
    file.setValue("A", "x", "2");
    QVERIFY(file.isModified());
}

void LangFileTest::unwritableFileNamesIt_data()
{
    // Folder permissions do not stop the root user these tests may run as, so the places here
    // cannot be written by anyone: a folder that is a plain file, and a language file name that
    // a folder has taken.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("fileName");
    // plain is a file, so nothing can be created beneath it.
    QTest::newRow("folder is a plain file") << "plain" << "plain/KIVO.Forms.German";
    // A folder takes the exact name of the language file, so the file cannot be opened for
    // writing.
    QTest::newRow("name taken by a folder") << "KIVO.Forms.German/" << "KIVO.Forms.German";
}

void LangFileTest::unwritableFileNamesIt()
{
    QFETCH(QString, blocker);
    QFETCH(QString, fileName);
    // A blocker ending in '/' is created as a folder; any other blocker is created as a plain file
    // holding text.
    if (blocker.endsWith(u'/'))
        QVERIFY(QDir(m_dir->path()).mkpath(blocker));
    else
        testfiles::write(m_dir->filePath(blocker), "not a folder");
    const QString path = m_dir->filePath(fileName);

    LangFile file(path);
    // Reading a file that cannot be opened yields an empty value without throwing; only save()
    // reports the failure.
    QCOMPARE(file.value("TMainForm", "TMainForm_Caption"), QString());
    file.setValue("TMainForm", "TMainForm_Caption", "Corvane Clinara 2.0");
    try {
        file.save();
        QFAIL("saving an unwritable file succeeded");
    } catch (const i18n::LanguageFileError &error) {
        // The error keeps the path as given, and its message shows that path with native
        // separators, for example backslashes on Windows.
        QCOMPARE(error.fileName(), path);
        QVERIFY2(error.text().contains(QDir::toNativeSeparators(path)), qPrintable(error.text()));
    }
}

// Something that is not a sectioned text is never read as one nor added to: it keeps its
// bytes under another name and the language file starts empty. A file that is one stays.
void LangFileTest::fileThatIsNoLanguageFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("setAside");
    // The row names say what each byte array is; every row marked true must be set aside.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
    QTest::newRow("not UTF-8") << QByteArray("[TMainForm]\nTMainForm_Caption=Caf\xe9\n") << true;
    QTest::newRow("NUL inside") << QByteArray("[TMainForm]\nA=1\0\n", 17) << true;
    // A header without its closing bracket at the end of the file makes the whole file count as no
    // language file.
    QTest::newRow("cut off in a header") << QByteArray("[TMainForm]\nA=1\n[TSplashFo") << true;
    QTest::newRow("prose") << QByteArray("Dear translator,\nplease see the attached file.\n") << true;
    // Comments, blank lines and a trailing comment still make a valid language file.
    QTest::newRow("comments and blanks") << QByteArray("; made by hand\n\n[TMainForm]\nA=1\n# end\n")
                                         << false;
    // An empty file counts as a language file and is left as it is.
    QTest::newRow("empty") << QByteArray() << false;
}

void LangFileTest::fileThatIsNoLanguageFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, setAside);
    testfiles::write(path(), bytes);
    LangFile file(path());
    // setAsideAs() is empty exactly when the file stayed in place.
    QCOMPARE(!file.setAsideAs().isEmpty(), setAside);
    if (!setAside) {
        // Opening a file that stays must not rewrite it.
        QCOMPARE(testfiles::read(path()), bytes);
        return;
    }
    // The set-aside copy holds the original bytes. The language file itself starts empty, so after
    // one save it holds only that section and entry.
    QCOMPARE(testfiles::read(file.setAsideAs()), bytes);
    QCOMPARE(file.value("TMainForm", "A"), QString());
    file.setValue("TMainForm", "A", "2");
    file.save();
    QCOMPARE(testfiles::read(path()), QByteArray("[TMainForm]\nA=2\n"));
    // A second bad file finds the first one's place taken and keeps its own.
    testfiles::write(path(), "garbage\n");
    LangFile again(path());
    // The second set-aside name differs from the first, and the next check shows the first copy
    // was not overwritten.
    QVERIFY(again.setAsideAs() != file.setAsideAs());
    QCOMPARE(testfiles::read(file.setAsideAs()), bytes);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough because these tests build no
// widgets.
QTEST_GUILESS_MAIN(LangFileTest)
#include "tst_langfile.moc"
