/*
 * Keeps one registered table pointer and, while it is null, answers from an English main table
 * built on first use; programText() reads through whichever table answers.
 */
#include "ProgramTexts.h"

#include "MessageTable.h"

namespace i18n {

namespace {

const MessageTable *&registered()
{
    static const MessageTable *table = nullptr;
    return table;
}

}  // namespace

const MessageTable &programMessages()
{
    static const MessageTable english = MessageTable::mainTable();
    return registered() ? *registered() : english;
}

void setProgramMessages(const MessageTable *table)
{
    registered() = table;
}

QString programText(const char *key)
{
    return programMessages().text(key);
}

}  // namespace i18n
