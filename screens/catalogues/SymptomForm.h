#pragma once

#include "RecordScreen.h"

// The symptom catalogue; the database numbers each symptom.
class TSymptomForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TSymptomForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
