// The fairy-land contest, the world activity and devil invasion, the treasure hunt and the compass.
#include <algorithm>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/TransSceneCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/tool/ToolDB.h"

namespace {

// Keeps the client's copy of several timed world-map features and answers the views' questions
// about them. The req methods send a command, and the handlers that take server replies drop one
// whose code is not 0, write the rest into member state and mostly notify listeners. The getters
// and checks combine that state with config tables and send nothing themselves. Several handlers
// merge into what is kept, so some req methods empty their store before asking. Daily times come
// from system parameters that hold offsets in seconds from midnight.
constexpr int kCaveTimesParam = 157;
constexpr int kCaveOutputTimesParam = 165;
constexpr int kPreciousMineTimesParam = 142;
constexpr int kInvadeTimesParam = 188;
constexpr int kSpecialMineDaysParam = 230;
constexpr int kInvadeDaysParam = 231;
constexpr int kCaveDaysParam = 232;
constexpr int kSecondsADay = 86400;
constexpr double kTreasureNoticeDelay = 1;
constexpr int kTreasureNoticeMinutes = 10;

// Turns the first three offsets of a parameter into timestamps of the current day. With midnight
// at 1000000 and offsets 36000, 50400 and 72000 the result is 1036000, 1050400 and 1072000. A slot
// the parameter does not fill stays 0, a plain zero and not midnight.
std::array<double, 3> todayPlus(int param) {
    // Read in place: the HUD asks for these on every pass.
    const Value::List& offsets = SystemParamConfig.get(param).value.items();
    const double midnight = double(TimeUtil.getZeroTime());
    std::array<double, 3> times{};
    for (size_t i = 0; i < times.size() && i < offsets.size(); ++i) times[i] = midnight + offsets[i].asReal();
    return times;
}

/// Today's weekday on the device, 0 for Sunday.
bool isTodayOneOf(int param) {
    // The parameter lists weekdays from 0 while wday starts at 1, so a Wednesday reads as 4 and is
    // looked up as 3.
    const int weekday = TimeUtil.getYTD().wday - 1;
    const auto days = systemParam<std::vector<int>>(param);
    return std::ranges::find(days, weekday) != days.end();
}

/// Merges counts by area: a kept area takes the new count and goes at 0; a new area is appended.
void mergeByArea(std::vector<SlgAreaCount>& kept, const std::vector<SlgAreaCount>& fresh) {
    if (kept.empty()) {
        kept = fresh;
        return;
    }
    for (const SlgAreaCount& count : fresh) {
        // The search starts afresh for every count because the erase and push_back below
        // invalidate iterators into the vector. With areas 4 and 7 kept, a list holding 7 at 0 and
        // 9 at 2 leaves 4 untouched, drops 7 and adds 9.
        const auto found = std::ranges::find(kept, count.area_id, &SlgAreaCount::area_id);
        if (found == kept.end()) {
            kept.push_back(count);
        } else if (count.num == 0) {
            kept.erase(found);
        } else {
            found->num = count.num;
        }
    }
}

}  // namespace

// ---- Contest

void SlgBaseCom::onCaveState(const s2c_slg_cave_state& state) {
    if (state.code != 0) return;
    p_caveTurn = state.round;
    p_caveState = state.fl_state;
    // The set is replaced, not merged: a land absent from this reply reads as NotOpen in
    // getCaveOpenState from now on.
    p_caveOpenList = {state.open_list.begin(), state.open_list.end()};
    Game.notify(GlobalEvent::SLG_CAVE_STATE_CHANGE);
}

// Overwrites the lands named in the reply and leaves other kept lands alone, so a reply may carry
// a single changed land. A full refresh has to go through reqCaveMyInfo, which empties the store
// first.
void SlgBaseCom::onCaveMyInfo(const s2c_slg_cave_my_info& info) {
    if (info.code != 0) return;
    p_caveMyInfo.liked = info.tdy_liked;
    for (const SlgCavePlayer& land : info.fairy_land_player) p_caveMyInfo.myCaveInfo[land.id] = land;
    Game.notify(cmd::SlgCaveMyInfo, info);
}

