/*
 * Keeps the toolkit texts in one process-wide list, built once from data::toolkitTexts() with a
 * case-folded key index beside it. Translation rewrites the list by position and never touches the
 * index, so the list's positions must keep following the data's order.
 */
#include "ToolkitTexts.h"

#include "MessageData.h"
#include "MessageTable.h"

#include <QHash>
#include <QStringList>

namespace i18n {

namespace {

struct ToolkitStore {
    QStringList texts;             // in the order of data::toolkitTexts()
    QHash<QString, qsizetype> index;  // case-folded key -> position

    ToolkitStore()
    {
        for (const data::KeyText &entry : data::toolkitTexts()) {
            // Folding the key here and in toolkitText() lets StrcxSGridSortColumnAsc and
            // strcxsgridsortcolumnasc reach the same slot; a repeated key leaves the index on its
            // later position.
            index.insert(QString::fromLatin1(entry.key).toCaseFolded(), texts.size());
            texts.append(QString::fromUtf8(entry.english));
        }
    }
};

// Only the user-interface thread touches the texts, so no lock is needed.
ToolkitStore &store()
{
    static ToolkitStore instance;
    return instance;
}

}  // namespace

QString toolkitText(const char *key)
{
    const ToolkitStore &s = store();
    const qsizetype position = s.index.value(QString::fromLatin1(key).toCaseFolded(), -1);
    return position < 0 ? QString() : s.texts[position];
}

void translateToolkitTexts(const MessageTable &table)
{
    ToolkitStore &s = store();
    const auto defaults = data::toolkitTexts();
    for (qsizetype i = 0; i < qsizetype(defaults.size()); ++i) {
        const QString text = table.text(defaults[i].key);
        // A blank text counts as missing, so a language file cannot empty a widget's text.
        s.texts[i] = text.isEmpty() ? QString::fromUtf8(defaults[i].english) : text;
    }
}

void resetToolkitTexts()
{
    translateToolkitTexts(MessageTable());
}

}  // namespace i18n
