/*
 * Shows one contested land with its holder, output, hit points and timing, and starts the actions
 * open to the player. The panel works on its own land_ and detail_, of which just land_.left_hp
 * changes later, through the hit point event in notify(). The draw methods combine them with the
 * current state from Game.slgCom, and drawTiming() refreshes the buttons too. Spying, supplying,
 * attacking and defending pass mayTakePart() first, and spy and march requests look the tile up
 * again before they are sent.
 */
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/rising_figure.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgContest/ContestBar.h"
#include "util/common_util.h"

namespace {

constexpr double kBarWidth = 138;
constexpr int kFullDefence = 100;
constexpr double kFloatRange = 80;
constexpr double kFloatTime = 3;
const std::vector<std::string> kHpLayers = {"uires/common/lb_jdt12.png", "uires/common/lb_jdt13.png",
                                            "uires/common/lb_jdt14.png", "uires/common/lb_jdt15.png"};
constexpr std::string_view kLastHpLayer = "uires/common/lb_jdt2.png";

}  // namespace

CCSlgCaveInfo::CCSlgCaveInfo(WorldCaveRecord land, s2c_slg_cave_land detail) : land_(land), detail_(std::move(detail)) {
    loadLayout("ui/slg/slgInfo/CCSlgCaveInfo", ViewType::partScr);
    // Stays hidden until the supply information requested at the end of the constructor arrives
    // and drawSupplyDot() decides.
    at("imgRed").setVisible(false);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnPersonRank", [this] {
        const int64_t league = Game.playerDB->getLeagueID();
        // An id of 0 means no defending guild. Without the first test, a player whose own guild id
        // is 0 would match it and be sent to the defenders' ranks.
        const bool defending = detail_.def_league_id != 0 && detail_.def_league_id == league;
        Game.slgCom->openCaveRankUi(RankBoards::contest(
            land_.npc_id, defending ? E_SLG_CONTEST_RANK::DEFENDERS : E_SLG_CONTEST_RANK::ATTACKERS));
    });
    onClick("btnLeagueRank",
            [this] { Game.slgCom->openCaveRankUi(RankBoards::contest(land_.npc_id, E_SLG_CONTEST_RANK::GUILDS)); });
    onClick("btnAdd", [this] {
        if (mayTakePart()) Game.slgCom->openCaveSupply(land_.npc_id);
    });
    onClick("btnCheck", &CCSlgCaveInfo::spy);
    onClick("btnAttack", &CCSlgCaveInfo::act);
    // A change of state affects the texts, the buttons and the bar, while the regular update
    // covers just the timing and the buttons, so all three are redrawn here.
    listenCustomEvent(GlobalEvent::SLG_CAVE_STATE_CHANGE, [this] {
        drawTiming();
        drawDetail();
        drawHp();
    });
    drawDetail();
    drawPicture();
    at<Text>("labAck").setString(std::to_string(detail_.ack_num));
    at<Text>("labDef").setString(std::to_string(detail_.def_num));
    drawTiming();
    drawHp();
    scheduleUpdate(1);
    Game.slgCom->reqSupplyInfo(land_.npc_id);
}

bool CCSlgCaveInfo::isHeldByOwnGuild() const {
    // A land without a holder has guild id 0, which must not match a player who has no guild and
    // so also carries 0.
    return detail_.league_id != 0 && detail_.league_id == Game.playerDB->getLeagueID();
}

void CCSlgCaveInfo::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::SlgCaveSupplyInfo)) drawSupplyDot();
    if (topic == Topic(GlobalEvent::SLG_CAVE_HP_CHANGE)) {
        const Value& change = data.value();
        // The event names the land by its position; changes to other lands are ignored.
        if (change["pos"].asInt() != land_.pos) return;
        const int64_t delta = change["change"].asInt64();
        // Built from the event's own old value and not from left_hp, so an event missed earlier
        // leaves no lasting error: 5000 with a change of -300 gives 4700.
        land_.left_hp = change["oldValue"].asInt64() + delta;
        drawHp(land_.left_hp);
        // A gain updates the bar but floats no number. The text below needs no sign added, because
        // a loss prints its own minus, as in -300.
        if (delta > 0) return;
        // Within the row of the bar: the countdown stands just above it.
        const Text& model = at<Text>("labDecHp");
        riseWithin(at("panHp"), model,
                   {.text = std::to_string(delta),
                    .colour = model.getTextColor(),
                    .rise = {.range = kFloatRange, .time = kFloatTime, .fade_time = kFloatTime}});
    }
}

// The order of the tests matters: 0 of 0 is caught as "0%" before the equality test, and a total
// of 0 or less is caught before the division. 1 of 3 gives "33.33%". Values just short of full can
// round to "100.00%", which differs from the exact "100%".
std::string CCSlgCaveInfo::percentText(int64_t left, int64_t total) {
    if (left <= 0) return "0%";
    if (left == total) return "100%";
    if (total <= 0) return "0%";
    return formatText("%.2f%%", double(left) / double(total) * 100);
}

