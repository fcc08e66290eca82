#pragma once

#include "RecordScreen.h"

class QLineEdit;

namespace ui {
class SuggestionDelegate;
}

// The users, their passwords and one authority level per screen group. Only the administrator
// reaches it, so it checks no authority. Every user gets a complete set of "Read only" rows:
// a new user just before it is stored, an existing one without rows when the list moves onto
// it. "Admin" cannot be deleted; deleting another user removes its authority rows with it.
class TAuthenticationForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TAuthenticationForm(const screens::ScreenContext &context);

    db::RecordSet &authorityDetailTable() { return *AuthorityDetailTable; }
    ui::DataGrid *authorityGrid() const { return m_authorityGrid; }

protected:
    // Refills the level drop-down with the texts of the language in use.
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void completeAuthority();
    void writeDefaultAuthority(const QString &userName);
    int authorityNameWidth() const;
    void refuseNameTooLong(const QString &userName);
    void deleteUser();
    void unlockUser();

    db::RecordSet *AuthorityDetailTable;
    ui::DataGrid *m_authorityGrid = nullptr;
    ui::SuggestionDelegate *m_levels = nullptr;
    QLineEdit *m_password = nullptr;
    bool m_cancellingInsert = false;
};
