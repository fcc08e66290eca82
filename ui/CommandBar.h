#pragma once

#include "RecordSet.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;

namespace ui {

// The record command buttons along the bottom of a record screen: "New", "Edit", "Delete" on
// the left, "Post", "Cancel" on the right, enabled by the record set's state. Rows being typed
// into the record set's details count as a change of the record: "Post" writes them and
// "Cancel" drops them, even while the record itself is browsing. Every command goes through
// runCommand, so hooks may refuse silently and database errors are shown.
class CommandBar final : public QWidget {
    Q_OBJECT
public:
    explicit CommandBar(db::RecordSet *recordSet, QWidget *parent = nullptr);

    QPushButton *newButton() const { return m_new; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *postButton() const { return m_post; }
    QPushButton *cancelButton() const { return m_cancel; }

    void updateButtons();

private:
    QPushButton *addButton(const QString &caption, const QString &name,
                           const std::function<void(db::RecordSet &)> &command);
    // The record sets whose master is this bar's, among its owner's record sets.
    QList<db::RecordSet *> details(bool activeOnly = true) const;
    bool detailsPending() const;
    void post();
    void cancel();

    QPointer<db::RecordSet> m_recordSet;
    QPushButton *m_new = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_post = nullptr;
    QPushButton *m_cancel = nullptr;
};

}  // namespace ui
