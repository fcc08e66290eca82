/*
 * Exports a DataGrid's visible columns and every row of its record set as tab-separated text,
 * HTML, XML or an xlsx workbook, and provides the row and caption helpers that printing also uses.
 * forEachGridRow fetches rows a page at a time, reduces each to the visible columns in column
 * order, and passes it to a callback. gridCellText turns each value into display text through its
 * field definition. Text, HTML and XML are written through QSaveFile, so the target is replaced
 * only when commit succeeds, while the xlsx file is produced by libxlsxwriter when the workbook is
 * closed. exportGridAs asks for a path and runs the export through runCommand.
 */
#include "GridExport.h"

#include "DataGrid.h"
#include "DbError.h"
#include "Prompter.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "ToolkitTexts.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <xlsxwriter.h>

namespace ui {

namespace {

// The size of each fetch; a page shorter than this ends forEachGridRow.
constexpr int ExportPageRows = 500;

QList<int> visibleColumns(const DataGrid &grid)
{
    QList<int> out;
    for (int i = 0; i < grid.columns().size(); ++i)
        if (grid.columns().at(i).visible)
            out << i;
    return out;
}

// Maps a position among the visible columns to a field definition. With columns shown, hidden,
// shown, position 1 is column 2. It returns null when the position is out of range or the column's
// field is not in the record set.
const db::FieldDef *fieldOf(const DataGrid &grid, int visibleColumn)
{
    const db::RecordSet *rs = grid.recordSet();
    const int column = visibleColumns(grid).value(visibleColumn, -1);
    const int field = column >= 0 ? rs->fieldIndex(grid.columns().at(column).field) : -1;
    return field >= 0 ? &rs->fieldDef(field) : nullptr;
}

// Returns the file so it can be handed straight to the stream or writer constructors.
QSaveFile &openForWriting(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DbError(QStringLiteral("Cannot write the file %1: %2")
                              .arg(file.fileName(), file.errorString()));
    return file;
}

// QSaveFile writes to a temporary file and commit() moves it into place, so on failure the
// existing file stays untouched.
void commit(QSaveFile &file)
{
    if (!file.commit())
        throw db::DbError(QStringLiteral("Cannot write the file %1: %2")
                              .arg(file.fileName(), file.errorString()));
}

void exportText(const DataGrid &grid, const QString &path)
{
    QSaveFile file(path);
    QTextStream out(&openForWriting(file));
    // Tabs and line breaks inside a cell become spaces, so each row stays on one line and its
    // cells stay under their captions.
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    out << visibleCaptions(grid).join(QLatin1Char('\t')) << '\n';
    forEachGridRow(grid, [&](const QVariantList &values) {
        QStringList cells;
        for (int i = 0; i < values.size(); ++i)
            cells << gridCellText(grid, i, values.at(i)).replace(breaks, QStringLiteral(" "));
        out << cells.join(QLatin1Char('\t')) << '\n';
        return true;
    });
    // Flushing first makes the stream's buffered text reach the file before commit.
    out.flush();
    commit(file);
}

void exportHtml(const DataGrid &grid, const QString &path)
{
    QSaveFile file(path);
    QTextStream out(&openForWriting(file));
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n"
        << "<table border=\"1\" cellspacing=\"0\">\n<tr>";
    for (const QString &caption : visibleCaptions(grid))
        out << "<th>" << caption.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    forEachGridRow(grid, [&](const QVariantList &values) {
        out << "<tr>";
        for (int i = 0; i < values.size(); ++i)
            out << "<td>" << gridCellText(grid, i, values.at(i)).toHtmlEscaped() << "</td>";
        out << "</tr>\n";
        return true;
    });
    out << "</table>\n</body></html>\n";
    out.flush();
    commit(file);
}

void exportXml(const DataGrid &grid, const QString &path)
{
    QSaveFile file(path);
    QXmlStreamWriter xml(&openForWriting(file));
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("rows"));
    const QStringList captions = visibleCaptions(grid);
    forEachGridRow(grid, [&](const QVariantList &values) {
        xml.writeStartElement(QStringLiteral("row"));
        for (int i = 0; i < values.size(); ++i) {
            xml.writeStartElement(QStringLiteral("cell"));
            xml.writeAttribute(QStringLiteral("field"), fieldOf(grid, i)->name);
            xml.writeAttribute(QStringLiteral("caption"), captions.value(i));
            // Null values and empty strings both give empty text, so the attribute is what tells
            // them apart.
            if (values.at(i).isNull())
                xml.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
            xml.writeCharacters(gridCellText(grid, i, values.at(i)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        return true;
    });
    xml.writeEndElement();
    xml.writeEndDocument();
    commit(file);
}

// Numeric types are written as numbers, Bit as a boolean, DateTime with the date format, and
// everything else as a UTF-8 string. A null value leaves the cell unwritten.
void writeXlsxCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const db::FieldDef &f,
                   const QVariant &v, lxw_format *dateFormat)
{
    if (v.isNull())
        return;
    switch (f.type) {
    case db::ColumnType::Integer:
    case db::ColumnType::SmallInt:
    case db::ColumnType::Identity:
    case db::ColumnType::Float:
        worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
        return;
    case db::ColumnType::Bit:
        worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr);
        return;
    case db::ColumnType::DateTime: {
        const QDateTime d = v.toDateTime();
        // Milliseconds are dropped, because only whole seconds are passed.
        lxw_datetime dt{d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                        d.time().minute(), double(d.time().second())};
        worksheet_write_datetime(sheet, row, col, &dt, dateFormat);
        return;
    }
    default:
        worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
    }
}

void exportXlsx(const DataGrid &grid, const QString &path)
{
    // encodeName gives the path in the local file-system encoding that the C library expects.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw db::DbError(i18n::toolkitText("StrscxWorkbookWrite") + QLatin1Char(' ') + path);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm");
    const QStringList captions = visibleCaptions(grid);
    for (int c = 0; c < captions.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), captions.at(c).toUtf8().constData(), bold);
    // Row 0 holds the bold captions, so data starts at row 1.
    lxw_row_t row = 1;
    try {
        forEachGridRow(grid, [&](const QVariantList &values) {
            for (int c = 0; c < values.size(); ++c)
                writeXlsxCell(sheet, row, lxw_col_t(c), *fieldOf(grid, c), values.at(c),
                              dateFormat);
            ++row;
            return true;
        });
    } catch (...) {
        workbook_close(book);
        throw;
    }
    // Write errors from libxlsxwriter only surface here, because the file is produced on close.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw db::DbError(i18n::toolkitText("StrscxWorkbookWrite") + QLatin1Char(' ') + path
                          + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(result)));
}

}  // namespace