// The first reply for a land is stored whole. Later ones update the entries already listed,
// matched by id; an entry with an unknown id is ignored, so the list keeps its length and order.
void SlgBaseCom::onCaveSupply(const s2c_slg_cave_supply& supply) {
    if (supply.code != 0) return;
    const auto kept = p_caveSupplyInfo.find(supply.id);
    if (kept == p_caveSupplyInfo.end()) {
        p_caveSupplyInfo[supply.id] = supply;
        return;
    }
    for (const SlgCaveSupplyEntry& entry : supply.supply_list) {
        const auto found = std::ranges::find(kept->second.supply_list, entry.id, &SlgCaveSupplyEntry::id);
        if (found != kept->second.supply_list.end()) *found = entry;
    }
}

void SlgBaseCom::reqCaveOpenList() {
    request(cmd::SlgCaveState, {0});
}

void SlgBaseCom::reqPrise(int landId, int conquerorId) {
    request(cmd::SlgCaveLike, {landId, conquerorId}, [this](const s2c_slg_cave_like& reply) {
        if (reply.code != 0) return;
        p_caveMyInfo.liked = reply.tdy_liked;
        Game.notify(cmd::SlgCaveLike, reply);
    });
}

void SlgBaseCom::reqCaveConqueryShow() {
    request(cmd::SlgCaveConquerors, {0});
}

void SlgBaseCom::reqSupplyInfo(int landId) {
    request(cmd::SlgCaveSupplyInfo, {landId});
}

void SlgBaseCom::reqCaveSupply(int landId, int supplyId) {
    // Success shows the tip and nothing more: the bought counts behind getCaveSuppRedNum change in
    // onCaveSupply, not here.
    request(cmd::SlgCaveSupply, {landId, supplyId}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("common_buy_succ"));
    });
}

// Empties the store before sending, since onCaveMyInfo merges and would otherwise keep lands the
// server no longer reports. Until the reply is handled, getCaveMyCaveInfo returns null and the
// levy counts are 0.
void SlgBaseCom::reqCaveMyInfo() {
    p_caveMyInfo = {};
    request(cmd::SlgCaveMyInfo, {0});
}

void SlgBaseCom::reqCaveCollect(int landId) {
    request(cmd::SlgCaveCollect, {landId});
}

// One state is shared by the lands in the open list, so the list decides whether it applies to
// this land at all.
SLG_CAVE_OPEN_STATE SlgBaseCom::getCaveOpenState(int landId) const {
    return p_caveOpenList.contains(landId) ? p_caveState : SLG_CAVE_OPEN_STATE::NotOpen;
}

std::array<double, 3> SlgBaseCom::getCaveOpenTime() const {
    return todayPlus(kCaveTimesParam);
}

// The state number picks the string key: 2 reads slg_open_time2 and fills in the start and end of
// the window. From 5 upwards a single string is used, and it receives the state number in place of
// the times.
std::string SlgBaseCom::getCaveOpenTimeDesc(int state) const {
    constexpr int kLastTimed = 5;
    if (state >= kLastTimed) return stringCfgCom.contentfmt("slg_open_time5", state);
    const auto times = systemParam<std::vector<double>>(kCaveTimesParam);
    const double start = times.size() > 1 ? times[1] : 0;
    const double end = times.size() > 2 ? times[2] : 0;
    return stringCfgCom.contentfmt("slg_open_time" + std::to_string(state), TimeUtil.Get24FormatStr(start, "%02d:%02d"),
                                   TimeUtil.Get24FormatStr(end, "%02d:%02d"));
}

// Returns the seconds left until the next output, not a timestamp. With outputs at 10:00, 14:00
// and 20:00, a call at 15:00 gives 18000. At 21:00 the day's outputs are over, so it counts to one
// minute past the next midnight: 86400 + 60 - 75600 = 10860.
double SlgBaseCom::getCaveNextOutputTime(bool toNextDay) const {
    const std::array<double, 3> times = todayPlus(kCaveOutputTimesParam);
    const double now = TimeUtil.getCurTimeStamp();
    constexpr int kMinuteAfterMidnight = 60;
    if (toNextDay || now >= times[2]) {
        return double(TimeUtil.getZeroTime()) + kSecondsADay + kMinuteAfterMidnight - now;
    }
    // Tested from the latest time to the earliest; in the reverse order the first comparison would
    // catch every moment after the first output.
    if (now >= times[1]) return times[2] - now;
    if (now >= times[0]) return times[1] - now;
    return times[0] - now;
}

