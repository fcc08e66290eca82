/*
 * Builds the conflict dialog from the record set's current values and the conflicting stored row,
 * and gives back the merged record. The constructor compares the stored fields pairwise, keeps the
 * indexes that differ in m_fields, and gives each a table row with two radio buttons in a
 * QButtonGroup whose ids say which side is chosen. m_yours and m_stored are indexed by field,
 * m_choices by shown row, and m_fields links the two. values() starts from the stored row and
 * copies in the user's value for each row set to the user's side.
 */
#include "ConflictDialog.h"

#include "ErrorWording.h"
#include "Field.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RecordSet.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

QString text(const char *key)
{
    return i18n::programText(key);
}

QRadioButton *choiceCell(const QString &value, QTableWidget *table)
{
    // An empty value shows as a dash so the cell is not blank; the tooltip gives the full value
    // when the column cuts it off.
    auto *button = new QRadioButton(value.isEmpty() ? QStringLiteral("—") : value, table);
    button->setToolTip(value);
    return button;
}

}  // namespace

ConflictDialog::ConflictDialog(const db::RecordSet &recordSet, const QWidget *scope, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConflictDialog"));
    setWindowTitle(text(i18n::key::StrConflictTitle));
    const QVariantList stored = recordSet.conflictingRow();
    int storedCount = 0;
    for (int i = 0; i < recordSet.fieldCount(); ++i)
        if (recordSet.fieldDef(i).isStored())
            ++storedCount;
    // Only the first storedCount fields are compared and returned; stored.value(i) gives an
    // invalid QVariant where the stored row is shorter.
    for (int i = 0; i < storedCount; ++i) {
        const db::FieldDef &f = recordSet.fieldDef(i);
        m_yours << recordSet.value(i);
        m_stored << stored.value(i);
        // Values count as the same only when they display alike and are both null or both
        // non-null, so a null and an empty text still differ.
        const bool same = displayText(f, m_yours.last()) == displayText(f, m_stored.last())
            && m_yours.last().isNull() == m_stored.last().isNull();
        if (!same)
            m_fields << i;
    }

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(text(i18n::key::StrConflictText), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // One table row per differing field, with columns for the caption, the user's value and the
    // stored value.
    auto *table = new QTableWidget(int(m_fields.size()), 3, this);
    table->setObjectName(QStringLiteral("ConflictTable"));
    table->setHorizontalHeaderLabels({text(i18n::key::StrConflictField), text(i18n::key::StrConflictYours),
                                      text(i18n::key::StrConflictStored)});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < m_fields.size(); ++row) {
        const int i = m_fields.at(row);
        const db::FieldDef &f = recordSet.fieldDef(i);
        table->setItem(row, 0, new QTableWidgetItem(fieldCaption(scope, &recordSet, f.name)));
        auto *group = new QButtonGroup(this);
        QRadioButton *yours = choiceCell(displayText(f, m_yours.at(i)), table);
        QRadioButton *theirs = choiceCell(displayText(f, m_stored.at(i)), table);
        group->addButton(yours, 1);
        group->addButton(theirs, 0);
        table->setCellWidget(row, 1, yours);
        table->setCellWidget(row, 2, theirs);
        // The user's value where the user changed it; where only the other workstation did,
        // its value, so a merge loses neither.
        const QVariant read = recordSet.oldValue(f.name);
        // The user changed a field when its value no longer displays like the one read before
        // editing.
        const bool userChanged = displayText(f, m_yours.at(i)) != displayText(f, read);
        (userChanged ? yours : theirs)->setChecked(true);
        m_choices << group;
    }
    layout->addWidget(table, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *mine = buttons->addButton(text(i18n::key::StrConflictKeepMine), QDialogButtonBox::AcceptRole);
    mine->setObjectName(QStringLiteral("KeepMineButton"));
    QPushButton *theirs = buttons->addButton(text(i18n::key::StrConflictTakeStored), QDialogButtonBox::AcceptRole);
    theirs->setObjectName(QStringLiteral("TakeStoredButton"));
    QPushButton *merge = buttons->addButton(text(i18n::key::StrConflictMerge), QDialogButtonBox::AcceptRole);
    merge->setObjectName(QStringLiteral("MergeButton"));
    // Merge is the default button, so Enter merges as chosen.
    merge->setDefault(true);
    QPushButton *back = buttons->addButton(text(i18n::key::StrConflictCancel), QDialogButtonBox::RejectRole);
    back->setObjectName(QStringLiteral("BackButton"));
    // Keep mine and Take stored have AcceptRole, so besides setting every row they also close the
    // dialog as accepted.
    connect(mine, &QPushButton::clicked, this, [this] { chooseAll(true); });
    connect(theirs, &QPushButton::clicked, this, [this] { chooseAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 360);
}

void ConflictDialog::choose(int row, bool yours)
{
    // m_choices.value(row) is null for a row out of range, so such a call does nothing.
    if (QAbstractButton *b = m_choices.value(row) ? m_choices.at(row)->button(yours ? 1 : 0) : nullptr)
        b->setChecked(true);
}

void ConflictDialog::chooseAll(bool yours)
{
    for (int row = 0; row < m_choices.size(); ++row)
        choose(row, yours);
}

QVariantList ConflictDialog::values() const
{
    // Fields not shown are equal in both versions, so the stored value stands for them.
    QVariantList chosen = m_stored;
    for (int row = 0; row < m_fields.size(); ++row)
        if (m_choices.at(row)->checkedId() == 1)
            chosen[m_fields.at(row)] = m_yours.at(m_fields.at(row));
    return chosen;
}

}  // namespace ui
