/*
 * Ties the category picker to the examination category table and this form's object name; the
 * picking itself comes from TCategoryPicker.
 */
#include "ExaminationCategoryForm.h"

TExaminationCategoryForm::TExaminationCategoryForm(db::Connection &connection,
                                                   const i18n::FormLanguage *mainLanguage,
                                                   QWidget *owner)
    : TCategoryPicker(connection, QStringLiteral("dbo.KIVOExaminationCategory"),
                      QStringLiteral("TExaminationCategoryForm"), mainLanguage, owner)
{
}
