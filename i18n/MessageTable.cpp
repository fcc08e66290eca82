/*
 * Builds the two message tables from the built-in English lists and looks keys up with a linear
 * scan that ignores letter case. text() and setText() both go through indexOf(), so when a key
 * appears twice only its first entry is read or replaced. A missing key gives an empty text, not
 * an error.
 */
#include "MessageTable.h"

#include "MessageData.h"

namespace i18n {

MessageTable MessageTable::mainTable()
{
    MessageTable table;
    for (const data::KeyText &entry : data::programTexts())
        table.append(entry.key, entry.english);
    for (const data::KeyText &entry : data::toolkitTexts())
        table.append(entry.key, entry.english);
    const data::KeyText last = data::paymentPlanText();
    table.append(last.key, last.english);
    for (const data::KeyText &entry : data::workflowTexts())
        table.append(entry.key, entry.english);
    return table;
}

MessageTable MessageTable::loginTable()
{
    // The login table copies the texts of its shared and password keys from a full main table, so
    // both windows start with the same English; a key absent there gets an empty text.
    const MessageTable main = mainTable();
    MessageTable table;
    for (const char *key : data::loginSharedKeys())
        table.append(key, main.text(key));
    for (const data::KeyText &entry : data::loginOnlyTexts())
        table.append(entry.key, entry.english);
    for (const char *key : data::loginPasswordKeys())
        table.append(key, main.text(key));
    return table;
}

QString MessageTable::text(QAnyStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? QString() : m_entries[index].text;
}

qsizetype MessageTable::indexOf(QAnyStringView key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (QAnyStringView::compare(m_entries[i].key, key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void MessageTable::append(const QString &key, const QString &text)
{
    m_entries.append({key, text});
}

bool MessageTable::setText(QAnyStringView key, const QString &text)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;
    setTextAt(index, text);
    return true;
}

}  // namespace i18n
