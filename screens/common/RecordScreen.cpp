#include "RecordScreen.h"

#include "CommandBar.h"
#include "DataGrid.h"
#include "Prompter.h"
#include "RunCommand.h"
#include "WindowLanguage.h"

#include <QCloseEvent>
#include <algorithm>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_commandBar);

    if (group)
        m_authority.guard(*m_main);
    m_main->hooks.afterInsert += [this](db::RecordSet &) { showFormPage(); };
    m_main->hooks.afterEdit += [this](db::RecordSet &) { showFormPage(); };
}

RecordScreen::~RecordScreen() = default;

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
    const db::State state = m_main->state();
    if (state == db::State::Edit || state == db::State::Insert)
        return;
    ui::runCommand(this, [this] { activated(); });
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

bool RecordScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isWindow())
        handleActivation();
    return QWidget::event(event);
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    dropPendingChanges();
    QWidget::closeEvent(event);
}

// A record still being edited or inserted is dropped without a question, details first.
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
