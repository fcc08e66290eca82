/*
 * Turns a birth date into an age text of whole years, or of months under a year, and keeps a label
 * showing it in step with a record set's current record.
 */
#include "AgeText.h"

#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RecordSet.h"

#include <QDateTime>
#include <QLabel>

namespace ui {

QString ageText(const QVariant &birthDate, const QDate &today)
{
    const QDate birth = birthDate.toDate();
    if (!birth.isValid() || birth > today)
        return {};
    // Counts whole months: for example born on the 15th and checked on the 10th of the same month
    // 24 years later gives 288 months, less one because the day is not reached, so 287, shown as
    // 23 years.
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    if (today.day() < birth.day())
        --months;  // the month is not yet full (29 February counts from 1 March)
    // At 11 full months the text is still in months; from 12 it switches to whole years.
    if (months >= 12)
        return i18n::programText(i18n::key::StrAgeYears).arg(months / 12);
    return i18n::programText(i18n::key::StrAgeMonths).arg(months);
}

QLabel *createAgeLabel(db::RecordSet *recordSet, const QString &field, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(field + QStringLiteral("Age"));
    // The field's index is looked up again on every call, and the text is emptied when the record
    // set is inactive or lacks the field.
    const auto show = [recordSet, field, label] {
        const int i = recordSet->fieldIndex(field);
        label->setText(recordSet->isActive() && i >= 0 ? ageText(recordSet->value(i)) : QString());
    };
    QObject::connect(recordSet, &db::RecordSet::recordChanged, label, show);
    QObject::connect(recordSet, &db::RecordSet::dataSetChanged, label, show);
    QObject::connect(recordSet, &db::RecordSet::activeChanged, label, show);
    QObject::connect(recordSet, &db::RecordSet::stateChanged, label, show);
    // Only changes to the birth date's own field refresh the label.
    QObject::connect(recordSet, &db::RecordSet::fieldChanged, label, [recordSet, field, show](int i) {
        if (i == recordSet->fieldIndex(field))
            show();
    });
    show();
    return label;
}

}  // namespace ui
