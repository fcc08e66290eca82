#pragma once

#include "RecordScreen.h"

// The measurable test items (laboratory values) with their normal ranges.
class TMedicalTestForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TMedicalTestForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
