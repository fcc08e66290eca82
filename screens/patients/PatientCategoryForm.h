#pragma once

#include "CategoryPicker.h"

// Picks a patient category (dbo.KIVOPatientCategory) for the patient screen.
class TPatientCategoryForm final : public TCategoryPicker {
    Q_OBJECT
public:
    TPatientCategoryForm(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                         QWidget *owner);

    // The chosen category's ID, opening on `current`; 0 when there are no categories.
    static int choose(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                      QWidget *owner, int current = 0)
    {
        return TCategoryPicker::choose<TPatientCategoryForm>(connection, mainLanguage, owner, current);
    }
};
