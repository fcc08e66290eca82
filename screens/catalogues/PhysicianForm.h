#pragma once

#include "RecordScreen.h"

// The physicians who examine patients; the database numbers each one.
class TPhysicianForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TPhysicianForm(const screens::ScreenContext &context);

private:
    void buildForm();
};
