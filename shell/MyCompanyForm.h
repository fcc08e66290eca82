#pragma once

#include "FormLanguage.h"
#include "RecordSet.h"

#include <QWidget>

class QPushButton;

namespace shell {

// The clinic's own details (name, tax number, address, branch): the first row of the company
// table, edited in place. Typing starts the edit; on an empty table the first edit creates the
// row. Closing the window destroys it.
class TMyCompanyForm final : public QWidget {
    Q_OBJECT
public:
    TMyCompanyForm(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                   QWidget *parent = nullptr);
    ~TMyCompanyForm() override;

    db::RecordSet &myCompanyTable() { return MyCompanyTable; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createPage();
    QWidget *createButtons();
    void updateButtons();
    void refuseIdleTimeOutOfRange(db::RecordSet &rs);

    db::RecordSet MyCompanyTable;
    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;
    QPushButton *m_post = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_edit = nullptr;
};

}  // namespace shell
