/*
 * Turns a document's HTML into A4 portrait pages with 15 mm margins. renderDocument lays the HTML
 * out on the device's printable area and paints it; saveDocumentPdf and the preview dialog both go
 * through it, so a PDF and a printout share one layout. showDocumentPreview re-renders on each
 * paint request and adds a toolbar action that saves the same HTML as a PDF. htmlText escapes
 * plain values before they are put into that HTML.
 */
#include "DocumentPrint.h"

#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "Prompter.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

namespace ui {

namespace {

// Example: A4 is 210 × 297 mm, so the 15 mm margins on each side leave a printable area of 180 ×
// 267 mm.
void setA4(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

}  // namespace

// Escaping comes first so that the inserted "<br>" tags are not escaped as well: "a<b\nc" becomes
// "a&lt;b<br>c".
QString htmlText(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

void renderDocument(QPagedPaintDevice &device, const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // Laid out on the page's printable area: without a page size Qt would add margins of 2 cm
    // of its own to the page's, and a table's columns would break words. The size is in the
    // screen pixels Qt scales from when it prints.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen this falls back to 96 dpi, which gives 96 / 72 ≈ 1.333 pixels per point.
    const qreal pixelsPerPoint = (screen ? screen->logicalDotsPerInchX() : 96.0) / 72.0;
    // Example: a printable width of 180 mm is about 510.2 pt, and × 1.333 that gives about 680
    // screen pixels of layout width.
    document.setPageSize(device.pageLayout().paintRect(QPageLayout::Point).size() * pixelsPerPoint);
    document.print(&device);
}

bool saveDocumentPdf(const QString &path, const QString &html)
{
    // The path is opened once for writing, so an unwritable path returns false before any
    // rendering starts.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    QPdfWriter writer(path);
    setA4(writer);
    renderDocument(writer, html);
    // Success is judged by the file on disk having content.
    return QFile(path).size() > 0;
}

int showDocumentPreview(QWidget *parent, const QString &title, const QString &html)
{
    QPrinter printer(QPrinter::HighResolution);
    setA4(printer);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("documentPreview"));
    dialog.setWindowTitle(title);
    // html is captured by reference; this holds because the dialog runs modally inside this call
    // and is gone before the function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *p) { renderDocument(*p, html); });
    // The action is added only when the dialog has a toolbar; otherwise the preview offers
    // printing alone.
    if (auto *tools = dialog.findChild<QToolBar *>()) {
        QAction *pdf = tools->addAction(i18n::programText(i18n::key::StrSaveAsPdf));
        pdf->setObjectName(QStringLiteral("SaveAsPdfAction"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&dialog, &html, pdf] {
            QString path = prompter().saveFileName(&dialog, pdf->text(), QStringLiteral("PDF (*.pdf)"));
            if (path.isEmpty())
                return;
            // Adds the extension when the user left it out, so "report" is saved as "report.pdf".
            if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                path += QStringLiteral(".pdf");
            if (!saveDocumentPdf(path, html))
                prompter().error(&dialog, i18n::programText(i18n::key::StrFileNotWritten).arg(path));
        });
    }
    return prompter().exec(&dialog);
}

}  // namespace ui
