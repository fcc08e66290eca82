/*
 * Builds the pieces shared by the history screens: titled group boxes holding a DataGrid over a
 * record set, with optional buttons in a row above the grid, and record-set hooks that check
 * authority and date new rows. The helpers `column`, `button` and `detailGrid` build same-caption
 * columns, buttons and named grids, and the public builders combine them, so each grid is
 * "<name>Grid" with view "<name>GridView" inside "<name>Group". The trend buttons pass a key to a
 * callback; that key comes from the vital-sign page shown or from the focused test row.
 * `showTrendsOf` stores pending readings before opening the trends window.
 * `patientExaminationsSql` returns its query as a list of clauses built through SqlText.
 */
#include "DetailPages.h"

#include "Authority.h"
#include "DataGrid.h"
#include "RecordSetModel.h"
#include "Editors.h"
#include "FormFields.h"
#include "RecordSet.h"
#include "RunCommand.h"
#include "SqlText.h"
#include "TrendsDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace screens {

namespace {

// A column whose first two values are both the field name; the other column lists here put the
// heading second, as in {"FullName", "Name"}.
ui::GridColumn column(const char *field)
{
    return {QLatin1String(field), QLatin1String(field)};
}

QPushButton *button(const QString &name, const QString &caption, const QString &accessible,
                    QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Off, so the button never becomes a dialog's default when it takes focus.
    b->setAutoDefault(false);
    b->setAccessibleName(accessible);
    return b;
}

ui::DataGrid *detailGrid(const QString &name, db::RecordSet *rs,
                         const QList<ui::GridColumn> &columns, bool editable, QWidget *parent)
{
    auto *grid = new ui::DataGrid(rs, parent);
    // Names follow `name`: "Test" gives "TestGrid" and, for its view, "TestGridView".
    grid->setObjectName(name + QStringLiteral("Grid"));
    grid->view()->setObjectName(name + QStringLiteral("GridView"));
    grid->setColumns(columns);
    grid->setEditable(editable);
    grid->setGroupByBoxVisible(false);
    return grid;
}

}  // namespace

void guardHistoryRows(const Authority &authority, db::RecordSet &recordSet)
{
    // The authority is captured by reference, so it must outlive these hooks; each insert, edit
    // and delete first calls check with its own action.
    recordSet.hooks.beforeInsert += [&authority](db::RecordSet &) {
        authority.check(AuthorityAction::Insert);
    };
    recordSet.hooks.beforeEdit += [&authority](db::RecordSet &) {
        authority.check(AuthorityAction::Edit);
    };
    recordSet.hooks.beforeDelete += [&authority](db::RecordSet &) {
        authority.check(AuthorityAction::Delete);
    };
}

