#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

namespace db {
class RecordSet;
}

namespace shell {

// One diary note: its date, which nobody edits, above its text.
class NotePanel final : public QFrame {
    Q_OBJECT
public:
    explicit NotePanel(QWidget *parent = nullptr);

    QLineEdit *dateEdit() const { return m_date; }
    QPlainTextEdit *textEdit() const { return m_text; }
    // The note's RecordID; invalid for a note not stored yet.
    QVariant recordId() const { return m_recordId; }
    bool isCurrent() const { return m_current; }

    void showNote(const QVariant &recordId, const QDateTime &date, const QString &text);
    void setCurrent(bool current, bool editable);
    void setTextWidth(int width);

private:
    QLineEdit *m_date;
    QPlainTextEdit *m_text;
    QVariant m_recordId;
    bool m_current = false;
};

// A scrolling list of diary notes, one panel per note, over a diary record set ordered by
// date. The list neither inserts nor deletes notes and does not start an edit on typing: the
// current note's text takes keys only while the record set edits or inserts. Clicking or
// tabbing into another note moves the record set there, which saves a pending change first.
// A note being inserted shows as an extra last panel.
class DiaryList final : public QWidget {
    Q_OBJECT
public:
    explicit DiaryList(db::RecordSet *diary, QWidget *parent = nullptr);

    void setVisibleNotes(int count);
    int visibleNotes() const { return int(m_panels.size()); }
    void setNoteTextWidth(int width);

    NotePanel *panel(int index) const { return m_panels.value(index); }
    NotePanel *currentPanel() const;
    int topRow() const { return m_top; }

    // Reads the notes around the current one anew.
    void reload();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NotePanel *addPanel();
    void placePanels();
    void scrollTo(int top);
    void fill();
    void showCurrent(NotePanel *panel);
    void noteTyped(NotePanel *panel);
    void currentFieldChanged();
    void select(NotePanel *panel);
    NotePanel *panelOf(QObject *object) const;

    QPointer<db::RecordSet> m_diary;
    QList<NotePanel *> m_panels;
    QScrollBar *m_scrollBar;
    int m_noteTextWidth = -1;
    int m_top = 0;
    int m_storedRows = 0;
    int m_rowCount = 0;
    int m_currentRow = -1;
    bool m_filling = false;
    bool m_writing = false;
};

}  // namespace shell