// Hit points in a single bar when the total is split over the bars of the round's row. Round 3 and
// land 2 read row 32; with hp_num 4 a total of 1000 gives 250, rounded down. A missing row counts
// as one bar, and a count of 0 or less returns the total instead of dividing by it.
int64_t SlgBaseCom::getCaveHpSingleLimit(int landId, int64_t totalHp) const {
    const WorldFairyLandRoundRow* round =
        WorldFairyLandRoundConfig.find(clampedTo<int>(int64_t(p_caveTurn) * 10 + landId));
    const int bars = round ? round->hp_num : 1;
    return bars > 0 ? totalHp / bars : totalHp;
}

// The pointer leads into p_caveMyInfo and is dead once reqCaveMyInfo resets it, so read it at once
// and do not hold it across a request.
const SlgCavePlayer* SlgBaseCom::getCaveMyCaveInfo(int landId) const {
    const auto found = p_caveMyInfo.myCaveInfo.find(landId);
    return found == p_caveMyInfo.myCaveInfo.end() ? nullptr : &found->second;
}

const s2c_slg_cave_supply* SlgBaseCom::getCaveSupplyInfo(int landId) const {
    const auto found = p_caveSupplyInfo.find(landId);
    return found == p_caveSupplyInfo.end() ? nullptr : &found->second;
}

AttrList SlgBaseCom::getCaveOutput(int landId, int level) const {
    const SlgCavePlayer* mine = getCaveMyCaveInfo(landId);
    // An empty optional means that no record of the land is held, which is distinct from a record
    // whose last_conqueror_id is 0.
    return caveOutputFor(landId, level, mine ? std::optional(mine->last_conqueror_id) : std::nullopt);
}

bool SlgBaseCom::checkInCaveOpenDay() const {
    return isTodayOneOf(kCaveDaysParam);
}

// Levies count just for a land that has a last conqueror; without one the badge stays at 0 even if
// levy_num is set.
int SlgBaseCom::getCaveLevyRedNum(int landId) const {
    const SlgCavePlayer* mine = getCaveMyCaveInfo(landId);
    return mine && mine->last_conqueror_id != 0 ? mine->levy_num : 0;
}

int SlgBaseCom::getCaveRedNum() const {
    int total = 0;
    for (const auto& [id, land] : p_caveMyInfo.myCaveInfo) total = saturatingAdd(total, getCaveLevyRedNum(id));
    return total;
}

int SlgBaseCom::getCaveSuppRedNum(int landId) const {
    const s2c_slg_cave_supply* supply = getCaveSupplyInfo(landId);
    if (!supply) return 0;
    // Counts entries, not purchases left: an entry with limit_num 5 and bought 3 adds one. Entries
    // without a config row or with another limit_type are passed over.
    return int(std::ranges::count_if(supply->supply_list, [](const SlgCaveSupplyEntry& entry) {
        const WorldFairyLandSupplyRow* row = WorldFairyLandSupplyConfig.find(entry.id);
        return row && row->limit_type == 1 && entry.bought < row->limit_num;
    }));
}

// ---- World activity and invasion

void SlgBaseCom::onInvade(const s2c_slg_invade& invade) {
    if (invade.code != 0) return;
    p_monInvadeInfo.round = invade.round;
    p_monInvadeInfo.finish_round = invade.finish_round;
    p_monInvadeInfo.flag = invade.flag;
    p_monInvadeInfo.next_time = invade.next_time;
    p_monInvadeInfo.di_state = invade.di_state;
    // Members are merged by player id, so a member missing from the reply stays until
    // reqMonInvadeInfo clears the map.
    for (const SlgInvadeMember& member : invade.member_list) p_monInvadeMemberMap[member.player_id] = member;
    printInfo("============MonInvadeInfo ===round = %d, finish_round = %d", invade.round, invade.finish_round);
}

