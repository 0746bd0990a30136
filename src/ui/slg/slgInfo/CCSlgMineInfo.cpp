/*
 * Shows one mine of the world map and keeps its lower part in one of three states: idle, a march
 * of the player's own troop, or gathering by the player or a guild mate. draw() fills the fixed
 * parts, and drawBottom() picks the state from the current march and gathering data. updateFunc()
 * runs on a quarter-second schedule to advance the shown state, or calls drawBottom() again once
 * the data no longer fit it. Requests that wait for a dialog or the troop picker check the tile or
 * troop again before they go out.
 */
#include "ui/slg/slgInfo/CCSlgMineInfo.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/SystemFuncType.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/view_util.h"

namespace {

constexpr int kSpriteStepsParam = 128;
constexpr double kTick = 0.25;
constexpr double kDotsEvery = 0.9;
constexpr std::string_view kProgressIcon = "uires/common/icon_ty14.png";

}  // namespace

CCSlgMineInfo::CCSlgMineInfo(WorldMineRecord mine, std::optional<s2c_slg_end_time> precious,
                             std::optional<int64_t> sprite)
    : mine_(mine), precious_(precious), sprite_(sprite) {
    loadLayout("ui/slg/slgInfo/CCSlgMineInfo", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnSave", [this] {
        // The config row supplies the suggested name of the favourite; without a row the button
        // does nothing.
        if (const WorldMineRow* row = WorldMineConfig.find(mine_.npc_id)) {
            Game.slgCom->openSlgAddFavoriteUI(mine_.pos, row->desc);
        }
    });
    onClick("btnCheck", &CCSlgMineInfo::spy);
    onClick("btnAck", &CCSlgMineInfo::attack);
    onClick("btnSpriteHelp", [] { common_util::openComContentUI({stringCfgCom.content("slg_cost_sprite_drop")}); });
    onClick("btnProductHelp", [this] { Game.slgCom->openPreciousMineTips(mine_.npc_id); });
    // A private mine cannot be saved as a favourite, so its button is disabled.
    at<Button>("btnSave").changeEnabled(!mine_.bPrivate);
    at<Button>("btnCheck").changeEnabled(maySpyOn(SLG_UNIT_TYPE::Mine, mine_.bPrivate));
    draw();
    scheduleUpdate(kTick);
}

// Finds the next step for a counter: with steps 10, 30 and 60, a counter of 12 gives 30 and a
// counter of 30 still gives 30. Beyond the last step the last one is returned, and an empty table
// gives 0. The steps must be in ascending order, since the first one that is large enough wins.
int64_t CCSlgMineInfo::spriteStep(int64_t counter) {
    const auto steps = systemParam<std::vector<std::vector<int64_t>>>(kSpriteStepsParam);
    for (const std::vector<int64_t>& step : steps) {
        if (!step.empty() && step.front() >= counter) return step.front();
    }
    return steps.empty() || steps.back().empty() ? 0 : steps.back().front();
}

// Rates the strongest idle team against the recommended power. For a recommended 1000, a team of
// 1000 or more gives green, 800 up to 999 gives amber and less gives red. The test for a positive
// value guards the division.
Color CCSlgMineInfo::powerColor(int64_t recommended, int64_t strongest) {
    if (recommended <= strongest) return Color::rgb(0x469400);
    if (recommended > 0 && double(strongest) / double(recommended) * 100 >= 80) return Color::rgb(0xc48b02);
    return Color::rgb(0xee1813);
}

// The price function can come back without a price, which counts as 0 here.
int64_t CCSlgMineInfo::speedUpPrice(int secondsLeft) {
    return slgSpeedUpPrice(secondsLeft, false, false).value_or(0);
}

