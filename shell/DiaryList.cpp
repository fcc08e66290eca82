/*
 * Shows a diary record set as a fixed number of note panels beside a scroll bar. Every record-set
 * change goes to reload, which works out the row count and the current row, moves the top row so
 * the current one stays in view, sets the scroll bar without its signal and calls fill. fill
 * fetches only the stored rows in view and takes the current row from the record set's own values.
 * Clicks and focus reach the list through its event filter and move the record set. Typing in the
 * current editable panel is written to the Notes field. m_filling and m_writing stop these paths
 * from feeding back into each other.
 */
#include "DiaryList.h"

#include "DiaryLayout.h"
#include "Field.h"
#include "RecordSet.h"
#include "RunCommand.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString RecordDate = QStringLiteral("RecordDate");
const QString RecordID = QStringLiteral("RecordID");
const QString Notes = QStringLiteral("Notes");

QString dateText(const QDateTime &date)
{
    // An invalid date shows as empty text.
    return date.isValid() ? date.date().toString(db::shortDateFormat()) : QString();
}

}  // namespace

NotePanel::NotePanel(QWidget *parent)
    : QFrame(parent), m_date(new QLineEdit(this)), m_text(new QPlainTextEdit(this))
{
    m_date->setReadOnly(true);
    // Click focus only, so tabbing through the list lands on the note text and skips the date.
    m_date->setFocusPolicy(Qt::ClickFocus);
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_date, 0, Qt::AlignLeft);
    layout->addWidget(m_text, 1, Qt::AlignLeft);
    // Every panel starts as not current and read-only.
    setCurrent(false, false);
}

void NotePanel::showNote(const QVariant &recordId, const QDateTime &date, const QString &text)
{
    m_recordId = recordId;
    m_date->setText(dateText(date));
    // Setting the same text again would put the typing position back to the start.
    if (m_text->toPlainText() != text)
        m_text->setPlainText(text);
}

void NotePanel::setCurrent(bool current, bool editable)
{
    m_current = current;
    // fill passes editable only for the current panel while the record set edits or inserts, so
    // every other panel stays read-only.
    m_text->setReadOnly(!editable);
    setFrameStyle(current ? QFrame::Box | QFrame::Plain : QFrame::StyledPanel | QFrame::Raised);
    setLineWidth(current ? 2 : 1);
}

void NotePanel::setTextWidth(int width)
{
    // A negative width lifts the fixed width so the text follows the layout; the list starts at -1
    // until setNoteTextWidth is called.
    if (width < 0) {
        m_text->setMinimumWidth(0);
        m_text->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_text->setFixedWidth(width);
    }
}

DiaryList::DiaryList(db::RecordSet *diary, QWidget *parent)
    : QWidget(parent), m_diary(diary), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_scrollBar->setSingleStep(1);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &DiaryList::scrollTo);
    connect(diary, &db::RecordSet::dataSetChanged, this, &DiaryList::reload);
    connect(diary, &db::RecordSet::recordChanged, this, &DiaryList::reload);
    connect(diary, &db::RecordSet::stateChanged, this, &DiaryList::reload);
    connect(diary, &db::RecordSet::activeChanged, this, &DiaryList::reload);
    connect(diary, &db::RecordSet::fieldChanged, this, &DiaryList::currentFieldChanged);
    // Creating the first panel also runs the first reload.
    setVisibleNotes(1);
}

void DiaryList::setVisibleNotes(int count)
{
    // Zero or negative counts become 1.
    count = qMax(1, count);
    if (count == m_panels.size())
        return;
    while (m_panels.size() < count)
        m_panels.append(addPanel());
    while (m_panels.size() > count)
        delete m_panels.takeLast();
    placePanels();
    // reload works out the top row and the scroll range again for the new panel count.
    reload();
}

void DiaryList::setNoteTextWidth(int width)
{
    m_noteTextWidth = width;
    for (NotePanel *panel : std::as_const(m_panels))
        panel->setTextWidth(width);
}

NotePanel *DiaryList::currentPanel() const
{
    const int index = m_currentRow - m_top;
    // Null when no row is current, and also when the current row has scrolled out of view, since
    // QList::value returns null for an index out of range.
    return m_currentRow >= 0 ? m_panels.value(index) : nullptr;
}

NotePanel *DiaryList::addPanel()
{
    auto *panel = new NotePanel(this);
    panel->setTextWidth(m_noteTextWidth);
    // The viewport gets the filter too, because a mouse press on the note text arrives at the
    // viewport rather than at the text edit.
    for (QObject *part : {static_cast<QObject *>(panel), static_cast<QObject *>(panel->dateEdit()),
                          static_cast<QObject *>(panel->textEdit()),
                          static_cast<QObject *>(panel->textEdit()->viewport())}) {
        part->installEventFilter(this);
    }
    connect(panel->textEdit(), &QPlainTextEdit::textChanged, this,
            [this, panel] { noteTyped(panel); });
    panel->show();
    return panel;
}

void DiaryList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

// Every panel gets an equal share of the height, however many notes there are to show.
void DiaryList::placePanels()
{
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    // For example a height of 480 shared by 5 panels gives 96 each; whatever integer division
    // leaves over stays blank at the bottom.
    const int panelHeight = m_panels.isEmpty() ? 0 : height() / int(m_panels.size());
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels.at(i)->setGeometry(0, i * panelHeight, qMax(0, width() - barWidth), panelHeight);
}

