/*
 * Shows and edits the medication library in dbo.KIVOMedication. The grid lists name, brand,
 * dosing, storage and two flags, and searches by medication name. The edit page has two rows of
 * short fields above a tab widget of long texts. Two tabs come from memoPages, and two more are
 * built here by hand. The constructor sets table, index and grid, builds the form, then opens the
 * record sets.
 */
#include "MedicationForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "Editors.h"
#include "FormFields.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TMedicationForm::TMedicationForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TMedicationForm", QStringLiteral("Medication Library"),
                    QStringLiteral("Medication Register"), "MedicationTable"})
{
    mainTable().setTableName(QStringLiteral("dbo.KIVOMedication"));
    // ID is the index, and the form lets the user type it in an ordinary text field rather than a
    // read-only one.
    mainTable().setIndexFieldNames({QStringLiteral("ID")});
    grid()->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), false, false},
                        {QStringLiteral("MedicationName"), QStringLiteral("Medication Name")},
                        {QStringLiteral("BrandName"), QStringLiteral("Brand Name")},
                        {QStringLiteral("Dosing"), QStringLiteral("Dosing")},
                        {QStringLiteral("Storage"), QStringLiteral("Storage")},
                        {QStringLiteral("Prescription"), QStringLiteral("Prescription"), true},
                        {QStringLiteral("GenericAvailable"), QStringLiteral("Generic"), true}});
    grid()->setSearchField(QStringLiteral("MedicationName"));
    buildForm();
    openRecordSets();
}

void TMedicationForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    // ID, name and the Prescription and GenericAvailable check boxes are weighted 1, 3, 1 and 1
    // across the row.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("MedicationName"), QStringLiteral("Medication Name"), page),
         ui::createCheckEditor(rs, QStringLiteral("Prescription"), QStringLiteral("Prescription"),
                               page),
         ui::createCheckEditor(rs, QStringLiteral("GenericAvailable"),
                               QStringLiteral("Generic Available"), page)},
        {1, 3, 1, 1}));
    // GenericName is edited here but has no column in the grid above.
    formLayout()->addLayout(screens::fieldRow(
        {textField(rs, QStringLiteral("BrandName"), QStringLiteral("Brand Name"), page),
         textField(rs, QStringLiteral("Dosing"), QStringLiteral("Dosing"), page),
         textField(rs, QStringLiteral("Storage"), QStringLiteral("Storage"), page),
         textField(rs, QStringLiteral("GenericName"), QStringLiteral("Generic Name"), page)}));

    // memoPages makes one memo tab for each caption and field pair given. The tab widget it
    // returns also receives the two hand-built tabs below.
    QTabWidget *pages = memoPages(
        rs,
        {{QStringLiteral("Drug Class & Mechanism"), QStringLiteral("DrugClassAndMechanism")},
         {QStringLiteral("Drug Interactions"), QStringLiteral("DrugInteractions")}},
        page);
    // This page is created without a parent; addTab reparents it into the tab widget. It holds two
    // memos, so side effects and the pregnancy notes share one tab.
    auto *sideEffects = new QWidget;
    sideEffects->setObjectName(QStringLiteral("PageSideEffects"));
    auto *sideLayout = new QVBoxLayout(sideEffects);
    sideLayout->addWidget(memoField(rs, QStringLiteral("SideEffectsPrecautions"),
                                    QStringLiteral("Side Effects"), sideEffects));
    sideLayout->addWidget(memoField(rs, QStringLiteral("PregnancyNursingMothers"),
                                    QStringLiteral("Pregnancy & Nursing Mothers"), sideEffects));
    pages->addTab(sideEffects,
                  screens::literalCaption(QStringLiteral("Side Effects & Precautions")));
    // A multi-line box, although the column holds at most 100 characters.
    auto *prescribedFor = new QWidget;
    prescribedFor->setObjectName(QStringLiteral("PagePrescribedFor"));
    auto *prescribedLayout = new QVBoxLayout(prescribedFor);
    // The memo editor here gets no caption, unlike the memoField boxes elsewhere on the page.
    prescribedLayout->addWidget(ui::createMemoEditor(rs, QStringLiteral("PrescribedFor")));
    pages->addTab(prescribedFor, QStringLiteral("Prescribed for"));
    // Stretch 1 lets the tabs fill the remaining height of the page.
    formLayout()->addWidget(pages, 1);
}