void CCSlgMineInfo::draw() {
    const WorldMineRow* row = WorldMineConfig.find(mine_.npc_id);
    // The picture needs just the id, so it is set before the row is checked. Without a config row
    // the rest of the panel is not drawn.
    Game.slgCom->initMineFigure(at<ImageView>("imgMine"), mine_.npc_id);
    if (!row) return;
    at<Text>("labName").setString(row->desc);
    at<Text>("labPos").setString(stringCfgCom.contentfmt("slg_pos", mine_.pos / 1000, mine_.pos % 1000));
    at<Text>("labLv").setString(std::to_string(row->lv));
    Text& power = at<Text>("labPower");
    power.setString(std::to_string(row->recom_power));
    power.setColor(powerColor(row->recom_power, Game.slgCom->getMaxIdleTeamPower()));
    decorator::initTinyIconAndTips(at("imgOutput"), row->base_speed);
    const bool precious = row->mine_type == SLG_MINE_TYPE::Precious;
    // A precious mine shows the table's amount as it stands, other mines the speed from
    // calcCollectSpeed(). The fraction is cut off, so 12.9 appears as 12.
    const double amount = precious ? double(row->base_speed.num) : Game.slgCom->calcCollectSpeed(row->base_speed);
    at<Text>("labOutput").setString(stringCfgCom.contentfmt("slg_mon_info_tip3", int64_t(amount)));
    at("panSprite").setVisible(!precious);
    at("panTime").setVisible(precious);
    at("btnProductHelp").setVisible(precious);
    if (!precious) {
        // A missing counter counts as 0, so with steps 10 and 30 the label reads 0/10.
        const int64_t counter = sprite_.value_or(0);
        at<Text>("labSprite").setString(formatText("%d/%d", counter, spriteStep(counter)));
    } else {
        drawPreciousTime();
    }
    drawBottom();
}

// Decides whether a gathering appears as progress: it must not be over and must belong to the
// player's guild. Players without a guild all share id 0, so with that id just the player's own
// gathering counts.
bool CCSlgMineInfo::showsGathering(const WorldCollectRecord* gathering) const {
    if (!gathering || gathering->end_time < TimeUtil.getCurTimeStamp()) return false;
    const int64_t league = Game.playerDB->getLeagueID();
    if (gathering->league_id != league) return false;
    return gathering->league_id != 0 || Game.playerDB->isPlayerSelf(gathering->player_id);
}

void CCSlgMineInfo::drawBottom() {
    // The player's own march is looked at first and so takes precedence over a gathering on the
    // same tile.
    const std::optional<int> marching = Game.slgCom->checkPosIsMyAck(mine_.pos);
    if (marching && Game.slgCom->getTeamInfo(*marching).state == SLG_TEAM_STATE::Atk) {
        state_ = State::Ack;
        marchingTroop_ = marching;
        showProgress(true);
        // The back button serves both progress states, so each drawing binds it to the troop it is
        // showing. The id is copied, because marchingTroop_ may be cleared later.
        onClick("btnBack", [this, troop = *marching] { recall(troop); });
        onClick("btnSpeed", [this, troop = *marching] { speedUp(troop); });
        drawMarch();
        return;
    }
    // Cleared so that drawMarch() has no troop left to draw once the march is over.
    marchingTroop_.reset();
    const WorldCollectRecord* gathering = Game.slgMapCom->getWorldColoectData(mine_.pos);
    if (!showsGathering(gathering)) {
        state_ = State::Nomarl;
        at("panBot").setVisible(true);
        at("panCollectInfo").setVisible(false);
        return;
    }
    state_ = State::Collect;
    showProgress(false);
    const bool mine = Game.playerDB->isPlayerSelf(gathering->player_id);
    // A guild mate's gathering is shown with its progress, but just the player's own can be called
    // back. This must follow showProgress(), which makes the button visible.
    at("btnBack").setVisible(mine);
    if (mine) {
        if (const std::optional<int> troop = Game.slgCom->checkPosIsMyCollect(mine_.pos)) {
            onClick("btnBack", [this, id = *troop] { recall(id); });
        }
    }
    drawGathering();
}

