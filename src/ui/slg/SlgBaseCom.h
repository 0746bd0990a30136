#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "lib/BaseCom.h"
#include "protocol/levels.h"
#include "protocol/slg.h"
#include "ui/slg/SlgParams.h"
#include "ui/slg/SlgTeam.h"

class ImageView;
class Node;

/// What the troop picker is opened with besides its purpose.
struct SlgTeamSelectArgs {
    SLG_FORMATION_TYPE formationType = SLG_FORMATION_TYPE::Default;
};

/// Edits of a favourite: `opt` 0 adds, 1 deletes, 2 renames.
struct FavoriteEdit {
    int pos = 0;
    int opt = 0;
    std::string markName;
    int type = 0;
};

/// The world search's last choice.
struct SlgSearchData {
    int id = 0;
    int lv = 0;
    int teamMonLv = 0;
};

/// My record in the fairy-land contest.
struct SlgCaveMyInfo {
    int liked = 0;
    std::map<int, SlgCavePlayer> myCaveInfo;
};

/// The world treasure box.
struct SlgTreasureBoxState {
    bool canGain = false;
    AttrList awards;
};

/// The special monsters and mines per area, and the monsters among them.
struct SlgSpecialInfo {
    std::vector<SlgAreaCount> spec_monster;
    std::vector<SlgAreaCount> spec_mine;
    std::vector<int> monster_ids;
};

/// Who defends a target that has no troop of its own, as the spy and war reports show it.
struct SlgDefTeamInfo {
    std::string name;
    int64_t power = 0;
    int64_t soldier_num = 0;
    int dam_level = 0;
    int resist_level = 0;
    int restrain_id = 0;
    /// The skill of each battle unit, in unit order.
    std::vector<int> attendant_skill_list;
    /// Talisman slot kind → its skill.
    std::map<int, int> talisman_skill_list;
};

/// The pending treasure event.
struct SlgTreasureEvent {
    int event_id = 0;
    int question_id = 0;
};

/// The player's own side of the world map: world parameters, five troops and their marches, the castle, garrisons,
/// favourites, kills, area progress, the attacks coming at the player, the contest, the invasion and the treasure
/// hunt, and every request the player makes of the world. The server decides; this keeps its copy.
class SlgBaseCom : public BaseCom {
public:
    SlgBaseCom();

    void onDataReady() override;
    void clear() override;
    void update(double dt) override;

    // ---- World parameters
    const SlgParams& getParams() const { return p_params; }
    /// The amount a mine yields with the player's gathering bonus.
    double calcCollectSpeed(const AttrTriple& baseSpeed) const;
    /// Seconds of a march between two tiles.
    int calcWorldLineWalkTime(int fromKey, int toKey) const;
    /// Whether the new-player protection holds, and the cave level that ends it.
    std::pair<bool, int> checkIsNewPlayerState() const;

    // ---- Troops
    static constexpr int getMaxTeamNum() { return 5; }
    /// Troops 1 to 4 attack; troop 5 defends the castle.
    static constexpr int getDefTeamId() { return 5; }
    /// An empty record for a troop that does not exist.
    const SlgTeam& getTeamInfo(int team) const;
    const std::map<int, SlgTeam>& getTeamList() const { return p_team_info; }
    std::string getTeamName(int team) const;
    const SlgTeam* getTeamInfoByState(SLG_TEAM_STATE state) const;
    /// Absent until the world's data has come.
    std::optional<SlgTeam> getDefTeamInfo() const;
    const SlgTeamAtt* getMyDefTeamAttInfo() const;
    std::optional<int> checkPosIsMyAck(int key) const;
    std::optional<int> checkPosIsMyCollect(int key) const;
    bool checkAttendentInTeam(int attendantTid) const;
    bool checkHasTeamOutSide() const;
    static bool isMKTeamState(SLG_TEAM_STATE state);
    int64_t getMaxIdleTeamPower() const { return p_max_idle_team_power; }
    bool checkTeamIsDeployed(int team) const;
    bool checkTeamOpen(int team) const { return p_team_open_lst.contains(team); }
    bool checkDefTeamOpen() const { return p_team_open_def; }
    /// Whether every one of the functions is open; the first that is not shows its lock text.
    bool checkSystemsOpen(const std::vector<int>& systems) const;
    /// A troop's soldiers after it was filled.
    void setTeamSoldierNum(int troopId, int64_t soldiers);
    bool isTeamDeployRed(int team) const { return p_team_deploy_red.contains(team); }
    void updateDeployRedStatus();

