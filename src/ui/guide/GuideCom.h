#pragma once

#include "lib/BaseCom.h"

/// Leads the player through the screens.
class GuideCom : public BaseCom {
public:
    bool isGuideDone(int guideId) const;
    bool isGuiding() const;
    bool isForceGuiding() const;
    void onViewChanged(std::string_view className, std::string_view layoutName, bool opened);
    void pauseGuideUpdate();
    void resumeGuideUpdate();
    void checkAddSystemJumpGuide(const std::vector<int>& groups);
    void reqGuideData();
    int currGuideSubId() const;
};
