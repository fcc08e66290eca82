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

private slots:
    void userChanged();

private:
    QVariant shownToValue(const QVariant &shown) const;
    QVariant valueToShown(const QVariant &value) const;
    bool fieldAvailable() const;
    bool fieldWritable() const;

    QWidget *m_editor;
    QPointer<db::RecordSet> m_recordSet;
    QString m_field;
    QMetaProperty m_property;
    bool m_loading = false;
    bool m_writing = false;
};

}  // namespace ui
