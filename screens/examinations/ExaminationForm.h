#pragma once

#include "DetailPages.h"
#include "RegisterScreen.h"

class QPushButton;
class QTabWidget;
class QToolButton;

// The examination register: the category tree and the examinations of the selected category
// in a side panel, one examination at a time on "Examinations", and a keyword search over all
// examinations on "Query". A new examination is stored at once, so that the database gives it
// its number before prescriptions and test records point to it.
class TExaminationForm final : public RegisterScreen {
    Q_OBJECT
public:
    explicit TExaminationForm(const screens::ScreenContext &context);

    ui::DataGrid *examinationList() const { return categoryList(); }
    QWidget *examinationPage() const { return formPage(); }
    QWidget *queryPage() const { return gridPage(); }
    QTabWidget *detailPages() const { return m_detailPages; }
    QToolButton *categoryButton() const { return m_categoryButton; }
    QToolButton *patientButton() const { return m_patientButton; }
    QToolButton *physicianButton() const { return m_physicianButton; }
    QToolButton *diagnosisButton() const { return m_diagnosisButton; }
    QToolButton *addPrescriptionButton() const { return m_addPrescription; }
    QToolButton *addTestButton() const { return m_addTest; }
    QPushButton *printReportButton() const { return m_printReport; }
    // "Trends" on the vital-sign pages and beside the test results.
    QPushButton *vitalTrendsButton() const { return m_vitalTrends; }
    QPushButton *testTrendsButton() const { return m_testTrends; }

    db::RecordSet &ExaminationTable;
    db::RecordSet *const TreeTable;
    db::RecordSet *const CategoryTable;
    db::RecordSet *const PatientLooTable;
    db::RecordSet *const PhysicianLooTable;
    db::RecordSet *const DiseaseTable;
    db::RecordSet *const ExaminationQuery;
    db::RecordSet *const Examination2Query;

    // The detail pages (ExaminationDetails.cpp). The patient's side follows the examination's
    // EmployeeNo, the symptoms its ID; the summaries are rebuilt for it by refreshDetailLists().
    db::RecordSet *const ExaminationHistoryQuery;
    db::RecordSet *const EmployeeTable;
    db::RecordSet *const HabitsTable;
    db::RecordSet *const FamilyDetailTable;
    db::RecordSet *const SymptomTable;
    db::RecordSet *const SymptomLooTable;
    db::RecordSet *const MedicationQuery;
    db::RecordSet *const BloodTable;
    db::RecordSet *const GlucoseTable;
    db::RecordSet *const TemperatureTable;
    db::RecordSet *const PulseTable;
    db::RecordSet *const WeightTable;
    db::RecordSet *const TestQuery;

protected:
    void prepareSearch(const QString &keyword) override;
    void recordShown() override { refreshDetailLists(); }
    void takeHandOff(int examinationID, const QString &employeeNo) override;

private:
    void defineRecordSets();
    void wireRules();
    void printReport();
    screens::VitalSignTables vitalSignTables() const;
    void showTrends(const QString &key);
    void buildLayout();
    QWidget *buildExaminationGroup();
    void buildDetailPages();
    // ---- detail pages (ExaminationDetails.cpp)
    QList<db::RecordSet *> linkedDetailTables() const;
    QList<db::RecordSet *> patientSideTables() const;
    void requireKnownPatient();
    void defineDetailRecordSets();
    void wireDetailRules();
    void openDetailRecordSets();
    QWidget *buildPastMedicalStoryPage();
    QWidget *buildHabitsFamilyPage();
    QWidget *buildSymptomsPage();
    QWidget *buildPhysicalExaminationPage();
    QWidget *buildMedicationPage();
    QWidget *buildTestsPage();
    void refreshSummary(db::RecordSet *summary, const QString &param, const QVariant &value);
    void openRecordSetsNow();
    void startNewExamination();
    void printExaminationList();
    void handOffTo(screens::Register target);
    void refreshDetailLists();
    void refreshPatientHistory();
    void refreshPrescriptions();

    QTabWidget *m_detailPages = nullptr;
    QToolButton *m_categoryButton = nullptr;
    QToolButton *m_patientButton = nullptr;
    QToolButton *m_physicianButton = nullptr;
    QToolButton *m_diagnosisButton = nullptr;
    QToolButton *m_addPrescription = nullptr;
    QToolButton *m_addTest = nullptr;
    QPushButton *m_printReport = nullptr;
    QPushButton *m_vitalTrends = nullptr;
    QPushButton *m_testTrends = nullptr;
    QTabWidget *m_vitalPages = nullptr;
    QString m_handedPatient;  // while a handed-over patient gets its examination
};