    // ---- Kills, castle, areas, garrisons, favourites
    bool checkCanAckMon(int monsterId) const;
    /// Whether the monster's panel offers a march on it: a located monster at any level, others as `checkCanAckMon`.
    bool checkCanMarchOnMon(int monsterId) const;
    int getCanAckMaxMonsterLv() const { return levelAfter(p_kill_mon_lv); }
    bool checkMonCanFirstKill(int monsterId) const;
    int getSelfPos() const { return p_self_pos; }
    SLG_MY_CASTLE_STATE getSelfCastleState() const { return p_seff_castle_state; }
    int getSelfAreaId() const { return p_area_now; }
    int getCanMoveMaxAreaId() const { return p_area_max; }
    const SlgHelpInfo& getMyHelpInfo() const { return p_helper_team_info; }
    const std::vector<SlgHelper>& getHelpMeInfos() const { return p_helper_info; }
    static bool checkInHelpDistance(int /*key*/) { return true; }
    void checkCanHelpLeagueBack();
    const std::vector<FavoriteRecord>& getFavoriteList() const { return p_favoritesList; }
    int getAddFavoriteMax() const;
    const std::optional<SlgSearchData>& getLastSearchData() const { return p_lastSearchData; }
    void setLastSearchData(std::optional<SlgSearchData> data) { p_lastSearchData = data; }
    /// Whether a placement of the castle is waiting for its 31121.
    bool isPlacingCastle() const { return p_bReqInitMyCastle; }

    // ---- Incoming attacks
    const std::vector<SlgBeAckEntry>& getBeAckInfo() const { return p_beAckInfo; }
    bool isBeAttack() const { return p_beAttackCount > 0; }
    bool checkTeamBeAck(int team) const { return p_beAttackTeamId.contains(team); }

    // ---- Requests: troops, castle and garrisons
    void reqParams();
    void reqMyMapInfo(Task done = {});
    void reqWar(int key, int team, Callback<void(const CodeReply&)> done = {});
    void reqWarSpeedUp(int team, Task done = {});
    void reqWarBackNow(int team, Task done = {});
    void reqHelpLeague(int castleKey, int64_t ownerId, Callback<void(const CodeReply&)> done = {});
    void reqHelpLeagueBack(int64_t ownerId, Callback<void(const CodeReply&)> done = {});
    void reqKickHelpLeague(int64_t playerId, Callback<void(const CodeReply&)> done = {});
    void reqSpy(int key, Callback<void(const CodeReply&)> done = {});
    void reqMonKillInfo(Task done = {});
    void reqSetDefQueue(int flag, Callback<void(const CodeReply&)> done = {});
    void reqMoveCastle(int key, Callback<void(const CodeReply&)> done = {});
    void reqBeAckInfo();
    void reqBeAckDetail(int attackedTeam, Callback<void(const s2c_slg_be_ack_detail&)> done = {});
    void reqWorldPosState(int op = 0, Task done = {});
    /// Places a castle that has none and returns true; otherwise runs `done` at once.
    std::optional<bool> reqInitWorlCastle(Task done);
    void reqBuyProsperity(int flag, Callback<void(const s2c_slg_prosperity&)> done = {});
    void reqWorldSearch(int kind, int subKind, int level, Callback<void(const s2c_slg_search&)> done = {});
    void openLeagueHelpUI(int64_t ownerId, int castleKey);
    /// The info panel of a castle on the map, once its owner's card has come.
    void openSlgPlayerCastleInfo(const WorldCastleRecord& castle);
    /// The info panels of a mine, a monster and a fairy land, after asking what the cache lacks.
    void openSlgMineInfo(const WorldMineRecord& mine);
    void openSlgCaveInfo(const WorldCaveRecord& land);
    /// The panel of any monster but a treasure box, after asking its sprite counter or its end.
    void openMonsterPanel(const WorldMonsterRecord& monster);
    /// The once-a-day question before a march of ten minutes or more, then 31101.
    void marchTo(int key, int troop);

