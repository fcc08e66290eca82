#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>

namespace i18n {

struct MessageEntry {
    QString key;
    QString text;
};

// An ordered key=text list. Code asks it for the text of a key; a language file overlays the
// built-in English texts when the owning window is shown (applyMessages()).
class MessageTable {
public:
    // The main window's table: the program's own keys, the toolkit keys, then
    // StrCheckThePaymentPlan, all with their English texts.
    static MessageTable mainTable();
    // The login window's own, smaller table, with the failed-login alert's two texts.
    static MessageTable loginTable();

    // The text of the first entry whose key equals `key` regardless of letter case; empty when
    // no entry has that key.
    QString text(QAnyStringView key) const;
    bool contains(QAnyStringView key) const { return indexOf(key) >= 0; }
    qsizetype indexOf(QAnyStringView key) const;

    void append(const QString &key, const QString &text);
    // Replaces the text of the first entry with that key; false when there is none.
    bool setText(QAnyStringView key, const QString &text);
    void setTextAt(qsizetype index, const QString &text) { m_entries[index].text = text; }

    const QList<MessageEntry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

private:
    QList<MessageEntry> m_entries;
};

}  // namespace i18n
