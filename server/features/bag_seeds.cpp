// What the seeded accounts have in their bags, besides what other features put there.
#include "server/Feature.h"
#include "server/features/bag.h"
#include "server/features/player.h"

namespace server {
namespace {

using Stock = std::vector<std::pair<int, int64_t>>;

constexpr int kBrocadeBox = 10426;
constexpr int kSeventhDayGift = 10427;

const Stock kNoviceStock = {{10001, 1}, {10010, 2}, {10002, 1}, {10212, 3}, {10250, 5}};

// clang-format off
const Stock kMidGameStock = {
    // For attendants
    {10401, 26}, {10402, 8}, {10403, 2}, {10003, 14}, {10404, 3}, {10405, 6}, {10250, 180}, {10226, 12}, {10113, 45},
    {10114, 20}, {10115, 6},
    // Pills and materials
    {10002, 9}, {10410, 2}, {10411, 4}, {10412, 3}, {10413, 1}, {10414, 7}, {10095, 38}, {10227, 15}, {10228, 3},
    {10101, 12600}, {10126, 120}, {10431, 7}, {10143, 24}, {10144, 18}, {10145, 21}, {10146, 9}, {10147, 12},
    // Purses, boxes and supplies
    {10001, 2}, {10010, 12}, {10420, 3}, {10024, 5}, {10191, 1}, {10100, 16}, {10421, 4}, {10422, 2}, {10423, 2},
    {10424, 3}, {10425, 3}, {10440, 4}, {10441, 5}, {10442, 2}, {kBrocadeBox, 2}, {10036, 1}, {10129, 1}, {10112, 1},
    {10148, 6}, {10229, 3}, {10355, 8}, {10357, 2}, {10450, 20}, {10451, 2}, {10452, 18}, {10453, 3}, {10454, 9},
    {10455, 1}, {10456, 6}, {10457, 1},
    // Maps, appearance cards and chips; the map's fragments are enough to compose
    {10025, 2}, {10026, 1}, {10460, 1}, {10462, 1}, {10464, 1}, {10465, 2}, {10466, 1}, {15402, 1}, {10278, 23},
    {10430, 34},
    // Tokens and charms
    {10032, 60}, {10067, 8}, {10029, 10}, {10240, 6}, {10232, 2}, {10233, 1}, {10212, 48}, {10213, 5}, {10216, 36},
    {10217, 4}};
// clang-format on

void stock(Player& player, const Stock& items) {
    AttrList things;
    for (const auto& [tid, count] : items) things.push_back(AttrTriple::item(tid, count));
    player.grant(things);
}

}  // namespace

FEATURE(BagSeeds) {
    early();

    onSeed(Profile::Novice, [](Player& p) { stock(p, kNoviceStock); });
    onEvent<OpeningEnded>([](Player& p, const OpeningEnded&) { stock(p, kNoviceStock); });

    onSeed(Profile::MidGame, [](Player& p) {
        stock(p, kMidGameStock);
        giveLockedItems(p, kBrocadeBox, 3, p.world.dayStart() + World::kSecondsPerDay);
        giveLockedItems(p, kSeventhDayGift, 1, p.world.dayStart() + 6 * World::kSecondsPerDay);
    });
}

}  // namespace server
