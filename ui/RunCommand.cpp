#include "RunCommand.h"

#include "ConflictDialog.h"
#include "DbError.h"
#include "ErrorWording.h"
#include "Prompter.h"
#include "RecordSet.h"

namespace ui {

namespace {

// Another workstation stored the record first: the user chooses, field by field, and what
// was chosen is posted. Going back keeps the record in edit as it was.
bool settleConflict(QWidget *parent, const db::DbError &e)
{
    auto *rs = qobject_cast<db::RecordSet *>(const_cast<QObject *>(e.source()));
    if (!rs) {
        prompter().error(parent, userWording(e, parent), e.text());
        return false;
    }
    ConflictDialog dialog(*rs, parent, parent);
    if (prompter().exec(&dialog) != QDialog::Accepted)
        return false;
    rs->resolveConflict(dialog.values());
    return runCommand(parent, [rs] { rs->post(); });
}

}  // namespace

bool runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &e) {
        if (e.kind() == db::DbError::Kind::Conflict)
            return settleConflict(parent, e);
        const QString wording = userWording(e, parent);
        prompter().error(parent, wording, wording == e.text() ? QString() : e.text());
        return false;
    }
}

}  // namespace ui
