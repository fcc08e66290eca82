#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class QChart;
class QChartView;

namespace ui {

// One measured series of a patient over time (systolic pressure, a test item's values).
struct TrendLine {
    QString name;
    QList<std::pair<QDateTime, double>> points;  // in time order
};

// What one chart shows: its lines, and the normal range when the measure has one (a side
// without a limit is open).
struct Trend {
    QString key;    // names the chart to the screens ("BloodPressure", "Test:12")
    QString title;  // "Blood pressure"
    QString unit;   // "mmHg"; empty when none or not one
    QList<TrendLine> lines;
    QVariant min, max;
};

// The chart of a trend: a line with its points per series over a date axis, the normal range
// shaded behind them, and each point outside it (by ResultFlag's inclusive limits) marked
// again in red, so an abnormal reading stands out on screen and in print alike.
QChart *createTrendChart(const Trend &trend);
// The points of the trend outside its normal range, as the chart marks them.
QList<std::pair<QDateTime, double>> abnormalPoints(const Trend &trend);

// The chart as shown, written as a PNG picture or as a one-page PDF (A4 landscape, drawn as
// lines, not pixels); false when the file cannot be written.
bool saveChartPng(QChartView *view, const QString &path);
bool saveChartPdf(QChartView *view, const QString &path);

}  // namespace ui
