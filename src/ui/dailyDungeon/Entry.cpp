/*
 * Builds one tile for each row of PveEntryConfig, ties it to the screen it opens and to the events
 * that change its count, and keeps its badge and extra line current. Events and onEnter both lead
 * to refreshItem, which takes the count from DailyDungeonCom::getRedNumById; onSecondEvent only
 * moves the invasion countdown. Tiles are held weakly in m_tItemCashMap, so refreshItem and
 * updateInvasion look them up and test for null before use. Whether a function is open is read
 * once, in createItem.
 */
#include "ui/dailyDungeon/Entry.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/PveEntryConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/common/ComContentUI.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// These numbers serve as config ids, node tags and map keys, and refreshItem passes them to
// getRedNumById, so they must match PveEntry in DailyDungeonCom.cpp.
enum Tile { kLiudao = 2, kSanjie = 3, kGhost = 4, kMonster = 6, kMonsterHunt = 11, kMine = 12, kInvasion = 13 };

/// Precious-mine times and devil-invasion times: offsets from 00:00, the second and third the start and the end.
constexpr int kMineTimesParam = 142;
constexpr int kInvasionTimesParam = 188;
/// The precious mine that the mine tip shows.
constexpr int kMineTipParam = 138;

std::string scheduleText(std::string_view key, int param) {
    const auto times = systemParam<std::vector<int64_t>>(param);
    // Fewer than three values give an empty line instead of a read past the end; the first value
    // is not used here.
    if (times.size() < 3) return "";
    return stringCfgCom.contentfmt(key, TimeEx::timeFormatStr(double(times[1])),
                                   TimeEx::timeFormatStr(double(times[2])));
}

/// The areas and their numbers, joined; absent when there are none.
std::optional<std::string> areaCounts(const std::vector<SlgAreaCount>& areas, bool fullName, int64_t& sum) {
    // No areas and areas whose numbers are all 0 are different results: the first gives nothing
    // and lets the caller pick other content, the second gives text with a sum of 0, on which both
    // callers hide the panel.
    if (areas.empty()) return std::nullopt;
    std::string joined;
    for (const SlgAreaCount& area : areas) {
        const WorldAreaRow* row = WorldAreaConfig.find(area.area_id);
        // An area missing from the config keeps its place with an empty name, and its number still
        // counts towards the sum.
        const std::string name = row ? (fullName ? row->sName : row->desc) : "";
        if (!joined.empty()) joined += "、";
        joined += stringCfgCom.contentfmt("slg_precious_mine_count", name, area.num);
        sum = saturatingAdd(sum, int64_t{area.num});
    }
    return stringCfgCom.contentfmt("slg_precious_mine_title", joined);
}

}  // namespace

Entry::Entry(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/dailyDungeon/Entry");
    // item1 and item2 are the templates that createItem clones, so the originals stay hidden.
    at("item1").setVisible(false);
    at("item2").setVisible(false);
    __funcs = {
        {kLiudao, [] { Game.ddCom->openLiudao(); }},
        {kSanjie, [] { Game.ddCom->openSanjie(); }},
        {kGhost, [] { Game.ghostDupCom->openGhostDup(); }},
        {kMonster, [] { Game.monsterIIDupCom->openMonsterIIDupUI(); }},
        {kMonsterHunt, [] { common_util::openComContentUI({stringCfgCom.content("daily_dungeon_monster")}); }},
        {kMine, [] { Game.slgCom->openPreciousMineTips(systemParam<int>(kMineTipParam)); }},
        {kInvasion, [] { Game.slgCom->openMonInvadeUi(); }},
    };
    std::vector<int> ids = PveEntryConfig.getIds();
    // createItem appends to the list view, so the ids must be in display order before the loop.
    // Ids with an equal order value may come out either way round.
    std::ranges::sort(ids, {}, [](int id) { return PveEntryConfig.at(id).order; });
    for (const int id : ids) createItem(id);
    scheduleUpdate(1);
}

