/*
 * Maps each screen kind to a fixed description and to a creator that builds its window from the
 * main window's context. Most record screens go through recordScreen, which wraps the context into
 * the screens library's own context. That wrapper adds the authority lookup and a register
 * hand-off, which turns a register into a screen kind and calls back into the main window. The
 * remaining kinds get lambdas that pass only what their constructors take. Both tables are keyed
 * by the same enum.
 */
#include "Screens.h"

#include "AboutBox.h"
#include "AuthenticationForm.h"
#include "DiseaseForm.h"
#include "ExaminationForm.h"
#include "FormLanguage.h"
#include "HelpBrowserForm.h"
#include "InsuranceCompanyForm.h"
#include "MedicalTestForm.h"
#include "MedicalTestGroupForm.h"
#include "MedicationForm.h"
#include "MyCompanyForm.h"
#include "PatientForm.h"
#include "PhysicianForm.h"
#include "PrescriptionForm.h"
#include "Session.h"
#include "SymptomForm.h"
#include "TestRecordsForm.h"
#include "VisitsDueForm.h"
#include "WindowLanguage.h"
#include "WorkflowsForm.h"

#include <QCloseEvent>

namespace app {

namespace {

// The login state's authority text of a screen group.
QString authorityOf(screens::ScreenGroup group)
{
    // The login state is read on each call, so a screen sees the authorities as they stand when it
    // asks, not as they stood when it was built.
    const session::LoginState &s = session::Session::login();
    switch (group) {
    case screens::ScreenGroup::PatientRegister: return s.PatientRegisterAuthority;
    case screens::ScreenGroup::ExaminationRegister: return s.ExaminationRegisterAuthority;
    case screens::ScreenGroup::Prescriptions: return s.PrescriptionAuthority;
    case screens::ScreenGroup::TestRecords: return s.TestRecordsAuthority;
    case screens::ScreenGroup::Descriptions: return s.DescriptionsAuthority;
    }
    // This is reached only for a value outside the enumerators, and yields an empty authority.
    return {};
}

// A record screen of the given class, given what the main window lends it.
template <typename Screen>
ScreenCreator recordScreen()
{
    return [](const ScreenContext &c) -> QWidget * {
        // The main window's command is copied into the lambda, so the screen keeps it after the
        // context it was built from is gone; an empty command makes the hand-off do nothing.
        const auto openRegister = [open = c.openScreen](screens::Register r) {
            if (open)
                open(r == screens::Register::Examinations    ? ScreenKind::Examination
                     : r == screens::Register::Prescriptions ? ScreenKind::Prescription
                                                             : ScreenKind::TestRecords);
        };
        // The captions go in by address, so the main window's FormLanguage must outlive the
        // screen.
        return new Screen(screens::ScreenContext{c.connection, c.messages, &c.captions, authorityOf, openRegister});
    };
}

}  // namespace

const ScreenInfo &screenInfo(ScreenKind kind)
{
    // The map is built once on first use; HelpBrowser and About are the only kinds marked modal.
    static const std::map<ScreenKind, ScreenInfo> infos = {
        {ScreenKind::Examination, {"TExaminationForm", "Examination Register", false}},
        {ScreenKind::Patient, {"TPatientForm", "Patient Register", false}},
        {ScreenKind::Prescription, {"TPrescriptionForm", "Prescription Register", false}},
        {ScreenKind::TestRecords, {"TTestRecordsForm", "Medical Test Records", false}},
        {ScreenKind::VisitsDue, {"TVisitsDueForm", "Visits Due", false}},
        {ScreenKind::Disease, {"TDiseaseForm", "Disease Library", false}},
        {ScreenKind::Medication, {"TMedicationForm", "Medication Library", false}},
        {ScreenKind::MedicalTest, {"TMedicalTestForm", "Test Descriptions", false}},
        {ScreenKind::MedicalTestGroup,
         {"TMedicalTestGroupForm", "Test Group Descriptions", false}},
        {ScreenKind::Symptom, {"TSymptomForm", "Symptoms", false}},
        {ScreenKind::MyCompany, {"TMyCompanyForm", "My Company", false}},
        {ScreenKind::Physician, {"TPhysicianForm", "Physicians", false}},
        {ScreenKind::InsuranceCompany, {"TInsuranceCompanyForm", "Insurance Companies", false}},
        {ScreenKind::Authentication, {"TAuthenticationForm", "User Rights", false}},
        {ScreenKind::Workflows, {"TWorkflowsForm", "Quick Start", false}},
        {ScreenKind::HelpBrowser, {"THelpBrowserForm", "Online Help", true}},
        {ScreenKind::About, {"TAboutBox", "About", true}},
    };
    // at() throws std::out_of_range for a kind missing from the map rather than inserting a
    // default.
    return infos.at(kind);
}

ScreenCreators screenCreators()
{
    // Each call builds a fresh map; the main window takes one by value as its default, and a
    // caller can pass other creators instead.
    return {
        {ScreenKind::Examination, recordScreen<TExaminationForm>()},
        {ScreenKind::Patient, recordScreen<TPatientForm>()},
        {ScreenKind::Prescription, recordScreen<TPrescriptionForm>()},
        {ScreenKind::TestRecords, recordScreen<TTestRecordsForm>()},
        {ScreenKind::VisitsDue,
         [](const ScreenContext &c) -> QWidget * { return new TVisitsDueForm(c.connection, &c.captions); }},
        {ScreenKind::Disease, recordScreen<TDiseaseForm>()},
        {ScreenKind::Medication, recordScreen<TMedicationForm>()},
        {ScreenKind::MedicalTest, recordScreen<TMedicalTestForm>()},
        {ScreenKind::MedicalTestGroup, recordScreen<TMedicalTestGroupForm>()},
        {ScreenKind::Symptom, recordScreen<TSymptomForm>()},
        {ScreenKind::MyCompany,
         [](const ScreenContext &c) -> QWidget * { return new shell::TMyCompanyForm(c.connection, &c.captions); }},
        {ScreenKind::Physician, recordScreen<TPhysicianForm>()},
        {ScreenKind::InsuranceCompany, recordScreen<TInsuranceCompanyForm>()},
        {ScreenKind::Authentication, recordScreen<TAuthenticationForm>()},
        {ScreenKind::Workflows,
         [](const ScreenContext &c) -> QWidget * {
             // Among the screens not built by recordScreen, Workflows is the only one that also
             // receives the message table.
             return new shell::TWorkflowsForm(c.connection, c.messages, &c.captions);
         }},
        {ScreenKind::HelpBrowser,
         [](const ScreenContext &c) -> QWidget * { return new shell::THelpBrowserForm(&c.captions); }},
        {ScreenKind::About, [](const ScreenContext &c) -> QWidget * { return new shell::TAboutBox(&c.captions); }},
    };
}

}  // namespace app
