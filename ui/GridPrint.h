#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace ui {

class DataGrid;

// How a grid is put on paper. Margins, header and footer distances are in inches; the header
// and footer are measured from the top and bottom edges of the page.
struct PrintSettings {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QMarginsF margins{0.5, 0.5, 0.5, 0.5};
    double header = 0.2;
    double footer = 0.2;
    QString title;
    bool fitToWidth = true;  // columns share the printable width

    // The register screens' result grids: landscape Letter, half-inch margins, header and
    // footer 0.2 inch from the edges, columns fitted to the page width.
    static PrintSettings landscapeLetter(const QString &title = {});
    QPageLayout pageLayout() const;
};

// Puts the settings' page size, orientation and margins on the device.
void applyPageSettings(QPagedPaintDevice &device, const PrintSettings &settings);
// Paints the grid's captions and every row on the device, a page at a time, with the page
// layout the device has now (the preview's page set-up may have changed it). Returns the
// number of pages.
int renderGrid(const DataGrid &grid, QPagedPaintDevice &device, const PrintSettings &settings);
// The modal print preview, which offers page set-up and printing; run through the prompter.
int showPrintPreview(DataGrid *grid, const PrintSettings &settings);

}  // namespace ui
