#pragma once

#include "config/ConfigTable.h"
#include "config/GameSystemConfig.h"
#include "types/AttrTriple.h"
#include "types/ShopType.h"

/// Extra purchases that a VIP level adds to a goods' limit.
struct ShopVipTimes {
    int vip = 0;
    int times = 0;
    FIELDS(vip, times)
};

/// One goods of the fixed shops. `page` 0 is sold by id alone, by the feature that names it.
struct ShopRow {
    int id = 0;
    int page = 0;
    int sub_page = 0;
    int item_id = 0;
    /// Items per purchase; for `shop_type` 1 a bonus in ten-thousandths on the rank's amount.
    int64_t num = 0;
    /// 0 an item, 1 silver or seyen by the cultivation rank, 2 the reward triple of `shop_args`.
    int shop_type = 0;
    std::vector<int64_t> shop_args;
    /// The first is the list price.
    AttrList price;
    /// Entry k is the price after k - 1 counted purchases; past the end the last holds.
    AttrList discount_price;
    int reset_type = 0;
    int person_times = 0;
    int server_times = 0;
    std::vector<ShopVipTimes> vip_add_times;
    /// 0 always, 1 between time stamps, 2 between server days.
    int type = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int sale_date = 0;
    int recommend_type = 0;
    int clear_by_count = 0;
    int bow_rank = 0;
    int bow_section = 0;
    int ss_rank = 0;
    int mk_dup = 0;
    int dh_lv = 0;
    int vip_lv = 0;
    int show_vip = 0;
    int league_lv = 0;
    int fairyLand_lv = 0;
    int order = 0;
    int mark = 0;
    int batch_buy = 0;
    int is_use = 0;
    int ghost_dup = 0;
    FIELDS(id, page, sub_page, item_id, num, shop_type, shop_args, price, discount_price, reset_type, person_times,
           server_times, vip_add_times, type, start_time, end_time, sale_date, recommend_type, clear_by_count, bow_rank,
           bow_section, ss_rank, mk_dup, dh_lv, vip_lv, show_vip, league_lv, fairyLand_lv, order, mark, batch_buy,
           is_use, ghost_dup)

    /// The price of the purchase after `counted` purchases: entry min(counted + 1, n); none without prices.
    std::optional<AttrTriple> priceAfter(int64_t counted) const {
        if (discount_price.empty()) return {};
        const auto last = int64_t(discount_price.size()) - 1;
        return discount_price[size_t(std::clamp<int64_t>(counted, 0, last))];
    }
    /// The prices of `count` purchases made at once after `counted`, summed by thing in the order first met; empty
    /// without prices. Sums stop at the largest count rather than wrap.
    AttrList costOf(int64_t counted, int64_t count) const;

    bool limitedBy(E_SHOP_LIMIT_TYPE kind) const { return reset_type == toInt(kind); }
    /// The limit counts the whole server's purchases.
    bool countsServer() const {
        return limitedBy(E_SHOP_LIMIT_TYPE::SERVER_DAILY) || limitedBy(E_SHOP_LIMIT_TYPE::SERVER_FOREVER);
    }
    bool isDaily() const {
        return limitedBy(E_SHOP_LIMIT_TYPE::PERSONAL_DAILY) || limitedBy(E_SHOP_LIMIT_TYPE::SERVER_DAILY);
    }
    /// What a VIP level adds: the last pair at or below it wins; only daily and weekly limits grow with VIP.
    int64_t vipExtra(int vipLevel) const {
        if (!limitedBy(E_SHOP_LIMIT_TYPE::PERSONAL_DAILY) && !limitedBy(E_SHOP_LIMIT_TYPE::PERSONAL_WEEKLY_LIMIT))
            return 0;
        int64_t extra = 0;
        for (const ShopVipTimes& pair : vip_add_times) {
            if (pair.vip <= vipLevel) extra = pair.times;
        }
        return extra;
    }
    /// What one purchase's amount is multiplied by: a marked row gives more while the month card runs.
    static constexpr double kMonthCardMultiplier = 1.2;
    double amountMultiplier(bool monthCard) const { return mark == 1 && monthCard ? kMonthCardMultiplier : 1; }
    /// The limit at a VIP level; meaningless for `reset_type` 0.
    int64_t limitAt(int vipLevel) const { return countsServer() ? server_times : person_times + vipExtra(vipLevel); }
};

inline const ConfigTable<ShopRow> ShopConfig{"ShopConfig"};

/// Goods of the two mystery shops, whose positions the server deals.
struct SteryShopRow {
    int id = 0;
    int page = 0;
    int grid = 0;
    int item_id = 0;
    int64_t num = 0;
    AttrList price;
    int recommend_type = 0;
    /// 1: a talisman's chip sells only to an owner of the talisman.
    int is_can_buy = 0;
    int is_can_select = 0;
    FIELDS(id, page, grid, item_id, num, price, recommend_type, is_can_buy, is_can_select)
};

