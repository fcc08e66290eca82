#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QToolButton;
class QWidget;

namespace screens {

// A caption whose ampersands stand for themselves rather than marking a mnemonic.
QString literalCaption(const QString &caption);

// An editor with its caption above it. The label is the editor's buddy, so its mnemonic
// reaches the editor and a screen reader announces the caption; it is named "Label" followed
// by the editor's name, for caption translation.
QWidget *labelled(const QString &caption, QWidget *editor, QWidget *parent);

// Widgets side by side, sharing the width by the given stretch factors (1 each when empty).
QHBoxLayout *fieldRow(std::initializer_list<QWidget *> widgets,
                      std::initializer_list<int> stretches = {});

// A field with a "?" button right after it that opens a pick-list, so the button reads as
// part of the field it fills; `button` receives the button, named `name` and announced to
// screen readers as `accessibleName` (it has no caption).
QWidget *withPickButton(QWidget *field, QToolButton *&button, const QString &name,
                        const QString &accessibleName);

}  // namespace screens
