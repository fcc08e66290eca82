/*
 * The main window. It opens the main database connection while it is constructed, then builds the
 * password notice, navigation bar, menu and MDI area. Every navigation entry and menu command
 * calls openScreen. openScreen hands modal kinds to runModal, brings an open sub-window of the
 * same kind to the front, or creates the screen through the ScreenCreators table and frames it.
 * Each frame is tagged with its kind in a dynamic property. Work that needs the window on screen
 * (language, fitting to the desktop, the first screen) waits for the first showEvent. Closing asks
 * every record screen to settle its changes before saving window places.
 */
#include "MainForm.h"

#include "ApplyLanguage.h"
#include "IdleLock.h"
#include "BusyNotice.h"
#include "Field.h"
#include "Language.h"
#include "LanguageFileError.h"
#include "MessageKeys.h"
#include "NavigationBar.h"
#include "PasswordPrompt.h"
#include "ProgramFolder.h"
#include "ProgramTexts.h"
#include "Prompter.h"
#include "RecordScreen.h"
#include "RunCommand.h"
#include "WindowPlaces.h"
#include "Session.h"

#include <QDialog>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

namespace app {

namespace {

// Dynamic property holding each sub-window's ScreenKind as an int; screenWindow and closeEvent
// read it back.
constexpr char KindProperty[] = "screenKind";
// Outer size with the frame, used when the window is built and again by fitToDesktop.
const QSize InitialOuterSize(1046, 722);

// One navigation bar entry: its object name, its caption and the screen it opens.
struct NavigationEntry {
    const char *name;
    const char *caption;
    ScreenKind kind;
};

// Added under the Medical Examination group, in this order.
const NavigationEntry ExaminationEntries[] = {
    {"dxNavBar1ExaminationRecords", "Examination Records", ScreenKind::Examination},
    {"dxNavBar1PatientRegister", "Patient Register", ScreenKind::Patient},
    {"dxNavBar1Prescriptions", "Prescriptions", ScreenKind::Prescription},
    {"dxNavBar1TestRecords", "Test Records", ScreenKind::TestRecords},
    {"dxNavBar1VisitsDue", "Visits Due", ScreenKind::VisitsDue},
    {"dxNavBar1DiseaseLibrary", "Disease Library", ScreenKind::Disease},
    {"dxNavBar1MedicationLibrary", "Medication Library", ScreenKind::Medication},
    {"dxNavBar1MedicalTestItems", "Medical Test Items", ScreenKind::MedicalTest},
    {"dxNavBar1MedicalTestGroups", "Medical Test Groups ", ScreenKind::MedicalTestGroup},
    {"dxNavBar1SymptomDescriptions", "Symptom Descriptions", ScreenKind::Symptom},
};

// Added under the Setup group; enableForUser later finds the Users entry by its name.
const NavigationEntry SetupEntries[] = {
    {"dxNavBar1ClinicInformation", "Clinic Information", ScreenKind::MyCompany},
    {"dxNavBar1Physicians", "Physicians", ScreenKind::Physician},
    {"dxNavBar1InsuranceCompanies", "Insurance Companies", ScreenKind::InsuranceCompany},
    {"dxNavBar1Users", "Users", ScreenKind::Authentication},
};

// No control shows a hint anywhere in the program.
class ToolTipFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Swallows every ToolTip event and passes all others on; installed on the application, it
        // covers every widget.
        return event->type() == QEvent::ToolTip;
    }
};

// Child windows show no icon in their title bars.
QIcon blankIcon()
{
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

std::unique_ptr<db::Connection> openMainConnection(settings::Preparation &preparation)
{
    // Lets the member initialiser list open the connection; the call writes into the preparation
    // it is given.
    return settings::openConnection(settings::ConnectionRole::Main, preparation);
}

}  // namespace

