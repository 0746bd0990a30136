/*
 * Keeps a player's currency amounts and answers for asset attributes: what is held, what may be
 * spent, how a change is booked and which code reports a lack. The four functions given to `keeps`
 * share one map per player, `Currencies::amounts`, which `change` alone writes. Gold and diamonds
 * are stored apart but can be spent together, so a cost in gold may run on into diamonds. Balances
 * go out as a push after a change and inside the answer to `PlayerInfoQuery`.
 */
#include "server/Feature.h"
#include "server/features/player.h"

namespace server {
namespace {

using enum E_CURRENCY_ATTR;

struct Currencies {
    std::map<E_CURRENCY_ATTR, int64_t> amounts;
    FIELDS(amounts)
};

/// Rows of `MsgConfig`.
const std::map<E_CURRENCY_ATTR, int> kLackCodes = {{GOLD, ResultCode::LacksGold},
                                                   {DIAMOND, ResultCode::LacksGold},
                                                   {GOLD_AND_DIAMOND, ResultCode::LacksGold},
                                                   {SILVER, ResultCode::LacksSilver},
                                                   {LEAF, 112},
                                                   {SEYEN, 114},
                                                   {ACHIEVE, 115},
                                                   {SPIRIT_STONE, 116},
                                                   {FIRE_SPIRIT, 117}};

const AttrList kNoviceWealth = {{GOLD, 100}, {SILVER, 20'000}, {SEYEN, 5'000}};
const AttrList kMidGameWealth = {{GOLD, 8'600},           {DIAMOND, 1'200},      {SILVER, 1'280'000},
                                 {SEYEN, 460'000},        {SPIRIT_STONE, 3'200}, {FIRE_SPIRIT, 2'400},
                                 {BOW_SS_SCORE, 1'500},   {LEAF, 260},           {TALISMAN_XINCHEN, 2'800},
                                 {SPIRIT_CRYSTAL, 1'900}, {HELP_SCORE, 640}};

E_CURRENCY_ATTR currencyOf(const AttrTriple& thing) {
    return E_CURRENCY_ATTR(thing.subtype);
}

// `DIAMOND` alone is left out, so a cost in diamonds never draws on gold.
bool isGold(const AttrTriple& thing) {
    return thing.is(GOLD) || thing.is(GOLD_AND_DIAMOND);
}

int lackCode(const AttrTriple& thing) {
    const auto entry = kLackCodes.find(currencyOf(thing));
    return entry == kLackCodes.end() ? ResultCode::LacksMaterials : entry->second;
}

int64_t holds(const Player& player, const AttrTriple& thing) {
    const auto& amounts = player.state<Currencies>().amounts;
    // The sum has no entry of its own in the map, because `change` splits it into the two parts.
    return thing.is(GOLD_AND_DIAMOND) ? readAt(amounts, GOLD) + readAt(amounts, DIAMOND)
                                      : readAt(amounts, currencyOf(thing));
}

int64_t spendable(const Player& player, const AttrTriple& thing) {
    // A price in gold may be paid with diamonds too: with 30 gold and 50 diamonds, `holds` says 30
    // for gold and this says 80.
    return holds(player, isGold(thing) ? GOLD_AND_DIAMOND : thing);
}

AttrEntry entryOf(E_CURRENCY_ATTR currency, int64_t amount, E_SOURCE source = E_SOURCE::INIT) {
    return {.type = E_ROLE_ATTR_TYPE::ASSETS, .subtype = toInt(currency), .value = amount, .source = source};
}

void change(Player& player, const AttrList& changes, E_SOURCE source) {
    s2c_update_player_attr push;
    const auto add = [&](E_CURRENCY_ATTR currency, int64_t difference) {
        if (difference == 0) return;
        int64_t& amount = player.state<Currencies>().amounts[currency];
        // Costs in gold and in diamonds may each be covered and yet not both.
        addToHeld(amount, difference, lackCode(currency));
        // `amount` refers to the map's entry, so the client gets the new balance and not the
        // difference.
        push.attr_list.push_back(entryOf(currency, amount, source));
    };
    for (const AttrTriple& each : changes) {
        if (isGold(each)) {
            // A cost takes gold down to zero first and the rest from diamonds: -60 with 30 gold
            // held gives -30 in gold and -30 in diamonds. A gain lies above the negative bound and
            // goes wholly to gold.
            const int64_t inGold = std::max(each.num, -holds(player, GOLD));
            add(GOLD, inGold);
            add(DIAMOND, each.num - inGold);
        } else {
            add(currencyOf(each), each.num);
        }
        // Spending leaves the total alone, so it sums up what was gained.
        if (each.is(MYSTERY_JADE) && each.num > 0)
            setValue(player, {E_BASE_ATTR::JADE_TOTAL, player.holds(E_BASE_ATTR::JADE_TOTAL) + each.num}, source);
    }
    player.push(cmd::UpdatePlayerAttr, push);
}

}  // namespace

FEATURE(Currency) {
    early();
    after("Player");
    keeps(E_ROLE_ATTR_TYPE::ASSETS, {.holds = holds, .change = change, .lackCode = lackCode, .spendable = spendable});

    onSeed([](Player& p) {
        const bool isEstablished = p.profile() == Profile::MidGame || p.profile() == Profile::Rival;
        p.grant(isEstablished ? kMidGameWealth : kNoviceWealth);
    });

    onEvent<PlayerInfoQuery>([](Player& p, const PlayerInfoQuery& query) {
        for (const auto& [currency, amount] : p.state<Currencies>().amounts)
            query.info.attr.push_back(entryOf(currency, amount));
    });
}

}  // namespace server
