#pragma once

#include "RecordSet.h"

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// Binds one editor widget to one field of a record set through the widget's user property
// (text, plainText, date, checked, currentText), so one class serves every kind of editor.
// The editor shows the field of the current record and follows the record set; a change made
// by the user first asks the record set to edit (its hooks run) and is then written into the
// edit buffer at once. A refused edit puts the stored value back into the editor.
// Text typed for a number, date or yes/no field that is not (yet) such a value is neither
// written nor dropped: the editor keeps it, the record stays in edit, and leaving the editor or
// posting says once, naming the field by its caption, what is wrong; the post is refused.
class FieldLink final : public QObject {
    Q_OBJECT
public:
    // The link is owned by the editor.
    FieldLink(QWidget *editor, db::RecordSet *recordSet, const QString &field);

    db::RecordSet *recordSet() const { return m_recordSet; }
    QString fieldName() const { return m_field; }
    QWidget *editor() const { return m_editor; }

    // Shows the field's current value in the editor.
    void load();

    static FieldLink *of(const QWidget *editor);

    // The text shown that is not a value of the field, or empty.
    QString invalidText() const { return m_invalidText; }

private slots:
    void userChanged();
    void editingFinished();

private:
    QVariant shownToValue(const QVariant &shown) const;
    QVariant valueToShown(const QVariant &value) const;
    bool fieldAvailable() const;
    bool fieldWritable() const;
    bool takesTypedText() const;
    void reportInvalidText();
    void refuseInvalidText();

    QWidget *m_editor;
    QPointer<db::RecordSet> m_recordSet;
    QString m_field;
    QMetaProperty m_property;
    bool m_loading = false;
    bool m_writing = false;
    QString m_invalidText;
    bool m_reported = false;  // the invalid text was told since it was typed
};

}  // namespace ui