// Sets up the parts shared by marching and gathering; the flag chooses the badge and whether
// speeding up is offered. Callers adjust the back button afterwards, as it is switched on here.
void CCSlgMineInfo::showProgress(bool march) {
    at("panBot").setVisible(false);
    at("panCollectInfo").setVisible(true);
    at("panBtnList").setVisible(!mine_.bPrivate);
    at("btnBack").setVisible(true);
    at("btnSpeed").setVisible(march);
    at("imgAck").setVisible(march);
    at("imgCollect").setVisible(!march);
    auto& icon = at<ImageView>("panInfo/imgIcon");
    icon.loadTexture(std::string(kProgressIcon));
    icon.setScale(1);
}

void CCSlgMineInfo::drawGathering() {
    // Looked up again on each call, since the record can disappear from the map data between two
    // updates.
    const WorldCollectRecord* gathering = Game.slgMapCom->getWorldColoectData(mine_.pos);
    if (!gathering) return;
    at<Text>("panCollectInfo/labTitle").setString(stringCfgCom.content("slg_team_state_tips3") + dots_);
    const double now = TimeUtil.getCurTimeStamp();
    if (gathering->end_time <= now) return;
    const double span = gathering->end_time - gathering->start_time;
    // One second is added so that the countdown does not reach 0 while the troop is still
    // gathering: 0.4 seconds left count as 1.4.
    at<Text>("panInfo/labTime").setString(TimeEx::getChTime(std::max(1.0, gathering->end_time - now + 1), true));
    // With a start of 100, an end of 300 and the time at 150, the bar stands at 50 / 200 = 25
    // percent. A span of 0 or less shows a full bar and avoids the division.
    at<LoadingBar>("panInfo/bar").setPercent(span > 0 ? std::min(now - gathering->start_time, span) / span * 100 : 100);
}

void CCSlgMineInfo::drawMarch() {
    if (!marchingTroop_) return;
    const SlgTeam troop = Game.slgCom->getTeamInfo(*marchingTroop_);
    at<Text>("panCollectInfo/labTitle").setString(stringCfgCom.content("slg_team_state_tips2") + dots_);
    // Held at 1 or more, so the label does not show 0 while the troop still counts as marching.
    at<Text>("panInfo/labTime").setString(TimeEx::getChTime(std::max(1, troop.nTime), true));
    at<LoadingBar>("panInfo/bar").setPercent(troop.fPassPerCent);
}

// One line serves two purposes. While somebody gathers, it counts up from the start and is hidden
// if that is the player or a guild mate, whose progress is shown below. On a free mine it counts
// down to the end time given on opening, and the panel closes when that is reached.
void CCSlgMineInfo::drawPreciousTime() {
    const WorldCollectRecord* gathering = Game.slgMapCom->getWorldColoectData(mine_.pos);
    Node& line = at("panTime");
    const double now = TimeUtil.getCurTimeStamp();
    if (gathering) {
        at<Text>("panTime/labCaption").setString(stringCfgCom.content("slg_mine_tips1"));
        at<Text>("panTime/labTime").setString(TimeEx::getChTime(std::max(0.0, now - gathering->start_time), true));
        const int64_t league = Game.playerDB->getLeagueID();
        // The test for a positive id keeps a player without a guild from matching a gatherer who
        // has none either.
        const bool ours =
            Game.playerDB->isPlayerSelf(gathering->player_id) || (league > 0 && gathering->league_id == league);
        line.setVisible(!ours);
        return;
    }
    if (!precious_) return;
    const double left = precious_->end_time - now;
    if (left <= 0) {
        // Updates may keep coming until the view is gone, and closing_ makes sure that the closing
        // is queued once. It is put off because this method can run inside the constructor,
        // through draw(), or in the middle of an update.
        if (!closing_) {
            closing_ = true;
            doSthDelay([this] { destroy(); });
        }
        return;
    }
    line.setVisible(true);
    at<Text>("panTime/labCaption").setString(stringCfgCom.content("slg_mine_tips2"));
    at<Text>("panTime/labTime").setString(TimeEx::getChTime(left, true));
}