// The own guild's land is tested first, so it offers the defence in every state but NotOpen, even
// while the contest is open. Whatever is left over gets the caption for looking.
std::string_view CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE state, bool heldByOwnGuild) {
    if (heldByOwnGuild && state != SLG_CAVE_OPEN_STATE::NotOpen) return "slg_cave_setdef";
    if (state == SLG_CAVE_OPEN_STATE::Open) return "slg_spy_report_tips6";
    return "slg_cave_look";
}

void CCSlgCaveInfo::drawDetail() {
    // A recorded level below 1 counts as 1, both on the label and in the table lookups.
    const int level = std::max(1, land_.lv);
    const int id = land_.npc_id;
    const AttrList output = Game.slgCom->getCaveOutput(id, level);
    for (size_t i = 0; i < output.size(); ++i) {
        // Outputs go to pan1, pan2 and so on; an output for which the layout has no cell is
        // skipped.
        if (Node* cell = getRoot().find("pan" + std::to_string(i + 1))) decorator::addToolAttr(*cell, output[i]);
    }
    at<Text>("labLeague").setString(detail_.league_id == 0 ? stringCfgCom.content("common_none") : detail_.league_name);
    // Row ids are built as level * 10 + land id, so level 3 of land 4 is row 34. The sum is formed
    // in 64 bits and clamped, so a huge level cannot overflow an int.
    const WorldFairyLandLvRow* row = WorldFairyLandLvConfig.find(clampedTo<int>(int64_t(level) * 10 + id));
    std::string levelLine = std::to_string(level);
    // The bare number remains for a top level or a missing row. Otherwise the line names the
    // conquests still needed, or uses the second text when none are left or no count is known.
    if (row && !row->isTopLevel()) {
        const int left = row->conquestsToNextLevel(detail_.conquered_num).value_or(0);
        levelLine = left > 0 ? stringCfgCom.contentfmt("slg_cave_lv", level, left, level + 1)
                             : stringCfgCom.contentfmt("slg_cave_lv2", level);
    }
    changeString(at<Text>("labLv"), levelLine);
    changeString(at<Text>("labRate"), contest_bar::bonusText(id, level));
}

void CCSlgCaveInfo::drawPicture() {
    const WorldFairyLandRow* row = WorldFairyLandConfig.find(land_.npc_id);
    if (!row) return;
    decorator::initTinyIconAndTips(at("imgRes"), {E_ROLE_ATTR_TYPE::RESOURCE, row->res_type, 0});
    Game.slgCom->initCaveFigure(at<ImageView>("imgCave"), land_.npc_id, false);
    at<ImageView>("imgTitle").loadTexture("uires/fonts/word/" + row->title_font + ".png");
}

// A value passed in is drawn in place of the stored hit points; without one, land_.left_hp is
// used.
void CCSlgCaveInfo::drawHp(std::optional<int64_t> left) {
    const bool open = Game.slgCom->getCaveOpenState(land_.npc_id) == SLG_CAVE_OPEN_STATE::Open;
    int64_t hp = left.value_or(land_.left_hp);
    int64_t total = land_.total_hp;
    int64_t perBar = Game.slgCom->getCaveHpSingleLimit(land_.npc_id, total);
    // While the contest is not open, the recorded hit points are disregarded and the bar shows 100
    // of 100 in a single full layer.
    if (!open) hp = total = perBar = 100;
    decorator::updateMultiProgress(at("panHp/bar"), double(hp), double(total),
                                   {.layerLimit = double(std::max<int64_t>(1, perBar)),
                                    .fullWidth = kBarWidth,
                                    .layerTextures = kHpLayers,
                                    .baseTexture = std::string(kLastHpLayer)});
    at<Text>("panHp/labPercent").setString(percentText(hp, total));
    // The round table uses the same scheme with the turn in front: turn 2 of land 3 is row 23.
    const int rowId = clampedTo<int>(int64_t(Game.slgCom->getCaveTurn()) * 10 + land_.npc_id);
    const WorldFairyLandRoundRow* round = WorldFairyLandRoundConfig.find(rowId);
    if (!round) round = WorldFairyLandRoundConfig.find(int(WorldFairyLandRoundConfig.size()));
    const bool worth = land_.total_hp > 0 && open;
    at("labAward").setVisible(worth);
    at("labMore").setVisible(!worth);
    if (worth && round) {
        // The award shrinks with the hit points: 10000 at 2500 of 5000 comes to 5000, rounded down
        // before it is formatted.
        const double share = total > 0 ? double(hp) / double(total) : 1;
        at<Text>("labAward")
            .setString(common_util::unitConvert(Value(clampedTo<int64_t>(std::floor(round->res_num * share)))));
    }
}

void CCSlgCaveInfo::onSecondEvent(double /*dt*/) {
    drawTiming();
}