    // ---- Requests: favourites, reports, sharing
    void reqGetFavoriteList(Task done = {});
    void reqAddFavorite(const FavoriteEdit& edit);
    void reqFavoriteShare(int channel, int key);
    void reqShareWarReportOrSpy(int channel, int64_t mailId);
    /// `fromLink` 0 for a report opened from its mail, 1 for one opened from a link; battles come keyed by side.
    void reqMapBattleReport(int64_t reportId, int fromLink, Callback<void(const s2c_slg_war_report&)> done = {});
    void reqSpyReport(int64_t reportId, int fromLink, Callback<void(const s2c_slg_spy_report&)> done = {});
    /// A troop's name changes only by the server's records.
    void reqTeamChangeName() {}

    // ---- Requests: private new-player objects
    void checkInitSlgPrivateData(int guideStepId);
    void reqAckWorldPrivate(int team, SLG_PRIVATE_OBJ_TYPE kind, int key, Callback<void(const CodeReply&)> done = {});
    void checkPrivateBeAckBegin(int buildingType, int level);
    void checkPrivateBeAckEnd(int id);

    // ---- Contest
    void reqCaveOpenList();
    void reqPrise(int landId, int conquerorId);
    void reqCaveConqueryShow();
    void reqSupplyInfo(int landId);
    void reqCaveSupply(int landId, int supplyId);
    void reqCaveMyInfo();
    void reqCaveCollect(int landId);
    const std::set<int>& getCaveOpenList() const { return p_caveOpenList; }
    SLG_CAVE_OPEN_STATE getCaveOpenState(int landId) const;
    SLG_CAVE_OPEN_STATE getCaveActState() const { return p_caveState; }
    bool checkCaveOpen(int landId) const { return getCaveOpenState(landId) == SLG_CAVE_OPEN_STATE::Open; }
    bool checkCaveInTimeOpen(int landId) const { return checkCaveOpen(landId); }
    int getCaveTurn() const { return p_caveTurn; }
    /// Today's preview, start and end.
    std::array<double, 3> getCaveOpenTime() const;
    std::string getCaveOpenTimeDesc(int state) const;
    double getCaveNextOutputTime(bool toNextDay = false) const;
    int64_t getCaveHpSingleLimit(int landId, int64_t totalHp) const;
    const SlgCaveMyInfo& getCaveMyInfo() const { return p_caveMyInfo; }
    const SlgCavePlayer* getCaveMyCaveInfo(int landId) const;
    const s2c_slg_cave_supply* getCaveSupplyInfo(int landId) const;
    AttrList getCaveOutput(int landId, int level) const;
    bool checkInCaveOpenDay() const;
    int getCaveLevyRedNum(int landId) const;
    int getCaveRedNum() const;
    int getCaveSuppRedNum(int landId) const;
    const std::vector<SlgCaveInfo>& getCaveShowList() const { return p_caveShowList; }

