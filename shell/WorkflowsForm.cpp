/*
 * Quick-start window with two tabs: a business diary, with a calendar and a DiaryList over its own
 * GLDiary record set, and a web browser. Picking a calendar day finds a note by a direct query,
 * then moves the record set to it with locate. Edit and New run their record-set command and then
 * focus the current note; Delete asks first. The diary parts are placed by hand from diaryGeometry
 * on resize, on the first show and when the window loses activation. The first show asked for by
 * the program applies the language, loads the start page, selects today, positions the diary, lays
 * out and brings the browser tab forward.
 */
#include "WorkflowsForm.h"

#include "DiaryLayout.h"
#include "DiaryList.h"
#include "LoadProgress.h"
#include "MakerInfo.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "ShellBrowser.h"
#include "WindowLanguage.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString GLDiary = QStringLiteral("GLDiary");
const QString RecordDate = QStringLiteral("RecordDate");
const QString RecordID = QStringLiteral("RecordID");

// Fixed pixel placement: the calendar's width, the left edge of the diary pages and the margin
// around both.
constexpr int CalendarWidth = 216;
constexpr int DiaryPageLeft = 225;
constexpr int Margin = 4;

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QToolButton *arrowButton(const QString &name, Qt::ArrowType arrow, const QString &accessible,
                         QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    // The arrow buttons have no text, so the accessible name and tooltip are what name them.
    b->setAccessibleName(accessible);
    b->setToolTip(accessible);
    return b;
}

}  // namespace

TWorkflowsForm::TWorkflowsForm(db::Connection &connection, const i18n::MessageTable &messages,
                               const i18n::FormLanguage *mainLanguage, QWidget *parent)
    : QWidget(parent), DiaryTable(connection), m_messages(messages), m_mainLanguage(mainLanguage)
{
    setObjectName(QStringLiteral("TWorkflowsForm"));
    setWindowTitle(QStringLiteral("Quick Start"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("WorkflowTabs"));
    m_tabs->addTab(createDiaryTab(), QStringLiteral("Business Diary"));
    m_browserTab = createBrowserTab();
    m_tabs->addTab(m_browserTab, QStringLiteral("Web Browser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    DiaryTable.setTableName(GLDiary);
    // Ordered by date and then RecordID, the same order firstNoteFrom sorts by, so the note it
    // returns is the one locate finds in the same place.
    DiaryTable.setIndexFieldNames({RecordDate, RecordID});
    wireDiaryHooks();
    // The hooks are in place before open.
    DiaryTable.open();
    resize(760, 520);
}

TWorkflowsForm::~TWorkflowsForm() = default;

void TWorkflowsForm::wireDiaryHooks()
{
    // A note belongs to the day it was written, whatever day the calendar shows.
    DiaryTable.hooks.onNewRecord += [](db::RecordSet &rs) {
        // The date is today's at midnight, so only the day counts.
        rs.setValue(RecordDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    // The list shows what the database now holds, other workstations' notes included.
    DiaryTable.hooks.afterPost += [](db::RecordSet &rs) { rs.refresh(); };
}

QWidget *TWorkflowsForm::createDiaryTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("BusinessDiaryTab"));
    m_calendar = new QCalendarWidget(tab);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The calendar's height comes from its size hint, since no layout places it.
    m_calendar->setGeometry(Margin, Margin, CalendarWidth, m_calendar->sizeHint().height());
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { positionDiary(m_calendar->selectedDate()); });
    m_diaryPages = new QTabWidget(tab);
    m_diaryPages->setObjectName(QStringLiteral("DiaryPages"));
    m_diaryPages->addTab(createDiaryPage(), QStringLiteral("Diary"));
    // Placed by hand; layOut sets its size.
    m_diaryPages->move(DiaryPageLeft, Margin);
    return tab;
}

QWidget *TWorkflowsForm::createDiaryPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("DiaryPage"));
    // From here on the list follows DiaryTable's signals.
    m_diaryList = new DiaryList(&DiaryTable, page);
    m_diaryList->setObjectName(QStringLiteral("DiaryList"));
    m_diaryList->move(Margin, Margin);
    m_buttons = new QWidget(page);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton *edit = button(QStringLiteral("EditButton"), QStringLiteral("Edit"), m_buttons);
    QPushButton *add = button(QStringLiteral("NewButton"), QStringLiteral("New"), m_buttons);
    QPushButton *remove =
        button(QStringLiteral("DeleteButton"), QStringLiteral("Delete"), m_buttons);
    for (QPushButton *b : {edit, add, remove})
        row->addWidget(b);
    row->addStretch();
    connect(edit, &QPushButton::clicked, this, &TWorkflowsForm::editNote);
    connect(add, &QPushButton::clicked, this, &TWorkflowsForm::newNote);
    connect(remove, &QPushButton::clicked, this, &TWorkflowsForm::deleteNote);
    return page;
}

