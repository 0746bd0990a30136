#include "server/features/shop.h"

#include "config/BaseAttendantConfig.h"
#include "config/DhConfig.h"
#include "config/ItemConfig.h"
#include "config/ShopConfig.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "protocol/player.h"
#include "protocol/shop.h"
#include "server/Feature.h"
#include "server/features/bow.h"
#include "server/features/game_system.h"
#include "server/features/league.h"
#include "server/features/monster_dungeon.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "server/features/recharge.h"
#include "server/features/seven_day.h"
#include "server/features/talisman.h"
#include "types/RankType.h"
#include "types/ShopType.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

constexpr int kMostAtOnce = 999;
constexpr int kCommonDealSize = 8;
constexpr int kTalismanDealSize = 6;
/// Game days count from a Thursday; weeks begin on Mondays.
constexpr int64_t kWeekOffset = 3;

/// What one player has bought of one goods.
struct GoodsCounts {
    int64_t buy_times = 0;
    int64_t d_buy_times = 0;
    FIELDS(buy_times, d_buy_times)
};

struct ShopPurchases {
    std::map<int, GoodsCounts> goods;
    /// The day and week that the counters count.
    int64_t day = 0;
    int64_t week = 0;
    FIELDS(goods, day, week)
};

/// What the whole server has bought of the goods with a server limit.
struct ServerShopSales {
    std::map<int, int64_t> sold;
    int64_t day = 0;
    FIELDS(sold, day)
};

template <class Map>
typename Map::mapped_type valueOr(const Map& map, const typename Map::key_type& key) {
    const auto entry = map.find(key);
    return entry == map.end() ? typename Map::mapped_type{} : entry->second;
}

/// The player's counters, with the day's and week's resets applied.
ShopPurchases& purchasesOf(Player& p) {
    ShopPurchases& purchases = p.state<ShopPurchases>();
    const int64_t day = p.world.day(), week = (day + kWeekOffset) / 7;
    for (auto& [id, counts] : purchases.goods) {
        const ShopRow* row = ShopConfig.find(id);
        if (!row) continue;
        const bool weekly = row->reset_type == toInt(E_SHOP_LIMIT_TYPE::PERSONAL_WEEKLY_LIMIT);
        // Unlimited goods, such as a shop's refresh, step their price within a day.
        const bool daily = row->isDaily() || row->reset_type == 0;
        if ((daily && purchases.day != day) || (weekly && purchases.week != week)) counts = {};
    }
    purchases.day = day;
    purchases.week = week;
    return purchases;
}

ServerShopSales& salesOf(World& world) {
    ServerShopSales& sales = world.state<ServerShopSales>();
    if (sales.day != world.day()) {
        std::erase_if(sales.sold, [](const auto& entry) {
            const ShopRow* row = ShopConfig.find(entry.first);
            return !row || row->isDaily();
        });
        sales.day = world.day();
    }
    return sales;
}

int openDay(Player& p) {
    return int((p.world.now() - p.world.openedAt()) / World::kSecondsPerDay + 1);
}

s2c_shop_data dataOf(Player& p) {
    s2c_shop_data data{.open_dates = openDay(p)};
    const ServerShopSales& sales = salesOf(p.world);
    std::set<int> ids;
    for (const auto& [id, counts] : purchasesOf(p).goods) ids.insert(id);
    for (const auto& [id, sold] : sales.sold) ids.insert(id);
    for (const int id : ids) {
        const GoodsCounts counts = valueOr(purchasesOf(p).goods, id);
        data.info.push_back({.id = id,
                             .buy_times = counts.buy_times,
                             .s_buy_times = valueOr(sales.sold, id),
                             .d_buy_times = counts.d_buy_times});
    }
    return data;
}

/// Purchases left, or none for goods without a limit.
std::optional<int64_t> leftOf(Player& p, const ShopRow& row) {
    if (row.reset_type == 0) return {};
    const int64_t counted =
        row.countsServer() ? valueOr(salesOf(p.world).sold, row.id) : valueOr(purchasesOf(p).goods, row.id).buy_times;
    return row.limitAt(vipOf(p)) - counted;
}

