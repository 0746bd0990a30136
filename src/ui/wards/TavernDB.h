#pragma once

#include "lib/BaseCom.h"
#include "protocol/tavern.h"
#include "types/AttrTriple.h"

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

    // ---- Pools
    /// Seconds until the pool's free draw; 0 or less when it is ready.
    double getRefreshTime(int pool) const;
    int getLdGoldDrawCount(int pool) const;
    int getDivtTimesByType(int pool) const;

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