QWidget *TWorkflowsForm::createBrowserTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("WebBrowserTab"));
    auto *urlLabel = new QLabel(QStringLiteral("URL"), tab);
    urlLabel->setObjectName(QStringLiteral("UrlLabel"));
    // The address box starts on the start page, which go() loads on the first show.
    m_address = new QLineEdit(maker::startPage(), tab);
    m_address->setObjectName(QStringLiteral("AddressBox"));
    urlLabel->setBuddy(m_address);
    QPushButton *goButton = button(QStringLiteral("GoButton"), QStringLiteral("GO"), tab);
    m_back = arrowButton(QStringLiteral("BackButton"), Qt::LeftArrow, QStringLiteral("Back"), tab);
    m_forward = arrowButton(QStringLiteral("ForwardButton"), Qt::RightArrow,
                            QStringLiteral("Forward"), tab);
    m_progressBar = new QProgressBar(tab);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setMaximumWidth(160);
    m_browser = new ShellBrowser(tab);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_progress = new LoadProgress(m_progressBar);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{urlLabel, m_address, goButton, m_back,
                                                       m_forward, m_progressBar})
        bar->addWidget(w);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(goButton, &QPushButton::clicked, this, &TWorkflowsForm::go);
    connect(m_address, &QLineEdit::returnPressed, this, &TWorkflowsForm::go);
    connect(m_back, &QToolButton::clicked, m_browser, &ShellBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &ShellBrowser::forward);
    connect(m_browser, &ShellBrowser::progressChanged, m_progress,
            &LoadProgress::progressChanged);
    connect(m_browser, &ShellBrowser::documentComplete, m_progress,
            &LoadProgress::documentComplete);
    // The address box follows each page change, link clicks and history moves included.
    connect(m_browser, &ShellBrowser::sourceChanged, this,
            [this](const QUrl &url) { m_address->setText(url.toString()); });
    return tab;
}

void TWorkflowsForm::go()
{
    m_browser->navigate(m_address->text());
}

QVariant TWorkflowsForm::firstNoteFrom(const QDate &day) const
{
    db::Connection &c = DiaryTable.connection();
    const db::Dialect &d = c.dialect();
    // Names are quoted through the dialect, and the day is passed as a bound parameter converted
    // by the dialect.
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? ORDER BY %3, %1")
            .arg(d.quote(RecordID), d.table(GLDiary), d.quote(RecordDate));
    // Wrapped by the dialect to return at most one row.
    return c.scalar(d.limit(select, 1),
                    {d.toDb(db::ColumnType::DateTime, QDateTime(day, QTime(0, 0)))});
}

void TWorkflowsForm::positionDiary(const QDate &day)
{
    ui::runCommand(this, [&] {
        // Leaves any edit first, so the move starts from browse state.
        DiaryTable.checkBrowseMode();
        // Looks from the day before the chosen one: choosing a day finds the first note dated the
        // previous day or later.
        const QVariant id = firstNoteFrom(day.addDays(-1));
        // With no such note, or when locate fails, the diary goes to its last note.
        if (!id.isValid() || !DiaryTable.locate({RecordID}, {id}))
            DiaryTable.last();
    });
}

void TWorkflowsForm::newNote()
{
    // Focus moves only when runCommand returns true.
    if (ui::runCommand(this, [this] { DiaryTable.insert(); }))
        focusCurrentNote();
}

void TWorkflowsForm::editNote()
{
    if (ui::runCommand(this, [this] { DiaryTable.edit(); }))
        focusCurrentNote();
}

void TWorkflowsForm::deleteNote()
{
    // On an empty diary nothing is asked and nothing is removed.
    if (DiaryTable.isEmpty())
        return;
    const QString question = m_messages.text(i18n::key::StrThisrecordwillbedeleted);
    // Any answer other than Yes keeps the note.
    if (ui::prompter().question(this, windowTitle(), question) != ui::Prompter::Answer::Yes)
        return;
    ui::runCommand(this, [this] { DiaryTable.remove(); });
}

void TWorkflowsForm::focusCurrentNote()
{
    if (NotePanel *panel = m_diaryList->currentPanel()) {
        panel->textEdit()->setFocus();
        // The cursor goes to the end so typing continues the note.
        panel->textEdit()->moveCursor(QTextCursor::End);
    }
}

void TWorkflowsForm::layOut()
{
    const DiaryGeometry g = diaryGeometry(size());
    // Sizes are clamped at 0 because a small window gives negative sizes.
    m_diaryPages->resize(qMax(0, g.page.width()), qMax(0, g.page.height()));
    m_diaryList->resize(qMax(0, g.list.width()), qMax(0, g.list.height()));
    // setVisibleNotes reloads the list only when the count changes.
    m_diaryList->setVisibleNotes(g.visibleNotes);
    m_diaryList->setNoteTextWidth(qMax(0, g.noteTextWidth));
    // The button row is as wide as the list and sits at buttonsTop within the page.
    m_buttons->setGeometry(Margin, g.buttonsTop, qMax(0, g.list.width()),
                           m_buttons->sizeHint().height());
}

void TWorkflowsForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_started limits this setup to the first show asked for by the program; later shows, such as
    // a restore after minimising, skip it.
    if (event->spontaneous() || m_started)
        return;
    m_started = true;
    ui::applyWindowLanguage(m_language, m_mainLanguage, this);
    go();
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker once(m_calendar);  // the diary is positioned just below
        m_calendar->setSelectedDate(today);
    }
    positionDiary(today);
    // Laid out here directly, since the first show need not be followed by a resize.
    layOut();
    // The browser tab is in front at start, with the diary behind it.
    m_tabs->setCurrentWidget(m_browserTab);
}

void TWorkflowsForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TWorkflowsForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Lays out again when the window stops being the active one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        layOut();
}

// The quick start stays for the whole run: closing it minimises it (inside the main window,
// the frame around it) and it keeps its notes and its page.
void TWorkflowsForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the window, its record set and its page alive.
    event->ignore();
    // Inside an MDI frame the frame is minimised; otherwise the window itself is.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showMinimized();
    else
        showMinimized();
}

}  // namespace shell
