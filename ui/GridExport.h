#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace ui {

class DataGrid;

enum class ExportFormat { Text, Html, Xml, Xlsx };

// The captions of the grid's visible columns, in their order.
QStringList visibleCaptions(const DataGrid &grid);
// Calls `row` with the values of the visible columns for every row of the grid's record set,
// in the grid's order, reading the rows a page at a time; `row` returns false to stop.
void forEachGridRow(const DataGrid &grid, const std::function<bool(const QVariantList &)> &row);
// The display text of a value of a visible column.
QString gridCellText(const DataGrid &grid, int visibleColumn, const QVariant &value);

// Writes the captions and every row to a file; throws DbError when the file cannot be written.
void exportGrid(const DataGrid &grid, ExportFormat format, const QString &path);
// The menu text of a format, from the toolkit texts.
QString exportFormatText(ExportFormat format);
// Asks for the file name and exports; false when cancelled or failed (the error was shown).
bool exportGridAs(DataGrid *grid, ExportFormat format);

}  // namespace ui