TMainForm::TMainForm(ScreenCreators creators, QWidget *parent)
    : QMainWindow(parent),
      m_connection(openMainConnection(m_settings)),
      m_context{*m_connection, m_messages, m_captions,
                [this](ScreenKind kind) { openScreen(kind); }},
      m_creators(std::move(creators))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("Corvane Clinara 2.0"));
    // Short dates follow the system locale's short format.
    db::setShortDateFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    // The window's message table is registered for the whole program here, and the destructor
    // clears it.
    i18n::setProgramMessages(&m_messages);
    // A server connection that was lost and is open again: the user hears it once.
    db::Connection::setReconnectNotice([this](const db::Connection &) {
        ui::prompter().notify(windowTitle(), m_messages.text(i18n::key::StrConnectionBack));
    });
    // Static, so it outlives the window; the destructor uninstalls it.
    static ui::BusyNotice busyNotice;
    db::WaitNotice::install(&busyNotice);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPasswordNotice());
    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    column->addLayout(layout, 1);
    // The navigation bar must exist before buildMenu, which connects to it, and before
    // enableForUser, which looks up its entries.
    buildNavigationBar();
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setBackground(palette().dark());
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    buildMenu();
    enableForUser();
    // Created last, once the connection and messages are ready; from now on it watches all input.
    m_idleLock = new IdleLock(this, *m_connection, m_messages);

    resize(InitialOuterSize);
    // Centred on the size without the frame; fitToDesktop repeats this once the frame is known.
    centre();
}

TMainForm::~TMainForm()
{
    // The three global registrations are undone, so no callback reaches a destroyed window.
    i18n::setProgramMessages(nullptr);
    db::Connection::setReconnectNotice({});
    db::WaitNotice::install(nullptr);
}

// Stays in sight until a password is set: a login without one is open to anyone at the clinic.
QWidget *TMainForm::buildPasswordNotice()
{
    const QString user = session::Session::login().CurrentUserName;
    m_passwordNotice = new QFrame(this);
    m_passwordNotice->setObjectName(QStringLiteral("NoPasswordNotice"));
    m_passwordNotice->setAutoFillBackground(true);
    QPalette warning = m_passwordNotice->palette();
    warning.setColor(QPalette::Window, QColor(0xff, 0xf1, 0xc4));
    warning.setColor(QPalette::WindowText, QColor(0x5c, 0x3b, 0x00));
    m_passwordNotice->setPalette(warning);
    auto *text = new QLabel(m_messages.text(i18n::key::StrNoPasswordNotice).arg(user), m_passwordNotice);
    text->setObjectName(QStringLiteral("NoPasswordLabel"));
    auto *set = new QPushButton(m_messages.text(i18n::key::StrSetPassword), m_passwordNotice);
    set->setObjectName(QStringLiteral("SetPasswordButton"));
    set->setAutoDefault(false);
    auto *row = new QHBoxLayout(m_passwordNotice);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(text, 1);
    row->addWidget(set);
    // The notice hides only when askForPassword reports that a password was set.
    connect(set, &QPushButton::clicked, this, [this, user] {
        if (askForPassword(this, *m_connection, m_messages, user))
            m_passwordNotice->hide();
    });
    // Shown from the start only while the stored password is empty.
    m_passwordNotice->setVisible(hasNoPassword(*m_connection, user));
    return m_passwordNotice;
}