QStringList visibleCaptions(const DataGrid &grid)
{
    QStringList out;
    for (int i : visibleColumns(grid))
        out << grid.columns().at(i).caption;
    return out;
}

QString gridCellText(const DataGrid &grid, int visibleColumn, const QVariant &value)
{
    const db::FieldDef *f = fieldOf(grid, visibleColumn);
    // Both a null value and an unknown field give empty text.
    return f && !value.isNull() ? db::displayText(*f, value) : QString();
}

void forEachGridRow(const DataGrid &grid, const std::function<bool(const QVariantList &)> &row)
{
    const db::RecordSet *rs = grid.recordSet();
    QList<int> fields;
    for (int i : visibleColumns(grid))
        fields << rs->fieldIndex(grid.columns().at(i).field);
    for (int offset = 0;; offset += ExportPageRows) {
        const QList<QVariantList> page = rs->fetchRows(offset, ExportPageRows);
        for (const QVariantList &stored : page) {
            QVariantList values;
            for (int f : fields)
                values << (f < 0 ? QVariant() : rs->lookupValueOf(stored, f));
            if (!row(values))
                return;
        }
        // With 1200 rows the fetches at offsets 0, 500 and 1000 return 500, 500 and 200 rows, and
        // the short page ends the loop. With exactly 1000 rows, a third fetch returns none and
        // ends it.
        if (page.size() < ExportPageRows)
            return;
    }
}

void exportGrid(const DataGrid &grid, ExportFormat format, const QString &path)
{
    switch (format) {
    case ExportFormat::Text: exportText(grid, path); return;
    case ExportFormat::Html: exportHtml(grid, path); return;
    case ExportFormat::Xml: exportXml(grid, path); return;
    case ExportFormat::Xlsx: exportXlsx(grid, path); return;
    }
}

QString exportFormatText(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Text: return i18n::toolkitText("StrscxExportToText");
    case ExportFormat::Html: return i18n::toolkitText("StrscxExportToHtml");
    case ExportFormat::Xml: return i18n::toolkitText("StrscxExportToXml");
    case ExportFormat::Xlsx: return i18n::toolkitText("StrscxExportToExcel");
    }
    return {};
}

bool exportGridAs(DataGrid *grid, ExportFormat format)
{
    // Indexed by int(format), so the order must match ExportFormat.
    static const char *const filters[] = {"Text (*.txt)", "HTML (*.html)", "XML (*.xml)",
                                          "Excel (*.xlsx)"};
    const QString path = prompter().saveFileName(grid, exportFormatText(format),
                                                 QString::fromLatin1(filters[int(format)]));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    return runCommand(grid, [&] { exportGrid(*grid, format, path); });
}

}  // namespace ui