void SlgBaseCom::reqSlgActiveInfo() {
    request(cmd::SlgActivity, {0});
}

// The map is emptied at once, so getMyMonInvadeState answers NOTACT until onInvade fills it again.
// The callback ignores the reply's code, so done also runs after a refusal.
void SlgBaseCom::reqMonInvadeInfo(Task done) {
    p_monInvadeMemberMap.clear();
    request(cmd::SlgInvade, {0}, [done](const s2c_slg_invade&) { done(); });
}

void SlgBaseCom::reqMonInvadeRank() {
    request(cmd::SlgInvadeRank, {0});
}

void SlgBaseCom::reqMonInvadeLog() {
    p_monInvadeLog.clear();
    request(cmd::SlgInvadeLog, {0});
}

bool SlgBaseCom::checkSlgActIsInState(SLG_ACT_TYPE kind, SLG_ACT_STATE state) const {
    // With no activity running, NOT_OPEN holds for whichever kind is asked about; in other cases
    // both kind and state must match.
    if (state == SLG_ACT_STATE::NOT_OPEN && p_slgActiInfo.type == SLG_ACT_TYPE::NONE) return true;
    return p_slgActiInfo.type == kind && p_slgActiInfo.state == state;
}

// An empty result means that the kind has no daily times here, which callers must tell apart from
// times of 0.
std::optional<std::array<double, 3>> SlgBaseCom::getSlgActTime(SLG_ACT_TYPE kind) const {
    if (kind == SLG_ACT_TYPE::MON_INVADE) return todayPlus(kInvadeTimesParam);
    if (kind == SLG_ACT_TYPE::PRECIOUS_MINE) return todayPlus(kPreciousMineTimesParam);
    return {};
}

bool SlgBaseCom::checkInvadeMonOpenDay() const {
    return isTodayOneOf(kInvadeDaysParam);
}

bool SlgBaseCom::checkSpecialMineOpenDay() const {
    return isTodayOneOf(kSpecialMineDaysParam);
}

std::vector<SlgInvadeMember> SlgBaseCom::getMonInvadeMember() const {
    std::vector<SlgInvadeMember> members;
    for (const auto& [id, member] : p_monInvadeMemberMap) members.push_back(member);
    return members;
}

const SlgInvadeMember* SlgBaseCom::findMonInvadeByPlayerId(int64_t playerId) const {
    const auto found = p_monInvadeMemberMap.find(playerId);
    return found == p_monInvadeMemberMap.end() ? nullptr : &found->second;
}

SLG_MON_INVADE_STATE SlgBaseCom::getMyMonInvadeState() const {
    const SlgInvadeMember* me = findMonInvadeByPlayerId(Game.playerDB->getPlayerUid().value_or(0));
    return me ? me->di_state : SLG_MON_INVADE_STATE::NOTACT;
}

// ---- Treasure hunt

void SlgBaseCom::onTreasureMap(const s2c_slg_treasure_map& map) {
    if (map.code != 0) return;
    // Read before the overwrite below, because the event must carry the position being vacated. It
    // fires on a change from a positive position to 0; a move from 120 to 340 sends nothing.
    const int oldPos = p_treasuremap_data.pos;
    p_treasuremap_data.type = map.type;
    p_treasuremap_data.pos = map.pos;
    p_treasuremap_data.tips_times = map.tips_times;
    p_treasuremap_data.state = map.state;
    if (oldPos > 0 && map.pos == 0) Game.notify(GlobalEvent::DEL_MAP_TREASURE_OBJ, Value(oldPos));
}

