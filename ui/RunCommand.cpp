#include "RunCommand.h"

#include "DbError.h"
#include "ErrorWording.h"
#include "Prompter.h"
#include "RecordSet.h"

namespace ui {

bool runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &e) {
        const QString wording = userWording(e, parent);
        prompter().error(parent, wording, wording == e.text() ? QString() : e.text());
        return false;
    }
}

}  // namespace ui
