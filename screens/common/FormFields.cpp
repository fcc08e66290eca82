/*
 * Layout helpers for form screens: plain-text captions, an editor labelled above, a row of widgets
 * with stretch factors, and a field followed by a pick button. Each helper returns a new widget or
 * layout for the caller to place.
 */
#include "FormFields.h"

#include <QToolButton>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace screens {

QString literalCaption(const QString &caption)
{
    // Doubling shows the sign itself: "R&D" becomes "R&&D", which the widget displays as "R&D".
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QWidget *labelled(const QString &caption, QWidget *editor, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *label = new QLabel(literalCaption(caption), box);
    // The editor must be named before this call, or the label is named just "Label".
    label->setObjectName(QStringLiteral("Label") + editor->objectName());
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(editor);
    editor->setParent(box);
    layout->addWidget(label);
    layout->addWidget(editor, 1);
    return box;
}

QHBoxLayout *fieldRow(std::initializer_list<QWidget *> widgets,
                      std::initializer_list<int> stretches)
{
    auto *row = new QHBoxLayout;
    auto stretch = stretches.begin();
    for (QWidget *w : widgets) {
        // Stretches are used in order and any widget past the end of the list gets 1: {2} with
        // three widgets gives 2, 1, 1.
        row->addWidget(w, stretch != stretches.end() ? *stretch++ : 1);
    }
    return row;
}

QWidget *withPickButton(QWidget *field, QToolButton *&button, const QString &name,
                        const QString &accessibleName)
{
    // No parent: the caller's layout adopts the box, and the row layout moves `field` into it.
    auto *box = new QWidget;
    button = new QToolButton(box);
    button->setObjectName(name);
    button->setText(QStringLiteral("?"));
    button->setAccessibleName(accessibleName);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(field, 1);
    row->addWidget(button, 0, Qt::AlignBottom);
    return box;
}

}  // namespace screens
