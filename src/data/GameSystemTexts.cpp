/*
 * Puts opening conditions into words for lists and toasts. getConditionStr picks a helper by the
 * kind of condition, and the other texts are built on it or on getActiveFucnStr, which names a
 * function that must be activated. The brief flag selects a shorter wording where one exists.
 */
#include "Game.h"
#include "config/DhTaskConfig.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr Color kMetColor{255, 255, 255};
constexpr Color kUnmetColor{255, 18, 0};

std::string playerConditionText(const AttrTriple& condition, bool brief) {
    const int value = int(condition.num);
    if (condition.is(E_ROLE_ATTR::TASK_ID)) {
        const DhTaskRow* task = DhTaskConfig.find(value);
        return task ? stringCfgCom.contentfmt("task_name_tips", task->name) : stringCfgCom.content("task_tips");
    }
    // A required level of 30 gives "主角30级" when brief and "需要主角30级" otherwise.
    if (condition.is(E_BASE_ATTR::LV)) return formatText(brief ? "主角%s级" : "需要主角%s级", value);
    if (condition.is(E_BASE_ATTR::DH_ID)) {
        return formatText(brief ? "%s开启" : "升至\"%s\"开启", Game.playerDB->getDHName(value));
    }
    if (condition.subtype == toInt(E_CURRENCY_ATTR::MYSTERY_JADE)) return "通灵玉不足";
    if (condition.is(E_ROLE_ATTR::DUP_PROCESS)) {
        const std::string& name = DungeonConfig.get(value).name;
        // A dungeon without a name falls through to the general text at the end.
        if (!name.empty()) return stringCfgCom.contentfmt(brief ? "dup_level_tips_short" : "dup_level_tips", name);
    }
    return stringCfgCom.content("common_not_open");
}

std::string buildingConditionText(int buildingType, int level, bool brief) {
    // The row is that of the required level, so the name is the one the building has at that
    // level.
    const std::string& name = SlgBuildLvConfig.get(SlgBuildLvRow::idOf(buildingType, level)).name;
    return stringCfgCom.contentfmt(brief ? "building_open_tips_short" : "building_open_tips", name, level);
}

std::string techConditionText(int tech, int level, bool brief) {
    const std::string& name = SlgTechLvConfig.get(SlgTechLvRow::idOf(tech, level)).name;
    // Level 1 takes the second pair of texts: a need of level 3 uses tech_slg_open_tips1, one of
    // level 1 uses tech_slg_open_tips2.
    if (level > 1)
        return stringCfgCom.contentfmt(brief ? "tech_slg_open_tips_short1" : "tech_slg_open_tips1", name, level);
    return stringCfgCom.contentfmt(brief ? "tech_slg_open_tips_short2" : "tech_slg_open_tips2", name, level);
}

}  // namespace

std::string GameSystemCom::getConditionStr(const AttrTriple& condition, bool brief) const {
    switch (condition.type) {
        case E_ROLE_ATTR_TYPE::PLAYER: return playerConditionText(condition, brief);
        case E_ROLE_ATTR_TYPE::BUILDING: return buildingConditionText(condition.subtype, int(condition.num), brief);
        case E_ROLE_ATTR_TYPE::SLG_TECH: return techConditionText(condition.subtype, int(condition.num), brief);
        // Empty, so that a condition of another kind adds nothing to the joined text of
        // getSystemOpenConditionStr.
        default: return "";
    }
}

std::string GameSystemCom::getSystemOpenConditionStr(Code systemId, bool brief) const {
    const GameSystemRow& row = GameSystemConfig.get(systemId);
    // The pre-function is named only when every condition holds and it is still closed. Otherwise
    // all conditions are listed, met ones included, and joined without a separator.
    if (Game.checkConditionList(row.condition) && !checkPreFuncOpen(systemId)) return getActiveFucnStr(row.pre_sys_id);
    std::string text;
    for (const AttrTriple& condition : row.condition) text += getConditionStr(condition, brief);
    return text;
}

std::string GameSystemCom::getDissatisfyStr(const AttrList& conditions) const {
    const auto unmet = Game.checkConditionList(conditions).unmet;
    return unmet ? getConditionStr(*unmet) : "";
}

// Looks at the conditions only; if they hold, the text is empty even when the pre-function is
// still closed.
std::string GameSystemCom::getDissatisfyStrById(Code systemId) const {
    return getDissatisfyStr(GameSystemConfig.get(systemId).condition);
}

Color GameSystemCom::getConditionColor(const AttrList& conditions) const {
    return Game.checkConditionList(conditions) ? kMetColor : kUnmetColor;
}

std::string GameSystemCom::getActiveFucnStr(Code systemId) const {
    return stringCfgCom.contentfmt("slg_building_active_tips2", GameSystemConfig.get(systemId).name);
}
