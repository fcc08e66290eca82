/*
 * Builds the register's layout and wiring: a category tree and a category list docked beside the
 * page control, the form page moved to the front, and a keyword search on the list page. A change
 * in the tree refills the list through the list query's :category parameter, and each open or
 * scroll of the list moves the main record set to the listed key and calls recordShown(). Edit and
 * cancel hooks of the main record set lock and unlock the side panel, and a delete refills the
 * list. buildRegister() must run before the first show, because showEvent() starts the list from
 * m_parts.
 */
#include "RegisterScreen.h"

#include "Condition.h"

#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "GridPrint.h"
#include "RunCommand.h"
#include "SearchPage.h"
#include "SidePanel.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <utility>

void RegisterScreen::buildRegister(const RegisterParts &parts, const QString &formCaption)
{
    setMissingCaptionsBracketed();
    m_parts = parts;
    m_tree = screens::categoryTree(parts.treeTable, this);
    m_list = screens::selectedCategoryList(parts.listQuery, parts.listName, parts.listColumns,
                                           parts.listSearchField);
    QMainWindow *area = screens::dockArea(pages(), this);
    screens::addSidePanel(area, QStringLiteral("CategoryPanel"), QStringLiteral("Category"),
                          m_tree);
    screens::addSidePanel(area, parts.listName + QStringLiteral("Panel"), parts.listTitle,
                          m_list);

    // The form page is taken out and put back at index 0, so it becomes the first page, under the
    // new caption.
    pages()->removeTab(pages()->indexOf(formPage()));
    pages()->insertTab(0, formPage(), formCaption);

    const screens::SearchPage search =
        screens::buildSearchPage(gridPage(), parts.searchQuery, parts.searchColumns);
    m_keyword = search.keyword;
    m_find = search.find;
    m_print = search.print;
    m_resultGrid = search.results;

    commandBar()->editButton()->hide();
    connect(screens::addBarButton(commandBar(), QStringLiteral("Close"),
                                  QStringLiteral("btnClose")),
            &QPushButton::clicked, this, &RecordScreen::closeScreen);

    // Opening or scrolling the list query both go through showListedRecord(), so the list's
    // focused row decides which record the form shows.
    parts.listQuery->hooks.afterOpen += [this](db::RecordSet &) { showListedRecord(); };
    parts.listQuery->hooks.afterScroll += [this](db::RecordSet &) { showListedRecord(); };
    connect(m_tree, &TDBTreeView::changed, this, &RegisterScreen::fillList);
    connect(m_find, &QPushButton::clicked, this, &RegisterScreen::findRecords);
    connect(m_keyword, &QLineEdit::returnPressed, this, &RegisterScreen::findRecords);
    connect(m_print, &QPushButton::clicked, this, [this] {
        ui::showPrintPreview(m_resultGrid, ui::PrintSettings::landscapeLetter(windowTitle()));
    });
    connect(m_resultGrid, &ui::DataGrid::rowDoubleClicked, this,
            &RegisterScreen::showFoundRecord);

    db::Hooks &main = mainTable().hooks;
    main.afterEdit += [this](db::RecordSet &) { setSidePanelLocked(true); };
    // Cancel asks for an unlock, but setSidePanelLocked() keeps the panel locked while
    // changePendingBesideMain() still reports a pending change.
    main.afterCancel += [this](db::RecordSet &) { setSidePanelLocked(false); };
    main.afterDelete += [this](db::RecordSet &) { fillList(); };
}

void RegisterScreen::showEvent(QShowEvent *event)
{
    RecordScreen::showEvent(event);
    // The list starts only on the first show; later shows only reapply the base class's captions.
    if (m_listStarted)
        return;
    m_listStarted = true;
    // The list's open already calls recordShown() through its hook, so the activation that follows
    // this first show skips it.
    m_justStarted = true;
    ui::runCommand(this, [this] {
        // first() puts the tree on its first category, which fillList() then reads for :category.
        if (m_parts.treeTable->isActive())
            m_parts.treeTable->first();
    });
    fillList();
    // With nobody in the list to focus, the record shown still shows its own summaries.
    if (!m_parts.listQuery->isActive() || m_parts.listQuery->isEmpty())
        recordShown();
}

