#include "ui/slg/slgContest/ContestBar.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"

namespace contest_bar {

void drawCurrencies(Node& bar) {
    for (const auto& [cell, currency] : {std::pair{"panDiamond", E_CURRENCY_ATTR::DIAMOND}, {"panGold", E_CURRENCY_ATTR::GOLD}})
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

}  // namespace contest_bar
