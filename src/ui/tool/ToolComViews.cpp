// The openers of the item views.
#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/GainWayUI.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/ToolDetailUI.h"
#include "ui/tool/ToolExchangeUI.h"
#include "ui/tool/toolDescUI.h"
#include "ui/tool/toolUI.h"
#include "ui/tool/useToolUI.h"

namespace {

// Asks before it goes: `callback1` does nothing, and `callback2` calls `Goto` with `level` as the
// value that follows the system.
void offerWayToBuilding(int buildingType, int level) {
    const std::string& name = SlgBuildLvConfig.get(SlgBuildLvRow::idOf(buildingType, level)).name;
    const auto go = [level] { Game.gameSystemCom->Goto({toInt(E_SYSTEM_TYPE::SLG_BUILDING_DONGFU), level}); };
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("slg_building_goto_tips", name, level),
                                   .callback1 = {&Game, [] {}},
                                   .callback2 = {&Game, go}});
}

// Serves both kinds of subject. While a `GainWayUI` is open, no second one is put on top of it:
// the player gets a tip with the name, and false tells the caller that no view was opened.
bool openGainWay(const auto& subject, const std::string& name) {
    if (Game.uiManager->isOpen<GainWayUI>()) {
        Game.tipMsg(stringCfgCom.contentfmt("common_cant_buy", name));
        return false;
    }
    openView<GainWayUI>(subject);
    return true;
}

}  // namespace

void ToolCom::openToolUI(Code page) {
    // The opening is handed to the list request as its callback, so a caller must not count on the
    // view being there on return.
    reqToolList({this, [page] { openView<toolUI>(E_BAG_PAGE(int(page))); }});
}

void ToolCom::openToolDetailUI(const ToolData& stack) {
    // Holds a copy of the stack, since it may be called later, when a reference into the bag no
    // longer holds.
    const auto open = [stack](std::optional<int> targetArea) { openView<ToolDetailUI>(stack, targetArea); };
    if (stack.tool_tid == LEAGUE_MOVE_CASTLE_ID) return Game.leagueCom->useLeagueMoveCastleItem({this, open});
    open(std::nullopt);
}

void ToolCom::openToolDescUI(const AttrTriple& thing) {
    if (thing.type == E_ROLE_ATTR_TYPE::TOOL && ToolDB::checkIsTalismanChip(thing.subtype))
        return Game.talismanCom->openTalismanChipTipsUI(thing.subtype);
    openView<toolDescUI>(thing);
}

// ACTECHANGE is tested first because it needs no stack. Every other mode, unset included, needs an
// id that is held; otherwise nothing opens.
void ToolCom::openUseToolUI(std::optional<int64_t> id, std::optional<E_USE_TOOL_MODE> mode,
                            const UseToolParams& params) {
    if (mode == E_USE_TOOL_MODE::ACTECHANGE) {
        openView<useToolUI>(params);
    } else if (const ToolData* stack = id ? Game.toolDB->getToolDataById(*id) : nullptr) {
        openView<useToolUI>(*stack, mode, params);
    }
}

// False for a building, as the player gets a dialog and not the where-to-obtain view; `num` is the
// building's level here.
bool ToolCom::openGainWayUI(const AttrTriple& wanted) {
    if (wanted.type == E_ROLE_ATTR_TYPE::BUILDING) {
        offerWayToBuilding(wanted.subtype, int(wanted.num));
        return false;
    }
    return openGainWay(wanted, Game.attrCom->getName(wanted));
}

void ToolCom::openToolExchangeUI(int tid) {
    openView<ToolExchangeUI>(this, tid);
}

bool ToolCom::openGainWayUI(const GainWayTopic& topic) {
    return openGainWay(topic, topic.name);
}
