#include "RecordScreen.h"

#include "CommandBar.h"
#include "HistoryDialog.h"
#include "DataGrid.h"
#include "DbError.h"
#include "DocumentPrint.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "Session.h"
#include "WindowLanguage.h"

#include <QAbstractItemDelegate>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>
#include <algorithm>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

bool editing(const db::RecordSet &rs)
{
    return rs.state() == db::State::Edit || rs.state() == db::State::Insert;
}

session::HandOffTarget handOffTarget(screens::Register r)
{
    switch (r) {
    case screens::Register::Examinations: return session::HandOffTarget::Examinations;
    case screens::Register::Prescriptions: return session::HandOffTarget::Prescriptions;
    case screens::Register::TestRecords: return session::HandOffTarget::TestRecords;
    }
    return session::HandOffTarget::None;
}

// A cell still being typed in a grid counts as typed: its text goes to the record set before
// the screen decides whether anything is pending.
void commitOpenCellEditors(QWidget *screen)
{
    for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
        const QModelIndex index = view->currentIndex();
        QWidget *editor = index.isValid() ? view->indexWidget(index) : nullptr;
        if (editor && view->model())
            view->itemDelegateForIndex(index)->setModelData(editor, view->model(), index);
    }
}

}  // namespace

RecordScreen::RecordScreen(const screens::ScreenContext &context,
                           std::optional<screens::ScreenGroup> group, const Captions &captions)
    : m_context(context),
      m_main(new db::RecordSet(context.connection, this)),
      m_authority(context.messages,
                  [authority = context.authority, group] {
                      return authority && group ? authority(*group) : QString();
                  },
                  this),
      m_pages(new QTabWidget(this)),
      m_gridPage(new QWidget),
      m_formPage(new QWidget)
{
    setObjectName(QString::fromLatin1(captions.className));
    setWindowTitle(captions.window);
    setAttribute(Qt::WA_DeleteOnClose);
    m_main->setObjectName(QString::fromLatin1(captions.mainTableName));

    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_gridPage->setObjectName(QStringLiteral("GridPage"));
    m_formPage->setObjectName(QStringLiteral("FormPage"));
    m_pages->addTab(m_gridPage, captions.gridPage);
    m_pages->addTab(m_formPage, captions.formPage);

    auto *gridLayout = new QVBoxLayout(m_gridPage);
    if (captions.mainGrid) {
        m_grid = new ui::DataGrid(m_main, m_gridPage);
        m_grid->setObjectName(QStringLiteral("Grid"));
        m_grid->view()->setObjectName(QStringLiteral("GridView"));
        gridLayout->addWidget(m_grid);
        connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, &RecordScreen::showFormPage);
    }
    m_formLayout = new QVBoxLayout(m_formPage);

    m_commandBar = new ui::CommandBar(m_main, this);
    addHistoryButton();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_commandBar);

    if (group)
        m_authority.guard(*m_main);
    m_main->hooks.afterInsert += [this](db::RecordSet &) { showFormPage(); };
    m_main->hooks.afterEdit += [this](db::RecordSet &) { showFormPage(); };
}

RecordScreen::~RecordScreen() = default;

// "History", after "Delete": who changed the record shown, what and when.
void RecordScreen::addHistoryButton()
{
    auto *bar = qobject_cast<QBoxLayout *>(m_commandBar->layout());
    auto *history = new QPushButton(QStringLiteral("History"), m_commandBar);
    history->setObjectName(QStringLiteral("HistoryButton"));
    history->setAutoDefault(false);
    bar->insertWidget(bar->indexOf(m_commandBar->deleteButton()) + 1, history);
    const auto update = [this, history] { history->setEnabled(!screens::historyKeyOf(*m_main).isEmpty()); };
    for (auto signal : {&db::RecordSet::dataSetChanged, &db::RecordSet::recordChanged})
        connect(m_main, signal, history, update);
    connect(m_main, &db::RecordSet::stateChanged, history, update);
    connect(m_main, &db::RecordSet::activeChanged, history, update);
    update();
    connect(history, &QPushButton::clicked, this, [this] { screens::showHistory(*m_main, m_context.messages, this); });
}

void RecordScreen::pickInto(db::RecordSet &recordSet, const QString &field,
                            const std::function<QVariant()> &pick)
{
    ui::runCommand(this, [&] {
        recordSet.edit();
        const QVariant chosen = pick();
        const QString text = chosen.toString();
        if (chosen.isValid() && !text.isEmpty() && text != QLatin1String("0")
            && text != recordSet.value(field).toString())
            recordSet.setValue(field, chosen);
    });
}

void RecordScreen::previewStoredDocument(db::RecordSet &recordSet, const std::function<QString()> &document)
{
    QString html;
    const bool ready = ui::runCommand(this, [&] {
        if (!recordSet.isActive() || recordSet.isEmpty())
            throw db::DbError(QStringLiteral("There is no record to print."), db::DbError::Kind::EmptyList);
        recordSet.checkBrowseMode();
        for (db::RecordSet *detail : findChildren<db::RecordSet *>(Qt::FindDirectChildrenOnly))
            if (detail->master() == &recordSet && detail->isActive())
                detail->checkBrowseMode();
        html = document();
    });
    if (ready && !html.isEmpty())
        ui::showDocumentPreview(this, windowTitle(), html);
}

void RecordScreen::showFormPage()
{
    m_pages->setCurrentWidget(m_formPage);
}

