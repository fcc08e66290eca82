#include "PrescriptionForm.h"

#include "CatalogueParts.h"
#include "DataGrid.h"
#include "Editors.h"
#include "FormFields.h"
#include "Lookups.h"
#include "PrescriptionDocument.h"
#include "RunCommand.h"

#include <QDate>
#include <QScopedValueRollback>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kID = QStringLiteral("ID");
const QString kExaminationID = QStringLiteral("ExaminationID");
const QString kMedicationID = QStringLiteral("MedicationID");

QToolButton *smallButton(const char *name, const char *text, const char *accessibleName,
                         QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(text));
    button->setAccessibleName(QLatin1String(accessibleName));
    return button;
}

// A grid column the user may neither filter nor (unless told) group by.
ui::GridColumn lineColumn(const char *field, const char *caption, bool canGroup = true)
{
    return {QLatin1String(field), QLatin1String(caption), false, false, canGroup};
}

}  // namespace

TPrescriptionForm::TPrescriptionForm(const screens::ScreenContext &context)
    : RecordScreen(context, screens::ScreenGroup::Prescriptions,
                   {"TPrescriptionForm", QStringLiteral("Prescription Register"),
                    QStringLiteral("Prescription Register"), "PrescriptionTable"}),
      PrescriptionTable(mainTable()),
      PatientLooTable(new db::RecordSet(context.connection, this)),
      ExaminationLooTable(new db::RecordSet(context.connection, this)),
      DiseaseLooTable(new db::RecordSet(context.connection, this)),
      MedicationLooTable(new db::RecordSet(context.connection, this)),
      PrescriptionDetailTable(new db::RecordSet(context.connection, this))
{
    defineRecordSets();
    buildForm();
    wireRules();
    // The sources first: the editors read the first prescription's patient as it opens.
    ui::runCommand(this, [this] {
        for (db::RecordSet *rs :
             {PatientLooTable, ExaminationLooTable, DiseaseLooTable, MedicationLooTable})
            rs->open();
    });
    openRecordSets();
    takeHandOffsAs(screens::Register::Prescriptions);
}

void TPrescriptionForm::defineRecordSets()
{
    defineLookupSource(PatientLooTable, "PatientLooTable", "dbo.Employee",
                       {QStringLiteral("EmployeeNo"), QStringLiteral("FullName")});
    defineLookupSource(ExaminationLooTable, "ExaminationLooTable", "dbo.KIVOExamination",
                       {kID, QStringLiteral("EmployeeNo"), QStringLiteral("DiagnosisID")});
    defineLookupSource(DiseaseLooTable, "DiseaseLooTable", "dbo.KIVODisease",
                       {kID, QStringLiteral("Description")});
    defineLookupSource(MedicationLooTable, "MedicationLooTable", "dbo.KIVOMedication",
                       {kID, QStringLiteral("MedicationName")});

    PrescriptionTable.setTableName(QStringLiteral("dbo.KIVOPrescription"));
    PrescriptionTable.setIndexFieldNames({kID});
    // The patient and the diagnosis are reached through the examination, never stored here.
    const auto lookup = [this](const char *name, int width, db::RecordSet *from,
                               const QString &key, const char *result, const QString &ownKey) {
        PrescriptionTable.addLookupField(QLatin1String(name), width,
                                         {from, {key}, QLatin1String(result), {ownKey}});
    };
    lookup("PatientNo", 20, ExaminationLooTable, kID, "EmployeeNo", kExaminationID);
    lookup("PatientName", 100, PatientLooTable, QStringLiteral("EmployeeNo"), "FullName",
           QStringLiteral("PatientNo"));
    lookup("DiagnosisID", 0, ExaminationLooTable, kID, "DiagnosisID", kExaminationID);
    lookup("DiagnosisName", 200, DiseaseLooTable, kID, "Description",
           QStringLiteral("DiagnosisID"));

    db::RecordSet &lines = *PrescriptionDetailTable;
    lines.setObjectName(QStringLiteral("PrescriptionDetailTable"));
    lines.setTableName(QStringLiteral("dbo.KIVOPrescriptionDetail"));
    lines.setMaster(&PrescriptionTable, {kID}, {QStringLiteral("PrescriptionID")});
    lines.addLookupField(QStringLiteral("MedicationName"), 200,
                         {MedicationLooTable, {kID}, QStringLiteral("MedicationName"),
                          {kMedicationID}});
}

