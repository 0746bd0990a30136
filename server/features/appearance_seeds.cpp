// How the seeded accounts are dressed.
#include "config/RoleResConfig.h"
#include "server/Feature.h"
#include "server/features/appearance.h"

namespace server {
namespace {

/// An avatar, a pendant and a title; 0 for none.
using Outfit = std::array<int, 3>;

constexpr Outfit kMidGameOutfit = {12, 2001, 3002};
// Given but not worn, so the title of the outfit stays on.
constexpr int kTimedTitle = 3003;
constexpr int kTimedTitleDays = 5;
// One row for each rival, in the order of their numbers. `dressIn` finds the kind from the id, so
// the places within a row are only for the reader.
constexpr std::array<Outfit, World::kRivalCount> kRivalOutfits{{{14, 0, 0},
                                                                {13, 0, 3001},
                                                                {11, 2005, 3001},
                                                                {12204, 2002, 0},
                                                                {1005, 2002, 3002},
                                                                {12412, 2001, 3004},
                                                                {12201, 2003, 3005},
                                                                {12106, 2004, 3003}}};

void dressIn(Player& player, const Outfit& outfit) {
    for (const int id : outfit) {
        if (id == 0) continue;
        // Giving comes first because wearing refuses what is not owned.
        giveAppearance(player, id);
        wearAppearance(player, id);
    }
}

/// One is left for the player to activate.
void activateAttendantAvatars(Player& player) {
    bool skippedOne = false;
    for (const RoleResRow& row : RoleResConfig) {
        if (row.type != RoleResType::ATTENDANT_AVATAR) continue;
        if (player.holds({E_ROLE_ATTR_TYPE::ATTENDANT, row.attendant_tid}) == 0) continue;
        // The exchange yields false for the first avatar that qualifies and true from then on:
        // with three such rows, the second and third are given.
        if (std::exchange(skippedOne, true)) giveAppearance(player, row.id);
    }
}

}  // namespace

FEATURE(AppearanceSeeds) {
    // `activateAttendantAvatars` goes by the attendants that the player holds, so these have to be
    // in place before it runs.
    after("AttendantSeeds");

    onSeed(Profile::MidGame, [](Player& p) {
        dressIn(p, kMidGameOutfit);
        giveAppearance(p, kTimedTitle, kTimedTitleDays * World::kSecondsPerDay);
        activateAttendantAvatars(p);
    });

    // Rival numbers start at 1, the array at 0.
    onSeed(Profile::Rival, [](Player& p) { dressIn(p, kRivalOutfits.at(p.account().rivalNumber - 1)); });
}

}  // namespace server
