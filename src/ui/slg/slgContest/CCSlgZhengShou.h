#pragma once

#include <map>

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

struct WorldFairyLandLevyRow;

/// The levy of a fairy land: its brackets at the land's level, the player's place and levies left, the countdown to
/// the next output, and the levy itself.
class CCSlgZhengShou : public UIer {
public:
    explicit CCSlgZhengShou(const SlgCaveInfo& land);

    /// The land's brackets, by first place, the {0} row last.
    static std::vector<const WorldFairyLandLevyRow*> bracketsOf(int landId, int level);
    /// Whether the player may levy now.
    bool canLevy() const;

private:
    void takeLand(const SlgCaveInfo& land);
    void fillRow(Node& row, const WorldFairyLandLevyRow* const& bracket);
    void drawInfo();
    void drawTime();
    void levy();
    void onSecondEvent(double dt) override;

    SlgCaveInfo land_;
    std::map<int, SlgCaveConqueror> byPlace_;
    AttrList cost_;
    ScrollViewListControlorV<const WorldFairyLandLevyRow*> rows_;
};
