/*
 * Decides from a user's authority level whether an insert, edit or delete may go ahead, and
 * attaches those checks to record sets. authorityAllows compares the level with the texts of the
 * language in use. Authority::check gets the level from the supplied function, shows an
 * access-denied message and throws db::Abort when refused. guard hooks the checks onto a record
 * set's before-insert, before-edit and before-delete hooks. storeAndReopen stores a record and
 * leaves it in edit.
 */
#include "Authority.h"

#include "MessageKeys.h"
#include "MessageTable.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QApplication>

namespace screens {

namespace k = i18n::key;

bool authorityAllows(const i18n::MessageTable &messages, const QString &level,
                     AuthorityAction action)
{
    // The texts are looked up at each check so they follow the language in use.
    const auto is = [&](const char *key) { return level == messages.text(key); };
    switch (action) {
    // The levels build up: Update allows only Edit, Insert allows Insert and Edit, and
    // Insert/Delete allows all three. Any other text, such as Read only, allows nothing.
    case AuthorityAction::Insert: return is(k::StrAuthInsert) || is(k::StrAuthInsertDelete);
    case AuthorityAction::Edit:
        return is(k::StrAuthUpdate) || is(k::StrAuthInsert) || is(k::StrAuthInsertDelete);
    case AuthorityAction::Delete: return is(k::StrAuthInsertDelete);
    }
    return false;
}

Authority::Authority(const i18n::MessageTable &messages, std::function<QString()> level,
                     QWidget *window)
    : m_messages(messages), m_level(std::move(level)), m_window(window)
{
}

void Authority::check(AuthorityAction action) const
{
    // Without a level function the check is made against an empty level.
    const QString level = m_level ? m_level() : QString();
    if (authorityAllows(m_messages, level, action))
        return;
    ui::prompter().information(m_window, QApplication::applicationDisplayName(),
                               m_messages.text(k::StrAccessdenied));
    throw db::Abort();
}

void Authority::askDelete() const
{
    const auto answer = ui::prompter().question(m_window, QApplication::applicationDisplayName(),
                                                m_messages.text(k::StrThisrecordwillbedeleted));
    if (answer != ui::Prompter::Answer::Yes)
        throw db::Abort();
}

void Authority::guard(db::RecordSet &recordSet) const
{
    recordSet.hooks.beforeInsert += [this](db::RecordSet &) { check(AuthorityAction::Insert); };
    guardEditAndDelete(recordSet);
}

void Authority::guardEditAndDelete(db::RecordSet &recordSet) const
{
    recordSet.hooks.beforeEdit += [this](db::RecordSet &) { check(AuthorityAction::Edit); };
    recordSet.hooks.beforeDelete += [this](db::RecordSet &) {
        // The user is asked to confirm before rights are checked, so a user without Delete rights
        // is asked first and then refused.
        askDelete();
        check(AuthorityAction::Delete);
    };
}

void storeAndReopen(db::RecordSet &recordSet)
{
    // Post first so the record is stored, refresh to read it back, then edit so the user can go on
    // changing it.
    recordSet.post();
    recordSet.refresh();
    recordSet.edit();
}

}  // namespace screens