    // ---- World activity and invasion
    void reqSlgActiveInfo();
    void reqMonInvadeInfo(Task done = {});
    void reqMonInvadeRank();
    void reqMonInvadeLog();
    const s2c_slg_activity& getSlgActData() const { return p_slgActiInfo; }
    /// The combat-entry screen marks the activity finished when its own countdown ends.
    s2c_slg_activity& getSlgActData() { return p_slgActiInfo; }
    bool checkSlgActIsInState(SLG_ACT_TYPE kind, SLG_ACT_STATE state) const;
    std::optional<std::array<double, 3>> getSlgActTime(SLG_ACT_TYPE kind) const;
    bool checkInvadeMonOpenDay() const;
    bool checkSpecialMineOpenDay() const;
    const s2c_slg_invade& getMonInvadeData() const { return p_monInvadeInfo; }
    std::vector<SlgInvadeMember> getMonInvadeMember() const;
    const SlgInvadeMember* findMonInvadeByPlayerId(int64_t playerId) const;
    SLG_MON_INVADE_STATE getMyMonInvadeState() const;
    const std::vector<SlgInvadeLogEntry>& getMonInvadeLog() const { return p_monInvadeLog; }

    // ---- Treasure hunt
    /// `done` runs on success; `answered` on any reply, refused ones too, or when none comes.
    void reqTreasureMapOp(int op, Callback<void(const s2c_slg_treasure_map&)> done = {}, Task answered = {});
    void reqUseTreasureMapId(int op);
    void reqTreasureMapEvent(int op, Callback<void(const s2c_slg_treasure_event&)> done = {});
    void reqMapTreasureBox(int key, Callback<void(const s2c_slg_map_treasure_box&)> done = {});
    void reqTreasureBoxInfo();
    void reqGainTreasureBox();
    const s2c_slg_treasure_map& getTreasureData() const { return p_treasuremap_data; }
    int getTreasurePos() const { return p_treasuremap_data.pos; }
    bool isInfindTreasure() const { return p_treasuremap_data.pos > 0; }
    const SlgTreasureEvent& getTreasureEventData() const { return p_treasuremap_event; }
    void resetTreasureEventData() { p_treasuremap_event = {}; }
    bool isShowTreasureGuide() const { return p_bShowTreasure_guide; }
    void setShowTreasureGuid(bool shown) { p_bShowTreasure_guide = shown; }
    double getLastUseTreasureGuideTime() const { return p_lastUseTreasureGuideTime; }
    void setLastUseTreasureGuideTime(double time) { p_lastUseTreasureGuideTime = time; }
    int getTreasureBosTime() const { return p_treasureBoxTime; }
    const SlgTreasureBoxState& getTreasureBoxData() const { return p_treasure_box; }
    bool checkTreasureRed() const;
    void onTreasureEventTrigger(int eventId, int questionId, bool fresh);
    void checkLastTreasureEvent();

    // ---- Compass and special counts
    void reqWorldSpecNum();
    void reqLuoPanInfo();
    void reqUseLuoPan(int kind);
    /// Uses left and uses a day, of kind 1 (special mines) or 2 (monsters).
    std::pair<int, int> getTrackNumInfo(int kind) const;
    std::optional<int> getLuoPanPos() const { return p_luoPanPos; }
    void saveSelectedMonId(int monsterId) { p_selectMonId = monsterId; }
    int getSelectedMonId() const { return p_selectMonId; }
    const SlgSpecialInfo& getSpecialInfo() const { return p_specialInfo; }

