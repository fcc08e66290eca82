#pragma once

#include "RecordScreen.h"

class QPushButton;
class QToolButton;

// The prescriptions: which examination ordered them, when, at which pharmacy, and the lines of
// medications. A new prescription is stored at once so that its lines can point to it; an
// examination handed over by another screen starts one for that examination when this screen
// becomes active. The patient and the diagnosis are the examination's, shown, never stored.
class TPrescriptionForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TPrescriptionForm(const screens::ScreenContext &context);

    ui::DataGrid *linesGrid() const { return m_linesGrid; }
    QToolButton *examinationButton() const { return m_examinationButton; }
    QToolButton *addLineButton() const { return m_addLine; }
    QToolButton *removeLineButton() const { return m_removeLine; }
    QPushButton *printButton() const { return m_print; }

    // The lookup sources come before the lines, so that they are open when the lines are read.
    db::RecordSet &PrescriptionTable;
    db::RecordSet *const PatientLooTable;
    db::RecordSet *const ExaminationLooTable;
    db::RecordSet *const DiseaseLooTable;
    db::RecordSet *const MedicationLooTable;
    db::RecordSet *const PrescriptionDetailTable;

protected:
    void takeHandOff(int examinationID, const QString &employeeNo) override;

private:
    void defineRecordSets();
    void buildForm();
    QWidget *buildLines(QWidget *page);
    void wireRules();

    void startNewPrescription();
    void chooseExamination();
    void addLine();
    void removeLine();
    void printPrescription();
    void followExaminations();

    ui::DataGrid *m_linesGrid = nullptr;
    QToolButton *m_examinationButton = nullptr;
    QToolButton *m_addLine = nullptr;
    QToolButton *m_removeLine = nullptr;
    QPushButton *m_print = nullptr;
    int m_handedExamination = 0;  // while a handed-over examination gets its prescription
};
