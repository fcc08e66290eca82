#include "PatientCategoryForm.h"

TPatientCategoryForm::TPatientCategoryForm(db::Connection &connection,
                                           const i18n::FormLanguage *mainLanguage, QWidget *owner)
    : TCategoryPicker(connection, QStringLiteral("dbo.KIVOPatientCategory"),
                      QStringLiteral("TPatientCategoryForm"), mainLanguage, owner)
{
}
