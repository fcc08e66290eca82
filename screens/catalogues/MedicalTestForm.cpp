/*
 * Shows and edits the measurable test items kept in dbo.KIVOMedicalTestItem. Each item has a
 * description, a normal range given as a minimum and a maximum, a unit, a Common flag and remarks.
 * The constructor points the screen's main record set at the table and sets up the list grid. It
 * then builds the edit page with buildForm and opens the record sets last, once every editor is
 * bound.
 */
#include "MedicalTestForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "Editors.h"
#include "FormFields.h"

#include <QCheckBox>
#include <QVBoxLayout>

TMedicalTestForm::TMedicalTestForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TMedicalTestForm", QStringLiteral("Test Descriptions"),
                    QStringLiteral("Test Descriptions"), "MedicalTestItemTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVOMedicalTestItem"));
    // ItemID is the index field. It is also the column the test group screen's lookup reads from
    // this same table.
    mainTable().setIndexFieldNames({QStringLiteral("ItemID")});
    grid()->setColumns({{QStringLiteral("ItemID"), QStringLiteral("ID"), false, false},
                        {QStringLiteral("TestItemDescription"),
                         QStringLiteral("Test Description")},
                        {QStringLiteral("MinNormalValue"), QStringLiteral("Min")},
                        {QStringLiteral("MaxNormalValue"), QStringLiteral("Max")},
                        {QStringLiteral("Unit"), QStringLiteral("Unit")},
                        {QStringLiteral("Common"), QStringLiteral("Common"), true},
                        {QStringLiteral("Remarks"), QStringLiteral("Remarks")}});
    // Typing in the list searches the description column.
    grid()->setSearchField(QStringLiteral("TestItemDescription"));
    buildForm();
    openRecordSets();
}

void TMedicalTestForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("ItemID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("TestItemDescription"), QStringLiteral("Test Description"),
                   page)},
        {1, 4}));
    // Range, unit and the Common check box share one row. No weights are given, unlike the first
    // row's {1, 4}.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("MinNormalValue"), QStringLiteral("Min Value"), page),
         textField(rs, QStringLiteral("MaxNormalValue"), QStringLiteral("Max Value"), page),
         textField(rs, QStringLiteral("Unit"), QStringLiteral("Unit of Meas."), page),
         ui::createCheckEditor(rs, QStringLiteral("Common"), QStringLiteral("Common"), page)}));
    // The stretch factor 1 lets the Remarks memo take the page's spare height.
    formLayout()->addWidget(memoField(rs, QStringLiteral("Remarks"), QStringLiteral("Remarks"),
                                      page),
                            1);
}
