#pragma once

#include <map>
#include <optional>
#include <set>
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
class CCslgMapUI;

class SlgMapCom : public BaseCom {
public:
    SlgMapCom();
    void clear() override;

    // ---- Entering and leaving
    void beforTransToSlg(const WorldMapEntry& entry);
    void afterTransToSlg();
    void onNetClose();
    bool checkTransLoading() const;
    bool isInSlgMap() const;
    void preReqMapInfo();
    void setMapShowComplte();
    bool getMapShowComplte() const { return p_bMapShowComplte; }
    void afterSlgMapClose();
    void clearData();

    // ---- Jumps
    /// Nothing for a key of 0 or less; asks first unless `noConfirm`.
    void jumpToSlgMapPosByKey(int tileKey, Task arrived = {}, bool noConfirm = false, bool noPointer = false);
    void jumpToSlgMapPos(std::optional<int> x, std::optional<int> y, Task arrived = {}, bool noPointer = false);

    // ---- Subscription
    void onListenGridChange(const std::vector<int>& bigGrids);
    void reqMapInfo(const std::vector<int>& bigGrids, Task done = {});
    const std::vector<int>& getListenGrid() const { return p_tCurListenGrid; }
    /// The big grids of the runs of 2w + 1 tiles along x, stacked straight down the screen from the tile, h each way.
    static std::vector<int> calcViewBigGrids(int key, int w = 2, int h = 6);
    void setCenterGridPos(int x, int y);
    SlgGrid getCenterGridPos() const { return centre_; }

    // ---- The cache
    const WorldMineRecord* getWorldMineData(int key) const;
    const WorldMonsterRecord* getWorldMonsterData(int key) const;
    const WorldCollectRecord* getWorldColoectData(int key) const;
    const WorldCastleRecord* getWorldCastleData(int key) const;
    const WorldCaveRecord* getWorldCaveData(int key) const;
    const WorldLineRecord* getWorldLineData(int64_t id) const;
    const WorldMonsterRecord* getAttackPosData(int key) const { return getWorldMonsterData(key); }
    const SlgGridBuckets<WorldCastleRecord>& getAllWorldCastleData() const { return p_worldCastleMap; }
    const SlgGridBuckets<WorldCaveRecord>& getAllCaveData() const { return p_worldCaveMap; }
    const std::map<int64_t, WorldLineRecord>& getAllWorldLineData() const { return p_worldLineMap; }
    const std::map<int64_t, WorldLineRecord>& getAllPrivateWorldLineData() const { return p_privateworldLineMap; }
    const SlgGridBuckets<WorldMineRecord>& getAllWorldMineData() const { return p_worldMineMap; }
    const SlgGridBuckets<WorldMonsterRecord>& getAllWorldMonsterData() const { return p_worldMonsterMap; }
    const SlgGridBuckets<WorldCollectRecord>& getAllWorldCollectData() const { return p_worldCollectMap; }
    /// The first cached private mine or monster, by tile.
    std::optional<int> getOnePrivateMinePos() const;
    std::optional<int> getOnePrivateMonterPos() const;
    /// Opens the info panel of the mine, monster or fairy land that covers the tile; false when none does.
    bool openObjectInfo(int key);
    /// Once an attack on the private mine has been accepted, its info panel refuses another.
    void markPrivateMineAttacked(int key);
    std::optional<int> checkActorBlock(int key) const;
    const std::vector<int>* getActorBlockList(int anchorKey) const;
    void reqLeagueHelpPosData();
    const std::map<int, int>& getAllHelpPosData() const { return p_tLeagueHelpPosData; }
    int getHelpDesPos(int castleKey) const;
    int getSelfPlayerHelpPos() const;
    int getHelpersCount(int castleKey) const;

    // ---- Bullets in flight
    void addMapBulletCount() { ++p_nMapBulletCount; }
    void deMapBulletCount() { --p_nMapBulletCount; }
    int getMapBulletCount() const { return p_nMapBulletCount; }
    void resetMapBulletCount() { p_nMapBulletCount = 0; }

    // ---- Music
    /// Does nothing when that music was the last one asked for.
    void playBgMusic(std::string_view key);
    /// Picks the music of the place shown.
    void checkChangeBGM(bool inBattle = false);
    /// The tiles the actor layer listens to; the music follows the fairy lands among them.
    void checkPlayBgmMusic(const std::set<int>& tiles);

private:
    template <class Record>
    void addGridRecord(SlgGridBuckets<Record>& buckets, Record& record, bool withFootprint);
    template <class Record>
    void delGridRecord(SlgGridBuckets<Record>& buckets, int key, bool withFootprint);
    void addLine(std::map<int64_t, WorldLineRecord>& lines, WorldLineRecord& line);
    void addHelpLine(const LeagueHelpLine& line);
    void delHelpLine(const LeagueHelpLine& line);
    void raiseHelpChange(const LeagueHelpLine& line);
    void onLeagueChange();
    void applyMapInfo(s2c_slg_map_info& info);
    void doJump(int tileKey, const Task& arrived, bool noPointer);

    std::string lastMusic_;
    SlgGrid centre_{1, 1};
    std::vector<int> p_tCurListenGrid;
    bool p_bMapShowComplte = false;
    int p_nMapBulletCount = 0;
    std::set<int> p_lastViewGridData;
    Ref<CCslgMapUI> m_oslgmap;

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
