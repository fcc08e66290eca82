#pragma once

#include <QHash>
#include <QWidget>

class QTableView;

namespace ui {

// The summary line under a grid's rows: one text per column, kept under its header section
// as columns are resized, moved, hidden and scrolled.
class GridFooter final : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);

    void setTexts(const QHash<int, QString> &texts);
    QString text(int column) const { return m_texts.value(column); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_view;
    QHash<int, QString> m_texts;
};

}  // namespace ui
