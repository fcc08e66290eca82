#pragma once

#include "FormLanguage.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QDialog>

class QPushButton;
class TDBTreeView;

// The read-only category tree of a picker dialog with its "Select" button. It opens on the
// category the record has. Select and the close box take the current category as the result;
// Escape takes back the one it opened on, so it changes nothing. The two pickers differ only
// in their table and class name.
class TCategoryPicker : public QDialog {
    Q_OBJECT
public:
    int result() const { return m_result; }
    TDBTreeView *tree() const { return m_tree; }
    db::RecordSet &treeTable() { return m_treeTable; }

    void done(int code) override;

protected:
    // `mainLanguage` is the main window's caption translator; nullptr keeps English.
    TCategoryPicker(db::Connection &connection, const QString &table, const QString &className,
                    const i18n::FormLanguage *mainLanguage, QWidget *owner);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void openOn(int category);

    // Creates the picker, shows it modally through the prompt seam, and returns its result.
    template<class Picker>
    static int choose(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                      QWidget *owner, int current)
    {
        Picker picker(connection, mainLanguage, owner);
        picker.openOn(current);
        ui::prompter().exec(&picker);
        return picker.result();
    }

private:
    db::RecordSet m_treeTable;
    TDBTreeView *m_tree = nullptr;
    QPushButton *m_select = nullptr;
    const i18n::FormLanguage *m_mainLanguage = nullptr;
    i18n::FormLanguage m_language;
    int m_result = 0;
    int m_openedOn = 0;
};
