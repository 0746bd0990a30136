/*
 * Carries out jumps to functions. Goto tests the function first, then toasts why it is closed,
 * starts its guide or hands it to jumpTo; gotoById and the callback from getSystemFunc reach
 * jumpTo without a test. The rest builds display data, brings up the home city and obeys guide
 * commands.
 */
#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/GuideConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "data/JumpTable.h"
#include "data/TransSceneCom.h"
#include "types/GuideCommand.h"
#include "ui/common/ScrollsToItem.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/tool/ToolCom.h"

namespace {

constexpr double kHomeSettleTime = 0.5;

void scrollToGuideItem(int guideId) {
    const GuideRow* step = GuideConfig.find(guideId);
    if (!step) return;
    UIer* view = Game.uiManager->getLayer(step->widget[0].text());
    // Casting a null view gives null, so a missing layer and one that cannot scroll to an item are
    // both skipped.
    if (auto* list = dynamic_cast<ScrollsToItem*>(view)) list->jumpToItem(step->param);
}

}  // namespace

void GameSystemCom::Goto(const std::vector<int>& jump, bool skipGuide) {
    if (jump.empty()) return;
    const int systemId = jump[0];
    const GameSystemRow* row = GameSystemConfig.find(systemId);
    if (row && row->no_jump == 1 && Game.uiManager->isOpen(Place::Mystery)) {
        return Game.tipMsg(stringCfgCom.content("com_system_nojump"));
    }
    if (jump.size() == 3) {
        Game.toolCom->openGainWayUI({E_ROLE_ATTR_TYPE(jump[0]), jump[1], jump[2]});
        return;
    }

    const auto argument = jump.size() > 1 ? std::optional(jump[1]) : std::nullopt;
    // With {id, 3} the guide is skipped; with {id, 0} it may start even if the caller passed true
    // for skipGuide.
    if (jump.size() == 2) skipGuide = argument > 0;
    bool reachable = false;
    // The flag is set whatever value the callback hears, so a function that is due for activation
    // can be jumped to as well. The capture by reference relies on the call happening before the
    // check returns.
    checkSystemOpenBySysId(systemId, true, {this, [&] { reachable = true; }});
    if (!row) return;
    if (!reachable) {
        // The check above stays silent for functions that the server opens. Here
        // checkSystemCondition toasts an unmet condition or pre-function, and the general message
        // appears only if neither is the cause.
        const bool waitsForServer = row->from_server == OpenedBy::Server && checkSystemCondition(systemId, true);
        if (waitsForServer) Game.tipMsg(stringCfgCom.content("com_system_noopen"));
    } else if (!row->guide_list.empty() && !skipGuide) {
        Game.guideCom->checkAddSystemJumpGuide(row->guide_list);
    } else {
        jumpTo(*row, argument);
    }
}

void GameSystemCom::gotoById(Code systemId) {
    const GameSystemRow& row = GameSystemConfig.get(systemId);
    jumpTo(row, row.page);
}

SystemFunc GameSystemCom::getSystemFunc(Code systemId) const {
    return {this, [systemId](std::optional<int> argument) { jumpTo(GameSystemConfig.get(systemId), argument); }};
}

GameSystemData GameSystemCom::getGameSystemData(Code systemId, int dungeonId) const {
    const GameSystemRow& row = GameSystemConfig.get(systemId);
    GameSystemData data{systemId, row.name, row.type,      row.page,
                        row.desc, row.icon, row.condition, getSystemFunc(systemId)};
    if (row.type == E_SYSTEM_TYPE::DUP_HARD && dungeonId != 0) {
        const DungeonRow& dungeon = DungeonConfig.get(dungeonId);
        data.name = formatText("关卡第%s关", dungeon.name);
        data.icon = MonsterConfig.path(dungeon.monster_id, &MonsterRow::iconPath);
        // The dungeon's condition takes over only once the function's own are met; until then the
        // data shows what the function itself needs.
        if (checkConditionListAndTips(row.condition, {}, false)) data.condition = dungeon.condition;
    }
    return data;
}

void GameSystemCom::openHomeViewWithcloseSlgMapIfExist(Task arrived) {
    // When home is already open, the task runs before this returns; otherwise it runs later, after
    // the transition and the delay.
    if (Game.uiManager->isOpen(Place::Home)) return arrived();
    Game.transSceneCom->transToScene(
        Place::Home, {}, {this, [this, arrived] { doSthDelay([arrived] { arrived(); }, kHomeSettleTime); }});
}

void GameSystemCom::obey(const GuideCommand& command) {
    if (command.cmdKey == GuideCommandKey::close_all_view) {
        Game.uiManager->closeAllView();
    } else if (command.cmdKey == GuideCommandKey::back_to_dongfu) {
        Game.uiManager->closeAllView();
        Game.transSceneCom->transToScene(Place::Home);
    } else if (command.cmdKey == GuideCommandKey::jump_to_item) {
        scrollToGuideItem(command.guideId);
    }
}
