#pragma once

#include "RecordScreen.h"

#include <functional>

class QDockWidget;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBTreeView;

// The patient register: the category tree and the patients of the selected category in a
// side panel, one patient at a time on "Patient Information", and a keyword search on
// "Query". The side panel is locked while the patient shown has a change pending, so the
// user cannot move to another category or patient before posting or cancelling it.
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

    db::RecordSet &EmployeeTable;
    db::RecordSet *const TreeTable;
    db::RecordSet *const CategoryTable;
    db::RecordSet *const PhysicianLooTable;
    db::RecordSet *const InsuranceCompanyLooTable;
    db::RecordSet *const PatientQuery;
    db::RecordSet *const Patient2Query;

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
    void askCategoryDeletion(bool &allow);
    void refreshPatientSummaries();

    TDBTreeView *m_tree = nullptr;
    ui::DataGrid *m_patientList = nullptr;
    QDockWidget *m_categoryDock = nullptr;
    QDockWidget *m_listDock = nullptr;
    QTabWidget *m_historyPages = nullptr;
    QLineEdit *m_keyword = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_print = nullptr;
    ui::DataGrid *m_resultGrid = nullptr;
    QToolButton *m_categoryButton = nullptr;
    QToolButton *m_physicianButton = nullptr;
    QToolButton *m_insuranceButton = nullptr;
    bool m_listStarted = false;
};