// The two callbacks differ: answered runs on any reply and also through the last argument of
// request, so it suits releasing a button, while done runs after success, once the state is stored
// and listeners are told.
void SlgBaseCom::reqTreasureMapOp(int op, Callback<void(const s2c_slg_treasure_map&)> done, Task answered) {
    const auto onReply = [this, op, done, answered](const s2c_slg_treasure_map& reply) {
        answered();
        if (reply.code != 0) return;
        constexpr int kQuery = 0;
        constexpr int kGiveUp = 3;
        // Giving up wipes the guide time and event data before onTreasureMap and the notification,
        // so listeners do not meet the abandoned hunt's event.
        if (op == kGiveUp) {
            p_lastUseTreasureGuideTime = 0;
            resetTreasureEventData();
        }
        if (op == kQuery && reply.state == 1) reqTreasureMapEvent(0);
        onTreasureMap(reply);
        Game.notify(cmd::SlgTreasureMap, reply);
        done(reply);
    };
    request(cmd::SlgTreasureMap, {op}, onReply, Task(this, [answered] { answered(); }));
}

void SlgBaseCom::reqUseTreasureMapId(int op) {
    reqTreasureMapOp(op, {this, [this](const s2c_slg_treasure_map&) {
                              if (!Game.slgMapCom->isInSlgMap()) {
                                  // The guide opens from the scene change's callback, since the
                                  // world map is not on screen yet. When already there, the open
                                  // views are closed first so that they do not cover it.
                                  Game.transSceneCom->transToScene(
                                      Place::WorldMap,
                                      {.fCallBack = {this, [] { Game.notify(GlobalEvent::OPEN_TREASURE_GUIDE); }}});
                              } else {
                                  Game.uiManager->closeAllView();
                                  Game.notify(GlobalEvent::OPEN_TREASURE_GUIDE);
                              }
                              Game.tipMsg(stringCfgCom.content("slg_treasure_tips16"));
                          }});
}

void SlgBaseCom::reqTreasureMapEvent(int op, Callback<void(const s2c_slg_treasure_event&)> done) {
    request(cmd::SlgTreasureEvent, {op}, [done](const s2c_slg_treasure_event& reply) {
        if (reply.code == 0) done(reply);
    });
}

void SlgBaseCom::reqMapTreasureBox(int key, Callback<void(const s2c_slg_map_treasure_box&)> done) {
    request(cmd::SlgMapTreasureBox, {key}, [this, done](const s2c_slg_map_treasure_box& reply) {
        if (reply.code != 0) return;
        // The used count is stored before done runs, so the callback can read it from the member
        // as well. openSlgMonsterInfo calls this with key 0 for the counts and again with the
        // box's key.
        p_treasureBoxTime = reply.used_num;
        done(reply);
    });
}

void SlgBaseCom::reqTreasureBoxInfo() {
    request(cmd::SlgTreasureBox, {0});
}

void SlgBaseCom::reqGainTreasureBox() {
    request(cmd::SlgTreasureBoxGain, {0});
}

bool SlgBaseCom::checkTreasureRed() const {
    if (isInfindTreasure()) return true;
    return std::ranges::any_of(TREASURE_MAP_ITEM, [](int item) { return Game.toolDB->isHaveTool(item); });
}

// Routes an event by the type in its config row; id 0 or an unknown id does nothing. The meaning
// of questionId depends on that type: a question for the two choice types, a world monster for
// STEAL_MON. The flag fresh matters to questions alone, where it puts a dialog before them.
void SlgBaseCom::onTreasureEventTrigger(int eventId, int questionId, bool fresh) {
    if (eventId == 0) return;
    const TreasureMapEventRow* event = TreasureMapEventConfig.find(eventId);
    if (!event) return;
    const auto areaName = [this] {
        const WorldAreaRow* area = WorldAreaConfig.find(calcGridAreaIdByKey(p_self_pos));
        return area ? area->sName : std::string();
    };
    // The text is built by the caller before the delay, so it names the area the player stood in
    // when the event came. The event data is reset right away, not when the dialog appears, and
    // the copied text keeps the delayed call independent of it.
    const auto notice = [this](std::string text) {
        doSthDelay(
            [this, text] {
                Game.tinyCom->showModalDialog({.content = text, .callback2 = {this, [] {}}});
            },
            kTreasureNoticeDelay);
        resetTreasureEventData();
    };
    switch (event->type) {
        case TREASURE_EVENT_TYPE::CHOICE_QUES2:
        case TREASURE_EVENT_TYPE::CHOICE_QUES3: openTreasureQuestionView(int(event->type), questionId, fresh); break;
        case TREASURE_EVENT_TYPE::DROP_BOX:
            notice(stringCfgCom.contentfmt("slg_treasure_tips5", kTreasureNoticeMinutes, areaName()));
            break;
        case TREASURE_EVENT_TYPE::STEAL_MON: {
            const WorldMonsterRow* monster = WorldMonsterConfig.find(questionId);
            notice(stringCfgCom.contentfmt("slg_treasure_tips4", kTreasureNoticeMinutes,
                                           monster ? monster->name : std::string(), areaName()));
            break;
        }
        case TREASURE_EVENT_TYPE::KILL_MON: openTreasureMon(questionId); break;
        default: break;
    }
}

