/*
 * Shows and edits the physician register in dbo.KIVOPhysician. Each physician has a name, a title,
 * three PIN numbers, two phones, an e-mail address and notes. The grid lists only ID, name, title
 * and phones. The PINs, e-mail and notes appear only on the edit page. The constructor sets table,
 * index and grid, builds the form, then opens the record sets.
 */
#include "PhysicianForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "FormFields.h"

#include <QVBoxLayout>

TPhysicianForm::TPhysicianForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TPhysicianForm", QStringLiteral("Physicians"),
                    QStringLiteral("Physician Register"), "PhysicianTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVOPhysician"));
    mainTable().setIndexFieldNames({QStringLiteral("ID")});
    // Here the ID column gets only a field name and a caption, without the extra flags the other
    // catalogue grids pass.
    grid()->setColumns({{QStringLiteral("ID"), QStringLiteral("ID")},
                        {QStringLiteral("FullName"), QStringLiteral("Physician Name")},
                        {QStringLiteral("Title"), QStringLiteral("Title")},
                        {QStringLiteral("Phone1"), QStringLiteral("Phone 1")},
                        {QStringLiteral("Phone2"), QStringLiteral("Phone 2")}});
    grid()->setSearchField(QString());  // searches in the focused column
    buildForm();
    openRecordSets();
}

void TPhysicianForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    formLayout()->addLayout(screens::fieldRow(
        {readOnlyField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("FullName"), QStringLiteral("Physician Name"), page)},
        {1, 4}));
    formLayout()->addWidget(textField(rs, QStringLiteral("Title"), QStringLiteral("Title"), page));
    // The three PIN fields share a row in equal parts, as no weights are given.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("MedicarePIN"), QStringLiteral("Medicare PIN"), page),
         textField(rs, QStringLiteral("ChampusPIN"), QStringLiteral("Champus PIN"), page),
         textField(rs, QStringLiteral("OtherPIN"), QStringLiteral("Other PIN"), page)}));
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("Phone1"), QStringLiteral("Phone 1"), page),
         textField(rs, QStringLiteral("Phone2"), QStringLiteral("Phone 2"), page),
         textField(rs, QStringLiteral("Email"), QStringLiteral("E-mail"), page)}));
    // The Notes memo takes the page's spare height through stretch 1.
    formLayout()->addWidget(memoField(rs, QStringLiteral("Notes"), QStringLiteral("Notes"), page),
                            1);
}
