#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace ui {

// A document the clinic hands out (a prescription, a report): HTML that Qt lays out on A4
// portrait pages with 15 mm margins.
void renderDocument(QPagedPaintDevice &device, const QString &html);
// Writes the document as a PDF file; false when the file cannot be written.
bool saveDocumentPdf(const QString &path, const QString &html);
// The modal print preview, run through the prompter, with printing and "Save as PDF..."
// ("SaveAsPdfAction"), which asks for the file through the prompter too.
int showDocumentPreview(QWidget *parent, const QString &title, const QString &html);

// Text for the document's HTML: every character stands for itself, so a value holding markup
// ("<b>", "&") is printed as typed.
QString htmlText(const QString &text);

}  // namespace ui
