#pragma once

#include <array>

#include "lib/BaseCom.h"
#include "protocol/tavern.h"
#include "types/AttrTriple.h"

/// The recruit items, lowest to highest.
inline constexpr std::array<int, 4> kRecruitItems{10206, 10207, 10208, 10209};
/// A draw limit from which on none is shown.
inline constexpr int kNoDrawLimit = 9999;

/// A draw pool as the pool page shows it; a fresh copy each time.
struct LuckPoolData {
    int id = 0;
    AttrList condition;
    std::string bg;
    std::string name;
    int rate = 0;
    bool is_open = false;
    /// Tied to an activity, open or not.
    bool is_open_withAct = false;
    bool is_show = true;
    bool is_show_name = true;
    bool month_card_effect = false;
    int single_item_id = 0;
    int multi_item_id = 0;
    std::vector<int> limit;
    AttrList draw_price;
};

/// A combination of the atlas with the player's progress.
struct CombiAtlasData {
    int id = 0;
    int process = 0;
    AtlasState state = AtlasState::Incomplete;
    std::vector<int> combine;
    std::string name;
    /// In ten-thousandths.
    AttrList attrs_per;
    AttrList attrs;
};

/// The counters of the draw pools, and the states of the attendant atlas.
class TavernDB : public BaseCom {
public:
    void clear() override;

    void initTavernData(const s2c_tavern_data& data);
    void updateAtlas(const s2c_atlas_update& update);

    // ---- Pools. A count of 1 is a single draw, any other a five-draw.
    /// Seconds until the pool's free draw; 0 or less when it is ready.
    double getRefreshTime(int pool) const;
    /// The paid draws that the server counts; they index the prices and count against the limit.
    int getLdGoldDrawCount(int pool) const;
    int getLdFiveGoldDrawCount(int pool) const { return getLdGoldDrawCount(pool); }
    int getDivtTimesByType(int pool) const;
    bool isOpen(int pool) const;
    LuckPoolData parseTavernData(int pool) const;
    /// The open pools, those tied to an activity first and each group highest first; then the locked pools that are
    /// not tied to one, in the table's order. Closed activity pools are left out.
    std::vector<LuckPoolData> getTavernList() const;
    /// One owned draw item pays a whole draw; otherwise the next price, five times over for a five-draw.
    AttrTriple getLotteryDrawCost(int pool, int count) const;
    int64_t getLotteryDrawRedByTimes(int pool, int count) const;
    int64_t getTavernRedNum() const;
    /// Seconds until the pool's activity ends; 0 without one.
    double getActLeftTime(int pool) const;
    const std::vector<int>& getDrawLimitConfig(int pool) const;
    /// For the player's VIP level.
    int getOneDrawLimitCount(int pool) const;
    int getTenDrawLimitCount(int pool) const { return getOneDrawLimitCount(pool); }
    /// The draws left before the limit, never below 0.
    int getDrawsLeft(int pool) const;
    /// The four recruit items, with the counts held.
    AttrList getDrawDropItems() const;
    /// The ranks that unlock attendants for recruiting, up to the next one above the player's, by the gradation of
    /// their first attendant; gradations and ranks highest first.
    std::vector<std::pair<int, std::vector<std::pair<int, std::vector<int>>>>> getAllDhAttList() const;

    // ---- Single atlas. Its counts are 0 or 1.
    bool singleAtalsHasGain(int tid) const { return singleTaken_.contains(tid); }
    const std::set<int>& getSingleAtlasList() const { return singleTaken_; }
    /// 1 when the entry can be claimed, or its attendant composed.
    int getSingleAtlasCanGetNum(int tid) const;
    int getAttendantRedNumByGradation(int gradation) const;
    int getAllSingleAtlasCanGetNum() const;

    // ---- Combination atlas
    /// Every combination, ascending by id.
    std::vector<CombiAtlasData> getCombiList() const;
    CombiAtlasData getCombiDataById(int id) const;
    bool isCombiCanGet(int id) const { return combination(id).state == AtlasState::Claimable; }
    bool isCombiAlreadyGet(int id) const { return combination(id).state == AtlasState::Taken; }
    int getCombiUngetNum() const;

private:
    rec_atlas combination(int id) const;
    rec_ld_num draws(int pool) const;

    std::map<int, int64_t> refreshTimes_;
    std::map<int, rec_ld_num> draws_;
    std::set<int> singleTaken_;
    std::map<int, rec_atlas> combinations_;
};
