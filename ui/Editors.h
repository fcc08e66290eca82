#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

// Keeps a line editor within `width` characters (0: no limit). Typing past the width stops with
// a hint that says why; pasted or dropped text that does not fit is refused whole with one
// message, never cut. `caption` names the field in both.
void limitToWidth(QLineEdit *edit, int width, std::function<QString()> caption);

// Single-line text; at most the field's width in characters.
QLineEdit *createTextEditor(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
// A box for a new password, named `field`, masked: it never shows what is stored (a hash
// would say nothing but its length). Typing puts the record in edit; the box empties when the
// record is stored or cancelled or another is shown. The screen's beforePost hook turns what
// was typed into the stored value.
QLineEdit *createPasswordEditor(db::RecordSet *rs, const QString &field,
                                QWidget *parent = nullptr);
// Read-only text, for lookup fields and values the user may not change.
QLineEdit *createLookupText(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
// Multi-line text with a vertical scroll bar.
QPlainTextEdit *createMemoEditor(db::RecordSet *rs, const QString &field,
                                 QWidget *parent = nullptr);
// A date with a calendar drop-down; an empty value shows blank. Typing into a blank one starts
// from today, Delete on it clears it, and its calendar opens on the value or else on today.
QDateEdit *createDateEditor(db::RecordSet *rs, const QString &field, QWidget *parent = nullptr);
// A yes/no field; an empty value shows unchecked.
QCheckBox *createCheckEditor(db::RecordSet *rs, const QString &field, const QString &caption,
                             QWidget *parent = nullptr);
// A drop-down that suggests values but takes any text.
QComboBox *createComboEditor(db::RecordSet *rs, const QString &field,
                             const QStringList &suggestions, QWidget *parent = nullptr);

}  // namespace ui
