#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QObject;
class QPushButton;
class QTabWidget;
class QWidget;

namespace db {
class Connection;
class Dialect;
class RecordSet;
}

namespace screens {

class Authority;

// Pieces shared by the screens that show a patient's history beside their own record (the
// patient register and the examination register), so both look and behave alike.

// The checks of a history record set: insert, edit and delete against the screen's level,
// with no question before a delete.
void guardHistoryRows(const Authority &authority, db::RecordSet &recordSet);

// A new history row with a "Date" column (a vital-sign reading, say) starts on today.
void dateNewRowsToday(db::RecordSet &recordSet);

// A titled box named `name`.
QGroupBox *detailGroup(const QString &name, const QString &title);

// A read-only grid of a summary ("<name>Grid" in "<name>Group") with, when given, the button
// that hands the record over to the register that writes it and one more beside it.
QWidget *summaryGroup(const QString &name, const QString &title, db::RecordSet *rs,
                      const QList<ui::GridColumn> &columns, QAbstractButton *handOff,
                      QAbstractButton *beside = nullptr);

// The test results of a patient or an examination ("TestGrid" in "TestGroup"): date,
// description, value with its flag against the normal range, unit, limits and, when the query
// has them, the item's remarks.
QWidget *testResultsGroup(db::RecordSet *rs, const char *descriptionField, bool withRemarks,
                          QAbstractButton *handOff, QAbstractButton *trends = nullptr);
// The column that says whether a test value is low or high (see RecordSetModel::flagResults).
ui::GridColumn resultFlagColumn();
inline constexpr auto kResultFlag = "ResultFlag";

// A grid the user types into ("<name>Grid" in "<name>Group") with its add and delete buttons
// ("<name>AddButton", "<name>DeleteButton"); errors go to `window`'s error dialog.
QWidget *editableHistoryGroup(QWidget *window, const QString &name, const QString &title,
                              db::RecordSet *rs, const QList<ui::GridColumn> &columns);

// The box "Medical Information/Notes": the patient's own notes (MedicalInformation).
QGroupBox *medicalNotesGroup(db::RecordSet *employee);

// The box "Family History": the editable grid of the family history record set.
QWidget *familyHistoryGroup(QWidget *window, db::RecordSet *family);

// The box "Habits": six level drop-downs and two free texts over the habits record set.
QGroupBox *habitsGroup(db::RecordSet *habits);

// The five vital-sign series, one page each ("VitalSignPages"), "Blood Pressure" first, with
// `trends` in the corner of the tabs.
struct VitalSignTables {
    db::RecordSet *blood, *glucose, *temperature, *pulse, *weight;
    QList<db::RecordSet *> list() const { return {blood, glucose, temperature, pulse, weight}; }
};
QTabWidget *vitalSignPages(QWidget *window, const VitalSignTables &tables, QAbstractButton *trends);

// A "Trends" button named `name`.
QPushButton *trendsButton(const char *name);
// The key of the trend of the vital-sign page shown.
QString vitalTrendKey(const QTabWidget *vitalSignPages);
// Wires the two "Trends" buttons to `show`, with the key of the vital-sign page shown or of
// the test item of the row focused in `tests` (none when it is empty).
void connectTrendButtons(QObject *context, QPushButton *vitalTrends, const QTabWidget *vitalSignPages,
                         QPushButton *testTrends, const db::RecordSet *tests,
                         const std::function<void(const QString &)> &show);
// The trends window of the patient whose code and name `shown` holds in those fields, opened on
// the trend of `key`. Readings still being typed are stored first, so the chart shows them; a
// reading that cannot be stored stays in edit and no window opens.
void showTrendsOf(QWidget *window, const db::Connection &connection, const VitalSignTables &tables,
                  const db::RecordSet &shown, const QString &codeField, const QString &nameField,
                  const QString &key);

// A patient's examinations, newest first, with diagnosis text and physician name; the
// patient's code is bound as `employeeParam`, so a quote in it is plain text.
QStringList patientExaminationsSql(const db::Dialect &dialect, const QString &employeeParam);

}  // namespace screens
