/*
 * Supplies the toolkit's menu text for each summary function, formats aggregate results with the
 * current locale, and decides which fields a function may summarise.
 */
#include "GridSummary.h"

#include "ToolkitTexts.h"

#include <QLocale>

namespace ui {

QString summaryMenuText(db::Aggregate function)
{
    switch (function) {
    case db::Aggregate::Sum: return i18n::toolkitText("StrcxSGridSumMenuItem");
    case db::Aggregate::Min: return i18n::toolkitText("StrcxSGridMinMenuItem");
    case db::Aggregate::Max: return i18n::toolkitText("StrcxSGridMaxMenuItem");
    case db::Aggregate::Count: return i18n::toolkitText("StrcxSGridCountMenuItem");
    case db::Aggregate::Avg: return i18n::toolkitText("StrcxSGridAvgMenuItem");
    }
    return {};
}

QString summaryText(const db::FieldDef &field, db::Aggregate function, const QVariant &value)
{
    // A null aggregate, such as the minimum of no rows, shows as empty text.
    if (value.isNull())
        return {};
    const QLocale locale;
    switch (function) {
    case db::Aggregate::Count: return locale.toString(value.toLongLong());
    case db::Aggregate::Avg: return locale.toString(value.toDouble(), 'f', 2);
    case db::Aggregate::Sum:
        // A double sum shows two decimals, and an integer sum shows whole numbers, so 1234 becomes
        // "1,234" in an English locale.
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', 2);
        return locale.toString(value.toLongLong());
    default: return db::displayText(field, value);
    }
}

bool summaryApplies(const db::FieldDef &field, db::Aggregate function)
{
    // Calculated and binary fields are never summarised. Min, Max and Count apply to any other
    // field, while Sum and Avg apply only to the numeric types below.
    if (field.calculated || field.type == db::ColumnType::Binary)
        return false;
    if (function != db::Aggregate::Sum && function != db::Aggregate::Avg)
        return true;
    switch (field.type) {
    case db::ColumnType::Integer:
    case db::ColumnType::SmallInt:
    case db::ColumnType::Float:
    case db::ColumnType::Identity: return true;
    default: return false;
    }
}

}  // namespace ui
