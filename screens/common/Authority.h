#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace db {
class RecordSet;
}

namespace i18n {
class MessageTable;
}

namespace screens {

enum class AuthorityAction { Insert, Edit, Delete };

// Whether a level text allows an action, compared exactly (letter case included) with the
// level texts the message table holds now: "Update" edits, "Insert" also inserts,
// "Insert/Delete" also deletes; every other text, the empty one included, allows nothing.
bool authorityAllows(const i18n::MessageTable &messages, const QString &level,
                     AuthorityAction action);

// The checks of one screen against the level of its group. A refusal shows "Access denied!"
// in a plain message box and then abandons the action silently (throws db::Abort), so the
// record set keeps the state it had.
class Authority {
public:
    // `level` is asked at every check; `window` owns the message boxes.
    Authority(const i18n::MessageTable &messages, std::function<QString()> level,
              QWidget *window);

    void check(AuthorityAction action) const;
    // The delete question ("This record will be deleted, are you sure?"); anything but Yes
    // abandons the delete silently.
    void askDelete() const;

    // Hooks the checks into a record set: before insert and before edit the check of that
    // action; before delete the question, then the delete check.
    void guard(db::RecordSet &recordSet) const;
    // The same without the insert check (lines that anyone may add).
    void guardEditAndDelete(db::RecordSet &recordSet) const;

private:
    const i18n::MessageTable &m_messages;
    std::function<QString()> m_level;
    QWidget *m_window;
};

// Stores a new record at once so the database assigns its key, re-reads it (it stays the
// current record) and puts it back into edit state, where the edit check applies.
void storeAndReopen(db::RecordSet &recordSet);

}  // namespace screens