void TPrescriptionForm::buildForm()
{
    using catalogues::readOnlyField;
    using catalogues::textField;
    db::RecordSet *rs = &PrescriptionTable;
    QWidget *page = formPage();

    grid()->setColumns({{kID, QStringLiteral("ID"), false, false},
                        {QStringLiteral("Date"), QStringLiteral("Date")},
                        {kExaminationID, QStringLiteral("Examination #")},
                        {QStringLiteral("PatientName"), QStringLiteral("Patient")},
                        {QStringLiteral("DiagnosisName"), QStringLiteral("Diagnosis")}});
    grid()->setSearchField(kExaminationID);

    auto *examination = screens::withPickButton(
        textField(rs, kExaminationID, QStringLiteral("Examination ID"), page), m_examinationButton,
        QStringLiteral("ExaminationButton"), QStringLiteral("Choose examination"));
    auto *top = screens::fieldRow({readOnlyField(rs, kID, QStringLiteral("ID"), page)});
    top->addWidget(examination, 1);
    top->addWidget(screens::labelled(QStringLiteral("Prescription Date"),
                                     ui::createDateEditor(rs, QStringLiteral("Date")), page),
                   1);
    m_print = new QPushButton(QStringLiteral("Print Prescription"), page);
    m_print->setObjectName(QStringLiteral("PrintPrescriptionButton"));
    m_print->setAutoDefault(false);
    top->addWidget(m_print, 0, Qt::AlignBottom);
    formLayout()->addLayout(top);
    formLayout()->addLayout(screens::fieldRow(
        {readOnlyField(rs, QStringLiteral("PatientName"), QStringLiteral("Patient"), page),
         readOnlyField(rs, QStringLiteral("DiagnosisName"), QStringLiteral("Diagnosis"), page),
         textField(rs, QStringLiteral("Pharmacy"), QStringLiteral("Pharmacy"), page)}));
    formLayout()->addWidget(buildLines(page), 1);
}

// "Medicine List": the lines, edited in place, with the add and remove buttons at the right.
QWidget *TPrescriptionForm::buildLines(QWidget *page)
{
    m_linesGrid = new ui::DataGrid(PrescriptionDetailTable);
    m_linesGrid->setObjectName(QStringLiteral("LinesGrid"));
    m_linesGrid->view()->setObjectName(QStringLiteral("LinesGridView"));
    m_linesGrid->setColumns({lineColumn("MedicationName", "Medication", false),
                             lineColumn("Intake", "Intake", false),
                             lineColumn("Frequency", "Frequency"),
                             lineColumn("Duration", "Duration"), lineColumn("Start", "Start"),
                             lineColumn("Ending", "Ending"), lineColumn("Remarks", "Remarks")});
    m_linesGrid->setGroupByBoxVisible(false);

    auto *box = new QWidget(page);
    m_addLine = smallButton("AddLineButton", "+", "Add line", box);
    m_removeLine = smallButton("RemoveLineButton", "-", "Remove line", box);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_addLine);
    buttons->addWidget(m_removeLine);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_linesGrid, 1);
    row->addLayout(buttons);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("MedicineList"));
    list->setLayout(row);
    QWidget *labelledList = screens::labelled(QStringLiteral("Medicine List"), list, box);
    labelledList->findChild<QLabel *>()->setBuddy(m_linesGrid->view());
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labelledList);
    return box;
}