void TMainForm::buildNavigationBar()
{
    m_navigationBar = new NavigationBar(QStringLiteral("dxNavBar1"), this);
    // A generic lambda, so arrays of either length can be passed.
    const auto addEntries = [this](const auto &entries) {
        for (const NavigationEntry &e : entries) {
            QToolButton *entry = m_navigationBar->addEntry(QString::fromLatin1(e.name),
                                                           QString::fromLatin1(e.caption));
            connect(entry, &QToolButton::clicked, this,
                    [this, kind = e.kind] { openScreen(kind); });
        }
    };
    m_navigationBar->addGroup(QStringLiteral("dxNavBar1MedicalExamination"),
                              QStringLiteral("Medical Examination"));
    addEntries(ExaminationEntries);
    m_navigationBar->addGroup(QStringLiteral("dxNavBar1Setup"), QStringLiteral("Setup"));
    addEntries(SetupEntries);
}

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setAccessibleName(QStringLiteral("Main Menu"));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);

    QAction *toggle = bar->addAction(QStringLiteral("Navigation Bar"));
    toggle->setObjectName(QStringLiteral("NavigationBarItem"));
    toggle->setCheckable(true);  // checked while the bar is hidden
    // The bar is the receiver, so the connection ends with it.
    connect(toggle, &QAction::toggled, m_navigationBar, [this](bool hidden) {
        m_navigationBar->setVisible(!hidden);
    });

    QMenu *medical = bar->addMenu(QStringLiteral("Medical"));
    medical->setObjectName(QStringLiteral("MedicalMenu"));
    addCommand(medical, "ExaminationRecordsItem", "Examination Records", ScreenKind::Examination);
    addCommand(medical, "PatientRegisterItem", "Patient Register", ScreenKind::Patient);
    addCommand(medical, "PrescriptionsItem", "Prescriptions", ScreenKind::Prescription);
    addCommand(medical, "TestRecordsItem", "Test Records", ScreenKind::TestRecords);
    addCommand(medical, "VisitsDueItem", "Visits Due", ScreenKind::VisitsDue);
    QMenu *descriptions = medical->addMenu(QStringLiteral("Descriptions"));
    descriptions->setObjectName(QStringLiteral("DescriptionsMenu"));
    addCommand(descriptions, "MedicationLibraryItem", "Medication Library",
               ScreenKind::Medication);
    addCommand(descriptions, "DiseaseLibraryItem", "Disease Library", ScreenKind::Disease);
    addCommand(descriptions, "SymptomsItem", "Symptoms", ScreenKind::Symptom);
    addCommand(descriptions, "TestItemsItem", "Test Items", ScreenKind::MedicalTest);
    addCommand(descriptions, "TestGroupsItem", "Test Groups", ScreenKind::MedicalTestGroup);

    QMenu *setup = bar->addMenu(QStringLiteral("Setup"));
    setup->setObjectName(QStringLiteral("SetupMenu"));
    addCommand(setup, "ClinicInformationItem", "Clinic Information", ScreenKind::MyCompany);
    setup->addSeparator();
    addCommand(setup, "PhysiciansItem", "Physicians", ScreenKind::Physician);
    addCommand(setup, "InsuranceCompaniesItem", "Insurance Compaies",
               ScreenKind::InsuranceCompany);
    setup->addSeparator();
    addCommand(setup, "UsersItem", "Users", ScreenKind::Authentication);

    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    addCommand(help, "HelpItem", "Help", ScreenKind::HelpBrowser);
    help->addSeparator();
    addCommand(help, "AboutItem", "About", ScreenKind::About);
}

QAction *TMainForm::addCommand(QMenu *menu, const QString &name, const QString &text,
                               ScreenKind kind)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, kind] { openScreen(kind); });
    return action;
}

// Only the user typed exactly as "Admin" may manage users; "admin" found regardless of case
// is not enough.
void TMainForm::enableForUser()
{
    const bool admin = session::Session::login().CurrentUserName == u"Admin";
    m_navigationBar->entry(QStringLiteral("dxNavBar1Users"))->setEnabled(admin);
    // The Users action made by buildMenu, found by its object name.
    findChild<QAction *>(QStringLiteral("UsersItem"))->setEnabled(admin);
}

QMdiSubWindow *TMainForm::screenWindow(ScreenKind kind) const
{
    // Linear search of the open sub-windows by their kind property.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (window->property(KindProperty).toInt() == int(kind))
            return window;
    }
    return nullptr;
}

void TMainForm::openScreen(ScreenKind kind)
{
    // Modal kinds never get an MDI frame.
    if (screenInfo(kind).modal) {
        runModal(kind);
        return;
    }
    // At most one frame per kind: a second request brings the existing one to the front.
    if (QMdiSubWindow *open = screenWindow(kind)) {
        m_mdiArea->setActiveSubWindow(open);
        return;
    }
    ui::runCommand(this, [this, kind] {
        QWidget *screen = m_creators.at(kind)(m_context);
        // The size the screen was made for; the frame takes it with its borders around it.
        const QSize made = screen->testAttribute(Qt::WA_Resized) ? screen->size() : QSize();
        QMdiSubWindow *frame = m_mdiArea->addSubWindow(screen);
        frame->setProperty(KindProperty, int(kind));
        frame->setWindowIcon(blankIcon());
        // A screen that closes itself takes its frame with it: no empty window is left. Where
        // it stood is kept for the next time it opens.
        const QString name = QString::fromLatin1(screenInfo(kind).className);
        connect(screen, &QObject::destroyed, frame, [frame, name] {
            WindowPlaces::save(frame, name);
            frame->deleteLater();
        });
        screen->show();
        if (made.isValid())
            frame->resize(made + frame->size() - screen->size());
        // Activated here, not at some later event: a screen handed work takes it up now.
        m_mdiArea->setActiveSubWindow(frame);
        // A screen larger than the free area would open partly out of reach.
        const QSize room = m_mdiArea->viewport()->size();
        // A screen without a size of its own takes the whole free area, so its grid and its
        // pages have the room there is.
        if (!made.isValid())
            frame->setGeometry(QRect(QPoint(), room));
        // A saved place may move and resize the frame, so the check below comes after it.
        WindowPlaces::restore(frame, name, room);
        // The size is capped to the area first, then the position is bounded so the frame lies
        // wholly inside. For example, with room 800x600, a frame 500 wide at x 450 moves to x 300.
        if (!QRect(QPoint(), room).contains(frame->geometry())) {
            frame->resize(frame->size().boundedTo(room));
            frame->move(qBound(0, frame->x(), room.width() - frame->width()),
                        qBound(0, frame->y(), room.height() - frame->height()));
        }
    });
}

