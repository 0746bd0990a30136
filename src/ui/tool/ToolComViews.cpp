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
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/ToolExchangeUI.h"

namespace {

void offerWayToBuilding(int buildingType, int level) {
    const std::string& name = SlgBuildLvConfig.get(SlgBuildLvRow::idOf(buildingType, level)).name;
    const auto go = [level] { Game.gameSystemCom->Goto({toInt(E_SYSTEM_TYPE::SLG_BUILDING_DONGFU), level}); };
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("slg_building_goto_tips", name, level),
                                   .callback1 = {&Game, [] {}},
                                   .callback2 = {&Game, go}});
}

}  // namespace

void ToolCom::openToolUI(Code /*page*/) {
    reqToolList({this, [] { notYetBuiltOpener("ToolCom::openToolUI"); }});
}

void ToolCom::openToolDetailUI(const ToolData& stack) {
    const auto open = [](std::optional<int> /*targetArea*/) { notYetBuiltOpener("ToolCom::openToolDetailUI"); };
    if (stack.tool_tid == LEAGUE_MOVE_CASTLE_ID) return Game.leagueCom->useLeagueMoveCastleItem({this, open});
    open(std::nullopt);
}

void ToolCom::openToolDescUI(const AttrTriple& thing) {
    if (thing.type == E_ROLE_ATTR_TYPE::TOOL && ToolDB::checkIsTalismanChip(thing.subtype))
        return Game.talismanCom->openTalismanChipTipsUI(thing.subtype);
    notYetBuiltOpener("ToolCom::openToolDescUI");
}

void ToolCom::openUseToolUI(std::optional<int64_t> /*id*/, std::optional<E_USE_TOOL_MODE> /*mode*/,
                            const UseToolParams& /*params*/) {
    notYetBuiltOpener("ToolCom::openUseToolUI");
}

bool ToolCom::openGainWayUI(const AttrTriple& wanted) {
    if (wanted.type == E_ROLE_ATTR_TYPE::BUILDING) {
        offerWayToBuilding(wanted.subtype, int(wanted.num));
        return false;
    }
    if (Game.uiMgr->isOpen("GainWayUI")) {
        Game.tipMsg(stringCfgCom.contentfmt("common_cant_buy", Game.attrCom->getName(wanted)));
        return false;
    }
    notYetBuiltOpener("ToolCom::openGainWayUI");
    return true;
}

void ToolCom::openToolExchangeUI(int tid) {
    openView<ToolExchangeUI>(this, tid);
}

bool ToolCom::openGainWayUI(const GainWayTopic& /*topic*/) {
    notYetBuiltOpener("ToolCom::openGainWayUI");
    return false;
}
