#include "LookupDialog.h"

#include "DataGrid.h"
#include "RunCommand.h"
#include "WindowLanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TLookupDialog::TLookupDialog(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                             QWidget *owner)
    : QDialog(owner), m_query(connection, this), m_mainLanguage(mainLanguage)
{
    m_query.setObjectName(QStringLiteral("Query"));
    m_query.setReadOnly(true);
    setSizeGripEnabled(true);
    resize(480, 360);
}

void TLookupDialog::setUp(const Setup &setup)
{
    setObjectName(QString::fromLatin1(setup.className));
    setWindowTitle(setup.caption);
    m_resultField = setup.resultField;

    m_grid = new ui::DataGrid(&m_query, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->view()->setObjectName(QStringLiteral("GridView"));
    m_grid->setEditable(false);
    m_grid->setColumns(setup.columns);
    if (setup.searchColumn >= 0)
        m_grid->setSearchField(setup.columns.at(setup.searchColumn).field);
    if (setup.sortColumn >= 0) {
        QHeaderView *header = m_grid->view()->horizontalHeader();
        header->setSortIndicatorShown(true);
        header->setSortIndicator(setup.sortColumn, Qt::AscendingOrder);
    }
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, &TLookupDialog::choose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    if (setup.withSelect) {
        m_select = new QPushButton(QStringLiteral("Select"), this);
        m_select->setObjectName(QStringLiteral("SelectButton"));
        m_select->setAutoDefault(false);
        connect(m_select, &QPushButton::clicked, this, &TLookupDialog::choose);
        auto *bar = new QHBoxLayout;
        bar->addStretch(1);
        bar->addWidget(m_select);
        layout->addLayout(bar);
    }
    ui::runCommand(parentWidget(), [this] { m_query.open(); });
}

void TLookupDialog::choose()
{
    if (m_query.isActive() && !m_query.isEmpty())
        m_result = m_query.value(m_resultField);
    accept();
}

void TLookupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}
