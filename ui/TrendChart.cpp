/*
 * Builds a Qt Charts chart of one test's readings over time and saves a chart view as PNG or PDF.
 * createTrendChart fixes both axis ranges first, from timeSpan and valueSpan, then adds the range
 * band, one line per TrendLine and markers on readings outside the range, all attached to the same
 * two axes. The band edges are drawn across the padded time span, so they reach the ends of the
 * axis.
 */
#include "TrendChart.h"

#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "ResultFlag.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFile>
#include <QLineSeries>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The value axis spans every point and both limits, with a margin so nothing sits on the frame.
std::pair<double, double> valueSpan(const Trend &trend)
{
    // The infinite start values let the first point or limit replace them; if there are neither
    // points nor limits, low stays infinite and the span falls back to 0 to 1.
    double low = INFINITY, high = -INFINITY, limit = 0;
    for (const TrendLine &line : trend.lines)
        for (const auto &point : line.points) {
            low = std::min(low, point.second);
            high = std::max(high, point.second);
        }
    if (readNumber(trend.min, limit)) {
        low = std::min(low, limit);
        high = std::max(high, limit);
    }
    if (readNumber(trend.max, limit)) {
        low = std::min(low, limit);
        high = std::max(high, limit);
    }
    if (!std::isfinite(low))
        return {0, 1};
    // Readings 4 to 6 give a margin of 0.2, so 3.8 to 6.2; a single value of 50 gives a margin of
    // 5, so 45 to 55; a single value of 0 gets the floor of 1, so -1 to 1.
    const double margin = high > low ? (high - low) * 0.1 : std::max(1.0, std::abs(low) * 0.1);
    return {low - margin, high + margin};
}

// The time axis spans the readings; a single day is widened so its point stands in the middle.
std::pair<QDateTime, QDateTime> timeSpan(const Trend &trend)
{
    QDateTime first, last;
    for (const TrendLine &line : trend.lines)
        for (const auto &point : line.points) {
            if (!first.isValid() || point.first < first)
                first = point.first;
            if (!last.isValid() || point.first > last)
                last = point.first;
        }
    // With no readings, the axis is centred on the current moment, which gives now plus and minus
    // 14 days.
    if (!first.isValid())
        first = last = QDateTime::currentDateTime();
    // A few readings close together get a fortnight either side, so the date labels differ;
    // otherwise a small margin keeps the first and last points off the frame.
    if (first.daysTo(last) < 14)
        return {first.addDays(-14), last.addDays(14)};
    // Readings 300 days apart get a margin of 10 days on each side.
    const qint64 margin = first.msecsTo(last) / 30;
    return {first.addMSecs(-margin), last.addMSecs(margin)};
}

// A horizontal two-point line across the span; x is in milliseconds since the epoch, the unit
// QDateTimeAxis uses.
QLineSeries *level(double value, const std::pair<QDateTime, QDateTime> &span, QObject *parent)
{
    auto *series = new QLineSeries(parent);
    series->append(double(span.first.toMSecsSinceEpoch()), value);
    series->append(double(span.second.toMSecsSinceEpoch()), value);
    return series;
}

void attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *x, QAbstractAxis *y)
{
    // The series is added to the chart before its axes are attached, the order Qt Charts needs.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

QList<std::pair<QDateTime, double>> abnormalPoints(const Trend &trend)
{
    QList<std::pair<QDateTime, double>> out;
    for (const TrendLine &line : trend.lines)
        for (const auto &point : line.points)
            if (resultFlag(QString::number(point.second, 'g', 15), trend.min, trend.max) != ResultFlag::None)
                out << point;
    return out;
}

QChart *createTrendChart(const Trend &trend)
{
    auto *chart = new QChart;
    chart->setTitle(trend.unit.isEmpty() ? trend.title
                                         : QStringLiteral("%1 (%2)").arg(trend.title, trend.unit));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *x = new QDateTimeAxis(chart);
    x->setFormat(QLocale().dateFormat(QLocale::ShortFormat));
    x->setTickCount(6);
    const auto times = timeSpan(trend);
    x->setRange(times.first, times.second);
    auto *y = new QValueAxis(chart);
    const auto values = valueSpan(trend);
    y->setRange(values.first, values.second);
    // applyNiceNumbers can widen the range, and the band below reads y->max() and y->min() after
    // it, so an open side follows the widened range.
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // The band first, so the lines are drawn over it; an open side reaches the frame.
    double low = 0, high = 0;
    const bool hasLow = readNumber(trend.min, low), hasHigh = readNumber(trend.max, high);
    if (hasLow || hasHigh) {
        // The first series is the band's upper edge and the second its lower edge; both are
        // parented to the chart.
        auto *band = new QAreaSeries(level(hasHigh ? high : y->max(), times, chart),
                                     level(hasLow ? low : y->min(), times, chart));
        band->setName(i18n::programText(i18n::key::StrDocRange));
        band->setColor(QColor(0x3c, 0xa0, 0x50, 0x40));
        band->setBorderColor(QColor(0x3c, 0xa0, 0x50, 0x90));
        attach(chart, band, x, y);
    }
    // Blue, orange, purple, brown: none of them the band's green or the marks' red.
    const QColor lineColours[] = {QColor(0x1f, 0x5f, 0xb4), QColor(0xe0, 0x80, 0x10), QColor(0x70, 0x40, 0xa0),
                                  QColor(0x80, 0x50, 0x30)};
    int colour = 0;
    for (const TrendLine &line : trend.lines) {
        auto *series = new QLineSeries(chart);
        series->setName(line.name);
        // The colours cycle, so a fifth line reuses the first colour.
        series->setColor(lineColours[colour++ % std::size(lineColours)]);
        series->setPointsVisible(true);
        series->setMarkerSize(7);
        for (const auto &point : line.points)
            series->append(double(point.first.toMSecsSinceEpoch()), point.second);
        attach(chart, series, x, y);
    }
    const auto abnormal = abnormalPoints(trend);
    if (!abnormal.isEmpty()) {
        auto *marks = new QScatterSeries(chart);
        marks->setName(i18n::programText(i18n::key::StrTrendOutsideRange));
        // Low and High readings both get the High colour, as a single series of outside-range
        // marks.
        marks->setColor(flagColour(ResultFlag::High));
        marks->setBorderColor(flagColour(ResultFlag::High));
        marks->setMarkerSize(11);
        for (const auto &point : abnormal)
            marks->append(double(point.first.toMSecsSinceEpoch()), point.second);
        attach(chart, marks, x, y);
    }
    return chart;
}

bool saveChartPng(QChartView *view, const QString &path)
{
    // grab renders the view into a pixmap; the result is false when the image cannot be written.
    return view->grab().save(path, "PNG");
}

bool saveChartPdf(QChartView *view, const QString &path)
{
    // Opening the path first lets an unwritable path return false before any drawing; it also
    // truncates an existing file.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    {
        // The painter lives in its own scope, so it ends the PDF before the size check below.
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        // The chart keeps its on-screen shape, as large as the page allows.
        QSizeF size = view->size();
        // A view of 800 by 400 on a page 1000 by 700 scales to 1000 by 500, keeping its shape.
        size.scale(page.size(), Qt::KeepAspectRatio);
        view->render(&painter, QRectF(QPointF(0, 0), size), view->viewport()->rect());
    }
    // A non-empty file is taken as success, since the writer reports no result of its own.
    return QFile(path).size() > 0;
}

}  // namespace ui
