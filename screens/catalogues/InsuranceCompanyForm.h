#pragma once

#include "RecordScreen.h"

// The insurance companies patients are insured with.
class TInsuranceCompanyForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TInsuranceCompanyForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
