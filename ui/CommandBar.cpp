/*
 * Builds the bar's five buttons and keeps their enabled state in step with the record set and its
 * details. Each click runs its command through runCommand and then calls updateButtons, which also
 * listens to the record set's signals and to every detail's state changes. Details are the record
 * sets under the same parent whose master is this record set; Post and Cancel act on them when the
 * record itself is browsing.
 */
#include "CommandBar.h"

#include "RecordSet.h"
#include "RunCommand.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QPushButton>

namespace ui {

CommandBar::CommandBar(db::RecordSet *recordSet, QWidget *parent)
    : QWidget(parent), m_recordSet(recordSet)
{
    setObjectName(QStringLiteral("commandBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Buttons are laid out in creation order; the stretch after Delete pushes Post and Cancel to
    // the right edge.
    m_new = addButton(QStringLiteral("New"), QStringLiteral("btnNew"),
                      [](db::RecordSet &rs) { rs.insert(); });
    m_edit = addButton(QStringLiteral("Edit"), QStringLiteral("btnEdit"),
                       [](db::RecordSet &rs) { rs.edit(); });
    m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("btnDelete"),
                         [](db::RecordSet &rs) { rs.remove(); });
    layout->addStretch(1);
    m_post = addButton(QStringLiteral("Post"), QStringLiteral("btnPost"),
                       [this](db::RecordSet &) { post(); });
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"),
                         [this](db::RecordSet &) { cancel(); });
    for (auto signal : {&db::RecordSet::dataSetChanged, &db::RecordSet::recordChanged})
        connect(recordSet, signal, this, &CommandBar::updateButtons);
    connect(recordSet, &db::RecordSet::stateChanged, this, &CommandBar::updateButtons);
    connect(recordSet, &db::RecordSet::activeChanged, this, &CommandBar::updateButtons);
    // Sets the initial state before any signal arrives.
    updateButtons();
}

QPushButton *CommandBar::addButton(const QString &caption, const QString &name,
                                   const std::function<void(db::RecordSet &)> &command)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Keeps the button from becoming an enclosing dialog's default when focused, so Enter does not
    // run a record command.
    button->setAutoDefault(false);
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, command] {
        // m_recordSet is a QPointer and may be gone; the buttons are refreshed anyway, also after
        // a command that was refused or failed.
        if (m_recordSet)
            runCommand(this, [&] { command(*m_recordSet); });
        updateButtons();
    });
    return button;
}

QList<db::RecordSet *> CommandBar::details(bool activeOnly) const
{
    QList<db::RecordSet *> found;
    // Only direct children of the record set's parent are searched; a record set with no parent
    // has no details.
    if (m_recordSet && m_recordSet->parent())
        for (db::RecordSet *rs :
             m_recordSet->parent()->findChildren<db::RecordSet *>(Qt::FindDirectChildrenOnly))
            if (rs->master() == m_recordSet && (rs->isActive() || !activeOnly))
                found << rs;
    return found;
}

bool CommandBar::detailsPending() const
{
    const QList<db::RecordSet *> sets = details();
    return std::any_of(sets.begin(), sets.end(), [](const db::RecordSet *rs) {
        return rs->state() == db::State::Edit || rs->state() == db::State::Insert;
    });
}

// Posting the record writes its details after it; with the record browsing, only they are
// written.
void CommandBar::post()
{
    const db::State state = m_recordSet->state();
    if (state == db::State::Edit || state == db::State::Insert) {
        m_recordSet->post();
        return;
    }
    for (db::RecordSet *rs : details())
        rs->checkBrowseMode();
}

void CommandBar::cancel()
{
    // Details drop their pending rows before the record itself is cancelled.
    for (db::RecordSet *rs : details())
        rs->dropPending();
    m_recordSet->cancel();
}

void CommandBar::updateButtons()
{
    const bool active = m_recordSet && m_recordSet->isActive();
    const db::State state = active ? m_recordSet->state() : db::State::Inactive;
    const bool modifiable = active && !m_recordSet->isReadOnly();
    const bool browsing = state == db::State::Browse;
    // Every detail, open yet or not: one opened later (a test record's values, say) and then
    // typed into must still enable Post.
    for (db::RecordSet *rs : details(false))
        connect(rs, &db::RecordSet::stateChanged, this, &CommandBar::updateButtons,
                Qt::UniqueConnection);
    const bool editing =
        state == db::State::Edit || state == db::State::Insert || (active && detailsPending());
    // "Edit" on an empty record set starts a new record, so it needs no current record.
    m_new->setEnabled(modifiable && browsing);
    m_edit->setEnabled(modifiable && browsing);
    // Because && stops early, isEmpty is reached only when the record set exists and is active.
    m_delete->setEnabled(modifiable && !m_recordSet->isEmpty());
    m_post->setEnabled(modifiable && editing);
    m_cancel->setEnabled(modifiable && editing);
}

}  // namespace ui
