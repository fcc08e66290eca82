/*
 * Prints a DataGrid's visible columns onto a paged device, as the print preview's renderer.
 * renderGrid derives column widths from the view, then passes the captions and each row's display
 * texts to PagePainter. PagePainter starts a page when the next row would not fit and repeats the
 * captions at its top. It paints the title, date and page number on a page as that page is left or
 * finished. PrintSettings supplies the page layout and the header and footer distances.
 */
#include "GridPrint.h"

#include "DataGrid.h"
#include "GridExport.h"
#include "Prompter.h"
#include "RunCommand.h"

#include <QDate>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

namespace ui {

namespace {

// Column widths in device pixels: the screen's widths, scaled to the printable width.
QList<int> columnWidths(const DataGrid &grid, int pageWidth, bool fit)
{
    QList<int> widths;
    int total = 0;
    for (int i = 0; i < grid.columns().size(); ++i) {
        if (!grid.columns().at(i).visible)
            continue;
        // Each column counts as at least 40 pixels before scaling.
        const int w = qMax(40, grid.view()->columnWidth(i));
        widths << w;
        total += w;
    }
    if (total <= 0)
        return widths;
    // Widths 100 and 300 (total 400) on a 2000-pixel page with fit become 500 and 1500. Without
    // fit they are only scaled down when too wide.
    const double scale = fit || total > pageWidth ? double(pageWidth) / total : 1.0;
    for (int &w : widths)
        w = int(w * scale);
    return widths;
}

class PagePainter {
public:
    PagePainter(QPagedPaintDevice &device, const PrintSettings &settings, QList<int> widths)
        : m_device(device), m_painter(&device), m_settings(settings), m_widths(std::move(widths))
    {
        const int dpi = device.logicalDpiY();
        const QPageLayout layout = device.pageLayout();
        // Painting is positioned relative to the printable area, which is why the header and
        // footer positions subtract m_area.top().
        m_area = layout.paintRectPixels(dpi);
        m_full = layout.fullRectPixels(dpi);
        m_dpi = dpi;
        QFont font = m_painter.font();
        font.setPointSizeF(8);
        m_painter.setFont(font);
        m_rowHeight = int(QFontMetrics(font, &device).height() * 1.3);
    }

    void row(const QStringList &cells, bool bold = false)
    {
        // A row that would cross the printable bottom starts a new page first.
        if (m_y + m_rowHeight > m_area.height())
            newPage();
        // After a page break m_y is 0, so the bold captions are repeated before the first ordinary
        // row. The first caption row is bold itself and does not repeat.
        if (m_y == 0 && !bold && !m_captions.isEmpty())
            paintRow(m_captions, true);
        paintRow(cells, bold);
    }
    void setCaptions(const QStringList &captions) { m_captions = captions; }
    void finish() { paintHeaderFooter(); }
    int pages() const { return m_page; }

private:
    void paintRow(const QStringList &cells, bool bold)
    {
        QFont f = m_painter.font();
        f.setBold(bold);
        m_painter.setFont(f);
        int x = 0;
        for (int i = 0; i < cells.size() && i < m_widths.size(); ++i) {
            const QRect cell(x, m_y, m_widths.at(i), m_rowHeight);
            m_painter.drawRect(cell);
            // Padding is a sixth of the row height on each side, and the text is elided to the
            // cell width.
            m_painter.drawText(cell.adjusted(m_rowHeight / 6, 0, -m_rowHeight / 6, 0),
                               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                               m_painter.fontMetrics().elidedText(cells.at(i), Qt::ElideRight,
                                                                  m_widths.at(i)));
            x += m_widths.at(i);
        }
        m_y += m_rowHeight;
    }
    // The header and footer sit in the margins, at their distances from the page edges.
    void paintHeaderFooter()
    {
        const int left = 0, width = m_area.width();
        // At 1200 dpi with a 0.5-inch top margin, a 0.2-inch header is 240 - 600 = -360, which
        // lies above the printable area in the margin.
        const int headerTop = int(m_settings.header * m_dpi) - m_area.top();
        const int footerBottom = m_full.height() - int(m_settings.footer * m_dpi) - m_area.top();
        m_painter.drawText(QRect(left, headerTop, width, m_rowHeight), Qt::AlignLeft,
                           m_settings.title);
        m_painter.drawText(QRect(left, headerTop, width, m_rowHeight), Qt::AlignRight,
                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        m_painter.drawText(QRect(left, footerBottom - m_rowHeight, width, m_rowHeight),
                           Qt::AlignRight, QString::number(m_page));
    }
    // The header and footer are painted before advancing, so they land on the page being left,
    // with its number.
    void newPage()
    {
        paintHeaderFooter();
        m_device.newPage();
        ++m_page;
        m_y = 0;
    }

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    const PrintSettings &m_settings;
    QList<int> m_widths;
    QStringList m_captions;
    QRect m_area, m_full;
    int m_dpi = 72;
    int m_rowHeight = 10;
    int m_y = 0;
    int m_page = 1;
};

}  // namespace

PrintSettings PrintSettings::landscapeLetter(const QString &title)
{
    PrintSettings s;
    s.orientation = QPageLayout::Landscape;
    s.paper = QPageSize::Letter;
    s.margins = {0.5, 0.5, 0.5, 0.5};
    s.header = 0.2;
    s.footer = 0.2;
    s.title = title;
    s.fitToWidth = true;
    return s;
}

QPageLayout PrintSettings::pageLayout() const
{
    return QPageLayout(QPageSize(paper), orientation, margins, QPageLayout::Inch);
}

void applyPageSettings(QPagedPaintDevice &device, const PrintSettings &settings)
{
    device.setPageLayout(settings.pageLayout());
}

int renderGrid(const DataGrid &grid, QPagedPaintDevice &device, const PrintSettings &settings)
{
    const int dpi = device.logicalDpiY();
    const int width = device.pageLayout().paintRectPixels(dpi).width();
    PagePainter pages(device, settings, columnWidths(grid, width, settings.fitToWidth));
    const QStringList captions = visibleCaptions(grid);
    pages.setCaptions(captions);
    // The first caption row; PagePainter repeats the stored captions on later pages.
    pages.row(captions, true);
    forEachGridRow(grid, [&](const QVariantList &values) {
        QStringList cells;
        for (int i = 0; i < values.size(); ++i)
            cells << gridCellText(grid, i, values.at(i));
        pages.row(cells);
        return true;
    });
    // Paints the header and footer of the last page, which newPage never reaches.
    pages.finish();
    return pages.pages();
}

int showPrintPreview(DataGrid *grid, const PrintSettings &settings)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPageSettings(printer, settings);
    QPrintPreviewDialog dialog(&printer, grid);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The preview can request painting again, for example after a page set-up change, and
    // renderGrid then reads the device's current layout.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, grid, [&](QPrinter *p) {
        runCommand(grid, [&] { renderGrid(*grid, *p, settings); });
    });
    return prompter().exec(&dialog);
}

}  // namespace ui
