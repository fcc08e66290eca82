#include "CommandBar.h"

#include "RecordSet.h"
#include "RunCommand.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

CommandBar::CommandBar(db::RecordSet *recordSet, QWidget *parent)
    : QWidget(parent), m_recordSet(recordSet)
{
    setObjectName(QStringLiteral("commandBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_new = addButton(QStringLiteral("New"), QStringLiteral("btnNew"), &db::RecordSet::insert);
    m_edit = addButton(QStringLiteral("Edit"), QStringLiteral("btnEdit"), &db::RecordSet::edit);
    m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("btnDelete"),
                         &db::RecordSet::remove);
    layout->addStretch(1);
    m_post = addButton(QStringLiteral("Post"), QStringLiteral("btnPost"), &db::RecordSet::post);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"),
                         &db::RecordSet::cancel);
    for (auto signal : {&db::RecordSet::dataSetChanged, &db::RecordSet::recordChanged})
        connect(recordSet, signal, this, &CommandBar::updateButtons);
    connect(recordSet, &db::RecordSet::stateChanged, this, &CommandBar::updateButtons);
    connect(recordSet, &db::RecordSet::activeChanged, this, &CommandBar::updateButtons);
    updateButtons();
}

QPushButton *CommandBar::addButton(const QString &caption, const QString &name,
                                   void (db::RecordSet::*command)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, command] {
        if (m_recordSet)
            runCommand(this, [&] { (m_recordSet->*command)(); });
        updateButtons();
    });
    return button;
}

void CommandBar::updateButtons()
{
    const bool active = m_recordSet && m_recordSet->isActive();
    const db::State state = active ? m_recordSet->state() : db::State::Inactive;
    const bool modifiable = active && !m_recordSet->isReadOnly();
    const bool browsing = state == db::State::Browse;
    const bool editing = state == db::State::Edit || state == db::State::Insert;
    // "Edit" on an empty record set starts a new record, so it needs no current record.
    m_new->setEnabled(modifiable && browsing);
    m_edit->setEnabled(modifiable && browsing);
    m_delete->setEnabled(modifiable && !m_recordSet->isEmpty());
    m_post->setEnabled(modifiable && editing);
    m_cancel->setEnabled(modifiable && editing);
}

}  // namespace ui
