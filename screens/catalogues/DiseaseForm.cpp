/*
 * Sets up the disease register over dbo.KIVODisease, keyed by ID. The constructor configures the
 * main record set first, then the grid's columns, sort and search field, then builds the edit
 * form. It opens the record sets last, once the grid and the editors are bound to their fields.
 */
#include "DiseaseForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "Editors.h"
#include "FormFields.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

TDiseaseForm::TDiseaseForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TDiseaseForm", QStringLiteral("Disease Library"),
                    QStringLiteral("Disease Register"), "DiseaseTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVODisease"));
    mainTable().setIndexFieldNames({QStringLiteral("ID")});
    // The third flag shows Common as a check box, as checkColumn in Lookups.cpp uses it; the
    // fourth, canFilter there, is false for ID and IDC10Code.
    grid()->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), false, false},
                        {QStringLiteral("Description"), QStringLiteral("Disease Description")},
                        {QStringLiteral("IDC10Code"), QStringLiteral("IDC10 Code"), false, false},
                        {QStringLiteral("GroupCode"), QStringLiteral("Group Code")},
                        {QStringLiteral("Common"), QStringLiteral("Common"), true}});
    // Entries not marked common come first.
    grid()->sortBy(4, Qt::AscendingOrder);
    // The grid's incremental search always looks in Description, not in the focused column.
    grid()->setSearchField(QStringLiteral("Description"));
    buildForm();
    openRecordSets();
}

void TDiseaseForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    // ID is a plain text editor here, so the user types the number, unlike the read-only ID of the
    // insurance company form.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("IDC10Code"), QStringLiteral("IDC10 Code"), page),
         textField(rs, QStringLiteral("GroupCode"), QStringLiteral("Group Code"), page),
         ui::createCheckEditor(rs, QStringLiteral("Common"), QStringLiteral("Common"), page)}));
    formLayout()->addWidget(
        textField(rs, QStringLiteral("Description"), QStringLiteral("Disease Description"), page));
    // Stretch factor 1 hands the six memo tabs the spare height of the form.
    formLayout()->addWidget(
        memoPages(rs,
                  {{QStringLiteral("Clinical Features"), QStringLiteral("ClinicalFeatures")},
                   {QStringLiteral("Transmission"), QStringLiteral("Transmission")},
                   {QStringLiteral("Diagnosis"), QStringLiteral("Diagnosis")},
                   {QStringLiteral("Treatment"), QStringLiteral("Treatment")},
                   {QStringLiteral("Prevention"), QStringLiteral("Prevention")},
                   {QStringLiteral("Additional Info"), QStringLiteral("AdditionalInfo")}},
                  page),
        1);
}
