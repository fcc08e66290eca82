#pragma once

#include "TrendChart.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace screens {

// Every trend of a patient, in the order the chooser lists them: the vital signs (blood
// pressure, pulse and respiration, temperature, weight, glucose), then each test item with at
// least one numeric value, by description. A series without readings is left out. Throws
// DbError.
QList<ui::Trend> patientTrends(const db::Connection &connection, const QString &employeeNo);

// The key of a test item's trend, to open the window on it.
QString testItemTrendKey(const QVariant &itemId);

// The trends of one patient: a chooser of the series ("TrendSeriesBox"), the chart
// ("TrendChartView"), and "Save as PNG..." / "Save as PDF..." which ask for the file through
// the prompter. What is charted is what is stored when the window opens.
class TTrendsDialog final : public QDialog {
    Q_OBJECT
public:
    TTrendsDialog(QList<ui::Trend> trends, const QString &patientName, QWidget *parent);

    // Shows the trend of that key; false (and the first shown) when the patient has none.
    bool showTrend(const QString &key);
    QComboBox *seriesBox() const { return m_series; }
    QChartView *chartView() const { return m_view; }
    const ui::Trend *currentTrend() const;

private:
    void showIndex(int index);
    void save(bool pdf);

    QList<ui::Trend> m_trends;
    QComboBox *m_series = nullptr;
    QChartView *m_view = nullptr;
    QLabel *m_none = nullptr;
    QPushButton *m_savePng = nullptr;
    QPushButton *m_savePdf = nullptr;
};

// Reads the patient's trends and runs the window through the prompter, on the trend of
// `key` when the patient has it. A database error is shown and no window opens.
void showPatientTrends(QWidget *window, const db::Connection &connection, const QString &employeeNo,
                       const QString &patientName, const QString &key);

}  // namespace screens
