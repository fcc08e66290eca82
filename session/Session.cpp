/*
 * Keeps the login state and the pending hand-off in one function-local static, so every Session
 * accessor reads and writes the same process-wide values. The hand-off is the target, the
 * examination number and the employee number.
 */
#include "Session.h"

namespace session {

namespace {

struct Values {
    LoginState login;
    int pendingExaminationID = 0;
    QString pendingEmployeeNo;
    HandOffTarget pendingTarget = HandOffTarget::None;
};

Values &values()
{
    // Built on the first call, so its members start at their defaults (no target, examination 0,
    // empty employee number) whatever the order of static initialisation.
    static Values instance;
    return instance;
}

}  // namespace

const LoginState &Session::login()
{
    return values().login;
}

void Session::setLogin(const LoginState &state)
{
    values().login = state;
}

int Session::pendingExaminationID()
{
    return values().pendingExaminationID;
}

void Session::setPendingExaminationID(int id)
{
    values().pendingExaminationID = id;
}

QString Session::pendingEmployeeNo()
{
    return values().pendingEmployeeNo;
}

void Session::setPendingEmployeeNo(const QString &employeeNo)
{
    values().pendingEmployeeNo = employeeNo;
}

HandOffTarget Session::pendingTarget()
{
    return values().pendingTarget;
}

void Session::handOff(HandOffTarget target, int examinationID, const QString &employeeNo)
{
    // All three values are overwritten together, so a hand-off to one register replaces any
    // hand-off still pending for another. The single setters leave the target as it is.
    values().pendingTarget = target;
    values().pendingExaminationID = examinationID;
    values().pendingEmployeeNo = employeeNo;
}

void Session::clearHandOff()
{
    handOff(HandOffTarget::None, 0, QString());
}

}  // namespace session
