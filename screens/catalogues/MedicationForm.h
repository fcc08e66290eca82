#pragma once

#include "RecordScreen.h"

// The medication library, numbered by the user.
class TMedicationForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TMedicationForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
