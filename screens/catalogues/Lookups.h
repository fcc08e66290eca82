#pragma once

#include "LookupDialog.h"

// The pick-lists other screens open to choose a catalogue entry, a patient or an examination.
// pick() shows one modally and returns the chosen key, or 0 (the empty text for a patient)
// when the dialog was closed without a choice.

// Picks a medical test item; the result is its ItemID.
class TMedicalTestLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TMedicalTestLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TMedicalTestLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks a medical test group; the result is its ID.
class TMedicalTestGroupLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TMedicalTestGroupLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TMedicalTestGroupLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks a medication; the result is its ID.
class TMedicationLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TMedicationLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TMedicationLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks a disease; the result is its ID.
class TDiseaseLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TDiseaseLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TDiseaseLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks an examination, newest first; the result is its ID.
class TExaminationLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TExaminationLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TExaminationLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks a patient; the result is the employee number.
class TEmployeeLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TEmployeeLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static QString pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TEmployeeLookup>(connection, mainLanguage, owner).value<QString>();
    }
};

// Picks a physician; only a double click chooses (a fixed-size tool window without
// "Select").
class TPhysicianLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TPhysicianLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TPhysicianLookup>(connection, mainLanguage, owner).value<int>();
    }
};

// Picks an insurance company; the result is its ID.
class TInsuranceCompanyLookup final : public TLookupDialog {
    Q_OBJECT
public:
    TInsuranceCompanyLookup(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
        QWidget *owner);
    static int pick(db::Connection &connection, const i18n::FormLanguage *mainLanguage,
                     QWidget *owner)
    {
        return run<TInsuranceCompanyLookup>(connection, mainLanguage, owner).value<int>();
    }
};
