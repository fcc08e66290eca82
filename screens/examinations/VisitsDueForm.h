#pragma once

#include "FormLanguage.h"

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace db {
class Connection;
class RecordSet;
}

namespace ui {
class DataGrid;
}

// The recall list: the patients whose next visit, as their latest examination set it, falls
// in a chosen range, grouped by their category (the client company they work for). Read only;
// the grid sorts, filters, prints and exports as every grid does.
class TVisitsDueForm final : public QWidget {
    Q_OBJECT
public:
    TVisitsDueForm(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                   QWidget *parent = nullptr);
    ~TVisitsDueForm() override;

    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *printButton() const { return m_print; }
    ui::DataGrid *grid() const { return m_grid; }

    db::RecordSet *VisitsQuery;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showVisits();

    db::Connection &m_connection;
    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QPushButton *m_show;
    QPushButton *m_print;
    ui::DataGrid *m_grid;
};
