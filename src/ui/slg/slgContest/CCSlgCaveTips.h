#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// Explains one fairy land: its level and the conquests still wanted for the next, its bonus, its levy output, and
/// the contest's rules.
class CCSlgCaveTips : public UIer {
public:
    explicit CCSlgCaveTips(const SlgCaveInfo& land);

    /// The rows that a rules line of that width takes in a list of width `width`: at least one.
    static int rowsOf(double lineWidth, double width);
    /// The level text: the top level alone, or the conquests still wanted, or that the next conquest raises it.
    static std::string levelText(const SlgCaveInfo& land);

    static constexpr double kLineGap = 10;
    static constexpr double kLinePadding = 24;
    static constexpr double kMostDescHeight = 600;

protected:
    void onEnter() override;

private:
    void fillRules();

    SlgCaveInfo land_;
};