void CCSlgMineInfo::updateFunc(double dt) {
    UIer::updateFunc(dt);
    const WorldCollectRecord* gathering = Game.slgMapCom->getWorldColoectData(mine_.pos);
    // A gathering that has just become visible changes the lower part at once; drawBottom()
    // rebuilds it, so the rest of this update is skipped.
    if (showsGathering(gathering) && state_ != State::Collect) return drawBottom();
    sinceDots_ += dt;
    // With updates exactly 0.25 seconds apart, the sum first passes 0.9 at the fourth, so the dots
    // change about once a second.
    if (sinceDots_ > kDotsEvery) {
        sinceDots_ = 0;
        // The dots grow from one to three and start over at one; the caption is without dots just
        // at the beginning.
        dots_ = dots_.size() >= 3 ? "." : dots_ + ".";
    }
    // Once the gathering is over, drawBottom() chooses what follows it.
    if (state_ == State::Collect) {
        if (showsGathering(gathering)) {
            drawGathering();
        } else {
            drawBottom();
        }
    }
    // A separate test and not an else, because drawBottom() above may just have changed the state
    // to a march.
    if (state_ == State::Ack) {
        const std::optional<int> marching = Game.slgCom->checkPosIsMyAck(mine_.pos);
        if (marching && Game.slgCom->getTeamInfo(*marching).state == SLG_TEAM_STATE::Atk) {
            drawMarch();
        } else {
            drawBottom();
        }
    }
    // Runs whatever the lower part shows, as the time line of a precious mine is separate from it.
    const WorldMineRow* row = WorldMineConfig.find(mine_.npc_id);
    if (row && row->mine_type == SLG_MINE_TYPE::Precious) drawPreciousTime();
}

// ---- Controls

void CCSlgMineInfo::spy() {
    Game.slgCom->confirmSpy({this,
                             [this] {
                                 // The mine can be gone by the time the player confirms, so it is
                                 // looked up again.
                                 if (!Game.slgMapCom->getWorldMineData(mine_.pos)) {
                                     Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
                                     return destroy();
                                 }
                                 // The panel closes on the reply whatever its code, and stays open
                                 // until then.
                                 Game.slgCom->reqSpy(mine_.pos, {this, [this](const CodeReply&) { destroy(); }});
                             }},
                            true);
}

void CCSlgMineInfo::attack() {
    if (!Game.slgCom->checkSystemsOpen(marchSystems(SLG_UNIT_TYPE::Mine, mine_.npc_id))) return;
    const WorldMineRecord* cached = Game.slgMapCom->getWorldMineData(mine_.pos);
    // The map's record is preferred to the copy made on opening, which does not learn of an attack
    // sent since. The copy decides just when the map has no record.
    if (cached ? cached->bPrivateAllReadyBeAck : mine_.bPrivateAllReadyBeAck) {
        return Game.tipMsg(stringCfgCom.content("slg_ack_tips5"));
    }
    const WorldMineRow* row = WorldMineConfig.find(mine_.npc_id);
    if (!row) return;
    const AttrTriple output = row->base_speed;
    // The player is asked first just when the mine yields a resource whose store is full; any
    // other output leads straight to the picker.
    if (output.type != E_ROLE_ATTR_TYPE::RESOURCE || !Game.ccBuildingCom->isResFull(output.subtype))
        return openPicker();
    // The second callback and directCallback both open the picker, so a change to one route has to
    // be made to the other.
    Game.slgCom->tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("slg_attack_tips2", Game.attrCom->getName(output)),
         .callback1 = {this, [] {}},
         .callback2 = {this, [this](bool) { openPicker(); }},
         .directCallback = {this, [this] { openPicker(); }}},
        "atkMine");
}

