/*
 * Reads a patient's vital-sign histories and test results into chartable series and shows them one
 * at a time in a dialog. showPatientTrends runs patientTrends under runCommand, so a database
 * error ends before any window opens. patientTrends builds a trend per vital series, one for
 * glucose split by unit and one per test item, then drops those without points. The dialog keeps
 * the trends in chooser order, so a chooser index is also an index into m_trends; choosing swaps
 * the chart, and the save buttons write the chart shown.
 */
#include "TrendsDialog.h"

#include "ClinicDocument.h"
#include "Connection.h"
#include "ResultFlag.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "Prompter.h"
#include "RowSource.h"
#include "RunCommand.h"
#include "SqlText.h"

#include <QBoxLayout>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace screens {

namespace {

using namespace i18n::key;

// One vital-sign series: its trend key, the message key of its title, its history table and unit,
// and per line the column read and the message key of the line's name.
struct VitalSeries {
    const char *key, *titleKey, *table, *unit;
    QList<std::pair<const char *, const char *>> lines;  // column, name
};

class TrendSql : public SqlText {
public:
    using SqlText::SqlText;

    // Column 0 is always the date and the given columns follow in order, which is how vitalTrend
    // and glucoseTrend index the values; readings of one date come in ID order.
    QString readings(const char *table, const QStringList &columns) const
    {
        QStringList list{d.quote(QStringLiteral("Date"))};
        for (const QString &column : columns)
            list << d.quote(column);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, %5")
            .arg(list.join(QStringLiteral(", ")), t(table), d.quote(QStringLiteral("EmployeeNo")),
                 d.quote(QStringLiteral("Date")), d.quote(QStringLiteral("ID")));
    }
    // Every test value of the patient with its item, item by item in time order.
    QString testValues() const
    {
        // Ordering by description, then item ID keeps each item's rows together even when two
        // items share a description, which patientTrends relies on to start one trend per item.
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 v")
                   .arg(c("i", "ItemID"), c("i", "TestItemDescription"), c("i", "Unit"),
                        c("i", "MinNormalValue"), c("i", "MaxNormalValue"), c("t", "Date"), c("v", "Value"),
                        t("KIVOExaminationTestValue"))
            + QStringLiteral(" INNER JOIN %1 t ON %2 = %3").arg(t("KIVOExaminationTest"), c("t", "TestID"), c("v", "TestID"))
            + QStringLiteral(" INNER JOIN %1 x ON %2 = %3").arg(t("KIVOExamination"), c("x", "ID"), c("t", "ExaminationID"))
            + QStringLiteral(" INNER JOIN %1 i ON %2 = %3").arg(t("KIVOMedicalTestItem"), c("i", "ItemID"), c("v", "TestItemsID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2, %3, %4, %5")
                  .arg(c("x", "EmployeeNo"), c("i", "TestItemDescription"), c("i", "ItemID"), c("t", "Date"),
                       c("v", "RowKey"));
    }
};

bool hasPoints(const ui::Trend &trend)
{
    for (const ui::TrendLine &line : trend.lines)
        if (!line.points.isEmpty())
            return true;
    return false;
}

ui::Trend vitalTrend(const db::Connection &connection, const TrendSql &sql, const VitalSeries &series,
                     const QString &employeeNo)
{
    // The last two fields, which a test item fills with its normal limits, stay empty for a vital
    // series.
    ui::Trend trend{QLatin1String(series.key), i18n::programText(series.titleKey), QString::fromUtf8(series.unit), {}, {}, {}};
    QStringList columns;
    for (const auto &[column, name] : series.lines) {
        columns << QLatin1String(column);
        trend.lines << ui::TrendLine{i18n::programText(name), {}};
    }
    auto rows = db::RowSource::run(connection, sql.readings(series.table, columns), {employeeNo});
    while (rows->next()) {
        const QDateTime when = storedDateTime(rows->value(0));
        double value = 0;
        // A row with an unreadable date adds nothing; a non-numeric value skips only that line's
        // point, so a row whose diastolic value is not a number still adds its systolic point.
        for (int i = 0; when.isValid() && i < trend.lines.size(); ++i)
            if (ui::readNumber(rows->value(i + 1), value))
                trend.lines[i].points << std::pair(when, value);
    }
    return trend;
}

// Glucose is stored with the unit of each reading; readings in different units are not one
// line, so each unit gets its own.
ui::Trend glucoseTrend(const db::Connection &connection, const TrendSql &sql, const QString &employeeNo)
{
    const QString glucose = i18n::programText(StrDocGlucose);
    ui::Trend trend{QStringLiteral("Glucose"), glucose, {}, {}, {}, {}};
    // Keyed by the trimmed unit, so units differing only in spaces share a line, and the map's
    // order gives the lines in unit order with an empty unit first; an entry exists only once a
    // point was added.
    std::map<QString, ui::TrendLine> byUnit;
    auto rows = db::RowSource::run(
        connection, sql.readings("KIVOGlucoseHistory", {QStringLiteral("Glucose"), QStringLiteral("Unit")}), {employeeNo});
    while (rows->next()) {
        const QDateTime when = storedDateTime(rows->value(0));
        double value = 0;
        if (when.isValid() && ui::readNumber(rows->value(1), value))
            byUnit[rows->value(2).toString().trimmed()].points << std::pair(when, value);
    }
    for (auto &[unit, line] : byUnit) {
        // With a single unit, or for readings without a unit, the line takes the plain title;
        // otherwise units a and b give lines named "title (a)" and "title (b)".
        line.name = byUnit.size() == 1 || unit.isEmpty() ? glucose : QStringLiteral("%1 (%2)").arg(glucose, unit);
        trend.lines << line;
    }
    // The axis unit is set only when every reading shares one unit.
    if (byUnit.size() == 1)
        trend.unit = byUnit.begin()->first;
    return trend;
}

}  // namespace

// An item ID of 12 gives "Test:12"; the prefix keeps test keys apart from the vital keys.
QString testItemTrendKey(const QVariant &itemId)
{
    return QStringLiteral("Test:") + itemId.toString();
}

QList<ui::Trend> patientTrends(const db::Connection &connection, const QString &employeeNo)
{
    const TrendSql sql(connection.dialect());
    // This list fixes the first entries of the chooser, with glucose following it.
    const QList<VitalSeries> vitals{
        {"BloodPressure", StrDocBloodPressure, "KIVOBloodPressureHistory", "mmHg",
         {{"Systolic", StrTrendSystolic}, {"Diastolic", StrTrendDiastolic}}},
        {"Pulse", StrTrendPulseRespiration, "KIVORespiratoryRateHistory", "/min",
         {{"Pulse", StrDocPulse}, {"Respiratory", StrDocRespiration}}},
        {"Temperature", StrDocTemperature, "KIVOTemperatureHistory", "°C", {{"Temperature", StrDocTemperature}}},
        {"Weight", StrDocWeight, "KIVOWeightHistory", "kg", {{"Weight", StrDocWeight}}}};
    QList<ui::Trend> trends;
    for (const VitalSeries &series : vitals)
        trends << vitalTrend(connection, sql, series, employeeNo);
    trends << glucoseTrend(connection, sql, employeeNo);

    auto rows = db::RowSource::run(connection, sql.testValues(), {employeeNo});
    while (rows->next()) {
        const QString key = testItemTrendKey(rows->value(0));
        // Rows arrive grouped by item, so a key differing from the last trend's starts a new one;
        // the first test row always does, since the last trend is then glucose. The trend starts
        // even when its row adds no point.
        if (trends.isEmpty() || trends.last().key != key)
            trends << ui::Trend{key, rows->value(1).toString(), rows->value(2).toString(),
                                {ui::TrendLine{rows->value(1).toString(), {}}}, rows->value(3), rows->value(4)};
        const QDateTime when = storedDateTime(rows->value(5));
        double value = 0;
        if (when.isValid() && ui::readNumber(rows->value(6), value))
            trends.last().lines.first().points << std::pair(when, value);
    }
    // Removes vital series with no readings and test items whose values were all non-numeric or
    // undated.
    trends.removeIf([](const ui::Trend &trend) { return !hasPoints(trend); });
    return trends;
}

TTrendsDialog::TTrendsDialog(QList<ui::Trend> trends, const QString &patientName, QWidget *parent)
    : QDialog(parent), m_trends(std::move(trends))
{
    setObjectName(QStringLiteral("TTrendsDialog"));
    setWindowTitle(i18n::programText(StrTrendsTitle).arg(patientName));
    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("TrendSeriesBox"));
    m_series->setAccessibleName(i18n::programText(StrTrendsTitle).arg(patientName));
    for (const ui::Trend &trend : m_trends)
        m_series->addItem(trend.title, trend.key);
    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("TrendChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(640, 400);
    m_none = new QLabel(i18n::programText(StrTrendNone), this);
    m_none->setObjectName(QStringLiteral("NoTrendLabel"));
    m_none->setWordWrap(true);
    m_savePng = new QPushButton(i18n::programText(StrSaveAsPng), this);
    m_savePng->setObjectName(QStringLiteral("SavePngButton"));
    m_savePdf = new QPushButton(i18n::programText(StrSaveAsPdf), this);
    m_savePdf->setObjectName(QStringLiteral("SavePdfButton"));
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_savePng);
    buttons->addWidget(m_savePdf);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_series);
    layout->addWidget(m_none);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    // With no trends the label replaces the chart and nothing can be chosen or saved.
    const bool any = !m_trends.isEmpty();
    m_series->setEnabled(any);
    m_none->setVisible(!any);
    m_view->setVisible(any);
    m_savePng->setEnabled(any);
    m_savePdf->setEnabled(any);
    connect(m_series, &QComboBox::currentIndexChanged, this, &TTrendsDialog::showIndex);
    connect(m_savePng, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_savePdf, &QPushButton::clicked, this, [this] { save(true); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needed because the first addItem set index 0 before the signal was connected; with no trends
    // the index is -1 and showIndex does nothing.
    showIndex(m_series->currentIndex());
    resize(900, 620);
}

bool TTrendsDialog::showTrend(const QString &key)
{
    const int index = m_series->findData(key);
    // When the key is not found the chooser stays where it was, on the first trend right after
    // construction.
    if (index >= 0)
        m_series->setCurrentIndex(index);
    return index >= 0;
}

const ui::Trend *TTrendsDialog::currentTrend() const
{
    const int index = m_series->currentIndex();
    return index >= 0 && index < m_trends.size() ? &m_trends[index] : nullptr;
}

void TTrendsDialog::showIndex(int index)
{
    if (index < 0 || index >= m_trends.size())
        return;
    // Read before setChart, after which chart() returns the new chart.
    QChart *old = m_view->chart();
    m_view->setChart(ui::createTrendChart(m_trends[index]));
    delete old;  // the view gives up a chart it no longer shows
}

void TTrendsDialog::save(bool pdf)
{
    const QString caption = i18n::programText(pdf ? StrSaveAsPdf : StrSaveAsPng);
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    QString path = ui::prompter().saveFileName(this, caption, pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return;
    // A name typed without the suffix gets it: "trend" becomes "trend.png", while "TREND.PNG" is
    // kept as it is.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    if (!(pdf ? ui::saveChartPdf(m_view, path) : ui::saveChartPng(m_view, path)))
        ui::prompter().error(this, i18n::programText(StrFileNotWritten).arg(path));
}

void showPatientTrends(QWidget *window, const db::Connection &connection, const QString &employeeNo,
                       const QString &patientName, const QString &key)
{
    QList<ui::Trend> trends;
    // False after a failed read, whose error runCommand has already shown.
    if (!ui::runCommand(window, [&] { trends = patientTrends(connection, employeeNo); }))
        return;
    TTrendsDialog dialog(std::move(trends), patientName, window);
    dialog.showTrend(key);
    ui::prompter().exec(&dialog);
}

}  // namespace screens
