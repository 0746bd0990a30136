/*
 * Shows a copy of one stack and leads a tap through a chain of checks to the request or view that
 * uses it. `onUse` tests the time lock, then the map and guild rules; a castle move also goes
 * through `reqInitWorlCastle` before `useIfConditionsHold` tests the item's conditions and picks
 * the way to use it. A time lock or a failed condition leaves the view open, while the other
 * refusals close it.
 */
#include "ui/tool/ToolDetailUI.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/LeagueType.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/task/TaskCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/tool_views.h"

namespace {

/// The operation of the first treasure map; each further map has the one below.
constexpr int kFirstTreasureMapOp = 12;

// Unset for an item that is no treasure map, so this is also the test for one. The third map has
// index 2 and gets 12 - 2 = 10.
std::optional<int> treasureMapOp(int tid) {
    const auto* map = std::ranges::find(TREASURE_MAP_ITEM, tid);
    if (map == std::end(TREASURE_MAP_ITEM)) return std::nullopt;
    return kFirstTreasureMapOp - int(map - std::begin(TREASURE_MAP_ITEM));
}

// Returns false so that a check can tip and fail in one statement.
bool refuse(std::string_view tipKey) {
    Game.tipMsg(stringCfgCom.content(tipKey));
    return false;
}

void offerAreaTasks(int area) {
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.contentfmt("slg_movecastle_tips8", WorldAreaConfig.get(area).sName),
         .callback1 = {&Game, [] {}},
         .callback2 = {&Game, [area] { Game.taskCom->openWorldAreaTaskUI(area); }}});
}

}  // namespace

ToolDetailUI::ToolDetailUI(ToolData stack, std::optional<int> targetArea)
    : stack_(std::move(stack)), targetArea_(targetArea) {
    loadLayout("ui/tool/toolDetailUI", ViewType::partScr);
    tool_views::showThing(at("card"), stack_.triple());
    at<Text>("labHeld").setString(stack_.tool_num);

    // Composing takes the place of using: an item with both shows only the compose button, and one
    // with neither hides the whole panel.
    const bool composes = ToolDB::isShowComposeInBag(stack_.tool_tid);
    at("btnCompose").setVisible(composes);
    at("btnUse").setVisible(!composes && stack_.use_in_bag);
    at("panButtons").setVisible(composes || stack_.use_in_bag);
    onLayoutClick("onUse", &ToolDetailUI::onUse);

    showTimeLock();
    scheduleUpdate();
}

void ToolDetailUI::showTimeLock() {
    const std::string text = timeLockText();
    at<Text>("labTime").setString(text);
    at("labTime").setVisible(!text.empty());
}

std::string ToolDetailUI::timeLockText() const {
    // Rounded up, so a rest of 0.4 counts as 1 and the lock holds until the time has come. A time
    // of 0 gives a negative rest and no text.
    const double left = std::ceil(double(stack_.time_can_use) - TimeUtil.getCurTimeStamp());
    return left > 0 ? stringCfgCom.contentfmt("tool_times_tips", TimeUtil.Get24FormatStr(left)) : "";
}

void ToolDetailUI::onUse() {
    if (const std::string lock = timeLockText(); !lock.empty()) return Game.tipMsg(lock);
    if (!checkWorldMap() || !checkLeagueMove()) return destroy();
    if (stack_.tool_type != E_TOOL_TYPE::SLG_MOVE) return useIfConditionsHold();
    Game.slgCom->reqInitWorlCastle({this, &ToolDetailUI::useIfConditionsHold});
}

bool ToolDetailUI::checkWorldMap() const {
    if (treasureMapOp(stack_.tool_tid) && Game.slgCom->isInfindTreasure()) return refuse("slg_treasure_tips14");
    if (stack_.tool_type == E_TOOL_TYPE::SLG_MOVE && !Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP))
        return refuse("slg_use_moveItem_tips");
    return true;
}

bool ToolDetailUI::checkLeagueMove() const {
    if (stack_.tool_tid != LEAGUE_MOVE_CASTLE_ID) return true;
    if (!Game.playerDB->isInLeague()) return refuse("league_shop_tips");
    if (Game.leagueDB->getMyData().my_job_id == toInt(E_LEAGUE_JOB::LEADER)) return refuse("slg_movecastle_tips7");
    if (!targetArea_) return false;
    // Must come before the comparison below, which 0 would pass. With a highest area of 3, area 3
    // goes on and area 4 gets the offer of its tasks.
    if (*targetArea_ == 0) return refuse("slg_movecastle_tips9");
    if (*targetArea_ <= Game.slgCom->getCanMoveMaxAreaId()) return true;
    offerAreaTasks(*targetArea_);
    return false;
}

void ToolDetailUI::useIfConditionsHold() {
    if (!Game.gameSystemCom->checkConditionListAndTips(stack_.condition)) return;
    if (ToolDB::isShowComposeInBag(stack_.tool_tid)) {
        compose();
    } else if (const std::optional<int> op = treasureMapOp(stack_.tool_tid)) {
        Game.slgCom->reqUseTreasureMapId(*op);
    } else {
        tool_views::useTool(stack_);
    }
    destroy();
}

void ToolDetailUI::compose() const {
    if (!Game.checkEnoughAndTips({tool_views::composeCost(stack_)})) return;
    // The player is asked for a number only if there is a choice: a batch item that can be
    // composed 3 times opens the view, and one that can be composed once is sent directly.
    // Talisman spirits go by tid and the rest by stack id, so without an id nothing is sent for
    // them.
    if (stack_.use_batch && tool_views::possibleComposes(stack_) > 1) return Game.toolCom->openUseToolUI(stack_.id);
    if (tool_views::isTalismanSpirit(stack_)) return Game.talismanCom->reqCombineTalisman(stack_.tool_tid, 1);
    if (stack_.id) Game.toolCom->reqToUseItemByID(*stack_.id, 1);
}
