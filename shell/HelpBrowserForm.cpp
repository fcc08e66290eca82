/*
 * Builds the help dialog: a splitter with a panel of mail links on the left and a ShellBrowser on
 * the right. Each link button passes its mail address to the prompter's shell opener. The help
 * page loads only in showEvent, after the window language is applied, so each show asked for by
 * the program loads it again.
 */
#include "HelpBrowserForm.h"

#include "MakerInfo.h"
#include "Prompter.h"
#include "ShellBrowser.h"
#include "WindowLanguage.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace shell {

THelpBrowserForm::THelpBrowserForm(const i18n::FormLanguage *mainLanguage, QWidget *parent)
    : QDialog(parent, Qt::Window), m_mainLanguage(mainLanguage)
{
    setObjectName(QStringLiteral("THelpBrowserForm"));
    setWindowTitle(QStringLiteral("Online Help"));
    setSizeGripEnabled(true);
    m_language.setKeepsTitle(true);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    m_splitter->addWidget(createLinksPanel());
    m_browser = new ShellBrowser(m_splitter);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_splitter->addWidget(m_browser);
    // Stretch factor 1 gives the browser any width the dialog gains.
    m_splitter->setStretchFactor(1, 1);
    // Neither side can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    resize(760, 520);
}

THelpBrowserForm::~THelpBrowserForm() = default;

QWidget *THelpBrowserForm::createLinksPanel()
{
    // Created without a parent; the splitter takes it over when it is added.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("SuggestionsPanel"));
    auto *title = new QLabel(QStringLiteral("Suggestions & Comments"), panel);
    title->setObjectName(QStringLiteral("SuggestionsLabel"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(title);
    // Each link opens a new e-mail to the maker in the user's mail program.
    auto link = [&](const QString &name, const QString &caption, const QString &mail) {
        auto *button = new QCommandLinkButton(caption, panel);
        button->setObjectName(name);
        // autoDefault is off, so Enter in the dialog does not press a mail link.
        button->setAutoDefault(false);
        connect(button, &QCommandLinkButton::clicked, this,
                [mail] { ui::prompter().openWithShell(mail); });
        layout->addWidget(button);
    };
    link(QStringLiteral("MakeSuggestionLink"), QStringLiteral("Make a suggestion"),
         maker::suggestionMail());
    link(QStringLiteral("WriteCommentsLink"), QStringLiteral("Write your comments"),
         maker::commentMail());
    layout->addStretch();
    return panel;
}

void THelpBrowserForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show from the window system neither applies the language nor reloads the page.
    if (event->spontaneous())
        return;
    ui::applyWindowLanguage(m_language, m_mainLanguage, this);
    // Each show asked for by the program returns to the help start page.
    m_browser->navigate(maker::helpPage());
}

}  // namespace shell
