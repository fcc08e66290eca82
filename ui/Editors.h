#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class RecordSet;
}

namespace ui {

// Data-aware editors: each is a plain Qt widget bound to (record set, field) by a FieldLink.
// The object name is the field name unless the screen renames it.

// Single-line text; at most the field's width in characters.
QLineEdit *createTextEditor(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
QLineEdit *createPasswordEditor(db::RecordSet *rs, const QString &field,
                                QWidget *parent = nullptr);
// Read-only text, for lookup fields and values the user may not change.
QLineEdit *createLookupText(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
// Multi-line text with a vertical scroll bar.
QPlainTextEdit *createMemoEditor(db::RecordSet *rs, const QString &field,
                                 QWidget *parent = nullptr);
// A date with a calendar drop-down; an empty value shows blank.
QDateEdit *createDateEditor(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
// A yes/no field; an empty value shows unchecked.
QCheckBox *createCheckEditor(db::RecordSet *rs, const QString &field, const QString &caption,
                             QWidget *parent = nullptr);
// A drop-down that suggests values but takes any text.
QComboBox *createComboEditor(db::RecordSet *rs, const QString &field,
                             const QStringList &suggestions, QWidget *parent = nullptr);

}  // namespace ui
