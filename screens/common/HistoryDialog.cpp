/*
 * Shows a record's audit trail in a read-only dialog. historyKeyOf builds the trail's key from the
 * record's primary-key values. The dialog's constructor fetches the changes for that table and key
 * and lists one change per row in seven columns. showHistory runs the dialog modally and reports a
 * database error instead of opening it.
 */
#include "HistoryDialog.h"

#include "Audit.h"
#include "DbError.h"
#include "ErrorWording.h"
#include "MessageKeys.h"
#include "MessageTable.h"
#include "Prompter.h"
#include "RecordSet.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace screens {

namespace k = i18n::key;

namespace {

// Stored times are read as ISO text with milliseconds; text that does not parse is shown exactly
// as stored.
QString localTime(const QString &utc)
{
    QDateTime at = QDateTime::fromString(utc, Qt::ISODateWithMs);
    if (!at.isValid())
        return utc;
    // The parsed value carries no zone, so it is marked UTC before converting, rather than being
    // taken as local already.
    at.setTimeSpec(Qt::UTC);
    return QLocale().toString(at.toLocalTime(), QLocale::ShortFormat);
}

}  // namespace

QString historyKeyOf(const db::RecordSet &record)
{
    const db::TableDef *table = db::Catalog::find(record.tableName());
    // Empty for a table missing from the catalog, an inactive or empty record set, or a row being
    // inserted that has no stored key yet.
    if (!table || !record.isActive() || record.isEmpty() || record.state() == db::State::Insert)
        return {};
    QStringList values;
    // Values are taken in primary-key order and then joined into one key by auditRowKey.
    for (const QString &column : table->primaryKey)
        values << record.value(column).toString();
    return schema::auditRowKey(values);
}

THistoryForm::THistoryForm(db::RecordSet &record, const i18n::MessageTable &messages, QWidget *screen)
    : QDialog(screen)
{
    setObjectName(QStringLiteral("THistoryForm"));
    setWindowTitle(messages.text(k::StrHistoryTitle).arg(screen->windowTitle()));
    const QList<schema::AuditChange> changes =
        schema::recordHistory(record.connection(), db::plainTableName(record.tableName()), historyKeyOf(record));
    // One row per change; the seven columns follow the header labels below.
    auto *grid = new QTableWidget(int(changes.size()), 7, this);
    grid->setObjectName(QStringLiteral("HistoryGrid"));
    grid->setHorizontalHeaderLabels({messages.text(k::StrHistoryWhen), messages.text(k::StrHistoryUser),
                                     messages.text(k::StrHistoryWorkstation), messages.text(k::StrHistoryAction),
                                     messages.text(k::StrHistoryField), messages.text(k::StrHistoryBefore),
                                     messages.text(k::StrHistoryAfter)});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    // Only INSERT and DELETE get their own wording; any other action reads as changed.
    const auto actionText = [&](const QString &action) {
        if (action == QLatin1String("INSERT"))
            return messages.text(k::StrHistoryAdded);
        if (action == QLatin1String("DELETE"))
            return messages.text(k::StrHistoryDeleted);
        return messages.text(k::StrHistoryChanged);
    };
    for (int row = 0; row < changes.size(); ++row) {
        const schema::AuditChange &c = changes.at(row);
        // A change with no field leaves the field cell blank; otherwise the field shows under the
        // screen's caption for it.
        const QString field = c.field.isEmpty() ? QString() : ui::fieldCaption(screen, &record, c.field);
        const QStringList cells{localTime(c.changedAt), c.user, c.workstation, actionText(c.action), field,
                                c.oldValue, c.newValue};
        for (int column = 0; column < cells.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *none = new QLabel(messages.text(k::StrHistoryNone), this);
    none->setObjectName(QStringLiteral("NoHistoryLabel"));
    // The label appears only when the trail is empty; the empty grid stays below it.
    none->setVisible(changes.isEmpty());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(none);
    layout->addWidget(grid, 1);
    layout->addWidget(buttons);
    resize(900, 420);
}

void showHistory(db::RecordSet &record, const i18n::MessageTable &messages, QWidget *screen)
{
    // A DbError raised while building or running the dialog is shown as an error on `screen`, and
    // no dialog is left open.
    try {
        THistoryForm form(record, messages, screen);
        ui::prompter().exec(&form);
    } catch (const db::DbError &e) {
        ui::prompter().error(screen, e.text());
    }
}

}  // namespace screens