bool onSale(Player& p, const ShopRow& row) {
    const int64_t now = p.world.now(), opened = p.world.openedAt();
    if (openDay(p) <= row.sale_date) return false;
    // A day's goods of the seven-day event sell with that day, as the event's page offers them.
    if (isOfSevenDay(SevenDayThing::Goods, row.id)) return isSevenDayOpen(p.world, SevenDayThing::Goods, row.id);
    if (row.type == 1 && row.start_time != 0 && row.end_time != 0) return row.start_time <= now && now <= row.end_time;
    if (row.type == 2 && row.end_time != 0) {
        return opened + (row.start_time - 1) * World::kSecondsPerDay <= now &&
               now <= opened + row.end_time * World::kSecondsPerDay;
    }
    return true;
}

/// Refuses a request of a shop page whose functions have not all opened for the player.
void requirePageOpen(Player& p, int page) {
    for (const SystemGate& gate : shopPageGates(page)) {
        const std::optional<int> system = gate.systemId();
        require(!system || mayUseFunction(p, *system), ResultCode::NotOpen);
    }
}

/// The goods' purchase gates, by the rules that the client's shops follow; the page's functions come before them. A
/// cave's level is its contest's to check.
bool gatesPass(Player& p, const ShopRow& row) {
    return arenaRankGatePasses(row.bow_rank, boardPlace(p, toInt(E_RANK_TYPE::BOW))) &&
           arenaSectionGatePasses(row.bow_section, seasonScoreOf(p)) &&
           monsterDungeonGatePasses(row.mk_dup, p.state<MonsterDungeon>().mk_id) && vipOf(p) >= row.vip_lv &&
           rankOf(p) >= row.dh_lv && guildLevelGatePasses(row.league_lv, ownLeagueLevel(p)) &&
           arenaSeasonRankGatePasses(row.ss_rank, ladderPlaceOf(p));
}

/// What the month card multiplies marked goods by.
double multiplier(Player& p, const ShopRow& row) {
    return row.amountMultiplier(hasMonthCard(p));
}

/// Raised to a whole number, past the noise of the sixth decimal place, as the client counts.
int64_t roundedUp(double amount) {
    return int64_t(std::ceil(amount - 1e-6));
}

/// What one purchase gives.
AttrTriple goodsOf(Player& p, const ShopRow& row) {
    if (row.shop_type == 2 && row.shop_args.size() >= 3)
        return {E_ROLE_ATTR_TYPE(row.shop_args[0]), int(row.shop_args[1]), row.shop_args[2]};
    if (row.shop_type == 1 && row.shop_args.size() >= 3) {
        const DhRow& rank = DhConfig.get(rankOf(p));
        const auto currency = E_CURRENCY_ATTR(row.shop_args[2]);
        const int64_t base = currency == E_CURRENCY_ATTR::SILVER  ? rank.shop_silver
                             : currency == E_CURRENCY_ATTR::SEYEN ? rank.shop_seyen
                                                                  : 0;
        return {currency, roundedUp(double(base) * (double(row.num) / 10000 + multiplier(p, row)))};
    }
    return AttrTriple::item(row.item_id, roundedUp(double(row.num) * multiplier(p, row)));
}

/// The prices of `count` purchases after `counted`; refused without prices.
AttrList costOf(const ShopRow& row, int64_t counted, int64_t count) {
    AttrList cost = row.costOf(counted, count);
    require(!cost.empty(), ShopCode::NotOnSale);
    return cost;
}

