#include "SuggestionDelegate.h"

#include "Editors.h"
#include "ErrorWording.h"
#include "RecordSetModel.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {

namespace {

// The width of the cell's field when the grid shows a record set, else no limit.
int fieldWidth(const QModelIndex &index)
{
    const auto *model = qobject_cast<const RecordSetModel *>(index.model());
    const int field = model ? model->fieldIndexOf(index.column()) : -1;
    const int width = field >= 0 ? model->recordSet()->fieldDef(field).width : 0;
    return width > 0 ? width : 32767;
}

}  // namespace

SuggestionDelegate::SuggestionDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *SuggestionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("suggestionEditor"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion ignores letter case and would turn a typed text into a listed one.
    combo->setCompleter(nullptr);
    combo->addItems(m_suggestions);
    const auto *model = qobject_cast<const RecordSetModel *>(index.model());
    const int field = model ? model->fieldIndexOf(index.column()) : -1;
    const QString name = field >= 0 ? model->recordSet()->fieldDef(field).name : QString();
    limitToWidth(combo->lineEdit(), fieldWidth(index) == 32767 ? 0 : fieldWidth(index), [combo, model, name] {
        return fieldCaption(combo, model ? model->recordSet() : nullptr, name);
    });
    return combo;
}

void SuggestionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The list starts at the shown value, so the arrow keys step on from it.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    // A key that opens the editor replaces the value, as in a plain text cell.
    combo->lineEdit()->selectAll();
}

void SuggestionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

}  // namespace ui
