#include "BusyNotice.h"

#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "ToolkitTexts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {

// Stays up until the statement has ended, so that nothing else starts on the connection before
// then: Cancel, Escape and the window's close button all ask the engine to stop instead.
class BusyWindow final : public QDialog {
public:
    BusyWindow(std::function<void()> cancel, QWidget *parent) : QDialog(parent), m_cancel(std::move(cancel)) {}
    void setStopButton(QPushButton *stop) { m_stop = stop; }
    void reject() override
    {
        if (m_stop)
            m_stop->setEnabled(false);
        if (m_cancel)
            m_cancel();
    }

private:
    std::function<void()> m_cancel;
    QPointer<QPushButton> m_stop;
};

QPointer<QDialog> g_window;

}  // namespace

QDialog *BusyNotice::shown() { return g_window; }

void BusyNotice::begin(std::function<void()> cancel)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto *window = new BusyWindow(std::move(cancel), QApplication::activeWindow());
    window->setObjectName(QStringLiteral("BusyNotice"));
    window->setWindowTitle(QApplication::applicationDisplayName());
    window->setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(i18n::programText(i18n::key::StrWaitingForDatabase), window));
    auto *bar = new QProgressBar(window);
    bar->setRange(0, 0);  // no known end: the bar just moves
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, window);
    QPushButton *stop = buttons->button(QDialogButtonBox::Cancel);
    stop->setText(i18n::toolkitText("StrdxSBAR_DIALOGCANCEL"));
    window->setStopButton(stop);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    layout->addWidget(buttons);
    window->setFixedSize(window->sizeHint().expandedTo({320, 0}));
    g_window = window;
    window->show();
    keepAlive();
}

void BusyNotice::keepAlive()
{
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BusyNotice::end()
{
    if (g_window) {
        g_window->hide();
        g_window->deleteLater();
    }
    QApplication::restoreOverrideCursor();
    // Pages a grid could not read while the connection was busy are read on this repaint.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->update();
}

}  // namespace ui
