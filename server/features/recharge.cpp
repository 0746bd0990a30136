// Payments: the test purchase delivers products, and the first-recharge tiers, cards and VIP gifts follow from them.
#include "server/features/recharge.h"

#include "config/RechargeAwardConfig.h"
#include "config/RechargeConfig.h"
#include "config/VipConfig.h"
#include "protocol/recharge.h"
#include "protocol/result_code.h"
#include "server/Feature.h"
#include "server/features/player.h"
#include "server/http/operator.h"
#include "types/SystemFuncType.h"

namespace server {

namespace {

// In seconds. It is added to `world.now()` and `world.dayStart()`, so those have to count in
// seconds too.
constexpr int64_t kDay = 86400;
constexpr int kHeld = 1;
// The last day that a first-recharge tier reaches. It stops the daily step and limits what can be
// claimed.
constexpr int kAwardDays = 3;

// The keys differ: `products` goes by product type, so products of one type share a record, while
// `recharged` and `packReady` go by product id.
struct Payments {
    /// By product type.
    std::map<int, ProductState> products;
    std::set<int> recharged;
    /// Diamonds of recharge.
    int64_t total = 0;
    // By tier id. `day` is 0 until the tier is reached and then tells how many days' awards are
    // open; `accu_award` lists the days already claimed.
    std::map<int, FirstRechargeTier> tiers;
    std::set<int> vipGifts;
    /// The orders already delivered.
    std::set<std::string> orders;
    /// By pack: when it may be bought again.
    std::map<int, int64_t> packReady;
    FIELDS(products, recharged, total, tiers, vipGifts, orders, packReady)
};

// Every type but the month card gets 7 days, so this is to be asked about the two cards only.
int64_t cardTerm(int type) {
    return type == RechargeRow::kMonthCard ? 30 * kDay : 7 * kDay;
}

// The most that may be left on a card when it is renewed: a month card with 5 days left can be
// renewed, one with 6 cannot.
int64_t renewWindow(int type) {
    return type == RechargeRow::kWeekCard ? 2 * kDay : 5 * kDay;
}

std::vector<FirstRechargeTier> tiersOf(Player& player) {
    std::vector<FirstRechargeTier> tiers;
    for (const RechargeAwardRow& tier : RechargeAwardConfig) {
        // The lookup creates nothing: a tier without a record goes out as a blank one with its id,
        // and the player's state stays as it was.
        const auto kept = player.state<Payments>().tiers.find(tier.id);
        tiers.push_back(kept != player.state<Payments>().tiers.end() ? kept->second : FirstRechargeTier{.id = tier.id});
    }
    return tiers;
}

s2c_recharge_list productsOf(Player& player) {
    s2c_recharge_list list;
    for (const auto& [type, state] : player.state<Payments>().products) list.info.push_back(state);
    list.recharged.assign(player.state<Payments>().recharged.begin(), player.state<Payments>().recharged.end());
    return list;
}

s2c_recharge_total totalOf(Player& player) {
    return {.accu_num = player.state<Payments>().total, .r_accu_info = tiersOf(player)};
}

/// Why the product may not be bought now; empty when it may.
std::string refusalOf(Player& player, const RechargeRow& product) {
    Payments& payments = player.state<Payments>();
    const int64_t now = player.world.now();
    if (product.type == RechargeRow::kMonthCard || product.type == RechargeRow::kWeekCard) {
        const auto card = payments.products.find(product.type);
        // A lapsed card leaves a negative remainder, so it passes.
        if (card != payments.products.end() && card->second.time - now > renewWindow(product.type))
            return "剩余时间过长，暂不能续购";
    }
    if (product.type >= RechargeRow::kPack) {
        const auto ready = payments.packReady.find(product.id);
        if (ready != payments.packReady.end() && ready->second > now) return "该礼包今日已购买";
    }
    return {};
}

void qualifyTiers(Player& player, int64_t paid) {
    Payments& payments = player.state<Payments>();
    for (const RechargeAwardRow& tier : RechargeAwardConfig) {
        FirstRechargeTier& record = payments.tiers[tier.id];
        record.id = tier.id;
        // With tiers that ask for 100, two payments of 60 open one that goes by the total, now
        // 120, but not one that goes by the single payment. The total therefore has to include the
        // payment before this runs.
        const int64_t counted = tier.check_type == 1 ? paid : payments.total;
        // Only a tier at day 0 is started, so a later payment does not throw one on day 3 back to
        // day 1.
        if (record.day == 0 && counted >= tier.min_count) record.day = 1;
    }
}

void deliver(Player& player, const RechargeRow& product) {
    Payments& payments = player.state<Payments>();
    const int64_t now = player.world.now();
    // This is read before the id goes into `recharged` further down, or no purchase would count as
    // the first. It goes by product, so each diamond product has a first bonus of its own.
    const bool first = !payments.recharged.contains(product.id);
    int64_t diamonds = product.diamond;
    if (product.type == RechargeRow::kDiamonds) diamonds += first ? product.firstextra_gold : product.extra_gold;
    player.grant({{E_CURRENCY_ATTR::DIAMOND, diamonds}, {E_ROLE_ATTR::VIP_EXP, product.vip_exp}}, E_SOURCE::PAY);

    if (product.type == RechargeRow::kMonthCard || product.type == RechargeRow::kWeekCard) {
        ProductState& card = payments.products[product.type];
        card.type = product.type;
        // A running card is extended from its end, a new or lapsed one from now: a month card with
        // 3 days left then has 33.
        card.time = std::max(card.time, now) + cardTerm(product.type);
        card.state = kHeld;
        ++card.times;
    } else {
        ProductState& bought = payments.products[product.type];
        bought.type = product.type;
        bought.state = kHeld;
        ++bought.times;
    }
    // The pack opens again at the start of the next day, not 24 hours on; bought an hour before
    // that, it is closed for an hour.
    if (product.type >= RechargeRow::kPack) payments.packReady[product.id] = player.world.dayStart() + kDay;
    payments.recharged.insert(product.id);
    // A price of 6 counts as 60, in the unit that `total` and the tiers' `min_count` use.
    const int64_t paid = int64_t(product.rmb) * 10;
    payments.total += paid;
    qualifyTiers(player, paid);

    // The state is settled by now, so the messages and the listeners below see the new total,
    // tiers and pack times.
    player.push(cmd::RechargeTotal, totalOf(player));
    player.push(cmd::RechargeList, productsOf(player));
    player.announce(Recharged{paid, product.type});
    if (product.type >= RechargeRow::kPack) player.announce(PackPaid{product.id});
    player.push(cmd::RechargeDone, {});
}

void purchase(Player& player, const TestPurchase& purchase) {
    const int productId = int(Value(purchase.productId).asInt64());
    const RechargeRow* product = RechargeConfig.find(productId);
    // An unknown product leaves both `delivered` and `refusal` as the caller set them.
    if (!product) return;
    Payments& payments = player.state<Payments>();
    // This has to come before `refusalOf`: delivering a pack closes it for the day, so a repeat of
    // its order would be refused instead of confirmed. The repeat is reported as delivered, and
    // nothing is granted again.
    if (!purchase.orderId.empty() && payments.orders.contains(purchase.orderId)) {
        purchase.delivered = true;
        return;
    }
    if (std::string refusal = refusalOf(player, *product); !refusal.empty()) {
        purchase.refusal = std::move(refusal);
        return;
    }
    // The order is noted only once the purchase may go ahead, so one that is refused now can still
    // be delivered later under the same id.
    if (!purchase.orderId.empty()) payments.orders.insert(purchase.orderId);
    deliver(player, *product);
    purchase.delivered = true;
}

void claimDay(Player& player, int tierId, int day) {
    // The row is looked up first, because `tiers[tierId]` below creates a record for whatever id
    // it is given.
    const RechargeAwardRow& tier = found(RechargeAwardConfig.find(tierId), ResultCode::Failed);
    FirstRechargeTier& record = player.state<Payments>().tiers[tierId];
    record.id = tierId;
    // Days can be claimed in any order up to the one reached: at day 2, days 1 and 2 are open and
    // day 3 is refused.
    require(day >= 1 && day <= std::min(record.day, kAwardDays), ResultCode::ProgressTooLow);
    require(std::ranges::find(record.accu_award, day) == record.accu_award.end(), ResultCode::AlreadyClaimed);
    record.accu_award.push_back(day);
    player.grant(tier.award(day), E_SOURCE::SOURCE_RECHARGE_ACCU);
}

void buyVipGift(Player& player, int level) {
    const VipRow& row = found(VipConfig.find(level), ResultCode::Failed);
    require(level <= vipOf(player), RechargeCode::VipTooLow);
    require(!player.state<Payments>().vipGifts.contains(level), ResultCode::AlreadyClaimed);
    // The price is taken before the gift is noted, so a charge that throws leaves the gift still
    // to be bought.
    player.charge({giftPriceOf(row)});
    player.state<Payments>().vipGifts.insert(level);
    player.grant(row.gift, E_SOURCE::VIP_GIFT);
}

}  // namespace

int64_t totalRecharged(Player& player) {
    return player.state<Payments>().total;
}

static bool hasCard(Player& player, int type) {
    const auto& products = player.state<Payments>().products;
    const auto card = products.find(type);
    // The card ends on the second: when `time` equals the present time it is no longer held. A
    // `time` of -1 counts as no card.
    return card != products.end() && card->second.time != -1 && player.world.now() < card->second.time;
}

bool hasMonthCard(Player& player) {
    return hasCard(player, RechargeRow::kMonthCard);
}

bool hasWeekCard(Player& player) {
    return hasCard(player, RechargeRow::kWeekCard);
}

void finishFirstRecharge(Player& player) {
    Payments& payments = player.state<Payments>();
    // A total already above 980 is kept. The tiers are then set to their last day with all three
    // awards marked as claimed, and nothing is granted for them here.
    payments.total = std::max<int64_t>(payments.total, 980);
    for (const RechargeAwardRow& tier : RechargeAwardConfig)
        payments.tiers[tier.id] = {.id = tier.id, .day = kAwardDays, .accu_award = {1, 2, 3}};
    player.push(cmd::RechargeTotal, totalOf(player));
}

FEATURE(Recharge) {
    after("Player");

    onLogin([](Player& p) { p.push(cmd::RechargeSwitch, {}); });
    // A first-recharge tier's next day comes at midnight, and with it its award, to a player who stays in the game.
    onDayChange([](Player& p) {
        bool moved = false;
        for (auto& [id, tier] : p.state<Payments>().tiers) {
            // A tier at 0 has not been reached and must not start by itself, and one at 3 is
            // complete. A tier opened today goes to 2 at the next day change and to 3 at the one
            // after.
            if (tier.day == 0 || tier.day >= kAwardDays) continue;
            ++tier.day;
            moved = true;
        }
        // The days move on whether or not the player is online; only the message depends on it.
        if (moved && p.isOnline()) p.push(cmd::RechargeTotal, totalOf(p));
    });
    onEvent<TestPurchase>(purchase);

    // The login asks for the products and the recharged total, and the pack's pre-check and the VIP gifts stand behind
    // the recharge and the privileges, which are open to all; the first recharge's awards are claimed on its own page.
    on(cmd::RechargeList, [](Player& p) { return productsOf(p); });
    on(cmd::RechargeTotal, [](Player& p) { return totalOf(p); });
    on(cmd::RechargeAward, E_SYSTEM_TYPE::FIRST_CHARGE, [](Player& p, int tier, int day) {
        claimDay(p, tier, day);
        return s2c_recharge_award{.r_accu_info = tiersOf(p)};
    });
    // The first argument is not used. The answer is 0 for a pack never bought, and a time already
    // past means that it can be bought again.
    on(cmd::RechargeCheck, [](Player& p, int, int productId) {
        const auto ready = p.state<Payments>().packReady.find(productId);
        return s2c_recharge_check{.recharge_time = ready == p.state<Payments>().packReady.end() ? 0 : ready->second};
    });
    on(cmd::VipGiftLog, [](Player& p) {
        const std::set<int>& bought = p.state<Payments>().vipGifts;
        return s2c_vip_gift_log{.log = {bought.begin(), bought.end()}};
    });
    on(cmd::VipGiftBuy, [](Player& p, int level) { buyVipGift(p, level); });
}

}  // namespace server
