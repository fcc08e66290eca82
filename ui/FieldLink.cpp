#include "FieldLink.h"

#include "DbError.h"
#include "Field.h"
#include "RecordSet.h"
#include "RunCommand.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace ui {

namespace {

const char LinkProperty[] = "clinaraFieldLink";

bool isDateEditor(const QWidget *w)
{
    return qobject_cast<const QDateEdit *>(w) != nullptr;
}

}  // namespace

FieldLink::FieldLink(QWidget *editor, db::RecordSet *recordSet, const QString &field)
    : QObject(editor), m_editor(editor), m_recordSet(recordSet), m_field(field)
{
    m_property = editor->metaObject()->userProperty();
    editor->setProperty(LinkProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    if (m_property.hasNotifySignal()) {
        const QMetaMethod handler =
            staticMetaObject.method(staticMetaObject.indexOfSlot("userChanged()"));
        connect(editor, m_property.notifySignal(), this, handler);
    }
    connect(recordSet, &db::RecordSet::recordChanged, this, &FieldLink::load);
    connect(recordSet, &db::RecordSet::dataSetChanged, this, &FieldLink::load);
    connect(recordSet, &db::RecordSet::activeChanged, this, &FieldLink::load);
    connect(recordSet, &db::RecordSet::stateChanged, this, &FieldLink::load);
    connect(recordSet, &db::RecordSet::fieldChanged, this, [this](int index) {
        if (!m_writing && m_recordSet && index == m_recordSet->fieldIndex(m_field))
            load();
    });
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        connect(line, &QLineEdit::editingFinished, this, &FieldLink::editingFinished);
    recordSet->hooks.beforePost += [link = QPointer<FieldLink>(this)](db::RecordSet &) {
        if (link)
            link->refuseInvalidText();
    };
    load();
}

FieldLink *FieldLink::of(const QWidget *editor)
{
    return qobject_cast<FieldLink *>(editor->property(LinkProperty).value<QObject *>());
}

bool FieldLink::fieldAvailable() const
{
    return m_recordSet && m_recordSet->isActive() && m_recordSet->fieldIndex(m_field) >= 0;
}

bool FieldLink::fieldWritable() const
{
    if (!fieldAvailable() || m_recordSet->isReadOnly())
        return false;
    const db::FieldDef &f = m_recordSet->fieldDef(m_field);
    return !f.calculated && !f.readOnly;
}

QVariant FieldLink::valueToShown(const QVariant &value) const
{
    if (isDateEditor(m_editor)) {
        // The editor's minimum date stands for an empty value and shows as blank.
        const auto *edit = static_cast<const QDateEdit *>(m_editor);
        return value.isNull() ? QVariant(edit->minimumDate()) : QVariant(value.toDate());
    }
    switch (m_property.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString:
        return m_recordSet->isNull(m_field) ? QString() : m_recordSet->text(m_field);
    default: return value;
    }
}

QVariant FieldLink::shownToValue(const QVariant &shown) const
{
    if (isDateEditor(m_editor)) {
        const auto *edit = static_cast<const QDateEdit *>(m_editor);
        const QDate date = shown.toDate();
        if (date == edit->minimumDate())
            return {};
        // Keep the time of day the record already holds.
        const QDateTime old = m_recordSet->value(m_field).toDateTime();
        return QDateTime(date, old.isValid() ? old.time() : QTime(0, 0));
    }
    return shown;
}

// A text editor of a field that is not text: what it shows must first read as a value.
bool FieldLink::takesTypedText() const
{
    if (m_property.typeId() != QMetaType::QString || !fieldAvailable())
        return false;
    const db::ColumnType type = m_recordSet->fieldDef(m_field).type;
    return type != db::ColumnType::Text && type != db::ColumnType::Memo;
}

void FieldLink::load()
{
    if (m_writing)
        return;
    // The record is still being edited: the text being corrected stays.
    if (!m_invalidText.isEmpty() && m_recordSet
        && (m_recordSet->state() == db::State::Edit || m_recordSet->state() == db::State::Insert))
        return;
    m_invalidText.clear();
    m_loading = true;
    const bool available = fieldAvailable();
    m_editor->setEnabled(available);
    QVariant shown;
    if (available) {
        shown = valueToShown(m_recordSet->value(m_field));
    } else if (isDateEditor(m_editor)) {
        shown = static_cast<QDateEdit *>(m_editor)->minimumDate();
    } else if (m_property.typeId() == QMetaType::Bool) {
        shown = false;
    } else {
        shown = QString();
    }
    if (m_property.read(m_editor) != shown)
        m_property.write(m_editor, shown);
    m_loading = false;
}

void FieldLink::userChanged()
{
    if (m_loading || m_writing || !fieldWritable())
        return;
    const QVariant shown = m_property.read(m_editor);
    bool valid = true;
    if (takesTypedText()) {
        try {
            db::convertToFieldType(m_recordSet->fieldDef(m_field), shown);
        } catch (const db::DbError &) {
            valid = false;
        }
    }
    // While the record set enters edit state it notifies its links; this editor keeps what
    // the user typed instead of showing the stored value again.
    m_writing = true;
    const bool ok = runCommand(m_editor, [&] {
        m_recordSet->edit();
        if (valid)
            m_recordSet->setValue(m_field, shownToValue(shown));
    });
    m_writing = false;
    m_invalidText = ok && !valid ? shown.toString() : QString();
    m_reported = false;
    if (!ok)
        load();
}

void FieldLink::editingFinished()
{
    if (!m_invalidText.isEmpty() && !m_reported)
        reportInvalidText();
}

void FieldLink::reportInvalidText()
{
    m_reported = true;
    runCommand(m_editor, [&] {
        try {
            db::convertToFieldType(m_recordSet->fieldDef(m_field), m_invalidText);
        } catch (db::DbError &e) {
            throw e.from(m_recordSet.data());
        }
    });
}

// Before a post: text that is no value refuses it, told once whether the user left the
// editor first or not; the record stays in edit with the text shown for correction.
void FieldLink::refuseInvalidText()
{
    if (m_invalidText.isEmpty())
        return;
    if (!m_reported)
        reportInvalidText();
    m_reported = false;
    m_editor->setFocus();
    throw db::Abort{};
}

}  // namespace ui
