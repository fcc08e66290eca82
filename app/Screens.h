#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace db {
class Connection;
}

namespace i18n {
class FormLanguage;
class MessageTable;
}

namespace app {

// Every window the main window opens, by what it shows.
enum class ScreenKind {
    Examination,
    Patient,
    Prescription,
    TestRecords,
    VisitsDue,
    Disease,
    Medication,
    MedicalTest,
    MedicalTestGroup,
    Symptom,
    MyCompany,
    Physician,
    InsuranceCompany,
    Authentication,
    Workflows,
    HelpBrowser,
    About,
};

// What the main window lends a screen: the main connection for its record sets, the main
// message table for its messages, the caption settings it copies when shown, and the main
// window's command for opening another screen (the hand-off between screens).
struct ScreenContext {
    db::Connection &connection;
    const i18n::MessageTable &messages;
    const i18n::FormLanguage &captions;
    std::function<void(ScreenKind)> openScreen;
};



struct ScreenInfo {
    const char *className;  // also the window's object name and its language section
    const char *title;
    bool modal;             // a dialog run modally rather than a child of the main window
};

const ScreenInfo &screenInfo(ScreenKind kind);

// Builds the window of one kind, without a parent; the main window adopts it.
using ScreenCreator = std::function<QWidget *(const ScreenContext &)>;
using ScreenCreators = std::map<ScreenKind, ScreenCreator>;

// The creator of every kind.
ScreenCreators screenCreators();

}  // namespace app