void buyGoods(Player& p, int page, int id, int64_t count) {
    const ShopRow& row = found(ShopConfig.find(id), ShopCode::NoSuchGoods);
    require(row.page == page && count >= 1 && count <= kMostAtOnce, ShopCode::NoSuchGoods);
    require(onSale(p, row), ShopCode::NotOnSale);
    require(gatesPass(p, row), ShopCode::Locked);
    if (const std::optional<int64_t> left = leftOf(p, row)) require(*left >= count, ShopCode::SoldOut);
    GoodsCounts& counts = purchasesOf(p).goods[id];
    p.charge(costOf(row, counts.d_buy_times, count), E_SOURCE::SHOP_BUY);
    if (const AttrTriple bought = goodsOf(p, row);
        bought.num > 0 && (bought.type != E_ROLE_ATTR_TYPE::TOOL || bought.subtype != 0))
        p.grant({bought.withNum(bought.num * count)}, E_SOURCE::SHOP_BUY);
    counts.buy_times += count;
    counts.d_buy_times += count;
    if (row.countsServer()) salesOf(p.world).sold[id] += count;
    p.announce(ShopGoodsBought{.goodsId = id, .count = count});
}

// ---- Mystery shops

const SteryShopRow* steryRow(int kind, int id) {
    return steryShopTable(kind).find(id);
}

/// The grade of the attendant that an item stands for; 0 for any other item.
int gradeOf(int tid) {
    const ItemRow* item = ItemConfig.find(tid);
    if (!item || item->type != E_TOOL_TYPE::ATTENDANT) return 0;
    const ItemRow* card = item->subtype == toInt(E_TOOL_ATTENDANT_SUBTYPE::CHIP)
                              ? ItemConfig.find(item->chip_compose.target.subtype)
                              : item;
    if (!card || card->effect_param.empty()) return 0;
    const BaseAttendantRow* attendant = BaseAttendantConfig.find(card->effect_param.front().subtype);
    return attendant ? attendant->gradation : 0;
}

MysteryShops& mysteryOf(Player& p) {
    MysteryShops& shops = p.state<MysteryShops>();
    if (shops.day != p.world.day()) {
        for (auto& [kind, deal] : shops.deals) deal.tdy_used = 0;
        shops.day = p.world.day();
    }
    return shops;
}

void deal(Player& p, int kind, SteryDeal& shop) {
    const auto options = systemParam<std::vector<std::vector<int>>>(kSteryGradeOptionsParam);
    std::set<int> grades;
    for (const int option : shop.select) {
        if (option >= 1 && size_t(option) <= options.size() && !options[size_t(option) - 1].empty())
            grades.insert(options[size_t(option) - 1][0]);
    }
    std::vector<int> candidates;
    for (const SteryShopRow& row : steryShopTable(kind)) {
        const int grade = gradeOf(row.item_id);
        if (grades.empty() || grade == 0 || grades.contains(grade)) candidates.push_back(row.id);
    }
    p.world.random.shuffle(candidates);
    const size_t size = std::min<size_t>(candidates.size(), kind == 1 ? kTalismanDealSize : kCommonDealSize);
    shop.entries.clear();
    for (size_t i = 0; i < size; ++i) shop.entries.push_back({.id = candidates[i], .state = 1, .pos = int(i) + 1});
}

s2c_stery_shop replyOf(int kind, const SteryDeal& shop) {
    return {.type = kind, .stery_info = shop.entries, .select = shop.select, .tdy_used = shop.tdy_used};
}

s2c_stery_shop onMystery(Player& p, int oper, int kind) {
    require(kind == 0 || kind == 1, ShopCode::NoSuchGoods);
    SteryDeal& shop = mysteryOf(p).deals[kind];
    if (oper == toInt(E_STERY_OPER::REFRESH)) {
        requirePageOpen(p, toInt(steryPage(kind)));
        const AttrTriple free{E_ROLE_ATTR_TYPE::RECOVER, steryFreeRefreshRecover(kind), 1};
        if (p.holds(free) > 0) {
            p.charge({free}, E_SOURCE::SHOP_REFESH);
        } else {
            const auto [privilege, subkind] = steryRefreshPrivilege(kind);
            require(shop.tdy_used < findPrvgeCount(vipOf(p), privilege, subkind), ShopCode::NoRefreshLeft);
            const std::optional<AttrTriple> price = steryRefreshPrice(kind);
            require(price.has_value());
            p.charge({*price}, E_SOURCE::SHOP_REFESH);
            ++shop.tdy_used;
        }
        deal(p, kind, shop);
    } else if (shop.entries.empty()) {
        deal(p, kind, shop);
    }
    return replyOf(kind, shop);
}