    // ---- Views this module opens (figures and openers)
    void openContestMainUi(std::optional<int> landId = {});
    /// A spy report and a war report; without a mail id they are a link's copy, whose bottom bar is disabled.
    void openSpyReportUI(int64_t reportId, std::optional<int64_t> mailId = {});
    void opeSlgWarReportUI(int64_t reportId, std::optional<int64_t> mailId = {}, bool shared = false);
    void openCaveConqueryShowUi();
    /// The contest's land tips, levy, shop (while the land is not Open) and supplies (while it is).
    void openCaveTips(const SlgCaveInfo& land);
    void openCaveZhengShouUi(const SlgCaveInfo& land);
    void openCaveShop(const SlgCaveInfo& land);
    void openCaveSupply(int landId);
    /// Asks for places 1 to 100 of a contest board (1000 × land + kind), then opens its rank list.
    void openCaveRankUi(int rankType);
    void openCaveRankAwardUi(int rankType, int landId, int rank);
    void showSlgBeAttackView();
    void showCaveLogNotify(const s2c_slg_cave_log& log);
    /// Asks who marches on the castle (0), a troop or the garrison (10), and lists them.
    void openEnemyComeUi(int attackedTeam, const UnitInfo& target);
    /// The troops screen on its tab: 1 the troops, 2 their status.
    void openSlgTeamMainView(int page, int team = 0);
    /// The troop picker for a march; `onConfirm` returns true to close it. For the defence it opens the defence
    /// troop's line-up instead, while that troop is open.
    void openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE purpose, Callback<bool(int)> onConfirm,
                               std::optional<bool> costTili = {}, std::optional<int> targetPos = {},
                               SlgTeamSelectArgs args = {});
    /// The own castle as a target.
    UnitInfo getMyCastleUnitInfo() const;
    /// The invasion view for a guild member; the award preview once the guilds' board has come.
    void openMonInvadeUi();
    void openInvadePreViewAward();
    void openPreciousMineTips(int mineId);
    /// The favourite dialog, which edits when the tile is marked already; the favourites list; the world search.
    void openSlgAddFavoriteUI(int key, const std::string& name, std::optional<int> opt = {});
    void openSlgFavoriteListUI();
    void openSlgSearchUI();
    /// The spy's price, asked before 31106; `checkCost` checks the whole price first.
    void confirmSpy(Task confirmed, bool checkCost);
    /// The question of a treasure event, after the treasure dialog when the event has just been found.
    void openTreasureQuestionView(int eventType, int questionId, bool introFirst);
    /// The dialog before a treasure's question; `closed` runs when its content is tapped.
    void openTreasureDialog(Task closed);
    void openTreasureEventUI(int eventType, int questionId = 1);
    /// The guardian of a treasure spot, fought in that dungeon.
    void openTreasureMon(int dungeonId);

    /// The picker of the special monster that the compass tracks.
    void openChooseMonsterView();

    /// The minimap, after asking for the castles' places; `opened` runs once it is up.
    void openTinyMapUI(Task opened = {}, std::optional<bool> showCircleLine = {});
    /// The pop-up that takes a tile to go to, showing (x, y).
    void openCoordInputUI(std::optional<int> x, std::optional<int> y);
    // Figures of targets: a widget with "ImgIcon" and "panSpine", and "labName", "labLv" and "panLoading" when present.
    void initMineFigure(ImageView& image, int mineId);
    /// At height `offsetY`, or the monster's own offset for 0.
    void initMonsterFigure(Node& widget, int monsterId, int offsetY = 0);
    void initCastleFigure(Node& widget, int level, bool ruins);
    void initCastleFigureUnitInfo(Node& widget, const UnitInfo& castle);
    void initFuncBuildingFigure(Node& widget, int buildingId);
    void updateWidgetByUnitInfo(Node& widget, const UnitInfo& target);
    /// The target of a troop that is out; nothing for an idle one.
    void updateWidgetByTeamInfo(Node& widget, const SlgTeamInfo& team);
    void updateWidgetByMyDongfuData(Node& widget);
    /// The name and level views show of a target; absent for a kind without them or a missing row.
    std::optional<std::pair<std::string, std::string>> getFigureInfoByUnitInfo(const UnitInfo& target,
                                                                               bool useConfigName = false) const;
    /// The defenders of a monster's wave, a mine or a fairy land; absent for empty tiles and castles.
    std::optional<SlgDefTeamInfo> getUnitDefTeamInfo(SLG_UNIT_TYPE kind, int id, int battleIndex = 0) const;

    /// A monster's panel; a treasure box asks whether to open it, at a price once the day's free ones are spent.
    void openSlgMonsterInfo(const WorldMonsterRecord& monster, bool removing = false);

    /// The contest's fighting animation in that node.
    void initCaveAttackSpine(Node& node);
    /// A fairy land's figure; `mapIcon` for the minimap's small one.
    void initCaveFigure(ImageView& image, int landId, bool mapIcon);

    // ---- The minimap's choices, unset until its first opening; they last while the client runs
    std::optional<bool> p__tmp_default_show_tiny_map_le;
    std::optional<bool> p__tmp_default_show_tiny_map_pre;

