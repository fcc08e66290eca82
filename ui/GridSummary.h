#pragma once

#include "Field.h"
#include "RecordSet.h"

namespace ui {

// The menu text of a footer summary, from the toolkit texts.
QString summaryMenuText(db::Aggregate function);
// A summary value as the footers show it.
QString summaryText(const db::FieldDef &field, db::Aggregate function, const QVariant &value);
// Sums and averages need numbers; counts, minimums and maximums suit any stored field.
bool summaryApplies(const db::FieldDef &field, db::Aggregate function);

}  // namespace ui
