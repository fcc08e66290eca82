/*
 * Implements Prompter with Qt message boxes, file dialogs and a self-closing corner window, and
 * holds the prompter in use. installed() creates the widget prompter on first use and keeps it for
 * the life of the program. installPrompter swaps in another prompter, and given null goes back to
 * the widget one, so prompter() always has an object to return.
 */
#include "Prompter.h"

#include "ProgramTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int NotificationMs = 5000;

// A small frameless window in the corner of the screen that closes itself; nothing waits on it.
void showNotification(const QString &title, const QString &text)
{
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint
                                            | Qt::WindowStaysOnTopHint);
    // Deleted when closed, and the timer below closes it, so each notification frees itself. It is
    // shown without activation so the user's typing in the program is not interrupted.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setObjectName(QStringLiteral("notification"));
    auto *layout = new QVBoxLayout(window);
    auto *heading = new QLabel(title, window);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto *body = new QLabel(text, window);
    body->setWordWrap(true);
    layout->addWidget(body);
    window->adjustSize();
    // In the corner of the window the user is looking at, not of a desktop that may be far
    // wider than the program.
    QRect area;
    if (const QWidget *active = QApplication::activeWindow())
        area = active->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.right() - window->width() - 16, area.bottom() - window->height() - 16);
    window->show();
    // The timer is tied to the window, so a window closed earlier takes its pending close with it.
    QTimer::singleShot(NotificationMs, window, &QWidget::close);
}

// The driver's own words behind a "Details" button that shows and hides them under the
// message; the box stays open while they are looked at.
void addDetails(QMessageBox &box, const QString &details)
{
    auto *text = new QPlainTextEdit(details);
    text->setObjectName(QStringLiteral("ErrorDetails"));
    text->setReadOnly(true);
    text->setVisible(false);
    text->setMinimumSize(420, 120);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    QPushButton *toggle = box.addButton(i18n::programText("StrErrorDetails"), QMessageBox::ActionRole);
    toggle->setObjectName(QStringLiteral("DetailsButton"));
    // An action button closes the box when clicked; take it out of the box's own handling.
    toggle->disconnect();
    // Connected only after the disconnect, which drops every connection of the button and would
    // drop this one too.
    QObject::connect(toggle, &QPushButton::clicked, text, [text] { text->setVisible(!text->isVisible()); });
}

class WidgetPrompter final : public Prompter {
public:
    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox::information(parent, title, text);
    }
    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox::warning(parent, title, text);
    }
    void error(QWidget *parent, const QString &text, const QString &details) override
    {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, parent);
        // Details identical to the message would only repeat it, so no button is added for them.
        if (!details.isEmpty() && details != text)
            addDetails(box, details);
        box.exec();
    }
    Answer question(QWidget *parent, const QString &title, const QString &text) override
    {
        // No is the default button, so pressing Enter without choosing answers No.
        const auto button = QMessageBox::warning(parent, title, text,
                                                 QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::No);
        return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    Answer saveChanges(QWidget *parent, const QString &title, const QString &text) override
    {
        // Cancel is the default button. Any result other than Save or Discard becomes
        // Answer::Cancel.
        const auto button = QMessageBox::warning(
            parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
            QMessageBox::Cancel);
        return button == QMessageBox::Save      ? Answer::Yes
               : button == QMessageBox::Discard ? Answer::No
                                                : Answer::Cancel;
    }
    void notify(const QString &title, const QString &text) override
    {
        showNotification(title, text);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    }
    bool openWithShell(const QString &pathOrProgram) override
    {
        // A document opens with the application registered for its type; anything else is
        // started as a program.
        const QUrl url(pathOrProgram);
        // Web and mail addresses go straight to the desktop's handler, without looking for a file.
        if (url.scheme() == QLatin1String("mailto") || url.scheme() == QLatin1String("http")
            || url.scheme() == QLatin1String("https"))
            return QDesktopServices::openUrl(url);
        const QFileInfo info(pathOrProgram);
        // An existing non-executable file opens with its registered application, through its
        // absolute path so a relative name resolves against the current folder. Executables, and
        // names that are not files, are started detached with no arguments.
        if (info.isFile() && !info.isExecutable())
            return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return QProcess::startDetached(pathOrProgram, {});
    }
    // Going through the prompter lets a test answer a dialog instead of running its event loop.
    int exec(QDialog *dialog) override { return dialog->exec(); }
};

std::unique_ptr<Prompter> &installed()
{
    static std::unique_ptr<Prompter> instance = std::make_unique<WidgetPrompter>();
    return instance;
}

}  // namespace

Prompter &prompter()
{
    return *installed();
}

void installPrompter(std::unique_ptr<Prompter> prompter)
{
    installed() = prompter ? std::move(prompter) : std::make_unique<WidgetPrompter>();
}

}  // namespace ui
