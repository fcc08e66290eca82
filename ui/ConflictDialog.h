#pragma once

#include <QDialog>
#include <QList>
#include <QVariantList>

class QButtonGroup;

namespace db {
class RecordSet;
}

namespace ui {

// Shown when a post finds the record changed by another workstation since it was read: the
// fields where the user's version and the stored one differ, side by side, each with a choice
// of which value to keep (the user's where the user changed it, else the stored one). "Keep
// mine" and "Take stored" choose for every field at once; "Merge as chosen" takes the choices;
// going back changes nothing and keeps everything typed. values() is the chosen record.
class ConflictDialog final : public QDialog {
    Q_OBJECT
public:
    // `scope` is the screen, whose captions name the fields.
    ConflictDialog(const db::RecordSet &recordSet, const QWidget *scope, QWidget *parent = nullptr);

    QVariantList values() const;
    // Rows shown: the stored fields where the two versions differ.
    QList<int> differingFields() const { return m_fields; }
    // Chooses the user's value (true) or the stored one for the shown row `row`.
    void choose(int row, bool yours);

private:
    void chooseAll(bool yours);

    QVariantList m_yours;
    QVariantList m_stored;
    QList<int> m_fields;
    QList<QButtonGroup *> m_choices;  // per shown row: button 1 yours, 0 stored
};

}  // namespace ui