private:
    // Push handlers
    void onParams(const s2c_slg_params& wire);
    void onMyMapInfo(const s2c_slg_my_map_info& info);
    void onTeamUpdate(const s2c_slg_team_update& update, bool newbie);
    void onCastlePos(const s2c_slg_castle_pos& castle);
    void onCastleState(const s2c_slg_castle_state& castle);
    void onHelpUpdate(const s2c_slg_help_update& update);
    void onFavoritesChange(const s2c_slg_favorites_change& change);
    void onBeAck(const s2c_slg_be_ack& attacks);
    void onSpecNum(const s2c_slg_spec_num& counts);
    void onTreasureMap(const s2c_slg_treasure_map& map);
    void onCaveState(const s2c_slg_cave_state& state);
    void onCaveMyInfo(const s2c_slg_cave_my_info& info);
    void onCaveSupply(const s2c_slg_cave_supply& supply);
    void onInvade(const s2c_slg_invade& invade);

    void registerHandlers();
    void nameHelpers();
    void recalcMaxIdlePower();
    void offerRebuild();
    void recalcTeamSlots();
    // Incoming attacks
    void tickBeAck();
    void recalcBeAckTeams();
    void checkBeAckAnnouncement();
    void announceBeAck();
    void dropBeAckEntry(int team, bool when);

    bool p_bReqInitMyCastle = false;
    int p_self_pos = 0;
    SLG_MY_CASTLE_STATE p_seff_castle_state = SLG_MY_CASTLE_STATE::NotInit;
    std::map<int, SlgTeam> p_team_info;
    int64_t p_max_idle_team_power = 0;
    SlgHelpInfo p_helper_team_info;
    std::vector<SlgHelper> p_helper_info;
    std::set<int> p_kill_mon_ids;
    int p_kill_mon_lv = 0;
    std::set<int> p_team_open_lst = {1};
    bool p_team_open_def = false;
    std::vector<FavoriteRecord> p_favoritesList;
    SlgParams p_params;
    std::set<int> p_team_deploy_red;
    int p_area_now = 0;
    int p_area_max = 0;
    std::optional<SlgSearchData> p_lastSearchData;

    std::vector<SlgBeAckEntry> p_beAckInfo;
    size_t p_beAttackCount = 0;
    std::set<int> p_beAttackTeamId;

    std::set<int> p_caveOpenList;
    SLG_CAVE_OPEN_STATE p_caveState = SLG_CAVE_OPEN_STATE::NotOpen;
    int p_caveTurn = 1;
    SlgCaveMyInfo p_caveMyInfo;
    std::map<int, s2c_slg_cave_supply> p_caveSupplyInfo;
    std::vector<SlgCaveInfo> p_caveShowList;
    s2c_slg_activity p_slgActiInfo;
    s2c_slg_invade p_monInvadeInfo;
    std::map<int64_t, SlgInvadeMember> p_monInvadeMemberMap;
    std::vector<SlgInvadeLogEntry> p_monInvadeLog;
    s2c_slg_treasure_map p_treasuremap_data{.type = TREASURE_MAP_ITEM_TYPE(0)};
    SlgTreasureEvent p_treasuremap_event;
    bool p_bShowTreasure_guide = false;
    double p_lastUseTreasureGuideTime = 0;
    int p_treasureBoxTime = 0;
    SlgTreasureBoxState p_treasure_box;
    std::optional<s2c_slg_luopan> p_luoPanInfo;
    std::optional<int> p_luoPanPos;
    int p_selectMonId = 0;
    SlgSpecialInfo p_specialInfo;
};
