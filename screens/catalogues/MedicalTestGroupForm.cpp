/*
 * Edits the test groups in dbo.KIVOMedicalTest together with the test items each group lists.
 * Three record sets work together. The main one holds the groups. MedicalTestDetailTable holds the
 * group's item rows, tied to the current group as its master. The read-only
 * MedicalTestItemLooTable supplies the item descriptions the detail rows show. Inserting a group
 * stores it at once through startNewGroup. The + and - buttons add and remove detail rows through
 * ui::runCommand.
 */
#include "MedicalTestGroupForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "FormFields.h"
#include "Lookups.h"
#include "RunCommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TMedicalTestGroupForm::TMedicalTestGroupForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Descriptions,
                   {"TMedicalTestGroupForm", QStringLiteral("Test Group Descriptions"),
                    QStringLiteral("Test Group"), "MedicalTestTable"}),
      MedicalTestItemLooTable(new db::RecordSet(context.connection, this)),
      MedicalTestDetailTable(new db::RecordSet(context.connection, this))
{
    db::RecordSet &groups = mainTable();
    groups.setTableName(QStringLiteral("dbo.KIVOMedicalTest"));
    groups.setIndexFieldNames({QStringLiteral("ID")});
    // Right after a group row is inserted it is given a placeholder name and stored. The group
    // therefore exists before any detail row is linked to it.
    groups.hooks.afterInsert += [this](db::RecordSet &) { startNewGroup(); };
    grid()->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), false, false},
                        {QStringLiteral("TestDescription"), QStringLiteral("Test Group ")}});
    grid()->setSearchField(QStringLiteral("TestDescription"));

    MedicalTestItemLooTable->setObjectName(QStringLiteral("MedicalTestItemLooTable"));
    MedicalTestItemLooTable->setTableName(QStringLiteral("dbo.KIVOMedicalTestItem"));
    MedicalTestItemLooTable->setFieldNames(
        {QStringLiteral("ItemID"), QStringLiteral("TestItemDescription")});
    // This set only feeds the ItemDescription lookup and is never written through this screen.
    MedicalTestItemLooTable->setReadOnly(true);

    db::RecordSet &items = *MedicalTestDetailTable;
    items.setObjectName(QStringLiteral("MedicalTestDetailTable"));
    items.setTableName(QStringLiteral("dbo.KIVOMedicalTestDetail"));
    items.setIndexFieldNames({QStringLiteral("ID")});
    // Detail rows follow the current group: the detail's ID column is matched to the group's ID.
    items.setMaster(&groups, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    // ItemDescription is a lookup field of width 200. It shows the lookup table's
    // TestItemDescription from the row whose ItemID equals the detail row's ItemID.
    items.addLookupField(QStringLiteral("ItemDescription"), 200,
                         {MedicalTestItemLooTable, {QStringLiteral("ItemID")},
                          QStringLiteral("TestItemDescription"), {QStringLiteral("ItemID")}});
    // Insert, edit and delete on both sets pass the authority checks. Delete also asks the user
    // first.
    authority().guard(items);
    authority().guard(*MedicalTestItemLooTable);

    buildForm();
    // The sets are opened only after the form is built, so the items grid and editors are already
    // attached.
    openRecordSets();
}

void TMedicalTestGroupForm::buildForm()
{
    using namespace catalogues;
    db::RecordSet *rs = &mainTable();
    QWidget *page = formPage();
    formLayout()->addLayout(screens::fieldRow(
        {readOnlyField(rs, QStringLiteral("ID"), QStringLiteral("ID"), page),
         textField(rs, QStringLiteral("TestDescription"), QStringLiteral("Test Group Description"),
                   page)},
        {1, 4}));

    auto *caption = new QLabel(QStringLiteral("Medical Test Items"), page);
    caption->setObjectName(QStringLiteral("LabelMedicalTestItems"));
    formLayout()->addWidget(caption);

    m_itemsGrid = new ui::DataGrid(MedicalTestDetailTable, page);
    m_itemsGrid->setObjectName(QStringLiteral("ItemsGrid"));
    m_itemsGrid->view()->setObjectName(QStringLiteral("ItemsGridView"));
    m_itemsGrid->setColumns(
        {{QStringLiteral("ItemDescription"), QStringLiteral("Test Item Description"), false,
          false, false},
         {QStringLiteral("Remarks"), QStringLiteral("Remarks"), false, false, false}});
    m_itemsGrid->setGroupByBoxVisible(false);
    // The buddy lets the caption's shortcut move focus into the items grid.
    caption->setBuddy(m_itemsGrid->view());

    m_addItem = new QToolButton(page);
    m_addItem->setObjectName(QStringLiteral("AddItemButton"));
    m_addItem->setText(QStringLiteral("+"));
    m_addItem->setAccessibleName(QStringLiteral("Add item"));
    connect(m_addItem, &QToolButton::clicked, this, &TMedicalTestGroupForm::addItem);
    m_removeItem = new QToolButton(page);
    m_removeItem->setObjectName(QStringLiteral("RemoveItemButton"));
    m_removeItem->setText(QStringLiteral("-"));
    m_removeItem->setAccessibleName(QStringLiteral("Remove item"));
    connect(m_removeItem, &QToolButton::clicked, this, &TMedicalTestGroupForm::removeItem);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_addItem);
    buttons->addWidget(m_removeItem);
    // The stretch keeps the + and - buttons at the top, beside the grid.
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(m_itemsGrid, 1);
    row->addLayout(buttons);
    // Stretch 1 gives the grid row the remaining height of the page.
    formLayout()->addLayout(row, 1);
}

// A group exists from the moment it is started, so that items can point to it.
void TMedicalTestGroupForm::startNewGroup()
{
    // The "..." name is put in before the first store so the new row has a description.
    mainTable().setValue(QStringLiteral("TestDescription"), QStringLiteral("..."));
    // The group is posted, refreshed so it carries its stored values, and put back into edit so
    // the user can replace the placeholder name.
    screens::storeAndReopen(mainTable());
}

void TMedicalTestGroupForm::addItem()
{
    ui::runCommand(this, [this] {
        // The detail row is appended before the item is picked. The chosen ItemID is then written
        // into that new row, which is already linked to the current group.
        MedicalTestDetailTable->append();
        const int item =
            TMedicalTestLookup::pick(context().connection, context().mainLanguage, this);
        MedicalTestDetailTable->setValue(QStringLiteral("ItemID"), item);
    });
}

void TMedicalTestGroupForm::removeItem()
{
    // Removes the current detail row. The guard hooked on this set asks for confirmation and
    // checks Delete rights first.
    ui::runCommand(this, [this] { MedicalTestDetailTable->remove(); });
}