// Every rule of the screen, in one place. The frame checks the prescriptions (insert, edit,
// the delete question) and shows the form page after insert and edit.
void TPrescriptionForm::wireRules()
{
    PrescriptionTable.hooks.afterInsert += [this](db::RecordSet &) { startNewPrescription(); };
    // "Post" stores a line still being typed too, rather than leaving it to be lost on close.
    PrescriptionTable.hooks.beforePost +=
        [this](db::RecordSet &) { PrescriptionDetailTable->checkBrowseMode(); };
    // Anyone may add a line; changing or removing one is checked.
    authority().guardEditAndDelete(*PrescriptionDetailTable);

    connect(m_examinationButton, &QToolButton::clicked, this,
            &TPrescriptionForm::chooseExamination);
    connect(m_addLine, &QToolButton::clicked, this, &TPrescriptionForm::addLine);
    connect(m_removeLine, &QToolButton::clicked, this, &TPrescriptionForm::removeLine);
    connect(m_print, &QPushButton::clicked, this, &TPrescriptionForm::printPrescription);
}

// An examination handed over starts a prescription for it.
void TPrescriptionForm::takeHandOff(int examinationID, const QString &)
{
    if (examinationID == 0)
        return;
    const QScopedValueRollback handed(m_handedExamination, examinationID);
    PrescriptionTable.insert();
    showFormPage();
}

// Runs after the insert check passed. The prescription is stored at once, dated today, so that
// its lines have a key to point to, then it is back in edit for the user to fill in. When the
// write fails the error is shown and the new prescription stays in insert.
void TPrescriptionForm::startNewPrescription()
{
    showFormPage();
    const int examination = m_handedExamination;
    if (examination != 0)
        followExaminations();
    PrescriptionTable.setValue(kExaminationID, examination);
    PrescriptionTable.setValue(QStringLiteral("Date"), QDateTime(QDate::currentDate(), {}));
    screens::storeAndReopen(PrescriptionTable);
}

// Editing comes first, so that a user who may not edit is refused before the dialog opens.
// Whatever the dialog returns is stored, 0 included.
void TPrescriptionForm::chooseExamination()
{
    pickInto(PrescriptionTable, kExaminationID, [this] {
        const screens::ScreenContext &c = context();
        const int examination = TExaminationLookup::pick(c.connection, c.mainLanguage, this);
        followExaminations();
        return examination;
    });
}

// A line always hangs from a stored prescription: one still waiting to be stored is stored
// first, and with no prescription at all there is nothing to add a line to.
void TPrescriptionForm::addLine()
{
    ui::runCommand(this, [this] {
        if (PrescriptionTable.state() == db::State::Insert)
            PrescriptionTable.post();
        const QVariant prescription = PrescriptionTable.value(kID);
        if (prescription.isNull())
            throw db::Abort();
        PrescriptionDetailTable->append();
        PrescriptionDetailTable->setValue(QStringLiteral("PrescriptionID"), prescription);
        const screens::ScreenContext &c = context();
        PrescriptionDetailTable->setValue(
            kMedicationID, TMedicationLookup::pick(c.connection, c.mainLanguage, this));
    });
}

void TPrescriptionForm::removeLine()
{
    ui::runCommand(this, [this] {
        if (!PrescriptionDetailTable->isEmpty())  // a line being added counts
            PrescriptionDetailTable->remove();
    });
}

// Examinations, patients and diagnoses written by other screens since this one was opened are
// read again, so that "Patient" and "Diagnosis" show those of a new examination.
void TPrescriptionForm::followExaminations()
{
    for (db::RecordSet *rs : {ExaminationLooTable, PatientLooTable, DiseaseLooTable})
        rs->refresh();
}

void TPrescriptionForm::printPrescription()
{
    previewStoredDocument(PrescriptionTable, [this] {
        return prescriptionDocument(context().connection, PrescriptionTable.value(kID).toInt());
    });
}
