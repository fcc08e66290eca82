#pragma once

#include "RecordScreen.h"

// The disease library: user-numbered diseases, the common ones listed last.
class TDiseaseForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TDiseaseForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
