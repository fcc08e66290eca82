#pragma once

#include "Authority.h"
#include "FormLanguage.h"
#include "RecordSet.h"
#include "ScreenContext.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QMdiSubWindow;
class QTabWidget;
class QVBoxLayout;

namespace ui {
class CommandBar;
class DataGrid;
}

// A child window that shows one main record set as a grid page and a "Form View" page, with
// the command bar "New", "Edit", "Delete", "Post", "Cancel" along the bottom.
//
// The frame owns the main record set and hooks its authority checks (the screen's group), the
// delete question and the switch to the form page (after insert, after edit, on a double
// click). It is destroyed when closed; changes not yet written are never dropped in silence:
// closing asks whether to save them, discard them or go back to them. It applies the main
// window's captions whenever it is shown. Each time it becomes the active child window it runs
// activated(), and a hand-off screen takes up the values handed to it (takeHandOff()), once.
// A derived screen names its table, grid columns and form page, then calls openRecordSets().
class RecordScreen : public QWidget {
    Q_OBJECT
public:
    ~RecordScreen() override;

    db::RecordSet &mainTable() { return *m_main; }
    const screens::ScreenContext &context() const { return m_context; }
    const screens::Authority &authority() const { return m_authority; }
    QTabWidget *pages() const { return m_pages; }
    QWidget *gridPage() const { return m_gridPage; }
    QWidget *formPage() const { return m_formPage; }
    ui::DataGrid *grid() const { return m_grid; }  // null without a main grid
    ui::CommandBar *commandBar() const { return m_commandBar; }

    void showFormPage();
    // Runs each time the screen becomes the active child window: what another workstation may
    // have written is read again (from the second activation on), activated() runs, then a hand-off
    // meant for this screen is taken up, or, while the main record set is being edited or
    // inserted, dropped with a word to the user. Either way it is gone.
    void handleActivation();

    // Closes the screen with the window around it inside the main window, as its own "Close"
    // button does. False when the user chose to go back to changes not yet written.
    bool closeScreen();
    // Whether a record set of the screen holds typed values not yet written.
    bool hasUnwrittenChanges() const;
    // Before the screen or the program closes: with unwritten changes, asks Save / Discard /
    // Cancel. True when the screen may close (nothing pending, saved, or discarded); a save that
    // fails shows its error and keeps every value in edit.
    bool settleUnwrittenChanges();

protected:
    void addHistoryButton();
    // Missing captions go to the language file in brackets ("<Patient Code>"), as the rules
    // have it for the login, patient and examination windows.
    void setMissingCaptionsBracketed() { m_language.setBracketsMissing(true); }

    struct Captions {
        const char *className;  // the window's object name and language section
        QString window;
        QString gridPage;
        const char *mainTableName;  // object name of the main record set ("DiseaseTable")
        QString formPage = QStringLiteral("Form View");
        // False for a screen whose list page shows something else than its main record set
        // (the patient register's search results): no grid is built over the main record set,
        // so nothing counts or pages through it for a page that never shows it.
        bool mainGrid = true;
    };

    // Without a group the screen checks no authority and asks no delete question of its own
    // (the users screen, which decides both itself).
    RecordScreen(const screens::ScreenContext &context,
                 std::optional<screens::ScreenGroup> group, const Captions &captions);

    // A "?" button's pick-list filling a field of `recordSet`. Editing comes first, so a user
    // who may not edit is refused before any dialog opens. A pick-list closed without a choice
    // (0, an empty text) leaves the value as it was.
    void pickInto(db::RecordSet &recordSet, const QString &field, const std::function<QVariant()> &pick);
    // Previews the document of the record shown (a prescription, a report) as it is stored: a
    // pending change of `recordSet` and its details is posted first, and a post that fails keeps
    // it in edit and shows nothing.
    void previewStoredDocument(db::RecordSet &recordSet, const std::function<QString()> &document);

    // The form page's layout, top to bottom, for the screen's fields.
    QVBoxLayout *formLayout() const { return m_formLayout; }
    // Opens every record set of the screen (the main one first); errors go to the error
    // dialog and leave the screen empty.
    void openRecordSets();
    // A read-only record set that lookup fields and pick-lists draw on: the table's given
    // columns (all when empty) under an object name.
    static void defineLookupSource(db::RecordSet *recordSet, const char *name, const char *table,
                                   const QStringList &fields);
    // What a screen does each time it becomes active, before any hand-off; nothing here.
    virtual void activated() {}
    // Makes the screen the register that takes up the hand-offs meant for `self`.
    void takeHandOffsAs(screens::Register self);
    // What a hand-off screen does with the values handed to it, its main record set browsing.
    virtual void takeHandOff(int examinationID, const QString &employeeNo)
    {
        Q_UNUSED(examinationID);
        Q_UNUSED(employeeNo);
    }
    // Hands the values to `target` and opens it (or brings it to the front, which activates
    // it); whatever the target did not take up is cleared, so it never acts later.
    void handOff(screens::Register target, int examinationID, const QString &employeeNo);
    // Opens `target` or brings it to the front, handing it nothing.
    void bringToFront(screens::Register target);
    // Writes every pending change of the screen: the main record set first, then the rest.
    void writePendingChanges();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followSubWindow();
    void dropPendingChanges();
    void takeUpHandOff();
    void rereadChanges();

    screens::ScreenContext m_context;
    db::RecordSet *m_main;
    screens::Authority m_authority;
    i18n::FormLanguage m_language;
    QTabWidget *m_pages;
    QWidget *m_gridPage;
    QWidget *m_formPage;
    QVBoxLayout *m_formLayout;
    ui::DataGrid *m_grid = nullptr;
    ui::CommandBar *m_commandBar;
    QPointer<QMdiSubWindow> m_subWindow;
    std::optional<screens::Register> m_handOffRegister;
    bool m_activatedBefore = false;
};