void dateNewRowsToday(db::RecordSet &recordSet)
{
    // Runs on each new record. A record set with no "Date" field is skipped, and a Date already
    // set is kept; otherwise the row gets today at midnight, with no time of day.
    recordSet.hooks.onNewRecord += [](db::RecordSet &rs) {
        const QString date = QStringLiteral("Date");
        if (rs.fieldIndex(date) >= 0 && rs.isNull(date))
            rs.setValue(date, QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
}

QGroupBox *detailGroup(const QString &name, const QString &title)
{
    auto *box = new QGroupBox(literalCaption(title));
    box->setObjectName(name);
    return box;
}

QWidget *summaryGroup(const QString &name, const QString &title, db::RecordSet *rs,
                      const QList<ui::GridColumn> &columns, QAbstractButton *handOff,
                      QAbstractButton *beside)
{
    QGroupBox *box = detailGroup(name + QStringLiteral("Group"), title);
    // Read-only: a summary is written by another register, not typed here.
    ui::DataGrid *grid = detailGrid(name, rs, columns, false, box);
    auto *layout = new QVBoxLayout(box);
    // The button row is built only when at least one button is given; it lists handOff before
    // beside, each moved into the box, and the stretch keeps them at the left.
    if (handOff || beside) {
        auto *buttons = new QHBoxLayout;
        for (QAbstractButton *b : {handOff, beside})
            if (b) {
                b->setParent(box);
                buttons->addWidget(b);
            }
        buttons->addStretch(1);
        layout->addLayout(buttons);
    }
    // Stretch 1 gives the grid all the spare height below the buttons.
    layout->addWidget(grid, 1);
    return box;
}

ui::GridColumn resultFlagColumn()
{
    // Field kResultFlag headed "Flag", with the three values after the heading all false.
    return {QLatin1String(kResultFlag), QStringLiteral("Flag"), false, false, false};
}

QWidget *testResultsGroup(db::RecordSet *rs, const char *descriptionField, bool withRemarks,
                          QAbstractButton *handOff, QAbstractButton *trends)
{
    QList<ui::GridColumn> columns{column("Date"),
                                  {QLatin1String(descriptionField), QStringLiteral("Description")},
                                  column("Value"),
                                  resultFlagColumn(),
                                  column("Unit"),
                                  {QStringLiteral("MaxNormalValue"), QStringLiteral("Max")},
                                  {QStringLiteral("MinNormalValue"), QStringLiteral("Min")}};
    // Remarks are appended last, so the other columns keep their places either way.
    if (withRemarks)
        columns << column("Remarks");
    QWidget *box = summaryGroup(QStringLiteral("Test"), QStringLiteral("Test"), rs, columns, handOff, trends);
    // summaryGroup returns only the box, so the grid is found again. Its model then derives the
    // flag column from Value against MinNormalValue and MaxNormalValue.
    box->findChild<ui::DataGrid *>()->model()->flagResults(
        QStringLiteral("Value"), QLatin1String(kResultFlag), QStringLiteral("MinNormalValue"),
        QStringLiteral("MaxNormalValue"));
    return box;
}

QWidget *editableHistoryGroup(QWidget *window, const QString &name, const QString &title,
                              db::RecordSet *rs, const QList<ui::GridColumn> &columns)
{
    QGroupBox *box = detailGroup(name + QStringLiteral("Group"), title);
    ui::DataGrid *grid = detailGrid(name, rs, columns, true, box);
    // The accessible names carry the title, e.g. "Glucose: add", so a screen reader can tell each
    // page's buttons apart.
    QPushButton *add = button(name + QStringLiteral("AddButton"), QStringLiteral("Add"),
                              title + QStringLiteral(": add"), box);
    QPushButton *remove = button(name + QStringLiteral("DeleteButton"), QStringLiteral("Delete"),
                                 title + QStringLiteral(": delete"), box);
    // The connection lives with `window`. runCommand reports success, and only then does focus
    // move to the grid, where the new row can be typed.
    QObject::connect(add, &QPushButton::clicked, window, [window, rs, grid] {
        if (ui::runCommand(window, [rs] { rs->insert(); }))
            grid->view()->setFocus();
    });
    QObject::connect(remove, &QPushButton::clicked, window,
                     [window, rs] { ui::runCommand(window, [rs] { rs->remove(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    // Buttons sit above the grid, which takes the remaining height.
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    return box;
}

QGroupBox *medicalNotesGroup(db::RecordSet *employee)
{
    QGroupBox *notes = detailGroup(QStringLiteral("MedicalNotesGroup"),
                                   QStringLiteral("Medical Information/Notes"));
    // The memo edits the employee record set's MedicalInformation field directly.
    auto *memo = ui::createMemoEditor(employee, QStringLiteral("MedicalInformation"), notes);
    memo->setAccessibleName(QStringLiteral("Medical Information/Notes"));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(notes))->addWidget(memo);
    return notes;
}

QWidget *familyHistoryGroup(QWidget *window, db::RecordSet *family)
{
    return editableHistoryGroup(
        window, QStringLiteral("FamilyHistory"), QStringLiteral("Family History"), family,
        {{QStringLiteral("FullName"), QStringLiteral("Name")}, column("Relation"), column("Side"),
         column("Diseases"), {QStringLiteral("Birthdate"), QStringLiteral("Birth date")},
         {QStringLiteral("Deceased"), QStringLiteral("Deceased"), true}, column("Notes")});
}

QGroupBox *habitsGroup(db::RecordSet *habits)
{
    QGroupBox *box = detailGroup(QStringLiteral("HabitsGroup"), QStringLiteral("Habits"));
    // One list of levels serves all six drop-downs.
    const QStringList levels{QStringLiteral("High"), QStringLiteral("Normal"),
                             QStringLiteral("Low"), QStringLiteral("None")};
    // The lambdas capture box and levels by reference; they are only called within this function.
    const auto combo = [&](const char *field, const char *caption) {
        return labelled(QLatin1String(caption),
                        ui::createComboEditor(habits, QLatin1String(field), levels), box);
    };
    const auto other = [&](const char *field) {
        return labelled(QStringLiteral("Other"), ui::createTextEditor(habits, QLatin1String(field)),
                        box);
    };
    auto *rows = new QVBoxLayout(box);
    // Two rows of three level drop-downs, then one row with two free texts both captioned "Other".
    rows->addLayout(fieldRow({combo("Stress", "Workplace Stress"), combo("Activity", "Activity"),
                              combo("Alchool", "Alchool")}));
    rows->addLayout(fieldRow({combo("Smoking", "Smoking"), combo("FattyFoods", "Fatty Foods"),
                              combo("Caffeine", "Caffeine")}));
    rows->addLayout(fieldRow({other("Other1"), other("Other2")}));
    return box;
}

QTabWidget *vitalSignPages(QWidget *window, const VitalSignTables &tables, QAbstractButton *trends)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("VitalSignPages"));
    // The tab widget takes the trends button as its top-right corner widget.
    tabs->setCornerWidget(trends, Qt::TopRightCorner);
    // `name` feeds the object names and the trend key, `tab` is the tab's caption and `group` is
    // the box title.
    struct Tab {
        const char *name, *tab, *group;
        db::RecordSet *rs;
        QList<ui::GridColumn> columns;
    };
    const QList<Tab> list{
        {"BloodPressure", "Blood Pressure", "Blood Pressure", tables.blood,
         {column("Date"), column("Systolic"), column("Diastolic"), column("Activity"),
          column("Remarks")}},
        {"Glucose", "Glucose", "Glucose", tables.glucose,
         {column("Date"), column("Glucose"), column("Unit"), column("Event"), column("Remarks")}},
        {"Temperature", "Temperature", "Temperature", tables.temperature,
         {column("Date"), column("Temperature"), column("Remarks")}},
        {"Pulse", "Respriratory Rate & Pulse", "Respriratory & Pulse", tables.pulse,
         {column("Date"), column("Respiratory"), column("Pulse"), column("Remarks")}},
        {"Weight", "Weight", "Weight", tables.weight,
         {column("Date"), column("Weight"), column("Remarks")}}};
    for (const Tab &t : list) {
        auto *page = new QWidget;
        // vitalTrendKey relies on this "Page" prefix: "PageGlucose" gives back "Glucose".
        page->setObjectName(QStringLiteral("Page") + QLatin1String(t.name));
        (new QVBoxLayout(page))
            ->addWidget(editableHistoryGroup(window, QLatin1String(t.name),
                                             QLatin1String(t.group), t.rs, t.columns));
        // literalCaption keeps the "&" in "Respriratory Rate & Pulse" visible instead of turning
        // it into a mnemonic.
        tabs->addTab(page, literalCaption(QLatin1String(t.tab)));
    }
    return tabs;
}

QPushButton *trendsButton(const char *name)
{
    // No parent: the caller places it, as a tab corner or inside summaryGroup, which reparents it.
    return button(QLatin1String(name), QStringLiteral("Trends"), QStringLiteral("Trends"), nullptr);
}

// The pages are named "Page" and the trend's key.
QString vitalTrendKey(const QTabWidget *vitalSignPages)
{
    const QWidget *page = vitalSignPages->currentWidget();
    // mid(4) drops the four letters of "Page"; with no page shown the key is empty.
    return page ? page->objectName().mid(4) : QString();
}

void connectTrendButtons(QObject *context, QPushButton *vitalTrends, const QTabWidget *vitalSignPages,
                         QPushButton *testTrends, const db::RecordSet *tests,
                         const std::function<void(const QString &)> &show)
{
    // [=] copies `show` and the pointers, so the handlers still work after this returns. The key
    // is read at click time and follows whichever page is then shown.
    QObject::connect(vitalTrends, &QPushButton::clicked, context,
                     [=] { show(vitalTrendKey(vitalSignPages)); });
    QObject::connect(testTrends, &QPushButton::clicked, context, [=] {
        // An inactive or empty test set gives an empty key; otherwise the key comes from the
        // current row's TestItemsID.
        show(tests->isActive() && !tests->isEmpty() ? testItemTrendKey(tests->value(QStringLiteral("TestItemsID")))
                                                   : QString());
    });
}

void showTrendsOf(QWidget *window, const db::Connection &connection, const VitalSignTables &tables,
                  const db::RecordSet &shown, const QString &codeField, const QString &nameField,
                  const QString &key)
{
    // If any active vital-sign set fails to leave edit, runCommand reports failure and no window
    // opens.
    if (!ui::runCommand(window, [&] {
            for (db::RecordSet *rs : tables.list())
                if (rs->isActive())
                    rs->checkBrowseMode();
        }))
        return;
    // With no patient shown, the code and name go through empty.
    const bool any = shown.isActive() && !shown.isEmpty();
    showPatientTrends(window, connection, any ? shown.text(codeField) : QString(),
                      any ? shown.text(nameField) : QString(), key);
}

QStringList patientExaminationsSql(const db::Dialect &dialect, const QString &employeeParam)
{
    const SqlText s(dialect);
    // Each list element is one clause, in query order.
    return {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7")
                .arg(s.c("x", "ID"), s.c("x", "Date"), s.c("x", "DiagnosisID"),
                     s.c("dis", "Description"), s.c("x", "PhysicalExamination"),
                     s.c("x", "Treatment"), s.as(s.c("p", "FullName"), "PhysicianName")),
            QStringLiteral("FROM ") + s.t("KIVOExamination") + QStringLiteral(" x"),
            s.join("KIVOPhysician", "p", s.c("p", "ID"), s.c("x", "PhysicianID")),
            s.join("KIVODisease", "dis", s.c("dis", "ID"), s.c("x", "DiagnosisID")),
            QStringLiteral("WHERE %1 = %2").arg(s.c("x", "EmployeeNo"), employeeParam),
            QStringLiteral("ORDER BY %1 DESC, %2 DESC").arg(s.c("x", "Date"), s.c("x", "ID"))};
}

}  // namespace screens
