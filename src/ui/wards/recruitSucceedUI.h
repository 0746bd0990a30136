#pragma once

#include <optional>

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "ui/wards/WardsCom.h"

/// Celebrates an attendant just gained; a tap closes it once it has been shown for three seconds.
class recruitSucceedUI : public UIer {
public:
    static constexpr double kTapLock = 3;

    recruitSucceedUI(BaseCom* ctrler, int tid, RecruitSucceedParams params, std::optional<AttendantData> data);

private:
    void playEntrance();
    void reveal();
    void tapped();

    RecruitSucceedParams params_;
    AttendantData data_;
    double openedAt_ = 0;
};
