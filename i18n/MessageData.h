#pragma once

#include <span>

// The built-in English texts of the message keys, as data. MessageTable and the toolkit texts
// build themselves from these lists; nothing else should need them.
namespace i18n::data {

struct KeyText {
    const char *key;
    const char *english;
};

// The program's own keys in table order, without StrCheckThePaymentPlan, which closes the main
// table after the toolkit keys.
std::span<const KeyText> programTexts();
// "Str" + the name of one built-in text of the grid, editors, filters, export and toolbars.
std::span<const KeyText> toolkitTexts();
KeyText paymentPlanText();
// The texts of the screens' work with each other, after StrCheckThePaymentPlan.
std::span<const KeyText> workflowTexts();

// The login window's table: these keys with the main table's texts, then loginOnlyTexts(),
// then loginPasswordKeys() with the main table's texts.
std::span<const char *const> loginSharedKeys();
std::span<const KeyText> loginOnlyTexts();
std::span<const char *const> loginPasswordKeys();

}  // namespace i18n::data