// Back in the register, the summaries of the record shown include what the other screens
// wrote meanwhile (the prescription just handed over, say).
void RegisterScreen::activated()
{
    // std::exchange reads and clears the flag, so only the first activation after start is
    // skipped; summaries are refreshed only while browsing, never beneath a pending edit.
    if (!std::exchange(m_justStarted, false) && m_listStarted
        && mainTable().state() == db::State::Browse)
        recordShown();
}

void RegisterScreen::fillList()
{
    if (!m_listStarted)
        return;
    db::RecordSet *tree = m_parts.treeTable;
    ui::runCommand(this, [this, tree] {
        m_parts.listQuery->close();
        // The selected category's ID, or 0 with a closed or empty tree; a tree on ID 7 opens the
        // list with :category = 7.
        m_parts.listQuery->setParam(QStringLiteral("category"),
                                    tree->isActive() && !tree->isEmpty()
                                        ? tree->value(QStringLiteral("ID")).toInt()
                                        : 0);
        m_parts.listQuery->open();
    });
}

void RegisterScreen::reopenList()
{
    if (!m_listStarted)
        return;
    // The rollback holds m_keepShownRecord true until return, so the list's afterOpen hook leaves
    // the main record set on the written record instead of moving it to the list's focused row.
    const QScopedValueRollback keepShown(m_keepShownRecord, true);
    ui::runCommand(this, [this] {
        m_parts.listQuery->close();
        m_parts.listQuery->open();
    });
}

// The record focused in the list becomes the one shown; with no match the shown one stays.
void RegisterScreen::showListedRecord()
{
    db::RecordSet &main = mainTable();
    if (m_keepShownRecord || !main.isActive() || m_parts.listQuery->isEmpty())
        return;
    // Without a matching key, recordShown() is not called and the record shown stays.
    if (main.findKey({m_parts.listQuery->value(m_parts.keyField)}))
        recordShown();
}

void RegisterScreen::findRecords()
{
    const QString keyword = m_keyword->text();
    ui::runCommand(this, [&] {
        // The screen sets the query's statements first, then the pattern and trigrams derived from
        // the keyword are bound.
        prepareSearch(keyword);
        m_parts.searchQuery->setParam(QStringLiteral("pattern"), db::keywordPattern(keyword));
        m_parts.searchQuery->setParam(QStringLiteral("trigrams"), db::keywordTrigrams(keyword));
        m_parts.searchQuery->open();
    });
}

// A pending change of the record shown is posted (or an untouched one dropped) before the
// register moves to the found record. Before the first search there is nothing to move to.
void RegisterScreen::showFoundRecord()
{
    ui::runCommand(this, [this] {
        db::RecordSet *found = m_parts.searchQuery;
        if (!found->isActive() || found->isEmpty())
            return;
        // The main record set moves to the found row's key before the form page opens and the
        // summaries follow.
        mainTable().findKey({found->value(m_parts.keyField)});
        showFormPage();
        recordShown();
    });
}

bool RegisterScreen::isSidePanelLocked() const
{
    // The tree and the list are always enabled or disabled together, so the tree's state stands
    // for both.
    return !m_tree->isEnabled();
}

// Unlocking waits until nothing keeps a change pending.
void RegisterScreen::setSidePanelLocked(bool locked)
{
    const db::State state = mainTable().state();
    // An unlock request gives way while the main record set is in Edit or Insert or another change
    // is pending.
    locked = locked || state == db::State::Edit || state == db::State::Insert
        || changePendingBesideMain();
    m_tree->setEnabled(!locked);
    m_list->setEnabled(!locked);
}
