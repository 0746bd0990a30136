/*
 * Runs the card pools and the exchange of universal chips for an attendant's own. A draw goes
 * through its checks, then takes the free turn or charges the player, rolls each award and grants
 * them all together with the star dust. The counts behind the limit, the price and the first card
 * live in a per-player record for each pool, which the draw updates, the tavern's data reads and
 * the change of day partly clears.
 */
#include "protocol/tavern.h"
#include "config/BaseAttendantConfig.h"
#include "config/ItemConfig.h"
#include "config/LuckPoolConfig.h"
#include "server/Feature.h"
#include "server/features/activity.h"
#include "server/features/atlas.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "server/features/recharge.h"

namespace server {
namespace {

constexpr int64_t kDay = 86400;
constexpr int kFiveDraw = 5;
/// One draw in so many brings an attendant's card; the first of a pool always does.
constexpr double kCardChance = 0.2;
/// Besides what is drawn: star dust for each draw.
constexpr int64_t kStarDustPerDraw = 10;

/// The free single draw comes back after so long.
int64_t freeInterval(int pool) {
    switch (pool) {
        case 1: return 30 * 60;
        case 2: return kDay;
        default: return 2 * kDay;
    }
}

/// One player's counts in one pool. The paid counts start again each day.
struct PoolRecord {
    // Zero in a new record lies in the past, so the first single draw of a pool is free at once.
    int64_t freeAt = 0;
    // Counts free and paid draws alike and is not cleared by the day; zero marks the pool's first
    // draw.
    int draw_num = 0;
    // Counts cards bought, not purchases: a five-draw adds five here and one to `gold_draw_com`.
    // Draws paid with an item add to neither.
    int gold_draw_one = 0;
    int gold_draw_com = 0;
    FIELDS(freeAt, draw_num, gold_draw_one, gold_draw_com)
};

struct DrawPools {
    std::map<int, PoolRecord> pools;
    FIELDS(pools)
};

bool isOpen(Player& p, const LuckPoolRow& row) {
    return luckPoolOpen(
        row, p.has(row.condition), [&p](int content) { return isContentOpen(p, content); }, fourPickOneOf(p));
}

int limitOf(Player& p, const LuckPoolRow& row) {
    return drawLimitOf(row, vipOf(p));
}

AttrTriple costOf(Player& p, const LuckPoolRow& row, int count, const PoolRecord& record) {
    const double discount = hasMonthCard(p) ? kDrawMonthCardDiscount : 1;
    const AttrTriple cost = drawCostOf(row, count, record.gold_draw_one, discount,
                                       [&p](int tid) { return p.holds(AttrTriple::item(tid)); });
    // Refuses a draw whose price works out at nothing, so that a draw that isn't free is not given
    // away.
    require(cost.num > 0);
    return cost;
}

/// An attendant's card, of a rarity that the pool's grade allows.
std::optional<AttrTriple> drawCard(Player& p, const LuckPoolRow& row) {
    // A pool of rate 5 allows rarities up to 3; rates of 3 and below allow only rarity 1.
    const int highest = std::max(1, row.rate - 2);
    std::vector<int> cards;
    for (const BaseAttendantRow& attendant : BaseAttendantConfig) {
        if (attendant.isCollectible() && attendant.rarity <= highest && attendant.card_param.card_id > 0)
            cards.push_back(attendant.card_param.card_id);
    }
    // With no card to give, the caller falls back to an ordinary item.
    if (cards.empty()) return {};
    return AttrTriple::item(cards[size_t(p.world.random.between(0, int64_t(cards.size()) - 1))], 1);
}

AttrTriple drawItem(Player& p, int pool) {
    std::vector<AttrTriple> awards;
    for (const LuckDrawRow& row : LuckDrawConfig) {
        if (row.pool_type == pool) awards.push_back(row.award);
    }
    // An empty list would make the upper bound below -1 and leave nothing to index.
    require(!awards.empty());
    return awards[size_t(p.world.random.between(0, int64_t(awards.size()) - 1))];
}

s2c_lottery_draw draw(Player& p, int pool, DrawKind kind) {
    const LuckPoolRow& row = found(LuckPoolConfig.find(pool), TavernCode::NoSuchPool);
    require(kind == DrawKind::Single || kind == DrawKind::Five);
    require(isOpen(p, row), TavernCode::PoolLocked);
    const std::optional<int> fiveDrawGate = SystemGate(kFiveDrawSystem).systemId();
    // Single draws skip the gate, and five-draws pass when the gate names no system.
    require(kind == DrawKind::Single || !fiveDrawGate || mayUseFunction(p, *fiveDrawGate), ResultCode::NotOpen);
    PoolRecord& record = p.state<DrawPools>().pools[pool];
    const int count = kind == DrawKind::Five ? kFiveDraw : 1;
    const int64_t now = p.world.now();
    const bool free = kind == DrawKind::Single && record.freeAt <= now;
    // A five-draw must fit whole: with a limit of 20 and 16 bought, five are refused but a single
    // passes. A free draw needs room too, though it adds nothing to the count.
    require(count <= limitOf(p, row) - record.gold_draw_one, TavernCode::LimitReached);

    // The reply tells what was owned before the draw; the attendants' own news follow it.
    const Player::PushesAfterReply later(p);
    if (free) {
        // The wait runs from this draw, so free turns don't pile up while unused.
        record.freeAt = now + freeInterval(pool);
    } else {
        // Priced before the counts below go up, since the price depends on how many were bought
        // already.
        const AttrTriple cost = costOf(p, row, count, record);
        p.charge({cost}, E_SOURCE::DRAW_CARD);
        if (cost.type != E_ROLE_ATTR_TYPE::TOOL) {
            record.gold_draw_one += count;
            if (kind == DrawKind::Five) ++record.gold_draw_com;
        }
    }
    s2c_lottery_draw reply;
    AttrList gains;
    for (int k = 0; k < count; ++k) {
        // `draw_num` rises only after the loop, so `k == 0` keeps the sure card to the first of a
        // five-draw; the other four take the usual chance.
        const bool card = (record.draw_num == 0 && k == 0) || p.world.random.chance(kCardChance);
        std::optional<AttrTriple> award = card ? drawCard(p, row) : std::nullopt;
        const AttrTriple thing = award ? *award : drawItem(p, pool);
        reply.luck_award.push_back({.type = toInt(thing.type), .tid = thing.subtype, .num = thing.num});
        gains.push_back(thing);
    }
    record.draw_num += count;
    const AttrTriple dust{E_CURRENCY_ATTR::TALISMAN_XINCHEN, kStarDustPerDraw * count};
    reply.award.push_back({.type = toInt(dust.type), .tid = dust.subtype, .num = dust.num});
    gains.push_back(dust);
    p.grant(gains, E_SOURCE::DRAW_CARD);
    return reply;
}

void addPools(Player& p, const GatherTavernData& gather) {
    auto& pools = p.state<DrawPools>().pools;
    for (const LuckPoolRow& row : LuckPoolConfig) {
        // Indexing creates a missing record, so a pool never drawn from is still listed, with
        // zeros.
        const PoolRecord& record = pools[row.id];
        gather.data.free_refresh_time.push_back({.type = row.id, .time = record.freeAt});
        gather.data.ld_num.push_back({.pool = row.id,
                                      .draw_num = record.draw_num,
                                      .gold_draw_one = record.gold_draw_one,
                                      .gold_draw_com = record.gold_draw_com});
    }
}

/// Universal chips of the attendant's kind for its own.
void exchangeChips(Player& p, int tid, int64_t count) {
    const BaseAttendantRow& attendant = found(BaseAttendantConfig.find(tid));
    const ItemRow& chip = found(ItemConfig.find(attendant.chip_id), TavernCode::NotYetAvailable);
    // The check for an empty list must come before `front()` below. The chips are swapped one for
    // one.
    require(!chip.related_tool.empty() && count > 0 && count <= 9999, TavernCode::NotYetAvailable);
    p.charge({AttrTriple::item(chip.related_tool.front(), count)}, E_SOURCE::USE_IETM);
    p.grant({AttrTriple::item(chip.tid, count)}, E_SOURCE::USE_IETM);
}

}  // namespace

FEATURE(Tavern) {
    on(cmd::LotteryDraw, draw);
    on(cmd::ExchangeChip, exchangeChips);
    onEvent<GatherTavernData>(addPools);
    onDayChange([](Player& p) {
        // `draw_num` and `freeAt` stay as they are, so a new day brings neither another sure card
        // nor an early free draw.
        for (auto& [pool, record] : p.state<DrawPools>().pools) {
            record.gold_draw_one = 0;
            record.gold_draw_com = 0;
        }
        // Sent after the reset, so that the client gets the cleared counts.
        if (p.isOnline()) p.push(cmd::TavernData, tavernDataOf(p));
    });
}

}  // namespace server
