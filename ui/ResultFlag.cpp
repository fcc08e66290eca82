/*
 * Turns a measured value and its normal-range limits into a None, Low or High flag, and gives each
 * flag's translated label and text colour. readNumber parses the limits, while resultFlag always
 * parses the measured value through its text.
 */
#include "ResultFlag.h"

#include "Field.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"

namespace ui {

bool readNumber(const QVariant &v, double &out)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString)
        return db::readDecimal(v.toString(), out);
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

ResultFlag resultFlag(const QVariant &value, const QVariant &min, const QVariant &max)
{
    double measured = 0, low = 0, high = 0;
    // Even a numeric value goes through toString, so a number is judged by its text form, and an
    // empty or unparsable text flags nothing.
    if (value.isNull() || !db::readDecimal(value.toString(), measured))
        return ResultFlag::None;
    // Low is tested first, so with min above max a value below min is Low even if it is also above
    // max.
    if (readNumber(min, low) && measured < low)
        return ResultFlag::Low;
    if (readNumber(max, high) && measured > high)
        return ResultFlag::High;
    return ResultFlag::None;
}

QString flagText(ResultFlag flag)
{
    switch (flag) {
    case ResultFlag::Low: return i18n::programText(i18n::key::StrFlagLow);
    case ResultFlag::High: return i18n::programText(i18n::key::StrFlagHigh);
    case ResultFlag::None: break;
    }
    return {};
}

QColor flagColour(ResultFlag flag)
{
    switch (flag) {
    case ResultFlag::Low: return QColor(0x1f, 0x4e, 0xb4);
    case ResultFlag::High: return QColor(0xb4, 0x1f, 0x1f);
    case ResultFlag::None: break;
    }
    return {};
}

}  // namespace ui