void TMainForm::runModal(ScreenKind kind)
{
    ui::runCommand(this, [this, kind] {
        // The unique_ptr deletes the window when the lambda returns, whether or not it was a
        // dialog.
        std::unique_ptr<QWidget> window(m_creators.at(kind)(m_context));
        auto *dialog = qobject_cast<QDialog *>(window.get());
        if (!dialog)
            return;
        // setParent replaces the window flags, so Qt::Dialog is added to keep it a separate dialog
        // window above the main window.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        ui::prompter().exec(dialog);
    });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show does this. A later show, such as after the idle lock, leaves the size
    // and the screens as they are.
    if (m_shown)
        return;
    m_shown = true;
    switchToolTipsOff();
    applyLanguage();
    fitToDesktop();
    // The screens' area gets its size now, so the quick start opens at a size made for it.
    layout()->activate();
    centralWidget()->layout()->activate();
    openScreen(ScreenKind::Workflows);
}

void TMainForm::switchToolTipsOff()
{
    // The filter's parent is the window, so it is deleted with the window.
    qApp->installEventFilter(new ToolTipFilter(this));
}

void TMainForm::applyLanguage()
{
    try {
        // A language file error is shown, and the window carries on with its current texts.
        i18n::applyMainLanguage(i18n::Language(languageName(), languageFolder()), this,
                                m_captions, m_messages);
    } catch (const i18n::LanguageFileError &e) {
        ui::prompter().error(this, e.text());
    }
}

// The window's outer size, frame included, is 1046 by 722; a desktop smaller than that makes
// it 3 pixels smaller than the desktop. The frame is known only once the window is shown.
void TMainForm::fitToDesktop()
{
    // A valid m_desktopSize overrides the screen's size. A saved main place is tried only without
    // it, and a successful restore skips the fitting.
    QSize desktop = m_desktopSize;
    if (!desktop.isValid() && QGuiApplication::primaryScreen())
        desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    if (!m_desktopSize.isValid() && QGuiApplication::primaryScreen()
        && WindowPlaces::restoreMain(this, QGuiApplication::primaryScreen()->availableGeometry()))
        return;
    QSize outer = InitialOuterSize;
    // For example, a 1024x768 desktop gives an outer size of 1021x722; the height needs no change.
    if (desktop.width() < outer.width())
        outer.setWidth(desktop.width() - 3);
    if (desktop.height() < outer.height())
        outer.setHeight(desktop.height() - 3);
    // The frame's extra width and height are taken off, because resize sets the size without the
    // frame.
    resize(outer - (frameGeometry().size() - size()));
    centre();
}

void TMainForm::centre()
{
    // Moves the window by the distance between the two centres, so the frame's centre lands on the
    // centre of the available area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

// Every screen with changes not yet written asks whether to save them first; going back to
// them keeps the program open.
void TMainForm::closeEvent(QCloseEvent *event)
{
    // The first screen that refuses stops the close and is brought to the front; screens after it
    // are not asked.
    for (RecordScreen *screen : m_mdiArea->findChildren<RecordScreen *>()) {
        if (!screen->settleUnwrittenChanges()) {
            if (QMdiSubWindow *window = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
                m_mdiArea->setActiveSubWindow(window);
            event->ignore();
            return;
        }
    }
    // Window places are saved only once the close is certain.
    event->accept();
    WindowPlaces::saveMain(this);
    // Every open frame is saved under its kind's class name. Screens closed earlier saved their
    // places when they were destroyed.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        WindowPlaces::save(window, QString::fromLatin1(screenInfo(ScreenKind(window->property(KindProperty).toInt())).className));
    emit closed();
}

}  // namespace app
