#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QGroupBox;
class QWidget;

namespace db {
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
// that hands the record over to the register that writes it.
QWidget *summaryGroup(const QString &name, const QString &title, db::RecordSet *rs,
                      const QList<ui::GridColumn> &columns, QAbstractButton *handOff);

// The test results of a patient or an examination ("TestGrid" in "TestGroup"): date,
// description, value with its flag against the normal range, unit, limits and, when the query
// has them, the item's remarks.
QWidget *testResultsGroup(db::RecordSet *rs, const char *descriptionField, bool withRemarks,
                          QAbstractButton *handOff);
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

// The five vital-sign series, one page each ("VitalSignPages"), "Blood Pressure" first.
struct VitalSignTables {
    db::RecordSet *blood, *glucose, *temperature, *pulse, *weight;
};
QWidget *vitalSignPages(QWidget *window, const VitalSignTables &tables);

// A patient's examinations, newest first, with diagnosis text and physician name; the
// patient's code is bound as `employeeParam`, so a quote in it is plain text.
QStringList patientExaminationsSql(const db::Dialect &dialect, const QString &employeeParam);

}  // namespace screens
