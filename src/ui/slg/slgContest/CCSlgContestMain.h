#pragma once

#include <map>
#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// The home of the fairy-land contest: one page per land with its holder, the three conquerors of its last fight and
/// their likes, its contest time, and either the fight or the levy output; from it the player likes, opens the tips,
/// the ranks, the levy, the shop or the supplies, and goes to the land on the map.
class CCSlgContestMain : public UIer {
public:
    CCSlgContestMain(std::optional<int> landId, const std::vector<SlgCaveInfo>& lands);

    /// The land whose page is shown.
    int getCurLand() const { return curLand_; }
    const SlgCaveInfo* findLand(int landId) const;
    /// Shows that land's page and makes it current.
    void showLand(int landId);
    /// The land shown first: the caller's, else an open land that is Open or in Preview, else the stored one.
    static int chooseFirstLand(std::optional<int> landId);

    static constexpr const char* kCachedLandKey = "cave_cached_id";
    static constexpr int kLikeLimitParam = 163;

private:
    void buildLandList();
    void drawLandMarks();
    void drawConquerors(const SlgCaveInfo& land);
    void drawSlot(int place, const SlgCaveConqueror* conqueror);
    void drawOptions();
    void drawTime();
    void drawRedDots();
    void clearPage();
    void startBanner();
    void like(int place);
    void onLiked(const s2c_slg_cave_like& reply);
    void onShop();
    void goToLand();
    void onSecondEvent(double dt) override;
    bool guildCheck() const;

    std::map<int, SlgCaveInfo> lands_;
    int curLand_ = 1;
    int bannerDots_ = 0;
};
