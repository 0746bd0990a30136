#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

struct WorldFairyLandSupplyRow;

/// The supplies of an open fairy land: boosts and soldiers bought for the fight, with rising prices and limits.
class CCSlgSupply : public UIer {
public:
    explicit CCSlgSupply(int landId);

    /// The confirmation of a purchase; for the guild boost, with the score and bonus it brings.
    static std::string confirmText(const WorldFairyLandSupplyRow& row, int bought);
    void buy(const SlgCaveSupplyEntry& entry);

    static constexpr std::string_view kDialogSuffix = "slg_cave_supply";

private:
    void drawList();
    void drawBar();
    void fillRow(Node& row, const SlgCaveSupplyEntry& entry);

    int landId_ = 0;
    ScrollViewListControlorV<SlgCaveSupplyEntry> rows_;
};