inline const ConfigTable<SteryShopRow> SteryShopConfig{"SteryShopConfig"};

/// The talisman template that a buyer of these mystery-shop goods must own: the one that a talisman's chip sold with
/// `is_can_buy` 1 makes. None for other goods. The shop refuses the goods without it, on either end.
std::optional<int> steryTalismanNeeded(const SteryShopRow& row);
inline const ConfigTable<SteryShopRow> SteryShopTalConfig{"SteryShopTalConfig"};

/// Kind 0 is the common mystery shop, 1 the talismans'.
inline const ConfigTable<SteryShopRow>& steryShopTable(int kind) {
    return kind == 1 ? SteryShopTalConfig : SteryShopConfig;
}
/// The shop page of a mystery shop's kind, which its purchases name.
constexpr E_SHOP_TYPE steryPage(int kind) {
    return kind == 1 ? E_SHOP_TYPE::RANDOM_TAL : E_SHOP_TYPE::RANDOM;
}

/// The goods that other features sell by id.
namespace ShopGoods {
inline constexpr int kDebateBattles = 986;
inline constexpr int kMonsterIIWipeOuts = 987;
inline constexpr int kGhostAttempts = 989;
inline constexpr int kBowSeasonChallenges = 992;
inline constexpr int kBowShopRefresh = 994;
inline constexpr int kShopRefresh = 995;
inline constexpr int kDailyDungeonAttempts = 996;
inline constexpr int kBowNewOpponent = 997;
inline constexpr int kBowChallenges = 999;
}  // namespace ShopGoods

/// The function of a shop page's own shop, which its tab checks as it opens: the mystery shop for both mystery pages,
/// and the guild's, the arena's, the debate's, the treasure, team and cave shops for theirs. None for the common and
/// tool pages, which are the shops themselves, and for page 0.
std::optional<SystemGate> shopPageSystem(int page);
/// Every function that the requests of a shop page stand behind, as the shop's screens check them before they buy,
/// refresh or choose, and as the server refuses them with `ResultCode::NotOpen`: the shops themselves and the page's
/// own shop. The mystery pages stand behind the mystery shop alone. Page 0 stands behind nothing: the features that
/// sell its goods by id check their own functions.
std::vector<SystemGate> shopPageGates(int page);
/// The guild's shop, a row of the single-page shop's type, and the shop of the world map's caves.
inline constexpr int kLeagueShopSystem = 1050;
inline constexpr int kCaveShopSystem = 2014;

/// `SystemParamConfig` rows of the mystery shops.
inline constexpr int kSteryGradeOptionsParam = 97;
inline constexpr int kSteryTalRefreshPriceParam = 98;
inline constexpr int kSteryRefreshPriceParam = 167;
/// The item that pays for a refresh of the talisman mystery shop.
inline constexpr int kSteryTalRefreshItem = 10029;
/// The arena-rank gate of a goods: it passes without a `bow_rank`, else for a place on the arena board from 1 to
/// `bow_rank`. No place (0) and the placeholders beyond the board's size are not ranked, and fail.
bool arenaRankGatePasses(int bowRank, int place);
/// The arena-section gate of a goods: it passes without a `bow_section`, else for a last ranked season score whose
/// section is at least `bow_section`.
bool arenaSectionGatePasses(int bowSection, int64_t lastRankScore);
/// The arena season-rank gate of a goods: it passes without an `ss_rank`, else for a ladder place from 1 to
/// `ss_rank`. No place (0) fails.
bool arenaSeasonRankGatePasses(int ssRank, int ladderPlace);
/// The monster-dungeon gate of a goods: it passes without an `mk_dup`, else once the dungeon's current floor (the
/// floors passed and one, at most its last floor) is past `mk_dup`.
bool monsterDungeonGatePasses(int mkDup, int floorsPassed);
/// The guild-level gate of a goods: it passes without a `league_lv`, else for a guild of that level or above. Without
/// a guild the level is 0.
bool guildLevelGatePasses(int leagueLv, int guildLevel);
/// The cave-level gate of a goods: it passes outside a cave's shop (no level) or without a `fairyLand_lv`, else for a
/// cave of that level or above.
bool caveLevelGatePasses(int fairyLandLv, std::optional<int> caveLevel);
/// What a paid refresh of a mystery shop costs (kind 0 the common shop, 1 the talisman shop): the first triple of
/// its parameter for the common shop, the parameter's number of item 10029 for the talisman shop. The texts name it,
/// the client checks it and the server charges it. None when the parameter gives no price.
std::optional<AttrTriple> steryRefreshPrice(int kind);
/// The VIP privilege {kind, subkind} that counts a mystery shop's paid refreshes a day: {4, 3} for the talisman shop,
/// {4, 2} for the common shop.
std::pair<int, int> steryRefreshPrivilege(int kind);
/// The recover value that holds a mystery shop's free refreshes: 7 for the talisman shop, 6 for the common shop.
int steryFreeRefreshRecover(int kind);