void Entry::createItem(int entryId) {
    const PveEntryRow& row = PveEntryConfig.at(entryId);
    const Ref<Widget> tile = at(row.img_right == 1 ? "item1" : "item2").deepClone<Widget>();
    tile->setTag(entryId);
    tile->keepTouchHightLight();
    tile->at<ImageView>("imgBg").loadTexture(row.bgPath());
    tile->at<ImageView>("imgRole").loadTexture(row.imgPath());
    tile->at<ImageView>("imgName").loadTexture(row.nameWordPath());
    auto& desc = tile->at<Text>("txtDesc");
    desc.setString(row.award_desc);
    desc.setTextColor(common_util::colorFromString(row.word_color));
    desc.setOutlineColor(common_util::colorFromString(row.outline_color), 2);
    tile->at<Text>("labExtInfo").setOutlineColor(common_util::colorFromString(row.outline_color), 2);
    const bool open = Game.gameSystemCom->isOpenBySystemId(row.System_id);
    // The click handler and refreshItem both use this stored answer, so a function that opens
    // while the screen exists stays locked here until the screen is built again.
    open_[entryId] = open;
    tile->at("imgRole").setVisible(open);
    tile->at("lock").setVisible(!open);
    if (!open) tile->at("lock").at<Text>("txt").setString(Game.gameSystemCom->getDissatisfyStrById(row.System_id));
    tile->at("panExtinfo").setVisible(false);
    onClick(*tile, [this, entryId, system = row.System_id] {
        if (!open_[entryId]) return Game.tipMsg(Game.gameSystemCom->getDissatisfyStrById(system));
        // A configured id without an action in __funcs is ignored when tapped.
        if (const auto action = __funcs.find(entryId); action != __funcs.end()) action->second();
    });
    const auto refresh = [this, entryId] { refreshItem(entryId); };
    using namespace GlobalEvent;
    // Ties each tile to the events after which its count may differ. A tile without a case here is
    // refreshed only on creation and in onEnter.
    switch (entryId) {
        case kLiudao:
        case kSanjie: tile->listenCustomEventWithSceneGraphPriority(on_daily_dungeon_update, {this, refresh}); break;
        case kGhost:
            tile->listenCustomEventWithSceneGraphPriority(ghost_dup_update, {this, refresh});
            tile->listenCustomEventWithSceneGraphPriority(ON_GET_PLAYER_DATA, {this, refresh});
            break;
        case kMonster:
            tile->listenCustomEventWithSceneGraphPriority(ON_MONSTER_II_DUP_VIEW_CLOSE, {this, refresh});
            break;
        case kMonsterHunt:
        case kMine: tile->listenCustomEventWithSceneGraphPriority(SLG_WORLD_SPEC_NUM_UPDATE, {this, refresh}); break;
        case kInvasion: tile->listenCustomEventWithSceneGraphPriority(SLG_ACT_STATE_CHANGE, {this, refresh}); break;
        default: break;
    }
    at<ListView>("lv").pushBackCustomItem(tile);
    // Stored before the refresh, because refreshItem finds the tile through this map and returns
    // at once when it is missing.
    m_tItemCashMap[entryId] = tile;
    refreshItem(entryId);
}

void Entry::refreshItem(int entryId) {
    const auto found = m_tItemCashMap.find(entryId);
    Node* tile = found == m_tItemCashMap.end() ? nullptr : found->second.get();
    if (!tile) return;
    const int count = Game.ddCom->getRedNumById(entryId);
    Node& badge = tile->at("panRed");
    // The count alone is not enough: for mines and monsters getRedNumById does not ask whether the
    // tile's function is open.
    badge.setVisible(count > 0 && open_[entryId]);
    badge.at<Text>("txt").setString(count);
    // A count of 0 means the invasion is neither announced nor running, so the line falls back to
    // its daily hours; otherwise updateInvasion writes the countdown.
    if (entryId == kInvasion && count <= 0) showInvasionSchedule(*tile);
    if (entryId == kMine) updatePreciousMineCoutn(*tile);
    if (entryId == kMonsterHunt) updatePreciousMonsterCoutn(*tile);
}

