/*
 * Works out what purchases cost, whether a goods' requirements are met and which functions a shop
 * page stands behind. Each gate tests one requirement, and a requirement of 0 passes. The mystery
 * shops' helpers choose by kind, where 1 is the talisman shop and other values fall to the common
 * one. Nothing here keeps state: the answers come from the arguments and the config tables.
 */
#include "config/ShopConfig.h"

#include <algorithm>
#include <climits>

#include "config/BowConfig.h"
#include "config/ItemConfig.h"
#include "config/MkMonsterDupConfig.h"
#include "config/RankConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Saturating.h"
#include "types/RankType.h"
#include "types/ShopType.h"
#include "types/SystemFuncType.h"

AttrList ShopRow::costOf(int64_t counted, int64_t count) const {
    if (discount_price.empty()) return {};
    AttrList sums;
    // Purchase k pays entry min(counted + k, last), held at 0 from below: the purchases are counted by entry, so that
    // a count of any size costs as many steps as the list has entries.
    const auto pay = [&](size_t entry, int64_t times) {
        const AttrTriple& price = discount_price[entry];
        int64_t total = 0;
        // `times` is above 0 in each call, so the price's sign tells at which end the product
        // overflowed.
        if (__builtin_mul_overflow(price.num, times, &total)) total = price.num < 0 ? INT64_MIN : INT64_MAX;
        const auto same = std::ranges::find_if(sums, [&](const AttrTriple& sum) { return sum.is(price); });
        if (same == sums.end()) {
            sums.push_back(price.withNum(total));
        } else if (__builtin_add_overflow(same->num, total, &same->num)) {
            // A sum overflows only when both parts have the same sign, so the sign of `total`
            // names the end to stop at.
            same->num = total < 0 ? INT64_MIN : INT64_MAX;
        }
    };
    const auto last = int64_t(discount_price.size()) - 1;
    if (count > 0 && counted < 0) {
        // Purchases counted below 0 pay entry 0: `counted` -3 with `count` 5 pays it three times
        // here and goes on with 2 from 0. Comparing with `-count` first means that `counted` is
        // negated only when the result fits.
        const int64_t first = counted < -count ? count : -counted;
        pay(0, first);
        count -= first;
        counted = 0;
    }
    // With three prices, `counted` 1 and `count` 4, entry 1 is paid once here and entry 2 three
    // times below.
    for (; count > 0 && counted < last; ++counted, --count) pay(size_t(counted), 1);
    if (count > 0) pay(size_t(last), count);
    return sums;
}

bool arenaRankGatePasses(int bowRank, int place) {
    if (bowRank == 0) return true;
    const RankRow* board = RankConfig.find(toInt(E_RANK_TYPE::BOW));
    // Without a row for the board, its size is not tested.
    const bool ranked = place >= 1 && (!board || place <= board->rank_num);
    return ranked && place <= bowRank;
}

bool arenaSectionGatePasses(int bowSection, int64_t lastRankScore) {
    return bowSection == 0 || bowSectionOfScore(lastRankScore) >= bowSection;
}

bool arenaSeasonRankGatePasses(int ssRank, int ladderPlace) {
    return ssRank == 0 || (isLadderPlace(ladderPlace) && ladderPlace <= ssRank);
}

bool monsterDungeonGatePasses(int mkDup, int floorsPassed) {
    if (mkDup == 0) return true;
    const auto& floors = MkMonsterDupConfig.getIds();
    const int last = floors.empty() ? 1 : floors.back();
    // With 50 as the last floor, 49 floors passed and 60 passed both give floor 50, which opens an
    // `mk_dup` of 49.
    return std::min(saturatingAdd(floorsPassed, 1), last) > mkDup;
}

bool guildLevelGatePasses(int leagueLv, int guildLevel) {
    return leagueLv == 0 || guildLevel >= leagueLv;
}

bool caveLevelGatePasses(int fairyLandLv, std::optional<int> caveLevel) {
    return !caveLevel || fairyLandLv == 0 || fairyLandLv <= *caveLevel;
}

// Follows the chip to the card that it composes, and the card to the subtype of its first effect;
// a step that finds nothing ends with none.
std::optional<int> steryTalismanNeeded(const SteryShopRow& row) {
    if (row.is_can_buy != 1) return std::nullopt;
    const ItemRow* chip = ItemConfig.find(row.item_id);
    if (!chip || !chip->is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CHIP) || !chip->chip_compose) return std::nullopt;
    const ItemRow* card = ItemConfig.find(chip->chip_compose.target.subtype);
    if (!card || card->effect_param.empty()) return std::nullopt;
    return card->effect_param.front().subtype;
}

std::pair<int, int> steryRefreshPrivilege(int kind) {
    return {4, kind == 1 ? 3 : 2};
}

int steryFreeRefreshRecover(int kind) {
    return kind == 1 ? 7 : 6;
}

std::optional<AttrTriple> steryRefreshPrice(int kind) {
    if (kind == 1) return AttrTriple::item(kSteryTalRefreshItem, systemParam<int64_t>(kSteryTalRefreshPriceParam));
    // This parameter holds whole price triples, while the talisman shop's holds a bare count of a
    // fixed item.
    const AttrList prices = systemParam<AttrList>(kSteryRefreshPriceParam);
    if (prices.empty()) return std::nullopt;
    return prices.front();
}

std::optional<SystemGate> shopPageSystem(int page) {
    using enum E_SHOP_TYPE;
    if (page > toInt(SLG_CAVE_SHOP)) return kCaveShopSystem;
    switch (E_SHOP_TYPE(page)) {
        case RANDOM:
        case RANDOM_TAL: return E_SYSTEM_TYPE::RANDOM_SHOP_COMMON;
        case BOW: return E_SYSTEM_TYPE::BOW_SHOP;
        case LEAGUE: return kLeagueShopSystem;
        case LUNDAO: return E_SYSTEM_TYPE::LUNDAO_SHOP;
        case TALISMAN: return E_SYSTEM_TYPE::SCORE_SHOP_TAL;
        case MKTEAM: return E_SYSTEM_TYPE::SCORE_SHOP_TEAM;
        default: return std::nullopt;
    }
}

std::vector<SystemGate> shopPageGates(int page) {
    using enum E_SHOP_TYPE;
    if (page == 0) return {};
    const std::optional<SystemGate> own = shopPageSystem(page);
    // Returns before `SHOP` is added, so these pages do not depend on it. `shopPageSystem` has a
    // value for both, which makes the dereference valid.
    if (page == toInt(RANDOM) || page == toInt(RANDOM_TAL)) return {*own};
    std::vector<SystemGate> gates{E_SYSTEM_TYPE::SHOP};
    if (own) gates.push_back(*own);
    return gates;
}
