#include "Editors.h"

#include "FieldLink.h"
#include "RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {

template <typename Editor>
Editor *bound(Editor *editor, db::RecordSet *rs, const QString &field)
{
    editor->setObjectName(field);
    new FieldLink(editor, rs, field);
    return editor;
}

// The field's width is known once the record set is open; follow it when it opens.
void limitToFieldWidth(QLineEdit *edit, db::RecordSet *rs, const QString &field)
{
    auto apply = [edit, rs, field] {
        const int i = rs->fieldIndex(field);
        const int width = i >= 0 ? rs->fieldDef(i).width : 0;
        edit->setMaxLength(width > 0 ? width : 32767);
    };
    QObject::connect(rs, &db::RecordSet::activeChanged, edit, apply);
    apply();
}

}  // namespace

QLineEdit *createTextEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    limitToFieldWidth(edit, rs, field);
    return bound(edit, rs, field);
}

QLineEdit *createPasswordEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    QLineEdit *edit = createTextEditor(rs, field, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLineEdit *createLookupText(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return bound(edit, rs, field);
}

QPlainTextEdit *createMemoEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return bound(memo, rs, field);
}

QDateEdit *createDateEditor(db::RecordSet *rs, const QString &field, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(db::shortDateFormat());
    // The minimum date is never a real value here: it stands for "empty" and shows as blank.
    edit->setMinimumDate(QDate(1752, 9, 14));
    edit->setSpecialValueText(QStringLiteral(" "));
    return bound(edit, rs, field);
}

QCheckBox *createCheckEditor(db::RecordSet *rs, const QString &field, const QString &caption,
                             QWidget *parent)
{
    return bound(new QCheckBox(caption, parent), rs, field);
}

QComboBox *createComboEditor(db::RecordSet *rs, const QString &field,
                             const QStringList &suggestions, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(suggestions);
    combo->setCurrentIndex(-1);
    return bound(combo, rs, field);
}

}  // namespace ui