void CCSlgCaveInfo::drawTiming() {
    const bool open = Game.slgCom->getCaveOpenState(land_.npc_id) == SLG_CAVE_OPEN_STATE::Open;
    if (open) {
        // Clamped at 0, so the countdown does not turn negative if the state still reads open
        // after the end time.
        const double left = std::max(0.0, Game.slgCom->getCaveOpenTime()[2] - TimeUtil.getCurTimeStamp());
        at<Text>("labTime").setString(TimeEx::Get24FormatStr(left));
        at<Text>("labTimeCaption").setString(stringCfgCom.content("slg_cave_time0"));
    } else {
        at<Text>("labTime").setString(Game.slgCom->getCaveOpenTimeDesc(detail_.state));
        at<Text>("labTimeCaption").setString(stringCfgCom.content("slg_open_time0"));
    }
    // The buttons follow each redraw of the timing, so they match a changed state even before an
    // event announces it.
    drawActions();
}

void CCSlgCaveInfo::drawActions() {
    const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(land_.npc_id);
    const bool open = state == SLG_CAVE_OPEN_STATE::Open;
    for (const char* name : {"btnAdd", "btnCheck", "btnPersonRank", "btnLeagueRank", "panCounts"}) {
        at(name).setVisible(open);
    }
    Text& closed = at<Text>("labUnOpenDesc");
    closed.setVisible(!open);
    closed.setString(detail_.league_id != 0 ? stringCfgCom.contentfmt("slg_cave_unopen_desc", detail_.league_name)
                                            : stringCfgCom.content("slg_cave_desc1"));
    at<Text>("btnAttack/txt").setString(stringCfgCom.content(actionCaption(state, isHeldByOwnGuild())));
}

void CCSlgCaveInfo::drawSupplyDot() {
    at("imgRed").setVisible(Game.slgCom->getCaveSuppRedNum(land_.npc_id) > 0);
}

// Besides answering, this tells the player when the guild system is closed or a guild is needed,
// so callers just return on false. The dialog about joining a guild comes last, once the needed
// systems are known to be open.
bool CCSlgCaveInfo::mayTakePart() {
    if (!Game.slgCom->checkSystemsOpen(fairyLandSystems(land_.npc_id))) return false;
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::LEAGUE)) {
        Game.tipMsg(stringCfgCom.content("slg_cave_open_tips"));
        return false;
    }
    if (mayContestFairyLand(Game.playerDB->getLeagueID())) return true;
    // The confirming callback is bound to the guild component, since it opens a guild view and
    // uses nothing of this panel.
    Game.tinyCom->showModalDialog({.title = "",
                                   .content = stringCfgCom.content("slg_cavv_onin_league"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {Game.leagueCom.get(), [](bool) { Game.leagueCom->openLeagueUI(); }}});
    return false;
}

void CCSlgCaveInfo::spy() {
    if (!mayTakePart()) return;
    Game.slgCom->confirmSpy({this,
                             [this] {
                                 // The land can vanish from the map data while the confirmation is
                                 // open, so it is looked up again before the request.
                                 if (!Game.slgMapCom->getWorldCaveData(land_.pos)) {
                                     Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
                                     return destroy();
                                 }
                                 Game.slgCom->reqSpy(land_.pos);
                             }},
                            true);
}

// The order of the checks decides what the player gets. New players are turned away first, and a
// contest that is not open leads to its main view before any guild check, so looking needs no
// guild. Just then come the tests for taking part.
void CCSlgCaveInfo::act() {
    if (const auto [newbie, limit] = Game.slgCom->checkIsNewPlayerState(); newbie) {
        Game.tipMsg(stringCfgCom.contentfmt("slg_ack_tips4", limit));
        return destroy();
    }
    const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(land_.npc_id);
    if (state == SLG_CAVE_OPEN_STATE::NotOpen) return Game.slgCom->openContestMainUi(land_.npc_id);
    const int64_t league = Game.playerDB->getLeagueID();
    // In the preview the holder goes on to place defenders, while another guild is shown the
    // contest's main view. A player without a guild, id 0, falls through to mayTakePart().
    if (state == SLG_CAVE_OPEN_STATE::Preview && league != 0 && league != detail_.league_id) {
        return Game.slgCom->openContestMainUi(land_.npc_id);
    }
    if (!mayTakePart()) return;
    // From 100 defenders on, the holder cannot add more. Attackers are not held back by this
    // number.
    if (isHeldByOwnGuild() && detail_.def_num >= kFullDefence) {
        return Game.tipMsg(stringCfgCom.content("slg_cave_def_tips"));
    }
    // With protection time left, the player must confirm before the troop picker opens.
    if (Game.ccBuildingCom->getSafeLeftTime() <= 0) return openPicker();
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_cave_attack_tips1"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [this](bool) { openPicker(); }}});
}

void CCSlgCaveInfo::openPicker() {
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk,
                                       {this, [this](int troop) { return onTroopChosen(troop); }},
                                       marchTakesSpirit(SLG_UNIT_TYPE::Cave), land_.pos);
}

// The map may have changed while the picker was open, so the tile is checked once more. The panel
// is destroyed either way; true reports that a march was requested, false that nothing was sent.
bool CCSlgCaveInfo::onTroopChosen(int troop) {
    if (!Game.slgMapCom->getWorldCaveData(land_.pos)) {
        Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
        destroy();
        return false;
    }
    // Sent before destroy(), as the position is read from the panel's own land_.
    Game.slgCom->reqWar(land_.pos, troop);
    destroy();
    return true;
}
