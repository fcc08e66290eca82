/*
 * Paints one text per column under the matching section of a QTableView's horizontal header. It
 * repaints whenever sections are resized or moved, the header's geometry changes or the view
 * scrolls sideways. setTexts replaces every text, keyed by logical column, and schedules a
 * repaint.
 */
#include "GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace ui {

GridFooter::GridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("gridFooter"));
    QHeaderView *header = view->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setTexts(const QHash<int, QString> &texts)
{
    m_texts = texts;
    update();
}

QSize GridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    QHeaderView *header = m_view->horizontalHeader();
    // Section positions are relative to the viewport and already include scrolling, so the
    // viewport's offset within the footer lines them up.
    const int left = m_view->viewport()->mapTo(this, QPoint(0, 0)).x();
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        // Keys are logical section indexes, and hidden sections get no cell.
        if (header->isSectionHidden(it.key()))
            continue;
        const QRect cell(left + header->sectionViewportPosition(it.key()), 0,
                         header->sectionSize(it.key()), height());
        p.drawRect(cell.adjusted(1, 1, -2, -2));
        p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, it.value());
    }
}

}  // namespace ui
