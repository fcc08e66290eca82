#pragma once

#include "FormLanguage.h"
#include "GridColumn.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

// A modal pick-list over one read-only record set: "Select", Enter in the search box or a double
// click on a row copies the key of the current row into the result and closes the dialog; any
// other way of closing leaves the result empty (0, or an empty text). The search box above the
// list keeps the rows whose search column contains what is typed; a line under it says how to
// choose. Opened for one pick and destroyed after it.
class TLookupDialog : public QDialog {
    Q_OBJECT
public:
    // The chosen key; an invalid value while nothing was chosen.
    QVariant chosenKey() const { return m_result; }
    db::RecordSet &query() { return m_query; }
    ui::DataGrid *grid() const { return m_grid; }
    QPushButton *selectButton() const { return m_select; }
    QLineEdit *searchBox() const { return m_search; }

    // Copies the current row's key into the result and closes; with no current row the
    // result stays empty.
    void choose();

protected:
    struct Setup {
        const char *className;
        QString caption;
        QString resultField;
        QList<ui::GridColumn> columns;
        int searchColumn = -1;  // -1: no incremental search
        int sortColumn = -1;    // the sort indicator; the rows come in the query's order
        int filterColumn = -1;  // the search box's column; -1: the search column
    };

    // `mainLanguage` is the main window's caption translator; nullptr keeps English.
    TLookupDialog(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                  QWidget *owner);
    // Builds the grid over the record set the derived dialog has described, and opens it.
    void setUp(const Setup &setup);

    // Runs a dialog modally through the prompt seam and returns its result.
    template <class Dialog>
    static QVariant run(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                        QWidget *owner)
    {
        Dialog dialog(connection, mainLanguage, owner);
        ui::prompter().exec(&dialog);
        return dialog.chosenKey();
    }

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::RecordSet m_query;
    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;
    ui::DataGrid *m_grid = nullptr;
    QPushButton *m_select = nullptr;
    QLineEdit *m_search = nullptr;
    QString m_resultField;
    QVariant m_result;
};
