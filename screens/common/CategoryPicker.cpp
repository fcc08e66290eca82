/*
 * Builds a tool window around a read-only TDBTreeView over one category table and opens that table
 * straight away through runCommand. openOn moves the table onto the record's category and
 * remembers it. The overridden done() takes the ID of the table's current row as the result
 * whenever the dialog closes. Escape bypasses that override and restores the remembered category
 * instead.
 */
#include "CategoryPicker.h"

#include "DBTreeView.h"
#include "RunCommand.h"
#include "WindowLanguage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TCategoryPicker::TCategoryPicker(db::Connection &connection, const QString &table,
                                 const QString &className, const i18n::FormLanguage *mainLanguage,
                                 QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_treeTable(connection, this),
      m_mainLanguage(mainLanguage)
{
    setObjectName(className);
    setWindowTitle(QStringLiteral("Select a category"));
    setSizeGripEnabled(true);
    setMinimumWidth(130);
    m_treeTable.setObjectName(QStringLiteral("TreeTable"));
    m_treeTable.setTableName(table);

    m_tree = new TDBTreeView(this);
    m_tree->setObjectName(QStringLiteral("DBTreeView1"));
    m_tree->setReadOnly(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setBuildMethod(TBuildMethod::bmRaw);
    m_tree->setRootID(0);
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("Category"));
    m_tree->setDataSource(&m_treeTable);

    m_select = new QPushButton(QStringLiteral("Select"), this);
    m_select->setObjectName(QStringLiteral("SelectButton"));
    m_select->setAutoDefault(false);
    connect(m_select, &QPushButton::clicked, this, &QDialog::accept);

    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_select);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(bar);

    // The table is opened here so that openOn can locate a row before the dialog is shown. openOn
    // and done both test isActive, so a table that is not open gives the result 0.
    ui::runCommand(owner, [this] { m_treeTable.open(); });
}

void TCategoryPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Captions are translated on every show, after the base class has shown the window.
    ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}

void TCategoryPicker::openOn(int category)
{
    // Category 0 means none. When the row is not found, m_openedOn stays 0, so Escape then yields
    // 0.
    if (category == 0 || !m_treeTable.isActive())
        return;
    ui::runCommand(parentWidget(), [&] {
        if (m_treeTable.locate({QStringLiteral("ID")}, {category}))
            m_openedOn = category;
    });
}

void TCategoryPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // QDialog::done is called directly, skipping the override, which would overwrite m_result
        // with the current row's ID.
        m_result = m_openedOn;
        QDialog::done(Rejected);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCategoryPicker::done(int code)
{
    // The result is read from the record set, which the tree keeps on the selected node's row.
    m_result = m_treeTable.isActive() ? m_treeTable.value(QStringLiteral("ID")).toInt() : 0;
    QDialog::done(code);
}
