#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace i18n {
class FormLanguage;
class MessageTable;
}

namespace screens {

// The five screen groups a user holds an authority level for.
enum class ScreenGroup { PatientRegister, ExaminationRegister, Prescriptions, TestRecords,
                         Descriptions };

// The registers another screen hands work on to, through the main window's commands.
enum class Register { Examinations, Prescriptions, TestRecords };

// What a record screen borrows from the main window: the main connection for its record sets,
// the main message table for its messages and authority levels, the caption translator it
// copies when shown (nullptr keeps the built-in English captions), the current user's level
// text of a group as the login left it, and the main window's command that opens (or brings
// to the front) a register after the hand-off values were set (none in a screen on its own).
struct ScreenContext {
    db::Connection &connection;
    const i18n::MessageTable &messages;
    const i18n::FormLanguage *mainLanguage = nullptr;
    std::function<QString(ScreenGroup)> authority;
    std::function<void(Register)> openRegister = {};
};

}  // namespace screens
