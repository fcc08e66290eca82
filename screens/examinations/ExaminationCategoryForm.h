#pragma once

#include "CategoryPicker.h"

// Picks an examination category (dbo.KIVOExaminationCategory) for the examination screen.
class TExaminationCategoryForm final : public TCategoryPicker {
    Q_OBJECT
public:
    TExaminationCategoryForm(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                             QWidget *owner);

    // The chosen category's ID, opening on `current`; 0 when there are no categories.
    static int choose(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                      QWidget *owner, int current = 0)
    {
        return TCategoryPicker::choose<TExaminationCategoryForm>(connection, mainLanguage, owner, current);
    }
};
