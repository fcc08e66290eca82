#pragma once

#include <QString>
#include <QVariantList>

// What the files of the record set share and nothing else needs.
namespace db::detail {

// The text a lookup or locate compares keys by: letter case folded, numbers as numbers.
QString normalizedKey(const QVariantList &values);

}  // namespace db::detail
