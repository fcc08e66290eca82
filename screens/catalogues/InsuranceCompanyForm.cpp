/*
 * Sets up the insurance company register over dbo.KIVOInsuranceCompany, keyed by ID, in the same
 * order as the disease form: main table, grid columns and search, edit form, then opening the
 * record sets. No grid sort is set here. The form lays the fields out one per line, except the two
 * phone numbers, which share a row.
 */
#include "InsuranceCompanyForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "FormFields.h"

#include <QVBoxLayout>

TInsuranceCompanyForm::TInsuranceCompanyForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TInsuranceCompanyForm", QStringLiteral("Insurance Companies"),
                    QStringLiteral("Insurance Company Register"), "InsuranceCompanyTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVOInsuranceCompany"));
    mainTable().setIndexFieldNames({QStringLiteral("ID")});
    // The grid lists Address last, while the form places it right under the company title.
    grid()->setColumns({{QStringLiteral("ID"), QStringLiteral("ID")},
                        {QStringLiteral("CompanyTitle"), QStringLiteral("Company Title")},
                        {QStringLiteral("ContactPerson"), QStringLiteral("Contact Person")},
                        {QStringLiteral("Phone1"), QStringLiteral("Phone 1")},
                        {QStringLiteral("Phone2"), QStringLiteral("Phone 2")},
                        {QStringLiteral("Fax"), QStringLiteral("Fax")},
                        {QStringLiteral("Address"), QStringLiteral("Address")}});
    grid()->setSearchField(QString());  // searches in the focused column
    buildForm();
    openRecordSets();
}

void TInsuranceCompanyForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    // ID goes through a lookup text rather than a text editor, so it cannot be typed.
    formLayout()->addWidget(readOnlyField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page));
    formLayout()->addWidget(
        textField(rs, QStringLiteral("CompanyTitle"), QStringLiteral("Company Title"), page));
    formLayout()->addWidget(
        textField(rs, QStringLiteral("Address"), QStringLiteral("Address"), page));
    formLayout()->addWidget(
        textField(rs, QStringLiteral("ContactPerson"), QStringLiteral("Contact Person"), page));
    // Both boxes are captioned "Phone": the first and the second number.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("Phone1"), QStringLiteral("Phone"), page),
         textField(rs, QStringLiteral("Phone2"), QStringLiteral("Phone"), page)}));
    formLayout()->addWidget(textField(rs, QStringLiteral("Fax"), QStringLiteral("Fax"), page));
    // The stretch keeps the fields packed at the top when the page is taller than they need.
    formLayout()->addStretch(1);
}
