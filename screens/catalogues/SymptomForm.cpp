/*
 * Shows and edits the symptom catalogue in dbo.KIVOSymptom, one description per symptom. The grid
 * searches by description. The edit page holds only the ID and the description. The record sets
 * are opened after the form is built.
 */
#include "SymptomForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "FormFields.h"

#include <QVBoxLayout>

TSymptomForm::TSymptomForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TSymptomForm", QStringLiteral("Symptoms"),
                    QStringLiteral("Symptom Register"), "SymptomTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVOSymptom"));
    mainTable().setIndexFieldNames({QStringLiteral("ID")});
    grid()->setColumns(
        {{QStringLiteral("ID"), QStringLiteral("ID"), false, false},
         {QStringLiteral("SymptomDescription"), QStringLiteral("Symptom Description")}});
    grid()->setSearchField(QStringLiteral("SymptomDescription"));
    buildForm();
    openRecordSets();
}

void TSymptomForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    // The ID is read-only because the database assigns it.
    formLayout()->addLayout(screens::fieldRow(
        {readOnlyField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("SymptomDescription"), QStringLiteral("Symptom Description"),
                   page)},
        {1, 4}));
    // With no memo to fill the page, the stretch keeps the single row at the top.
    formLayout()->addStretch(1);
}