void RecordScreen::openRecordSets()
{
    ui::runCommand(this, [this] {
        m_main->open();
        for (db::RecordSet *rs : findChildren<db::RecordSet *>(Qt::FindDirectChildrenOnly))
            rs->open();
    });
    // The grid was built before the screen named its table.
    if (m_grid)
        m_grid->setEditable(!m_main->isReadOnly());
    m_pages->setCurrentWidget(m_gridPage);
}

void RecordScreen::defineLookupSource(db::RecordSet *recordSet, const char *name, const char *table,
                                      const QStringList &fields)
{
    recordSet->setObjectName(QLatin1String(name));
    recordSet->setTableName(QLatin1String(table));
    recordSet->setFieldNames(fields);
    recordSet->setReadOnly(true);
}

void RecordScreen::handleActivation()
{
    if (m_activatedBefore)
        rereadChanges();
    m_activatedBefore = true;
    ui::runCommand(this, [this] { activated(); });
    takeUpHandOff();
}

// The lookup sources and the main record set, where nothing is being typed: a page each, so
// this costs no more than opening the screen. Writes through this program reach them at once
// by their tables' change notices; this is for those of other workstations.
void RecordScreen::rereadChanges()
{
    // Re-reading the main record set would first write rows being typed into its details.
    const bool typing = hasUnwrittenChanges();
    for (db::RecordSet *rs : findChildren<db::RecordSet *>(Qt::FindDirectChildrenOnly)) {
        const bool source = (rs == m_main && !typing) || (rs->isReadOnly() && !rs->isQuery());
        if (source && rs->isActive() && rs->state() == db::State::Browse)
            ui::runCommand(this, [rs] { rs->refresh(); });
    }
}

void RecordScreen::takeHandOffsAs(screens::Register self)
{
    m_handOffRegister = self;
}

// The values are cleared before the screen acts on them: a refused insert (the authority
// check) or a failed write must not leave them to act at a later activation.
void RecordScreen::takeUpHandOff()
{
    if (!m_handOffRegister || session::Session::pendingTarget() != handOffTarget(*m_handOffRegister))
        return;
    const int examinationID = session::Session::pendingExaminationID();
    const QString employeeNo = session::Session::pendingEmployeeNo();
    session::Session::clearHandOff();
    if (editing(*m_main)) {
        ui::prompter().information(this, windowTitle(),
                                   m_context.messages.text(i18n::key::StrHandOffBusy));
        return;
    }
    ui::runCommand(this, [&] { takeHandOff(examinationID, employeeNo); });
}

void RecordScreen::handOff(screens::Register target, int examinationID, const QString &employeeNo)
{
    session::Session::handOff(handOffTarget(target), examinationID, employeeNo);
    bringToFront(target);
    session::Session::clearHandOff();
}

void RecordScreen::bringToFront(screens::Register target)
{
    if (m_context.openRegister)
        m_context.openRegister(target);
}

bool RecordScreen::closeScreen()
{
    return m_subWindow ? m_subWindow->close() : close();
}

bool RecordScreen::hasUnwrittenChanges() const
{
    const QList<db::RecordSet *> sets = findChildren<db::RecordSet *>();
    return std::any_of(sets.begin(), sets.end(),
                       [](const db::RecordSet *rs) { return editing(*rs) && rs->isModified(); });
}

bool RecordScreen::settleUnwrittenChanges()
{
    commitOpenCellEditors(this);
    if (!hasUnwrittenChanges())
        return true;
    switch (ui::prompter().saveChanges(this, windowTitle(),
                                       m_context.messages.text(i18n::key::StrSaveChanges))) {
    case ui::Prompter::Answer::Yes:
        return ui::runCommand(this, [this] { writePendingChanges(); });
    case ui::Prompter::Answer::No:
        dropPendingChanges();
        return true;
    default:
        return false;
    }
}

// The main record set first: its details hang from its key. A new record nobody typed into is
// dropped rather than written empty.
void RecordScreen::writePendingChanges()
{
    QList<db::RecordSet *> sets = findChildren<db::RecordSet *>();
    sets.removeAll(m_main);
    sets.prepend(m_main);
    for (db::RecordSet *rs : std::as_const(sets)) {
        if (!editing(*rs))
            continue;
        if (rs->isModified())
            rs->post();
        else
            rs->cancel();
    }
}

void RecordScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSubWindow();
    ui::applyWindowLanguage(m_language, m_context.mainLanguage, this);
}

// Inside the main window the frame is the widget of an MDI sub-window, which becomes active
// without the widget itself receiving an activation event.
void RecordScreen::followSubWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || sub == m_subWindow)
        return;
    m_subWindow = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                    handleActivation();
            });
}

// The sub-window is followed as soon as the main window adopts the screen, before it is shown
// and activated: the first activation is the one that takes up a hand-off.
bool RecordScreen::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        followSubWindow();
    if (event->type() == QEvent::WindowActivate && isWindow())
        handleActivation();
    return QWidget::event(event);
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    if (!settleUnwrittenChanges()) {
        event->ignore();
        return;
    }
    dropPendingChanges();
    QWidget::closeEvent(event);
}

// What is left in edit once the user has chosen (nothing typed, or discarded) is dropped,
// details first.
void RecordScreen::dropPendingChanges()
{
    QList<db::RecordSet *> sets = findChildren<db::RecordSet *>();
    std::reverse(sets.begin(), sets.end());
    for (db::RecordSet *rs : sets) {
        const db::State state = rs->state();
        if (state == db::State::Edit || state == db::State::Insert)
            ui::runCommand(this, [rs] { rs->cancel(); });
    }
}
