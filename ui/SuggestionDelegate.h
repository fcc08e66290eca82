#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace ui {

// The in-place editor of a grid column whose values come mostly from a short list: a drop-down
// of suggestions that still takes any typed text, stored exactly as typed (no completion, so
// letter case stays the user's). Install it with QAbstractItemView::setItemDelegateForColumn.
class SuggestionDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SuggestionDelegate(QObject *parent = nullptr);

    // Takes effect for the next editor opened.
    void setSuggestions(const QStringList &suggestions) { m_suggestions = suggestions; }
    QStringList suggestions() const { return m_suggestions; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList m_suggestions;
};

}  // namespace ui
