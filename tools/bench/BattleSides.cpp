/*
 * Plays seeded fights between two randomly drawn sides and keeps the record that packs into the
 * most bytes. Each seed feeds both the drawing of the sides and the simulation, so a run can be
 * repeated.
 */
#include "BattleSides.h"

#include "config/BaseAttendantConfig.h"
#include "engine/core/Random.h"
#include "protocol/codec.h"

namespace {

constexpr int kCards = 5;
constexpr int kLevel = 60;
constexpr uint64_t kSeeds = 60;

server::FightSide fullSide(Random& random, std::string name) {
    std::vector<int> tids;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (row.id >= 2101 && row.id <= 2513) tids.push_back(row.id);
    }
    server::FightSide side{.name = std::move(name), .lead = 12, .upperHand = int(random.between(0, 100))};
    for (int card = 0; card < kCards; ++card) {
        const int tid = tids[size_t(random.between(0, int64_t(tids.size()) - 1))];
        side.cards.push_back(server::fighterOf(server::Attendant{.tid = tid, .level = kLevel, .breach = kLevel / 10}));
    }
    // Integer division puts every card at breach 6 and the talisman at level 7 for level 60.
    side.talismans.push_back({.tid = 3001, .master = 0, .level = kLevel / 10 + 1});
    side.hp = side.maxHp = int64_t{1} << 40;
    return side;
}

}  // namespace

BattleReport longestFight() {
    BattleReport longest;
    size_t longestSize = 0;
    for (uint64_t seed = 0; seed < kSeeds; ++seed) {
        Random random(seed);
        // Both sides draw from one generator, the first before the second, so swapping them
        // changes every fight.
        const server::FightSide a = fullSide(random, "我"), b = fullSide(random, "敌");
        BattleReport record =
            server::simulateFight(a, b, {.scene = 101, .seed = seed, .param = "old_rank=12;new_rank=9"});
        // Length means packed bytes, not rounds; on a tie the earlier seed stays.
        if (const size_t size = packRecord(record).size(); size > longestSize) {
            longestSize = size;
            longest = std::move(record);
        }
    }
    return longest;
}
