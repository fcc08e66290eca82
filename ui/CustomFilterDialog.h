#pragma once

#include "ColumnFilter.h"
#include "Field.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QRadioButton;

namespace ui {

// The custom filter of one grid column: up to two conditions joined by AND or OR. Every text
// comes from the toolkit texts.
class CustomFilterDialog final : public QDialog {
    Q_OBJECT
public:
    CustomFilterDialog(const db::FieldDef &field, const QString &columnCaption,
                       const QVariantList &suggestions, QWidget *parent = nullptr);

    // Fills one of the two rows (0 or 1) as a user would.
    void setRow(int row, FilterOperator op, const QString &value);
    void setJoinedByOr(bool orJoin);
    // The condition the dialog describes; throws DbError for a value of the wrong type.
    db::Condition condition() const;

private:
    struct Row {
        QComboBox *op;
        QComboBox *value;
    };
    Row addRow(QGridLayout *grid, int line, const QVariantList &suggestions, bool optional);
    bool rowUsed(const Row &row) const;

    db::FieldDef m_field;
    Row m_rows[2];
    QRadioButton *m_and = nullptr;
    QRadioButton *m_or = nullptr;
};

}  // namespace ui
