#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/TransSceneCom.h"
#include "lib/BaseCom.h"
#include "protocol/slg.h"

/// The places' music, as keys of `SoundConfig`.
namespace SLG_BGM_TYPE {
inline constexpr std::string_view MAIN_CITY = "MAIN_CITY";
inline constexpr std::string_view SLG_BATTLE = "BATTLE";
inline constexpr std::string_view SLG_CAVE = "fairyLand_fight";
inline constexpr std::string_view SLG_LOGO = "LOGO";
inline constexpr std::string_view SLG_NORMAL = "SLG_NORMAL";
}  // namespace SLG_BGM_TYPE

/// The client's copy of what stands in the part of the world it is subscribed to, the subscription itself, and
/// entering and leaving the world map.
class SlgMapCom : public BaseCom {
public:
    // ---- Entering and leaving
    void beforTransToSlg(const WorldMapEntry& entry);
    void afterTransToSlg();
    void onNetClose();
    bool checkTransLoading() const;
    bool isInSlgMap() const;
    void preReqMapInfo();
    void setMapShowComplte();
    void afterSlgMapClose();
    void clearData();

    // ---- Jumps
    /// Nothing for a key of 0 or less; asks first unless `noConfirm`.
    void jumpToSlgMapPosByKey(int tileKey, Task arrived = {}, bool noConfirm = false, bool noPointer = false);
    void jumpToSlgMapPos(std::optional<int> x, std::optional<int> y, Task arrived = {}, bool noPointer = false);

    // ---- Subscription
    void onListenGridChange(const std::vector<int>& bigGrids);
    void reqMapInfo(const std::vector<int>& bigGrids, Task done = {});
    void setCenterGridPos(int x, int y);
    SlgGrid getCenterGridPos() const { return centre_; }

    // ---- The cache
    const WorldMineRecord* getWorldMineData(int key) const;
    const WorldMonsterRecord* getWorldMonsterData(int key) const;
    const WorldCollectRecord* getWorldColoectData(int key) const;
    const WorldCastleRecord* getWorldCastleData(int key) const;
    const WorldCaveRecord* getWorldCaveData(int key) const;
    const WorldLineRecord* getWorldLineData(int64_t id) const;
    std::optional<int> checkActorBlock(int key) const;
    void reqLeagueHelpPosData();
    int getHelpDesPos(int castleKey) const;
    int getHelpersCount(int castleKey) const;

    // ---- Music
    /// Does nothing when that music was the last one asked for.
    void playBgMusic(std::string_view key);
    /// Picks the music of the place shown.
    void checkChangeBGM(bool inBattle = false);

private:
    std::string lastMusic_;
    SlgGrid centre_{1, 1};

    SlgGridBuckets<WorldMineRecord> p_worldMineMap;
    SlgGridBuckets<WorldMonsterRecord> p_worldMonsterMap;
    SlgGridBuckets<WorldCollectRecord> p_worldCollectMap;
    SlgGridBuckets<WorldCastleRecord> p_worldCastleMap;
    SlgGridBuckets<WorldCaveRecord> p_worldCaveMap;
    std::map<int64_t, WorldLineRecord> p_worldLineMap;
    SlgGridBuckets<WorldMineRecord> p_privateworldMineMap;
    SlgGridBuckets<WorldMonsterRecord> p_privateworldMonsterMap;
    SlgGridBuckets<WorldCollectRecord> p_privateworldCollectMap;
    SlgGridBuckets<WorldCastleRecord> p_privateworldCastleMap;
    std::map<int64_t, WorldLineRecord> p_privateworldLineMap;
    std::map<int, int> p_tActorBlockToAnchorPos;
    std::map<int, std::vector<int>> p_tActorAnchorPosToBlock;
    std::map<int, int> p_tLeagueHelpPosData;
    std::map<int, std::vector<int>> p_tLeagueBeHelpPosData;
};