void buyPosition(Player& p, int kind, int pos) {
    SteryDeal& shop = mysteryOf(p).deals[kind];
    const auto entry = std::ranges::find(shop.entries, pos, &SteryShopEntry::pos);
    require(entry != shop.entries.end(), ShopCode::NoSuchGoods);
    require(entry->state == 1, ShopCode::SoldOut);
    const SteryShopRow& row = found(steryRow(kind, entry->id), ShopCode::NoSuchGoods);
    if (const std::optional<int> needed = steryTalismanNeeded(row)) {
        const auto& held = p.state<TalismanVault>().talismans;
        require(std::ranges::any_of(held, [&](const auto& each) { return each.second.tid == *needed; }),
                ShopCode::Locked);
    }
    p.charge(row.price, E_SOURCE::SHOP_BUY);
    p.grant({AttrTriple::item(row.item_id, row.num)}, E_SOURCE::SHOP_BUY);
    entry->state = 2;
}

}  // namespace

FEATURE(Shop) {
    on(cmd::ShopData, [](Player& p) { return dataOf(p); });

    on(cmd::ShopBuy, [](Player& p, int page, int idOrPos, std::optional<int64_t> count) {
        requirePageOpen(p, page);
        if (page == toInt(E_SHOP_TYPE::RANDOM) || page == toInt(E_SHOP_TYPE::RANDOM_TAL)) {
            buyPosition(p, page == toInt(E_SHOP_TYPE::RANDOM_TAL) ? 1 : 0, idOrPos);
        } else {
            buyGoods(p, page, idOrPos, count.value_or(1));
        }
        p.pushAfterReply(cmd::ShopData, dataOf(p));
    });

    // A fetch is what every shop sends as it opens, whatever page it opens on: it stays open to all, and the deal it
    // shows is bought, refreshed and chosen behind the mystery shop's function.
    on(cmd::SteryShop, onMystery);

    on(cmd::SterySelect, [](Player& p, int kind, std::vector<int> options) {
        require(kind == 0 || kind == 1, ShopCode::NoSuchGoods);
        requirePageOpen(p, toInt(steryPage(kind)));
        const auto grades = systemParam<std::vector<std::vector<int>>>(kSteryGradeOptionsParam);
        for (const int option : options) {
            require(option >= 1 && size_t(option) <= grades.size(), ShopCode::GradeLocked);
            const std::vector<int>& pair = grades[size_t(option) - 1];
            require(pair.size() >= 2 && rankOf(p) >= pair[1], ShopCode::GradeLocked);
        }
        std::ranges::sort(options);
        mysteryOf(p).deals[kind].select = options;
    });

    // The arena shop's counters start anew, at the price of goods 994. It is the only page that the game refreshes:
    // the others hold goods sold once for ever or once a week.
    on(cmd::ShopRefresh, [](Player& p, int page) {
        require(page == toInt(E_SHOP_TYPE::BOW), ShopCode::NotRefreshable);
        requirePageOpen(p, page);
        const int refresh = ShopGoods::kBowShopRefresh;
        const ShopRow& price = found(ShopConfig.find(refresh), ShopCode::NotRefreshable);
        ShopPurchases& purchases = purchasesOf(p);
        GoodsCounts& counts = purchases.goods[refresh];
        p.charge(costOf(price, counts.d_buy_times, 1), E_SOURCE::SHOP_REFESH);
        ++counts.d_buy_times;
        ++counts.buy_times;
        for (auto& [id, goods] : purchases.goods) {
            const ShopRow* row = ShopConfig.find(id);
            if (row && row->page == page) goods.buy_times = 0;
        }
        p.pushAfterReply(cmd::ShopData, dataOf(p));
    });

    // The client keeps no day rule for the counters: it hears the new ones.
    onDayChange([](Player& p) {
        if (p.isOnline()) p.push(cmd::ShopData, dataOf(p));
    });
}

}  // namespace server
