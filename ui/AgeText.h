#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QLabel;
class QWidget;

namespace db {
class RecordSet;
}

namespace ui {

// A person's age on `today` from a birth date: "41 years", or "7 months" under a year; empty
// for no date or one after today.
QString ageText(const QVariant &birthDate, const QDate &today = QDate::currentDate());

// Shows, beside a birth date's editor, the age it gives, kept in step with the record as it is
// browsed or typed.
QLabel *createAgeLabel(db::RecordSet *recordSet, const QString &field, QWidget *parent);

}  // namespace ui
