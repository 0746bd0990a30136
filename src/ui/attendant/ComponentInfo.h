#pragma once

#include "ui/attendant/AttendantPage.h"

/// The hub's first page: the level, its experience bar, and the button that spends essence on it.
class ComponentInfo : public AttendantPage {
public:
    ComponentInfo(const AttendantData& attendant, const AttendantList& list, bool isOther);
    void init() override;

private:
    void showEssence();
    /// With a percentage, a moment of the animation at that level.
    void showBar(int level, std::optional<double> percent = {});
    void showDot();
    /// Why no further level can be had; empty when one can.
    std::string describeLimit() const;
    double percentOfLevel() const;
    void upgrade();
    void animateBar(int oldLevel, double oldPercent);
};
