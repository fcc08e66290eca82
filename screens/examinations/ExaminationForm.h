#pragma once

#include "RecordScreen.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBTreeView;

// The examination register: the category tree and the examinations of the selected category
// in a side panel, one examination at a time on "Examinations", and a keyword search over all
// examinations on "Query". The side panel is locked while the examination shown has a change
// pending, so the user cannot move to another category or examination before posting or
// cancelling it. A new examination is stored at once, so that the database gives it its number
// before prescriptions and test records point to it.
class TExaminationForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TExaminationForm(const screens::ScreenContext &context);

    TDBTreeView *categoryTree() const { return m_tree; }
    ui::DataGrid *examinationList() const { return m_examinationList; }
    ui::DataGrid *resultGrid() const { return m_resultGrid; }
    QWidget *examinationPage() const { return formPage(); }
    QWidget *queryPage() const { return gridPage(); }
    QTabWidget *detailPages() const { return m_detailPages; }
    QLineEdit *keywordEdit() const { return m_keyword; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *printButton() const { return m_print; }
    QToolButton *categoryButton() const { return m_categoryButton; }
    QToolButton *patientButton() const { return m_patientButton; }
    QToolButton *physicianButton() const { return m_physicianButton; }
    QToolButton *diagnosisButton() const { return m_diagnosisButton; }
    QToolButton *addPrescriptionButton() const { return m_addPrescription; }
    QToolButton *addTestButton() const { return m_addTest; }
    bool isSidePanelLocked() const;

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
    void showEvent(QShowEvent *event) override;
    void activated() override;

private:
    void defineRecordSets();
    void wireRules();
    void buildLayout();
    void buildSidePanel();
    QWidget *buildExaminationGroup();
    void buildDetailPages();
    // ---- detail pages (ExaminationDetails.cpp)
    QList<db::RecordSet *> linkedDetailTables() const;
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
    void buildQueryPage();
    void buildCommandBar();

    void openRecordSetsNow();
    void fillExaminationList();
    void reopenExaminationList();
    void showListedExamination();
    void startNewExamination();
    void findExaminations();
    void showFoundExamination();
    void printResults();
    void printExaminationList();
    void pickInto(const QString &field, const std::function<QVariant()> &pick);
    void handOffTo(screens::Register target);
    void setSidePanelLocked(bool locked);
    void refreshDetailLists();
    void refreshPatientHistory();
    void refreshPrescriptions();

    TDBTreeView *m_tree = nullptr;
    ui::DataGrid *m_examinationList = nullptr;
    QTabWidget *m_detailPages = nullptr;
    QLineEdit *m_keyword = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_print = nullptr;
    ui::DataGrid *m_resultGrid = nullptr;
    QToolButton *m_categoryButton = nullptr;
    QToolButton *m_patientButton = nullptr;
    QToolButton *m_physicianButton = nullptr;
    QToolButton *m_diagnosisButton = nullptr;
    QToolButton *m_addPrescription = nullptr;
    QToolButton *m_addTest = nullptr;
    bool m_listStarted = false;
    bool m_keepShownExamination = false;
};