void DiaryList::reload()
{
    // With no open record set everything empties, and fill then hides every panel because
    // m_rowCount is 0.
    if (!m_diary || !m_diary->isActive()) {
        m_storedRows = m_rowCount = 0;
        m_currentRow = -1;
        fill();
        return;
    }
    const bool inserting = m_diary->state() == db::State::Insert;
    // A recNo of 0 or less counts as no stored rows.
    m_storedRows = m_diary->recNo() > 0 ? m_diary->recordCount() : 0;
    m_rowCount = m_storedRows + (inserting ? 1 : 0);
    // While inserting, the new note is the extra row after the stored ones; otherwise recNo counts
    // from 1, so the row index is recNo - 1.
    m_currentRow = inserting ? m_storedRows : m_diary->recNo() - 1;
    const int shown = int(m_panels.size());
    // Scrolls only as far as needed: with 5 panels, top 0 and current row 7, the top becomes 3 and
    // the current note sits on the last panel.
    if (m_currentRow >= 0 && m_currentRow < m_top)
        m_top = m_currentRow;
    else if (m_currentRow >= m_top + shown)
        m_top = m_currentRow - shown + 1;
    // Clamped so the last page is full: with 12 rows and 5 panels the top stays within 0 to 7.
    m_top = qBound(0, m_top, qMax(0, m_rowCount - shown));
    // The blocker keeps setValue from calling scrollTo, which would run fill a second time.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, qMax(0, m_rowCount - shown));
    m_scrollBar->setPageStep(shown);
    m_scrollBar->setValue(m_top);
    fill();
}

void DiaryList::scrollTo(int top)
{
    // Scrolling moves only the view; the record set keeps its current row, which may scroll out of
    // sight.
    m_top = top;
    fill();
}

// Shows the notes from the top row on; the current one from the record set itself, so an edit
// in progress shows as typed.
void DiaryList::fill()
{
    // While this is set, text changes in the panels count as the program's own, and noteTyped
    // ignores them.
    m_filling = true;
    // Only stored rows are fetched: with top 3, 5 panels and 6 stored rows, 3 are read. A row
    // being inserted beyond them comes from showCurrent.
    const int wanted = qMin(int(m_panels.size()), m_storedRows - m_top);
    const QList<QVariantList> rows =
        wanted > 0 ? m_diary->fetchRows(m_top, wanted) : QList<QVariantList>();
    const bool editing = m_diary && (m_diary->state() == db::State::Edit
                                     || m_diary->state() == db::State::Insert);
    for (int i = 0; i < m_panels.size(); ++i) {
        NotePanel *panel = m_panels.at(i);
        const int row = m_top + i;
        if (row == m_currentRow) {
            showCurrent(panel);
        } else if (i < rows.size()) {
            const QVariantList &values = rows.at(i);
            panel->showNote(values.value(m_diary->fieldIndex(RecordID)),
                            values.value(m_diary->fieldIndex(RecordDate)).toDateTime(),
                            values.value(m_diary->fieldIndex(Notes)).toString());
        }
        panel->setCurrent(row == m_currentRow, row == m_currentRow && editing);
        // Panels past the last row are hidden: with 2 rows and 5 panels, 3 panels are hidden.
        panel->setVisible(row < m_rowCount);
    }
    m_filling = false;
}

void DiaryList::showCurrent(NotePanel *panel)
{
    panel->showNote(m_diary->value(RecordID), m_diary->value(RecordDate).toDateTime(),
                    m_diary->value(Notes).toString());
}

void DiaryList::noteTyped(NotePanel *panel)
{
    // Skips text that fill put there, and any change in a panel that is not the current, editable
    // one.
    if (m_filling || !panel->isCurrent() || panel->textEdit()->isReadOnly())
        return;
    // Stops currentFieldChanged, which the setValue below sets off, from writing the value back
    // into the panel it came from.
    m_writing = true;
    ui::runCommand(this, [&] { m_diary->setValue(Notes, panel->textEdit()->toPlainText()); });
    m_writing = false;
}

// A value set by code (the date of a new note) shows at once in the current panel.
void DiaryList::currentFieldChanged()
{
    if (m_writing || m_filling)
        return;
    if (NotePanel *panel = currentPanel()) {
        m_filling = true;
        showCurrent(panel);
        m_filling = false;
    }
}

void DiaryList::select(NotePanel *panel)
{
    // Does nothing for the panel that is already current, or for a note that has no RecordID yet,
    // such as one being inserted.
    if (!panel || panel->isCurrent() || !panel->recordId().isValid())
        return;
    const QVariant id = panel->recordId();
    ui::runCommand(this, [&] {
        // checkBrowseMode runs first; if it throws, the lambda ends and locate does not run.
        m_diary->checkBrowseMode();
        m_diary->locate({RecordID}, {id});
    });
    // Keep the keyboard on the note that is now current.
    NotePanel *current = currentPanel();
    // Focus moves only when it was already inside the list, so focus elsewhere in the window is
    // left alone.
    if (current && isAncestorOf(QApplication::focusWidget()))
        current->textEdit()->setFocus();
}

bool DiaryList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        select(panelOf(watched));
    // The event is never consumed: the click or focus still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

NotePanel *DiaryList::panelOf(QObject *object) const
{
    // Walks up the parents until it reaches the list, so an event on a text viewport finds its
    // panel.
    for (QObject *o = object; o && o != this; o = o->parent()) {
        if (auto *panel = qobject_cast<NotePanel *>(o))
            return panel;
    }
    return nullptr;
}

}  // namespace shell
