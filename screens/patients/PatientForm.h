#pragma once

#include "DetailPages.h"
#include "RegisterScreen.h"

#include <functional>

class QPushButton;
class QTabWidget;
class QToolButton;

// The patient register: the category tree and the patients of the selected category in a
// side panel, one patient at a time on "Patient Information" with its history pages, and a
// keyword search on "Query". The side panel also stays locked while one of the patient's
// history record sets (all but the habits) has a change pending. The history pages are built
// in PatientHistory.cpp.
class TPatientForm final : public RegisterScreen {
    Q_OBJECT
public:
    explicit TPatientForm(const screens::ScreenContext &context);

    ui::DataGrid *patientList() const { return categoryList(); }
    QWidget *patientPage() const { return formPage(); }
    QWidget *queryPage() const { return gridPage(); }
    QTabWidget *historyPages() const { return m_historyPages; }
    QToolButton *categoryButton() const { return m_categoryButton; }
    QToolButton *physicianButton() const { return m_physicianButton; }
    QToolButton *insuranceButton() const { return m_insuranceButton; }
    // The hand-off buttons of "Past Medical Story", "Medication" and "Tests".
    QPushButton *examinationButton() const { return m_examinationButton; }
    QPushButton *prescriptionsButton() const { return m_prescriptionsButton; }
    QPushButton *testsButton() const { return m_testsButton; }
    // "Trends" on the vital-sign pages and beside the test results; "Print Summary".
    QPushButton *vitalTrendsButton() const { return m_vitalTrends; }
    QPushButton *testTrendsButton() const { return m_testTrends; }
    QPushButton *printSummaryButton() const { return m_printSummary; }

    db::RecordSet &EmployeeTable;
    db::RecordSet *const TreeTable;
    db::RecordSet *const CategoryTable;
    db::RecordSet *const PhysicianLooTable;
    db::RecordSet *const InsuranceCompanyLooTable;
    db::RecordSet *const PatientQuery;
    db::RecordSet *const Patient2Query;

    // History of the patient shown: details of EmployeeTable by EmployeeNo.
    db::RecordSet *const FamilyDetailTable;
    db::RecordSet *const HabitsTable;
    db::RecordSet *const OrganDonorTable;
    db::RecordSet *const BloodPressTable;
    db::RecordSet *const GlucoseTable;
    db::RecordSet *const TemperatureTable;
    db::RecordSet *const PulseTable;
    db::RecordSet *const WeightTable;
    // Read-only summaries of the patient shown, rebuilt by refreshPatientSummaries().
    db::RecordSet *const ExaminationQuery;
    db::RecordSet *const MedicationQuery;
    db::RecordSet *const TestsQuery;

protected:
    void prepareSearch(const QString &keyword) override;
    void recordShown() override { refreshPatientSummaries(); }
    bool changePendingBesideMain() const override;

private:
    void defineRecordSets();
    void wireRules();
    void buildLayout();
    QWidget *buildPatientGroup();
    QWidget *buildPersonalPage();
    void buildHistoryPages();
    // ---- history pages (PatientHistory.cpp)
    QList<db::RecordSet *> historyTables() const;
    QList<db::RecordSet *> lockingHistoryTables() const;
    void defineHistoryRecordSets();
    void wireHistoryRules();
    void openHistoryRecordSets();
    QWidget *buildPastMedicalStoryPage();
    QWidget *buildHabitsFamilyPage();
    QWidget *buildMedicationPage();
    QWidget *buildVitalSignsPage();
    QWidget *buildTestsPage();
    QWidget *buildOrganDonorPage();
    void handOffPatient();
    screens::VitalSignTables vitalSignTables() const;
    void showTrends(const QString &key);
    void printSummary();
    void refreshSummary(db::RecordSet *summary);
    void refreshExaminationSummary();
    QWidget *lookupWithButton(const QString &field, const QString &caption,
                              QToolButton *&button, const QString &buttonName,
                              const QString &accessibleName);

    void openRecordSetsNow();
    void refreshPatientSummaries();
    void refuseTakenCode();
    void carryRecordsToNewCode();
    void tellCarriedTables();

    QTabWidget *m_historyPages = nullptr;
    QToolButton *m_categoryButton = nullptr;
    QToolButton *m_physicianButton = nullptr;
    QToolButton *m_insuranceButton = nullptr;
    QPushButton *m_examinationButton = nullptr;
    QPushButton *m_prescriptionsButton = nullptr;
    QPushButton *m_testsButton = nullptr;
    QPushButton *m_vitalTrends = nullptr;
    QPushButton *m_testTrends = nullptr;
    QPushButton *m_printSummary = nullptr;
    QTabWidget *m_vitalPages = nullptr;
    bool m_codeCarried = false;  // the post under way carried records to a new patient code
};