void Entry::onEnter() {
    UIer::onEnter();
    for (const auto& [id, tile] : m_tItemCashMap) refreshItem(id);
}

void Entry::onSecondEvent(double /*dt*/) {
    updateInvasion();
}

void Entry::showInvasionSchedule(Node& tile) {
    tile.at("panExtinfo").setVisible(true);
    tile.at<Text>("labExtInfo").setString(scheduleText("slg_mon_invade_tips8", kInvasionTimesParam));
}

void Entry::updateInvasion() {
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::SLG_MAP)) return;
    // Taken by reference on purpose: the end of the countdown below writes the state back.
    s2c_slg_activity& activity = Game.slgCom->getSlgActData();
    if (activity.type != SLG_ACT_TYPE::MON_INVADE) return;
    const auto found = m_tItemCashMap.find(kInvasion);
    Node* tile = found == m_tItemCashMap.end() ? nullptr : found->second.get();
    if (!tile) return;
    tile->at("panExtinfo").setVisible(true);
    // Without known times all three are 0, so an announced invasion shows 0 minutes and 0 seconds
    // and a running one is taken as over.
    const auto [ready, opens, ends] =
        Game.slgCom->getSlgActTime(SLG_ACT_TYPE::MON_INVADE).value_or(std::array<double, 3>{});
    const double now = TimeEx::getCurTimeStamp();
    const std::string prefix = stringCfgCom.content("slg_act_time_Tips1");
    Text& line = tile->at<Text>("labExtInfo");
    if (activity.state == SLG_ACT_STATE::READY) {
        // 125.7 seconds left become 125, shown as 2 and 5. Minutes do not roll over into hours, so
        // 3700 seconds give 61 and 40. The lower bound keeps the line at zero if the start passes
        // before the state changes.
        const int64_t s = std::max<int64_t>(0, clampedTo<int64_t>(std::floor(opens - now)));
        line.setString(prefix + stringCfgCom.contentfmt("slg_open_pre_time", s / 60, s % 60));
    } else if (activity.state == SLG_ACT_STATE::OPEN) {
        const int64_t s = clampedTo<int64_t>(std::floor(ends - now));
        if (s > 0) {
            line.setString(prefix + stringCfgCom.contentfmt("slg_open_end_time", s / 60, s % 60));
        } else {
            showInvasionSchedule(*tile);
            // From the next second on neither branch applies, so the schedule just written stays
            // instead of being worked out again.
            activity.state = SLG_ACT_STATE::FINISH;
        }
    }
}

void Entry::updatePreciousMineCoutn(Node& tile) {
    Node& panel = tile.at("panExtinfo");
    // Shown first because the early return for an empty list leaves the panel up with the mine
    // hours. It is hidden again only when areas are listed but their numbers add up to nothing.
    panel.setVisible(true);
    int64_t sum = 0;
    const std::optional<std::string> text = areaCounts(Game.slgCom->getSpecialInfo().spec_mine, true, sum);
    if (!text) return tile.at<Text>("labExtInfo").setString(scheduleText("slg_precious_mine_tips1", kMineTimesParam));
    tile.at<Text>("labExtInfo").setString(*text);
    panel.setVisible(sum > 0);
}

void Entry::updatePreciousMonsterCoutn(Node& tile) {
    Node& panel = tile.at("panExtinfo");
    int64_t sum = 0;
    const std::optional<std::string> text = areaCounts(Game.slgCom->getSpecialInfo().spec_monster, false, sum);
    // Monsters have no daily hours to fall back on, so an empty list hides the panel.
    if (!text) return panel.setVisible(false);
    tile.at<Text>("labExtInfo").setString(*text);
    panel.setVisible(sum > 0);
}
