#pragma once

#include "GridColumn.h"
#include "RecordScreen.h"

#include <functional>

class QLineEdit;
class QMainWindow;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBTreeView;

// The patient register: the category tree and the patients of the selected category in a
// side panel, one patient at a time on "Patient Information" with its history pages, and a
// keyword search on "Query". The side panel is locked while the patient shown or one of its
// history record sets (all but the habits) has a change pending, so the user cannot move to
// another category or patient before posting or cancelling it. The history pages are built
// in PatientHistory.cpp.
class TPatientForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TPatientForm(const screens::ScreenContext &context);

    TDBTreeView *categoryTree() const { return m_tree; }
    ui::DataGrid *patientList() const { return m_patientList; }
    ui::DataGrid *resultGrid() const { return m_resultGrid; }
    QWidget *patientPage() const { return formPage(); }
    QWidget *queryPage() const { return gridPage(); }
    QTabWidget *historyPages() const { return m_historyPages; }
    QLineEdit *keywordEdit() const { return m_keyword; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *printButton() const { return m_print; }
    QToolButton *categoryButton() const { return m_categoryButton; }
    QToolButton *physicianButton() const { return m_physicianButton; }
    QToolButton *insuranceButton() const { return m_insuranceButton; }
    bool isSidePanelLocked() const;
    // The hand-off buttons of "Past Medical Story", "Medication" and "Tests".
    QPushButton *examinationButton() const { return m_examinationButton; }
    QPushButton *prescriptionsButton() const { return m_prescriptionsButton; }
    QPushButton *testsButton() const { return m_testsButton; }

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
    void showEvent(QShowEvent *event) override;

private:
    void defineRecordSets();
    void wireRules();
    void buildLayout();
    void buildSidePanel(QMainWindow *dockArea);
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
    void handOff(screens::Register target, bool clearExamination);
    void refreshSummary(db::RecordSet *summary);
    void refreshExaminationSummary();
    bool changePending() const;
    void buildQueryPage();
    QWidget *lookupWithButton(const QString &field, const QString &caption,
                              QToolButton *&button, const QString &buttonName,
                              const QString &accessibleName);

    void openRecordSetsNow();
    void fillPatientList();
    void showListedPatient();
    void findPatients();
    void showFoundPatient();
    void printResults();
    void pickInto(const QString &field, const std::function<int()> &pick);
    void setSidePanelLocked(bool locked);
    void refreshPatientSummaries();

    TDBTreeView *m_tree = nullptr;
    ui::DataGrid *m_patientList = nullptr;
    QTabWidget *m_historyPages = nullptr;
    QLineEdit *m_keyword = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_print = nullptr;
    ui::DataGrid *m_resultGrid = nullptr;
    QToolButton *m_categoryButton = nullptr;
    QToolButton *m_physicianButton = nullptr;
    QToolButton *m_insuranceButton = nullptr;
    QPushButton *m_examinationButton = nullptr;
    QPushButton *m_prescriptionsButton = nullptr;
    QPushButton *m_testsButton = nullptr;
    bool m_listStarted = false;
};
