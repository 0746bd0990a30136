/*
 * Tracks which attendants and combinations of attendants a player has collected, lets each entry
 * be claimed once and turns claimed entries into attributes. Only the claims are stored, in two
 * sets; progress is worked out from the owned attendants whenever it is sent. Claimed entries take
 * effect when other code announces an event to gather bonuses or power, so a claim refreshes the
 * power after it is recorded.
 */
#include "server/features/atlas.h"

#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/marquee.h"
#include "server/features/player.h"

namespace server {
namespace {

constexpr int kCombinationNews = 2;

rec_atlas progressOf(Player& player, const AttCombineAtlasRow& row) {
    const auto& owned = player.state<Attendants>().owned;
    const int count = int(std::ranges::count_if(row.combine, [&](int tid) { return owned.contains(tid); }));
    // Taken wins over the count. Otherwise, 2 owned out of a combination of 3 is incomplete, and 3
    // out of 3 can be claimed.
    if (player.state<Atlas>().combinations.contains(row.id)) return {row.id, count, AtlasState::Taken};
    return {row.id, count, count == int(row.combine.size()) ? AtlasState::Claimable : AtlasState::Incomplete};
}

std::vector<rec_single_atlas> takenSingles(Player& player) {
    std::vector<rec_single_atlas> entries;
    for (const int tid : player.state<Atlas>().singles) entries.push_back({.id = tid});
    return entries;
}

void claim(Player& player, AtlasKind kind, int id) {
    Atlas& atlas = player.state<Atlas>();
    if (kind == AtlasKind::Single) {
        player.requireHolding({{E_ROLE_ATTR_TYPE::ATTENDANT, id, 1}});
        // The insertion both records the claim and detects a repeated one.
        require(atlas.singles.insert(id).second, ResultCode::AlreadyClaimed);
    } else {
        require(kind == AtlasKind::Combination);
        const AttCombineAtlasRow& row = found(AttCombineAtlasConfig.find(id));
        // A combination already taken passes this check, so that a second claim is answered with
        // `AlreadyClaimed` by the next line.
        require(progressOf(player, row).state != AtlasState::Incomplete, AtlasCode::Incomplete);
        require(atlas.combinations.insert(id).second, ResultCode::AlreadyClaimed);
        proclaim(player, kCombinationNews, {{E_CONTENT_TYPE::STRING, {row.title_desc}}});
    }
    refreshPower(player);
    player.announce(AtlasClaimed{kind, id});
}

void pushProgress(Player& player, const AttendantChanged& news) {
    if (news.change != AttendantChange::Gained) return;
    s2c_atlas_update update{.sids = takenSingles(player)};
    for (const AttCombineAtlasRow& row : AttCombineAtlasConfig) {
        // Only combinations that contain the new attendant can have moved, so the others are left
        // out.
        if (std::ranges::count(row.combine, news.tid)) update.ids.push_back(progressOf(player, row));
    }
    player.push(cmd::AtlasPush, update);
}

void addUp(FightAttrs& sums, const AttrList& attrs) {
    for (const AttrTriple& attr : attrs) sums[E_FIGHT_ATTR(attr.subtype)] += double(attr.num);
}

// Singles add fixed amounts and combinations add rates, which `fighterOf` reads in
// ten-thousandths: 500 raises an attribute by 5%.
void addBonuses(const Player& player, const GatherAttendantBonus& bonus) {
    const Atlas& atlas = player.state<Atlas>();
    for (const int tid : atlas.singles) addUp(bonus.flat, AttAtlasConfig.get(tid).attrs);
    for (const int id : atlas.combinations) addUp(bonus.rate, AttCombineAtlasConfig.get(id).attrs_per);
}

}  // namespace

s2c_tavern_data tavernDataOf(Player& player) {
    s2c_tavern_data data{.single_atlas = takenSingles(player)};
    for (const AttCombineAtlasRow& row : AttCombineAtlasConfig) data.atlas.push_back(progressOf(player, row));
    // Listeners write into `data` through a reference, so this has to happen before it is
    // returned.
    player.announce(GatherTavernData{data});
    return data;
}

int64_t atlasUpperHand(const Player& player) {
    FightAttrs sums;
    // Uses `attrs`, the combination's fixed values, and not the `attrs_per` that strengthen single
    // attendants. Only the upper hand is taken from the sum.
    for (const int id : player.state<Atlas>().combinations) addUp(sums, AttCombineAtlasConfig.get(id).attrs);
    return int64_t(sums[E_FIGHT_ATTR::UPPER_HAND]);
}

FEATURE(Atlas) {
    on(cmd::TavernData, tavernDataOf);
    on(cmd::AtlasClaim, claim);
    onEvent<AttendantChanged>(pushProgress);
    onEvent<GatherAttendantBonus>(addBonuses);
    onEvent<PowerQuery>([](const Player& p, const PowerQuery& query) {
        query.totals[E_FIGHT_ATTR::UPPER_HAND] += double(atlasUpperHand(p));
    });
}

}  // namespace server
