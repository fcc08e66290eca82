/*
 * Edits the cells of a DataGrid in place. createEditor caps a text field's line editor at the
 * field width, with the caption resolved only when it is needed. setModelData converts a non-text
 * value before writing it. On failure it keeps the typed text and index and queues a reopening of
 * the editor. setEditorData then puts that text back once instead of the stored value.
 */
#include "FieldDelegate.h"

#include "DataGrid.h"
#include "DbError.h"
#include "Editors.h"
#include "ErrorWording.h"
#include "Field.h"
#include "RecordSet.h"
#include "RunCommand.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace ui {

namespace {

const db::FieldDef *fieldOf(const DataGrid *grid, int column)
{
    // Returns null for a column outside the grid or an inactive record set, so callers fall back
    // to the plain delegate behaviour.
    if (column < 0 || column >= grid->columns().size() || !grid->recordSet()->isActive())
        return nullptr;
    const int i = grid->recordSet()->fieldIndex(grid->columns().at(column).field);
    return i >= 0 ? &grid->recordSet()->fieldDef(i) : nullptr;
}

}  // namespace

FieldDelegate::FieldDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget *FieldDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const db::FieldDef *field = fieldOf(m_grid, index.column());
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && field && field->type == db::ColumnType::Text) {
        const QString name = field->name;
        // Captures the grid and a copy of the field name, and looks up the caption only when the
        // width message is built.
        limitToWidth(line, field->width, [grid = m_grid, name] {
            return fieldCaption(grid, grid->recordSet(), name);
        });
    }
    return editor;
}

void FieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The retry text is used once and then cleared, so later openings of the cell show the stored
    // value.
    if (line && m_retryIndex.isValid() && m_retryIndex == index) {
        line->setText(m_retryText);
        m_retryIndex = QPersistentModelIndex();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *line = qobject_cast<QLineEdit *>(editor);
    const db::FieldDef *field = fieldOf(m_grid, index.column());
    if (line && field && field->type != db::ColumnType::Text && field->type != db::ColumnType::Memo) {
        const QString text = line->text();
        // runCommand yields false when the conversion throws. The error is rethrown through from
        // with the grid's record set, the source userWording passes to fieldCaption to name the
        // column.
        const bool value = runCommand(m_grid, [&] {
            try {
                db::convertToFieldType(*field, text);
            } catch (db::DbError &e) {
                throw e.from(m_grid->recordSet());
            }
        });
        // Nothing reaches the model. The zero timer reopens the editor after the view has finished
        // closing it. QPointer and the persistent index let the callback do nothing if the view is
        // gone or the row no longer exists.
        if (!value) {
            m_retryIndex = index;
            m_retryText = text;
            QPointer<QTableView> view = m_grid->view();
            const QPersistentModelIndex again = index;
            QTimer::singleShot(0, view, [view, again] {
                if (view && again.isValid()) {
                    view->setCurrentIndex(again);
                    view->edit(again);
                }
            });
            return;
        }
    }
    // Text and memo fields, non-line editors, unknown columns and values that convert are all
    // written by the base delegate.
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace ui