void CCSlgMineInfo::openPicker() {
    // The panel is destroyed as soon as the picker has been opened. The callback therefore carries
    // its own copy of the record, is bound to Game.slgCom and calls a method that needs no panel.
    const WorldMineRecord mine = mine_;
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk,
                                       {Game.slgCom.get(), [mine](int troop) { return onTroopChosen(mine, troop); }},
                                       std::nullopt, mine_.pos);
    destroy();
}

bool CCSlgMineInfo::onTroopChosen(const WorldMineRecord& mine, int troop) {
    // The tile may have left the map while the picker was open; false reports that no march was
    // sent.
    if (!Game.slgMapCom->getWorldMineData(mine.pos)) {
        Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
        return false;
    }
    // A private mine takes its own request, with the kind of object and the position, while a
    // shared mine is reached by an ordinary march.
    if (mine.bPrivate) {
        Game.slgCom->reqAckWorldPrivate(troop, SLG_PRIVATE_OBJ_TYPE::MINE, mine.pos,
                                        {Game.slgMapCom.get(), [key = mine.pos](const CodeReply& reply) {
                                             // A refused attack leaves the mine open to another.
                                             if (reply.code == 0) Game.slgMapCom->markPrivateMineAttacked(key);
                                         }});
        return true;
    }
    Game.slgCom->marchTo(mine.pos, troop);
    return true;
}

void CCSlgMineInfo::recall(int troop) {
    const SLG_TEAM_STATE state = Game.slgCom->getTeamInfo(troop).state;
    // Runs after the player has agreed and compares the state once more, since a march may have
    // arrived or a gathering ended meanwhile. It holds just the troop's id and its callbacks
    // belong to Game.slgCom, so it still works after the panel is destroyed below.
    const auto again = [troop](SLG_TEAM_STATE wanted) {
        if (Game.slgCom->getTeamInfo(troop).state != wanted) return Game.tipMsg(stringCfgCom.content("slg_team_tips2"));
        Game.slgCom->reqWarBackNow(troop);
    };
    // Gathering and marching troops each get their own question, the latter with a price. In any
    // other state nothing is asked and the panel just closes.
    if (state == SLG_TEAM_STATE::Gatter) {
        Game.slgCom->tryShowModalDialog(
            {.content = stringCfgCom.content("slg_team_state_tips11"),
             .callback1 = {Game.slgCom.get(), [] {}},
             .callback2 = {Game.slgCom.get(), [again](bool) { again(SLG_TEAM_STATE::Gatter); }},
             .directCallback = {Game.slgCom.get(), [again] { again(SLG_TEAM_STATE::Gatter); }}},
            3);
    } else if (state == SLG_TEAM_STATE::Atk) {
        Game.tinyCom->showModalDialog(
            {.content = stringCfgCom.contentfmt("slg_team_state_tips10", recallPrice()),
             .callback1 = {Game.slgCom.get(), [] {}},
             .callback2 = {Game.slgCom.get(), [again](bool) { again(SLG_TEAM_STATE::Atk); }}});
    }
    destroy();
}

void CCSlgMineInfo::speedUp(int troop) {
    // Worked out from the seconds left at the click and used for the question alone; the request
    // itself carries just the troop.
    const int64_t price = speedUpPrice(Game.slgCom->getTeamInfo(troop).nTime);
    // The state is checked when this runs, not when the button is pressed, because the march can
    // end while the question is open. Unlike in recall(), the callbacks are bound to the panel,
    // which stays open.
    const auto send = [troop] {
        if (Game.slgCom->getTeamInfo(troop).state != SLG_TEAM_STATE::Atk) {
            return Game.tipMsg(stringCfgCom.content("slg_team_tips1"));
        }
        Game.slgCom->reqWarSpeedUp(troop);
    };
    Game.slgCom->tryShowModalDialog({.content = stringCfgCom.contentfmt("slg_team_state_tips9", price),
                                     .callback1 = {this, [] {}},
                                     .callback2 = {this, [send](bool) { send(); }},
                                     .directCallback = {this, send}},
                                    2);
}
