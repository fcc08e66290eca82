#include "VisitsDueForm.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Field.h"
#include "GridPrint.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "SqlText.h"
#include "WindowLanguage.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The latest examination of each patient sets the next visit: one with a later examination
// has been seen since. Bound as "yyyy-MM-dd HH:mm:ss", which every engine compares with what
// it stores.
class VisitsSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    QStringList due() const
    {
        return {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7")
                    .arg(c("e", "FutherVisit"), c("e", "EmployeeNo"), c("p", "FullName"),
                         c("cat", "Category"), c("e", "Date"),
                         as(c("ph", "FullName"), "PhysicianName"), as(c("e", "ID"), "ExaminationID")),
                // A left join: the planner then reaches the few patients listed by their key
                // instead of scanning every patient to merge with them.
                QStringLiteral("FROM %1 e").arg(t("KIVOExamination")),
                join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo")),
                join("KIVOPatientCategory", "cat", c("cat", "ID"), c("p", "PatientCategoryID")),
                join("KIVOPhysician", "ph", c("ph", "ID"), c("e", "PhysicianID")),
                QStringLiteral("WHERE %1 >= :from AND %1 < :until").arg(c("e", "FutherVisit")),
                // "Later" spelled so that the index on the patient and date bounds the search.
                QStringLiteral("AND NOT EXISTS (SELECT 1 FROM %1 l WHERE %2 = %3 AND %4 >= %5 AND (%4 > %5 OR %6 > %7))")
                    .arg(t("KIVOExamination"), c("l", "EmployeeNo"), c("e", "EmployeeNo"), c("l", "Date"),
                         c("e", "Date"), c("l", "ID"), c("e", "ID"))};
    }
};

QString dayStart(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QDateEdit *dayEditor(const QString &name, const QDate &day, QWidget *parent)
{
    auto *edit = new QDateEdit(day, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(db::shortDateFormat());
    return edit;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TVisitsDueForm::TVisitsDueForm(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                               QWidget *parent)
    : QWidget(parent),
      VisitsQuery(new db::RecordSet(connection, this)),
      m_connection(connection),
      m_mainLanguage(mainLanguage)
{
    setObjectName(QStringLiteral("TVisitsDueForm"));
    setWindowTitle(QStringLiteral("Visits Due"));
    setAttribute(Qt::WA_DeleteOnClose);
    VisitsQuery->setObjectName(QStringLiteral("VisitsQuery"));

    const QDate today = QDate::currentDate();
    m_from = dayEditor(QStringLiteral("FromDate"), today, this);
    m_to = dayEditor(QStringLiteral("ToDate"), today.addMonths(1), this);
    m_show = new QPushButton(QStringLiteral("Show"), this);
    m_show->setObjectName(QStringLiteral("ShowButton"));
    m_show->setDefault(true);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    auto *range = new QHBoxLayout;
    range->addWidget(label(QStringLiteral("Next visit from"), m_from, this));
    range->addWidget(m_from);
    range->addWidget(label(QStringLiteral("to"), m_to, this));
    range->addWidget(m_to);
    range->addWidget(m_show);
    range->addStretch(1);
    range->addWidget(m_print);

    m_grid = new ui::DataGrid(VisitsQuery, this);
    m_grid->setObjectName(QStringLiteral("VisitsGrid"));
    m_grid->setEditable(false);
    m_grid->setColumns({{QStringLiteral("Category"), QStringLiteral("Category")},
                        {QStringLiteral("FutherVisit"), QStringLiteral("Next Visit")},
                        {QStringLiteral("EmployeeNo"), QStringLiteral("Patient #")},
                        {QStringLiteral("FullName"), QStringLiteral("Patient Name")},
                        {QStringLiteral("Date"), QStringLiteral("Last Examination")},
                        {QStringLiteral("PhysicianName"), QStringLiteral("Physician")}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(m_grid, 1);

    connect(m_show, &QPushButton::clicked, this, &TVisitsDueForm::showVisits);
    connect(m_print, &QPushButton::clicked, this,
            [this] { ui::showPrintPreview(m_grid, ui::PrintSettings::landscapeLetter(windowTitle())); });
    VisitsQuery->setSql(VisitsSql(connection.dialect()).due());
    // A recall list runs to some hundreds of patients a month: read in one page, it needs no
    // statement of its own to count them.
    VisitsQuery->setPageSize(2000);
    showVisits();
    m_grid->groupBy(0);
    m_grid->sortBy(1, Qt::AscendingOrder);
}

TVisitsDueForm::~TVisitsDueForm() = default;

void TVisitsDueForm::showVisits()
{
    // A range given backwards still means the days between its two ends.
    const QDate first = qMin(m_from->date(), m_to->date());
    const QDate last = qMax(m_from->date(), m_to->date());
    ui::runCommand(this, [&] {
        VisitsQuery->close();
        VisitsQuery->setParam(QStringLiteral("from"), dayStart(first));
        VisitsQuery->setParam(QStringLiteral("until"), dayStart(last.addDays(1)));
        VisitsQuery->open();
    });
}

void TVisitsDueForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        ui::applyWindowLanguage(m_language, m_mainLanguage, this);
}