void SlgBaseCom::checkLastTreasureEvent() {
    // Passing false skips the introductory dialog, so a pending question opens directly.
    onTreasureEventTrigger(p_treasuremap_event.event_id, p_treasuremap_event.question_id, false);
}

// ---- Compass and special counts

void SlgBaseCom::onSpecNum(const s2c_slg_spec_num& counts) {
    if (counts.code != 0) return;
    mergeByArea(p_specialInfo.spec_monster, counts.spec_monster);
    mergeByArea(p_specialInfo.spec_mine, counts.spec_mine);
    // Unlike the area counts, the monster ids are replaced by each reply. Repeats are dropped and
    // the first occurrence keeps its place: 5, 8, 5 becomes 5, 8.
    p_specialInfo.monster_ids.clear();
    for (const int id : counts.monster_list) {
        if (std::ranges::find(p_specialInfo.monster_ids, id) == p_specialInfo.monster_ids.end()) {
            p_specialInfo.monster_ids.push_back(id);
        }
    }
    Game.dispatchCustomEvent(GlobalEvent::SLG_WORLD_SPEC_NUM_UPDATE, counts);
}

void SlgBaseCom::reqWorldSpecNum() {
    request(cmd::SlgWorldSpecNum, {0});
}

void SlgBaseCom::reqLuoPanInfo() {
    request(cmd::SlgLuoPanInfo, {0});
}

void SlgBaseCom::reqUseLuoPan(int kind) {
    // Kind 1 sends 0 as the target; other kinds send the monster chosen in p_selectMonId, which
    // must be set beforehand.
    const int target = kind == 1 ? 0 : p_selectMonId;
    request(cmd::SlgUseLuoPan, {target}, [this](const s2c_slg_luopan& reply) {
        if (reply.code != 0) return;
        // Works on a copy of the kept info so that its other fields survive, as just the two
        // counters are taken from this reply. With nothing kept yet it starts from a default
        // value.
        s2c_slg_luopan counts = p_luoPanInfo.value_or(s2c_slg_luopan{});
        counts.monster_times = reply.monster_times;
        counts.mine_times = reply.mine_times;
        p_luoPanInfo = counts;
        p_luoPanPos = reply.pos;
        Game.notify(cmd::SlgUseLuoPan);
    });
}

// Gives the uses left and the total granted by the VIP level. Kinds start at 1 and the perk's
// counts at 0, hence kind - 1. Before any compass info has arrived the used count is taken as 0,
// so the full total shows as left.
std::pair<int, int> SlgBaseCom::getTrackNumInfo(int kind) const {
    const int total = findPrvgeCount(Game.playerDB->getVip(), VipPerk::kCompass, kind - 1);
    int used = 0;
    if (p_luoPanInfo) used = kind == 1 ? p_luoPanInfo->mine_times : p_luoPanInfo->monster_times;
    return {leftOf(total, used), total};
}

// ---- Views that others build

void SlgBaseCom::openTreasureQuestionView(int eventType, int questionId, bool introFirst) {
    if (!introFirst) return openTreasureEventUI(eventType, questionId);
    // The question waits for the dialog's callback, and its two values are copied into it because
    // this call has returned by then.
    openTreasureDialog({this, [this, eventType, questionId] { openTreasureEventUI(eventType, questionId); }});
}
