/*
 * Draws the pieces that several contest views share, each into a node the caller passes in, and
 * words the bonus of a land. The functions keep no state: a call reads the values of that moment
 * from the Game modules or the config tables, so a view calls again when they change. Child nodes
 * are found by name, so the caller's layout has to use the names looked up here.
 */
#include "ui/slg/slgContest/ContestBar.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace contest_bar {

void drawCurrencies(Node& bar) {
    for (const auto& [cell, currency] :
         {std::pair{"panDiamond", E_CURRENCY_ATTR::DIAMOND}, {"panGold", E_CURRENCY_ATTR::GOLD}})
        decorator::addToolAttr(bar.at(cell), {currency, Game.currencyDB->getCurrencyValueByType(currency)});
}

void drawContribution(Node& cell) {
    const AttrTriple donate{E_ROLE_ATTR_TYPE::OTHER, E_OTHER_ATTR::LEAGUE_DONATE,
                            Game.playerDB->getOtherValue(E_OTHER_ATTR::LEAGUE_DONATE)};
    decorator::addToolAttr(cell, donate);
}

void drawSoldiers(Node& cell) {
    cell.at<Text>("labNum").setString(
        formatText("%s/%s", Game.ccBuildingCom->getSoldierNum(), Game.ccBuildingCom->getSoldierMaxNum()));
}

std::string bonusText(int landId, int level) {
    const WorldFairyLandRow* land = WorldFairyLandConfig.find(landId);
    // Level 3 of land 2 has the row key 3 * 10 + 2 = 32.
    const WorldFairyLandLvRow* row = WorldFairyLandLvConfig.find(clampedTo<int>(int64_t(level) * 10 + landId));
    if (!land || !row) return {};
    const std::string resource = Game.attrCom->getName({E_ROLE_ATTR_TYPE::RESOURCE, land->res_type});
    // Dividing by 100.0 keeps the decimals: a buff_rate of 1250 gives 12.5.
    return stringCfgCom.contentfmt("slg_cave_add_rate", resource, row->buff_rate / 100.0);
}

void drawOutput(Node& root, int landId, int level) {
    const AttrList output = Game.slgCom->getCaveOutput(landId, level);
    // The loop ends at the first missing cell, so cells must be numbered from 1 without gaps, and
    // output beyond the last cell isn't shown. With three cells and two outputs, panItem3 hides.
    for (int i = 1; Node* cell = root.find("panItem" + std::to_string(i)); ++i) {
        const bool shown = size_t(i) <= output.size();
        cell->setVisible(shown);
        if (!shown) continue;
        const AttrTriple& thing = output[size_t(i - 1)];
        // The icon gets amount 0 and its own count is hidden, because the amount appears as a rate
        // in the cell's labNum.
        Node& icon = decorator::addToolAttr(cell->at("panCell"), {thing.type, thing.subtype, 0});
        if (Node* count = icon.find("labNum")) count->setVisible(false);
        cell->at<Text>("labNum").setString(stringCfgCom.contentfmt("slg_cave_res_speed", thing.num));
    }
}

}  // namespace contest_bar
