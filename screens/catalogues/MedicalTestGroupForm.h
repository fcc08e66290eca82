#pragma once

#include "RecordScreen.h"

class QToolButton;

// The medical test groups: named panels of test items. A new group is stored at once (named
// "...") so that items can hang from it, then reopened for the user to name it.
class TMedicalTestGroupForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TMedicalTestGroupForm(const screens::ScreenContext &context);

    db::RecordSet &medicalTestDetailTable() { return *MedicalTestDetailTable; }
    ui::DataGrid *itemsGrid() const { return m_itemsGrid; }
    QToolButton *addItemButton() const { return m_addItem; }
    QToolButton *removeItemButton() const { return m_removeItem; }

private:
    void buildForm();
    void startNewGroup();
    void addItem();
    void removeItem();

    db::RecordSet *MedicalTestItemLooTable;
    db::RecordSet *MedicalTestDetailTable;
    ui::DataGrid *m_itemsGrid = nullptr;
    QToolButton *m_addItem = nullptr;
    QToolButton *m_removeItem = nullptr;
};
