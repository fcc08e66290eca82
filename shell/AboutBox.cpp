/*
 * Builds the about dialog in its constructor: a bold product label, a version label, one plain
 * label for each maker line, and a centred OK button that accepts the dialog. The labels and the
 * button that carry object names are the ones the window-language step in showEvent can recaption.
 * The fixed-size constraint makes the dialog take exactly the size its contents ask for.
 */
#include "AboutBox.h"

#include "MakerInfo.h"
#include "WindowLanguage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

namespace {

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(const i18n::FormLanguage *mainLanguage, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainLanguage(mainLanguage)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(this);
    QLabel *product = namedLabel(QStringLiteral("ProductName"), QStringLiteral("Corvane Clinara"),
                                 this);
    QFont big = product->font();
    // The product name is drawn four points above the dialog's own font size, in bold.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(namedLabel(QStringLiteral("Version"), QStringLiteral("Version 2.0"), this));
    // The maker's lines carry no object name: the caption translation passes them by.
    for (const QString &line : maker::aboutLines())
        layout->addWidget(new QLabel(line, this));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    // With SetFixedSize the layout fixes the dialog at its size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show asked for by the program applies the language; a spontaneous show from the
    // window system skips it.
    if (!event->spontaneous())
        ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}

}  // namespace shell
