#pragma once

#include <QDialog>

namespace db {
class RecordSet;
}
namespace i18n {
class MessageTable;
}

namespace screens {

// Who changed what of one record, and when: the audit trail's entries for the record shown,
// newest first, one line per field, the fields named by the screen's captions.
class THistoryForm final : public QDialog {
    Q_OBJECT
public:
    THistoryForm(db::RecordSet &record, const i18n::MessageTable &messages, QWidget *screen);
};

// The record's key as the trail files it; empty when no record is shown or it is not stored yet.
QString historyKeyOf(const db::RecordSet &record);
// Shows the history of the record shown on `screen`; a database error is said.
void showHistory(db::RecordSet &record, const i18n::MessageTable &messages, QWidget *screen);

}  // namespace screens
