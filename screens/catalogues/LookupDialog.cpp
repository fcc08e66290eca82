/*
 * Implements the shared pick-list dialog. The constructor only creates a read-only query; a
 * derived constructor describes that query and then calls setUp, which builds the grid, search box
 * and Select bar around it and opens it, so setUp must come after the SQL or table is set. Select,
 * Enter in the search box and a double click on a row all call choose(), which reads the result
 * field from the query's current row and accepts. The event filter lets the arrow and page keys in
 * the search box move that current row.
 */
#include "LookupDialog.h"

#include "Condition.h"
#include "DataGrid.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RunCommand.h"
#include "WindowLanguage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TLookupDialog::TLookupDialog(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                             QWidget *owner)
    : QDialog(owner), m_query(connection, this), m_mainLanguage(mainLanguage)
{
    m_query.setObjectName(QStringLiteral("Query"));
    // The dialog only reads rows; setUp also turns grid editing off.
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
    // searchColumn and filterColumn index setup.columns and must lie inside it.
    if (setup.searchColumn >= 0)
        m_grid->setSearchField(setup.columns.at(setup.searchColumn).field);
    if (setup.sortColumn >= 0) {
        QHeaderView *header = m_grid->view()->horizontalHeader();
        header->setSortIndicatorShown(true);
        header->setSortIndicator(setup.sortColumn, Qt::AscendingOrder);
    }
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, &TLookupDialog::choose);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setPlaceholderText(i18n::programText(i18n::key::StrSearch));
    m_search->setAccessibleName(i18n::programText(i18n::key::StrSearch));
    m_search->setClearButtonEnabled(true);
    // Example: TExaminationLookup passes search -1 and filter 2, so the box filters EmployeeName
    // with no incremental grid search; with both at -1 the box is hidden.
    const int filterColumn = setup.filterColumn >= 0 ? setup.filterColumn : setup.searchColumn;
    if (filterColumn >= 0) {
        const QString field = setup.columns.at(filterColumn).field;
        connect(m_search, &QLineEdit::textChanged, this, [this, filterColumn, field](const QString &text) {
            db::Condition contains;
            // An empty box sends a default-constructed Condition for the column in place of the
            // Like one.
            if (!text.isEmpty()) {
                contains.kind = db::Condition::Kind::Like;
                contains.field = field;
                contains.values = {db::likePattern(text, true, true)};
            }
            m_grid->setColumnFilter(filterColumn, contains);
        });
    } else {
        m_search->hide();
    }
    connect(m_search, &QLineEdit::returnPressed, this, &TLookupDialog::choose);
    m_search->installEventFilter(this);

    m_select = new QPushButton(QStringLiteral("Select"), this);
    m_select->setObjectName(QStringLiteral("SelectButton"));
    // Not auto-default, so Enter in the search box reaches choose() only through returnPressed.
    m_select->setAutoDefault(false);
    connect(m_select, &QPushButton::clicked, this, &TLookupDialog::choose);
    auto *hint = new QLabel(i18n::programText(i18n::key::StrDoubleClickChooses), this);
    hint->setObjectName(QStringLiteral("HintLabel"));
    hint->setWordWrap(true);
    auto *bar = new QHBoxLayout;
    bar->addWidget(hint, 1);
    bar->addWidget(m_select);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bar);
    ui::runCommand(parentWidget(), [this] { m_query.open(); });
}

void TLookupDialog::choose()
{
    // Otherwise m_result keeps its invalid QVariant, which value<int>() turns into 0 and
    // value<QString>() into an empty text.
    if (m_query.isActive() && !m_query.isEmpty())
        m_result = m_query.value(m_resultField);
    accept();
}

// The arrow keys in the search box move through the list, so the keyboard alone picks a row.
bool TLookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            ui::runCommand(this, [&] {
                const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
                // Example: Page Down calls next() ten times, Up calls prior() once.
                const int steps = key == Qt::Key_Down || key == Qt::Key_Up ? 1 : 10;
                for (int i = 0; i < steps; ++i)
                    down ? m_query.next() : m_query.prior();
            });
            // Consumed, so the search box does not also handle the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLookupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}
