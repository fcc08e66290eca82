#include "RunCommand.h"

#include "DbError.h"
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
        prompter().error(parent, e.text());
        return false;
    }
}

}  // namespace ui
