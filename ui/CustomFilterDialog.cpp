/*
 * Lays out the custom filter dialog as two operator and value rows in a grid with the AND/OR
 * choice between them, and turns the rows into one condition. Each operator combo carries the
 * FilterOperator as int item data; the second row has an extra empty item with data -1 meaning the
 * row is unused. condition() builds the filterCondition of each used row, so a value of the wrong
 * type throws only when the condition is asked for.
 */
#include "CustomFilterDialog.h"

#include "ToolkitTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

CustomFilterDialog::CustomFilterDialog(const db::FieldDef &field, const QString &columnCaption,
                                       const QVariantList &suggestions, QWidget *parent)
    : QDialog(parent), m_field(field)
{
    setObjectName(QStringLiteral("customFilterDialog"));
    setWindowTitle(i18n::toolkitText("StrcxSFilterDialogCaption"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(i18n::toolkitText("StrcxSFilterDialogRows"), this));
    auto *caption = new QLabel(columnCaption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    m_rows[0] = addRow(grid, 0, suggestions, false);
    auto *join = new QHBoxLayout;
    m_and = new QRadioButton(i18n::toolkitText("StrcxSFilterDialogOperationAnd"), this);
    m_or = new QRadioButton(i18n::toolkitText("StrcxSFilterDialogOperationOr"), this);
    // AND is preset, so two used rows are joined by AND unless the user picks OR.
    m_and->setChecked(true);
    join->addWidget(m_and);
    join->addWidget(m_or);
    join->addStretch(1);
    grid->addLayout(join, 1, 0, 1, 2);
    m_rows[1] = addRow(grid, 2, suggestions, true);
    const QString hint = QStringLiteral("%1\n%2\n%3").arg(
        i18n::toolkitText("StrcxSFilterDialogUse"),
        i18n::toolkitText("StrcxSFilterDialogSingleCharacter"),
        i18n::toolkitText("StrcxSFilterDialogCharactersSeries"));
    layout->addWidget(new QLabel(hint, this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(i18n::toolkitText("StrcxSFilterControlDialogActionOkCaption"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(i18n::toolkitText("StrcxSFilterControlDialogActionCancelCaption"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CustomFilterDialog::Row CustomFilterDialog::addRow(QGridLayout *grid, int line,
                                                   const QVariantList &suggestions, bool optional)
{
    Row row{new QComboBox(this), new QComboBox(this)};
    // Object names end in 1 for the first row and 2 for the second, so the combos can be found by
    // name.
    const QString suffix = QString::number(line == 0 ? 1 : 2);
    row.op->setObjectName(QStringLiteral("operator") + suffix);
    row.value->setObjectName(QStringLiteral("value") + suffix);
    // The empty first item with data -1 lets the user leave the second row out.
    if (optional)
        row.op->addItem(QString(), -1);
    for (FilterOperator op : filterOperators())
        row.op->addItem(filterOperatorText(op), int(op));
    row.value->setEditable(true);
    for (const QVariant &v : suggestions)
        row.value->addItem(db::displayText(m_field, v));
    row.value->setCurrentIndex(-1);
    // The value box is disabled for the unused choice and for operators that take no value, such
    // as IsNull.
    connect(row.op, &QComboBox::currentIndexChanged, row.value, [row] {
        const int op = row.op->currentData().toInt();
        row.value->setEnabled(op >= 0 && operatorTakesValue(FilterOperator(op)));
    });
    grid->addWidget(row.op, line, 0);
    grid->addWidget(row.value, line, 1);
    return row;
}

void CustomFilterDialog::setRow(int row, FilterOperator op, const QString &value)
{
    // row is clamped, so a value below 0 fills the first row and one above 1 the second.
    Row &r = m_rows[qBound(0, row, 1)];
    // findData gives -1 when the operator is not among those offered.
    r.op->setCurrentIndex(r.op->findData(int(op)));
    r.value->setEditText(value);
}

void CustomFilterDialog::setJoinedByOr(bool orJoin)
{
    (orJoin ? m_or : m_and)->setChecked(true);
}

bool CustomFilterDialog::rowUsed(const Row &row) const
{
    return row.op->currentData().toInt() >= 0;
}

db::Condition CustomFilterDialog::condition() const
{
    QList<db::Condition> parts;
    for (const Row &row : m_rows)
        if (rowUsed(row))
            parts << filterCondition(m_field, FilterOperator(row.op->currentData().toInt()),
                                     row.value->currentText());
    // A single used row is returned as it is; two rows are joined by AND, switched to OR when that
    // choice is checked.
    if (parts.size() == 1)
        return parts.first();
    db::Condition joined = db::Condition::allOf(parts);
    if (m_or->isChecked())
        joined.kind = db::Condition::Kind::Or;
    return joined;
}

}  // namespace ui
