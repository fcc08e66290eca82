/*
 * Builds the small editing widgets the catalogue screens put on their form pages. Each field
 * helper asks the ui editor factory for an editor bound to one field of the given record set and
 * wraps it with its caption through screens::labelled. memoPages instead gives each listed field
 * its own tab holding one memo editor, in list order.
 */
#include "CatalogueParts.h"

#include "Editors.h"
#include "FormFields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogues {

QTabWidget *memoPages(db::RecordSet *recordSet, const QList<MemoPage> &pages, QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("MemoPages"));
    for (const MemoPage &p : pages) {
        auto *page = new QWidget;
        // Two pages for the same field would share an object name.
        page->setObjectName(QStringLiteral("Page") + p.field);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(ui::createMemoEditor(recordSet, p.field, page));
        tabs->addTab(page, screens::literalCaption(p.caption));
    }
    return tabs;
}

QWidget *textField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                   QWidget *parent)
{
    return screens::labelled(caption, ui::createTextEditor(recordSet, field), parent);
}

QWidget *readOnlyField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                       QWidget *parent)
{
    return screens::labelled(caption, ui::createLookupText(recordSet, field), parent);
}

QWidget *memoField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                   QWidget *parent)
{
    return screens::labelled(caption, ui::createMemoEditor(recordSet, field), parent);
}

}  // namespace catalogues
