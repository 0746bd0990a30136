// The attendants that the seeded accounts start with.
#include "config/ItemConfig.h"
#include "server/Feature.h"
#include "server/features/atlas.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/mystery.h"
#include "server/features/player.h"
#include "types/DeployType.h"
#include "types/MysteryType.h"

namespace server {
namespace {

constexpr int kWashItem = 32012;
constexpr int kSafeLockItem = 10127;
constexpr int kSkinItem = 121031;
constexpr int kSummoningItem = 10207;
constexpr int kMidGamePlatformLevel = 5;

/// An attendant to seed, with so many holes activated.
struct Seed {
    int tid;
    int level;
    int breach = 0;
    int holes = 0;
};

void plant(Player& player, const Seed& seed) {
    Attendant& attendant = placeAttendant(player, seed.tid, seed.level, seed.breach);
    for (int hole = 1; hole <= seed.holes; ++hole) {
        // The first page is good enough for its bonus; the others are mixed.
        const int quality = hole <= PelletRules::kHolesPerPage ? 3 + hole % 3 : 1 + (hole + seed.tid) % 4;
        const PercentRange range = AttInnerPelletQualityConfig.at(quality).percentage;
        attendant.pellets[hole] = {hole, quality, range.highest - hole % 10};
    }
}

AttrTriple chipsFor(int tid, double share) {
    const int chip = BaseAttendantConfig.at(tid).chip_id;
    return AttrTriple::item(chip, int64_t(double(ItemConfig.at(chip).chip_compose.need) * share));
}

/// The price of the attendant's next breakthrough, but for its cards.
void grantBreachMaterials(Player& player, int tid) {
    AttrList costs = AttendantRules::getBreachComsume(tid, attendantOf(player, tid).breach);
    const AttrTriple card = AttrTriple::item(BaseAttendantConfig.at(tid).card_param.card_id);
    std::erase_if(costs, [&](const AttrTriple& cost) { return cost.is(card); });
    player.grant(costs);
}

void seedMidGame(Player& player) {
    constexpr Seed kSeeds[] = {{2103, 48, 2, 24}, {2104, 46, 2, 23}, {2107, 42, 2, 21}, {2105, 40, 2, 20},
                               {2101, 35, 1, 12}, {2205, 30, 1, 15}, {2207, 24, 1, 12}, {2112, 20, 1, 10},
                               {2303, 12, 1, 6},  {2402, 8, 1, 4},   {2108, 5, 0, 2},   {2102, 1}};
    for (const Seed& seed : kSeeds) plant(player, seed);
    attendantOf(player, 2103).spirit.spirit = 35;
    player.state<Atlas>().singles = {2101, 2103, 2104, 2105, 2107, 2108, 2112, 2205, 2207, 2303};

    // 2108 can break through at once; 2101 lacks one card, for which it has the chips.
    grantBreachMaterials(player, 2108);
    grantBreachMaterials(player, 2101);
    // Composing 2202 completes a second combination of the atlas.
    player.grant({chipsFor(2101, 1), chipsFor(2202, 1), chipsFor(2308, 0.6), chipsFor(2210, 0.25)});
    player.grant({AttrTriple::item(kWashItem, 300),
                  AttrTriple::item(kSafeLockItem, 30),
                  AttrTriple::item(kSkinItem, 1),
                  AttrTriple::item(SpitetItemId, 8),
                  AttrTriple::item(kSummoningItem, 45),
                  {E_CURRENCY_ATTR::SEYEN, 500000}});

    // What the home city must offer for these levels, and for a rebirth of the first gradation.
    for (const AttrTriple need : {AttrTriple{E_BUILDING_TYPE::JULINGTAI, kMidGamePlatformLevel},
                                  AttrTriple{E_ROLE_ATTR_TYPE::SLG_TECH, AttendantRules::rebirthTech(1), 1}}) {
        player.grant({need.withNum(std::max<int64_t>(need.num - player.holds(need), 0))});
    }
}

void seedRival(Player& player) {
    const int number = player.account().rivalNumber, level = 8 + 7 * number;
    const std::vector<AttLineupRow>& lineups = AttLineupConfig.rows();
    int place = 0;
    for (const int tid : lineups.at(size_t(number - 1) % lineups.size()).attendant) {
        const int own = level - place++;
        plant(player, {tid, own, AttendantRules::getAttendantBreachByLevel(tid, own), own / 3});
    }
}

}  // namespace

FEATURE(AttendantSeeds) {
    after("Home");
    onSeed(Profile::MidGame, seedMidGame);
    onSeed(Profile::Rival, seedRival);
    onSeed(Profile::Novice, [](Player& p) {
        plant(p, {2102, 3});
        plant(p, {2101, 1});
        p.grant({{E_CURRENCY_ATTR::SEYEN, 3000}});
    });
    // The opening dungeon's monsters are fought with these, so they come with the role; a role made in the opening
    // has the stronger in its line-up.
    onEvent<RoleCreated>([](Player& p, const RoleCreated&) {
        p.grant({{E_ROLE_ATTR_TYPE::ATTENDANT, 2102, 1}, {E_ROLE_ATTR_TYPE::ATTENDANT, 2101, 1}});
        const std::vector<int> leader = strongestAttendants(p, 1);
        const bool inOpening = p.state<MysteryProgress>().runing_id == NEW_PLAYER_MYSTERY_ID;
        if (inOpening && lineUpOf(p, int(E_DEPLOY_TYPE::ATTENDANT)).attendants.front() == 0 && !leader.empty()) {
            placeLineUp(p, int(E_DEPLOY_TYPE::ATTENDANT), {.attendants = {leader.front(), 0, 0, 0, 0}});
        }
    });
}

}  // namespace server
