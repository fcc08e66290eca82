/*
 * Qt Test suite for writing a grid's rows out to text, HTML, XML and xlsx files, for the save-as
 * prompt that picks the file, and for printing the grid to a PDF page. init builds a DataGrid with
 * four columns, one of them hidden, over the disease record set, sorted by description from Z to
 * A. It sets a page size of 2, so every export has to read past the rows the set holds at once.
 * Files go into a temporary directory owned by the test object.
 */
#include "DataGrid.h"
#include "DiseaseFixture.h"
#include "GridExport.h"
#include "GridPrint.h"
#include "ScriptedPrompter.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using ui::ExportFormat;
using ui::ScriptedPrompter;

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textFormatsHoldEveryRow_data();
    void textFormatsHoldEveryRow();
    void spreadsheetIsAWorkbook();
    void exportAsAsksForTheFile();
    void printRendersALandscapeLetterPage();

private:
    // m_dir is created once per test object, so all tests share it; data rows that reuse a file
    // name overwrite the earlier file.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_rs;
    std::unique_ptr<ui::DataGrid> m_grid;
    ScriptedPrompter *m_prompter = nullptr;
};

void ExportTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    insertDiseases(m_db->connection());
    m_rs = openDiseases(m_db->connection());
    m_rs->setPageSize(2);  // the export must read past the record set's own window
    m_grid = std::make_unique<ui::DataGrid>(m_rs.get());
    // Each entry gives field, caption and then flags; GroupCode is the column the exports must
    // leave out, and the angle brackets in the first caption test HTML escaping.
    m_grid->setColumns({{"Description", "Disease <name>"}, {"IDC10Code", "Code"},
                        {"GroupCode", "Group", false, true, true, false}, {"Common", "Common"}});
    // Descending on Description puts Diabetes first and Angina last.
    m_grid->sortBy(0, Qt::DescendingOrder);
}

void ExportTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    // The grid is dropped before the record set it shows, and that set before the database.
    m_grid.reset();
    m_rs.reset();
    m_db.reset();
}

void ExportTest::textFormatsHoldEveryRow_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("text") << ExportFormat::Text;
    QTest::newRow("html") << ExportFormat::Html;
    QTest::newRow("xml") << ExportFormat::Xml;
}

void ExportTest::textFormatsHoldEveryRow()
{
    QFETCH(ExportFormat, format);
    const QString file = path("grid.out");
    ui::exportGrid(*m_grid, format, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    const QStringList names{"Diabetes", "Cholera", "Bronchitis", "Asthma", "Angina"};
    // Starting at -1 lets the first name sit at position 0; each later name must be found after
    // the one before, which checks the order as well as the presence of every row.
    qsizetype last = -1;
    for (const QString &name : names) {  // every row, in the grid's order
        const qsizetype at = content.indexOf(name);
        QVERIFY2(at > last, qPrintable(name));
        last = at;
    }
    QVERIFY(!content.contains("Group"));  // hidden column
    if (format == ExportFormat::Text) {
        const QStringList lines = content.split('\n', Qt::SkipEmptyParts);
        // Six lines are the caption line plus the 5 rows.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QStringLiteral("Disease <name>\tCode\tCommon"));
        QCOMPARE(lines.at(1), QStringLiteral("Diabetes\tE11\tFalse"));
        // A null Common value is written as an empty cell, while a false value reads False.
        QCOMPARE(lines.at(2), QStringLiteral("Cholera\tA00\t"));
    } else if (format == ExportFormat::Html) {
        QVERIFY(content.contains("<th>Disease &lt;name&gt;</th>"));
        // One tr for the caption row and one for each of the 5 rows.
        QCOMPARE(content.count("<tr>"), 6);
    } else {
        QXmlStreamReader xml(content);
        int rows = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"row")
                ++rows;
        // Checked after reading, so a malformed document fails even when the row count would
        // match.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(rows, 5);
    }
}

void ExportTest::spreadsheetIsAWorkbook()
{
    const QString file = path("grid.xlsx");
    ui::exportGrid(*m_grid, ExportFormat::Xlsx, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // An xlsx file is a zip archive, and every zip local file header begins with these four bytes.
    QVERIFY(bytes.startsWith("PK\x03\x04"));
    // Member names are stored uncompressed in the zip headers, so a byte search finds them.
    QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
    QVERIFY(bytes.contains("xl/sharedStrings.xml"));
}

void ExportTest::exportAsAsksForTheFile()
{
    // An empty file name means the dialog was cancelled, so exportGridAs returns false and writes
    // nothing.
    m_prompter->expectFileName(ScriptedPrompter::Kind::SaveFile, QString());
    QVERIFY(!ui::exportGridAs(m_grid.get(), ExportFormat::Html));
    m_prompter->expectFileName(ScriptedPrompter::Kind::SaveFile, path("a.txt"));
    QVERIFY(ui::exportGridAs(m_grid.get(), ExportFormat::Text));
    QVERIFY(QFile::exists(path("a.txt")));
    // The first prompt belongs to the cancelled Html export, and its title is the text for that
    // format.
    QCOMPARE(m_prompter->prompts().first().title, ui::exportFormatText(ExportFormat::Html));
    // Directories that do not exist make the write fail, which should show one Error prompt and
    // return false.
    m_prompter->expectFileName(ScriptedPrompter::Kind::SaveFile, path("missing/dir/a.txt"));
    m_prompter->expect(ScriptedPrompter::Kind::Error);
    QVERIFY(!ui::exportGridAs(m_grid.get(), ExportFormat::Text));
}

void ExportTest::printRendersALandscapeLetterPage()
{
    const QString file = path("grid.pdf");
    const ui::PrintSettings settings = ui::PrintSettings::landscapeLetter("Diseases");
    {
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        ui::applyPageSettings(pdf, settings);
        QCOMPARE(pdf.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(pdf.pageLayout().margins(QPageLayout::Inch), QMarginsF(0.5, 0.5, 0.5, 0.5));
        // renderGrid returns the number of pages; the 5 rows fit on one page.
        QCOMPARE(ui::renderGrid(*m_grid, pdf, settings), 1);
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // 11 x 8.5 inches in points: landscape Letter.
    QVERIFY(pdf.contains("/MediaBox [0 0 792.000000 612.000000]"));
    // Each page object appears once with this type line.
    QCOMPARE(pdf.count("/Type /Page\n"), 1);

    // Enough rows for several pages: the captions repeat and the count follows.
    for (int i = 6; i < 120; ++i)
        m_db->connection().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                    .arg(m_db->connection().dialect().table("KIVODisease"),
                                         m_db->connection().dialect().quote("ID"),
                                         m_db->connection().dialect().quote("Description")),
                                {i, QStringLiteral("Disease %1").arg(i)});
    // The record set only sees the new rows after a refresh.
    m_rs->refresh();
    QPdfWriter many(path("many.pdf"));
    ui::applyPageSettings(many, settings);
    QVERIFY(ui::renderGrid(*m_grid, many, settings) > 1);
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
