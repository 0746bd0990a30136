#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "ui/wards/WardsCom.h"

/// One attendant large: to recruit it, to see where it is found, or only to look at.
class recruitUI : public UIer {
public:
    recruitUI(BaseCom* ctrler, int tid, RecruitMode mode, RecruitArgs args);
    void refresh() override;

    /// `can_recruit`, and the rank that offers the attendant reached (`mayRecruitAtRank`).
    bool isRecruitable() const;

private:
    void showRecruitPanel();
    void showGainWay();
    void recruit();
    void recruitNow();

    const int tid_;
    const RecruitMode mode_;
    const RecruitArgs args_;
    AttendantData data_;
    /// The layout's colour of the counts held.
    Color countColor_;
};
