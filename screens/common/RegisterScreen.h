#pragma once

#include "GridColumn.h"
#include "RecordScreen.h"

#include <functional>

class QLineEdit;
class QPushButton;
class TDBTreeView;

// The shape the patient and the examination registers share: the category tree and the records
// of the selected category in a side panel, one record at a time on the first page, a keyword
// search on "Query", and "Close" in the command bar (no "Edit": typing into a field starts the
// edit). The side panel is locked while the record shown has a change pending, so the user
// cannot move to another category or record before posting or cancelling it. The list starts
// on the first category when the screen is first shown.
class RegisterScreen : public RecordScreen {
    Q_OBJECT
public:
    TDBTreeView *categoryTree() const { return m_tree; }
    ui::DataGrid *resultGrid() const { return m_resultGrid; }
    QLineEdit *keywordEdit() const { return m_keyword; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *printButton() const { return m_print; }
    bool isSidePanelLocked() const;

protected:
    // What a register names of its side panel and its search.
    struct RegisterParts {
        db::RecordSet *treeTable;     // the categories
        db::RecordSet *listQuery;     // the records of one category, bound as :category
        db::RecordSet *searchQuery;   // the keyword search, its SQL set by findRecords()
        QString keyField;             // of the main record set, in both queries
        QString listName;             // the list's object name
        QString listTitle;            // the side panel's title over the list
        QList<ui::GridColumn> listColumns;
        QString listSearchField;      // typing in the list moves to a row beginning so
        QList<ui::GridColumn> searchColumns;
    };

    using RecordScreen::RecordScreen;

    // Builds the side panel around the page control, the "Query" page and the command bar's
    // "Close"; the first page is the form page, renamed `formCaption`.
    void buildRegister(const RegisterParts &parts, const QString &formCaption);
    ui::DataGrid *categoryList() const { return m_list; }

    // The keyword search: the screen sets the search query's statements and parameters.
    virtual void prepareSearch(const QString &keyword) = 0;
    // The record now shown changed (the list focused another one, a search result was opened,
    // the list started): the screen follows it with its summaries.
    virtual void recordShown() {}
    // Whether something besides the main record set keeps the side panel locked.
    virtual bool changePendingBesideMain() const { return false; }

    void setSidePanelLocked(bool locked);
    // The records of the selected category (those of its subcategories are not listed); with
    // no categories at all, category 0.
    void fillList();
    // After a write: the list is read again and the written record stays the one shown.
    void reopenList();
    void pickInto(const QString &field, const std::function<QVariant()> &pick)
    {
        RecordScreen::pickInto(mainTable(), field, pick);
    }

    void showEvent(QShowEvent *event) override;
    void activated() override;

private:
    void showListedRecord();
    void findRecords();
    void showFoundRecord();

    RegisterParts m_parts;
    TDBTreeView *m_tree = nullptr;
    ui::DataGrid *m_list = nullptr;
    QLineEdit *m_keyword = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_print = nullptr;
    ui::DataGrid *m_resultGrid = nullptr;
    bool m_listStarted = false;
    bool m_keepShownRecord = false;
    bool m_justStarted = false;  // the list has just started: the first activation reads nothing
};
