#include "config/RecoverConfig.h"
#include "server/Feature.h"
#include "server/features/player.h"

namespace server {
namespace {

using enum E_ROLE_RECOVER_ATTR;

struct Counter {
    int64_t value = 0;
    /// When it next recovers; 0 while it is full.
    int64_t nextAt = 0;
    FIELDS(value, nextAt)
};

struct RecoveringCounters {
    std::map<int, Counter> counters;
    FIELDS(counters)
};

AttrEntry entryOf(int subtype, const Counter& counter, E_SOURCE source = E_SOURCE::INIT) {
    return {.type = E_ROLE_ATTR_TYPE::RECOVER,
            .subtype = subtype,
            .value = counter.value,
            .time = counter.nextAt,
            .source = source};
}

/// Starts the clock of a counter that has fallen below its limit, and stops that of a full one.
void setClock(Counter& counter, const RecoverRow& rule, int64_t now) {
    if (counter.value >= rule.limit) {
        counter.nextAt = 0;
    } else if (counter.nextAt == 0) {
        counter.nextAt = now + rule.interval;
    }
}

/// Counts into the counter every recovery that is due by now; false when none was.
bool catchUp(Counter& counter, int subtype, int64_t now) {
    const RecoverRow* rule = RecoverConfig.find(subtype);
    if (!rule) return false;
    const RecoveringCount counted = recoveredBy(*rule, {counter.value, counter.nextAt}, now);
    if (counted == RecoveringCount{counter.value, counter.nextAt}) return false;
    counter.value = counted.value;
    counter.nextAt = counted.nextAt;
    return true;
}

/// The counter, with every recovery that is due by now; the client hears of those.
Counter& upToDate(Player& player, int subtype) {
    Counter& counter = player.state<RecoveringCounters>().counters[subtype];
    if (catchUp(counter, subtype, player.world.now()))
        player.push(cmd::UpdatePlayerAttr, {{entryOf(subtype, counter, E_SOURCE::SOURCE_RECOVER)}});
    return counter;
}

/// The counter's value with every recovery that is due by now, for a reading that changes nothing: the clock's
/// second and the next change count them in.
int64_t valueOf(const Player& player, int subtype) {
    const Counter& counter = readAt(player.state<RecoveringCounters>().counters, subtype);
    const RecoverRow* rule = RecoverConfig.find(subtype);
    return rule ? recoveredBy(*rule, {counter.value, counter.nextAt}, player.world.now()).value : counter.value;
}

void change(Player& player, const AttrList& changes, E_SOURCE source) {
    for (const AttrTriple& each : changes) {
        Counter& counter = upToDate(player, each.subtype);
        counter.value += each.num;
        if (const RecoverRow* rule = RecoverConfig.find(each.subtype)) {
            // A gift may overfill a counter, but the fatigue, shown as the limit less the value, stops at none.
            if (each.is(FATIGUE)) counter.value = std::min(counter.value, rule->limit);
            setClock(counter, *rule, player.world.now());
        }
        player.push(cmd::UpdatePlayerAttr, {{entryOf(each.subtype, counter, source)}});
    }
}

int lackCode(const AttrTriple& thing) {
    constexpr int kLacksVigour = 107, kLacksChallenges = 108, kLacksMana = 109;
    if (thing.is(VIT)) return kLacksVigour;
    if (thing.is(BOW_TIMES)) return kLacksChallenges;
    return thing.is(MANA) ? kLacksMana : ResultCode::LacksMaterials;
}

}  // namespace

FEATURE(Recovery) {
    early();
    keeps(E_ROLE_ATTR_TYPE::RECOVER,
          {.holds = [](const Player& p, const AttrTriple& thing) { return valueOf(p, thing.subtype); },
           .change = change,
           .lackCode = lackCode});

    onSeed([](Player& p) {
        for (const RecoverRow& rule : RecoverConfig) p.grant({{E_ROLE_ATTR_TYPE::RECOVER, rule.id, rule.limit}});
    });

    // Only those online are told; a reading catches up for anyone else.
    onSecond([](World& world) {
        for (Player* player : world.onlinePlayers()) {
            for (const int subtype : RecoverConfig.getIds()) upToDate(*player, subtype);
        }
    });

    // The record of the login carries what has recovered while the player was away, so it needs no push of its own.
    onEvent<PlayerInfoQuery>([](Player& p, const PlayerInfoQuery& query) {
        for (auto& [subtype, counter] : p.state<RecoveringCounters>().counters) {
            catchUp(counter, subtype, p.world.now());
            query.info.attr.push_back(entryOf(subtype, counter));
        }
    });
}

}  // namespace server
