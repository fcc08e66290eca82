#pragma once

#include <QString>

namespace app {
class TSplashForm;
}

namespace session {

// Who logged in and what each screen group allows: empty at start, filled in one step by a
// successful login and fixed for the rest of the run.
struct LoginState {
    QString CurrentUserName;      // as it stood in the user-name box, not as stored
    QString CurrentUserPassword;  // as typed; nothing reads it after the login
    QString PatientRegisterAuthority;
    QString ExaminationRegisterAuthority;
    QString PrescriptionAuthority;
    QString TestRecordsAuthority;
    QString DescriptionsAuthority;

    bool operator==(const LoginState &) const = default;
};

// The register a hand-off is meant for: only that register takes the values up.
enum class HandOffTarget { None, Examinations, Prescriptions, TestRecords };

// The process-wide values every screen reads. Only the login window writes the login state;
// the hand-off values are set by the screen that hands work on and cleared by the one that
// takes it up.
class Session final {
public:
    static const LoginState &login();

    // An examination number for the prescriptions and test records screens; 0 when none.
    static int pendingExaminationID();
    static void setPendingExaminationID(int id);
    // A patient's employee number for the examination register; empty when none.
    static QString pendingEmployeeNo();
    static void setPendingEmployeeNo(const QString &employeeNo);
    // The register meant to take the values up; None when nothing is pending.
    static HandOffTarget pendingTarget();
    // Sets both values for one register.
    static void handOff(HandOffTarget target, int examinationID, const QString &employeeNo);
    // Clears both values and the target: nothing is pending any more.
    static void clearHandOff();

private:
    friend class app::TSplashForm;
    static void setLogin(const LoginState &state);
};

}  // namespace session
