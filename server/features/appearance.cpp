/*
 * Keeps the looks that a player owns, the ones worn and the time at which the timed ones run out.
 * It all rests on one map in the player's state: gifts, cards and activation add to it through
 * `giveAppearance`, while choices and defaults both pass through `wearOnly`, which keeps at most
 * one look of a kind worn. A check that runs by the second removes what has expired and puts the
 * usual look back on. Changes reach the client as `ExteriorChange` pushes, and the full list goes
 * out as part of the player info.
 */
#include "server/features/appearance.h"

#include "config/AppearanceCardConfig.h"
#include "config/RoleResConfig.h"
#include "server/Feature.h"
#include "server/features/bag.h"
#include "server/features/player.h"

namespace server {
namespace {

using Shape = E_ROLE_SHAPE_TYPE;

// These defaults have to be among `kStartingLooks`: `wearOnly` marks only owned entries, so a
// default that the player lacked would leave nothing worn.
constexpr int kGirlAvatar = 11;
constexpr int kBoyAvatar = 12;
constexpr int kFirstSkin = 4001;
/// Everyone owns these: the plain avatars and pendants, the first title, skin and figures.
constexpr std::array kStartingLooks = {11, 12, 13, 14, 2001, 2002, kNoTitle, 3001, kFirstSkin, kBoyFigure, kGirlFigure};

// Keyed by the id of the row in `RoleResConfig`. An entry without a deadline is owned for good,
// and a `state` of 1 means worn.
struct Wardrobe {
    std::map<int, ExteriorEntry> owned;
    FIELDS(owned)
};

std::map<int, ExteriorEntry>& ownedBy(Player& player) {
    return player.state<Wardrobe>().owned;
}
const std::map<int, ExteriorEntry>& ownedBy(const Player& player) {
    return player.state<Wardrobe>().owned;
}

Shape kindOf(int id) {
    return RoleResConfig.get(id).sub_type;
}

void pushChange(Player& player, ExteriorOp op, const ExteriorEntry& entry) {
    player.push(cmd::ExteriorChange, {kindOf(entry.id), op, {entry}});
}

/// With an id of 0, nothing of that kind is worn.
void wearOnly(Player& player, Shape kind, int id) {
    s2c_exterior_change push{.type = kind, .op = ExteriorOp::Set};
    for (auto& [each, entry] : ownedBy(player)) {
        const int state = each == id ? 1 : 0;
        // The kind is tested first, so that entries of other kinds keep their state. Only entries
        // that change are sent: going from 11 to 12 pushes 11 with state 0 and 12 with state 1,
        // and choosing 12 again pushes nothing.
        if (kindOf(each) == kind && std::exchange(entry.state, state) != state) push.value.push_back(entry);
    }
    if (!push.value.empty()) player.push(cmd::ExteriorChange, push);
}

/// What a player wears of a kind before choosing, and after the chosen one has expired.
void wearUsual(Player& player, Shape kind) {
    // Pendants and titles have no usual look, so a call for them changes nothing.
    const bool isGirl = genderOf(player) == Gender::Female;
    if (kind == Shape::AVATAR) wearOnly(player, kind, isGirl ? kGirlAvatar : kBoyAvatar);
    if (kind == Shape::FIGURE) wearOnly(player, kind, isGirl ? kGirlFigure : kBoyFigure);
    if (kind == Shape::QINGHE) wearOnly(player, kind, kFirstSkin);
}

void dressByGender(Player& player) {
    for (const Shape kind : {Shape::AVATAR, Shape::FIGURE, Shape::QINGHE}) wearUsual(player, kind);
}

void removeExpired(Player& player) {
    // Copies are collected first, because erasing from the map while looping over it would
    // invalidate the iterator. The copy also remembers whether the look was worn.
    std::vector<ExteriorEntry> expired;
    for (const auto& [id, entry] : ownedBy(player)) {
        if (entry.deadline && *entry.deadline <= player.world.now()) expired.push_back(entry);
    }
    for (const ExteriorEntry& entry : expired) {
        ownedBy(player).erase(entry.id);
        pushChange(player, ExteriorOp::Remove, entry);
        // Runs after the erase, so the expired entry is not pushed once more as taken off.
        if (entry.state == 1) wearUsual(player, kindOf(entry.id));
    }
}

void activate(Player& player, int attendantTid, Shape kind) {
    require(player.holds({E_ROLE_ATTR_TYPE::ATTENDANT, attendantTid}) > 0, PlayerCode::LacksAttendant);
    bool activated = false;
    for (const RoleResRow& row : RoleResConfig) {
        // The request for an avatar also stands for the attendant's pendants.
        const Shape askedAs = row.sub_type == Shape::PENDANT ? Shape::AVATAR : row.sub_type;
        // Since pendants count as avatars here, a request for the pendant kind itself matches no
        // row and ends in the refusal below.
        if (row.attendant_tid != attendantTid || askedAs != kind || ownsAppearance(player, row.id)) continue;
        giveAppearance(player, row.id);
        activated = true;
    }
    require(activated, PlayerCode::AppearanceOwned);
}

void useCard(Player& player, const ItemUsed& use) {
    const AppearanceCardRow* card = AppearanceCardConfig.find(use.tid);
    if (!card) return;
    // Ownership is tested first because `[]` would otherwise insert an empty entry for a look that
    // the player lacks.
    const bool ownedForGood = ownsAppearance(player, card->appearance) && !ownedBy(player)[card->appearance].deadline;
    // A card with 0 days gives the look for good, so only one may be used at a time. Timed cards
    // add up: 3 cards of 7 days give 21 days.
    require(!ownedForGood && (card->days > 0 || use.count == 1), PlayerCode::AppearanceOwned);
    const int64_t seconds = use.count * card->days * World::kSecondsPerDay;
    giveAppearance(player, card->appearance, seconds > 0 ? std::optional(seconds) : std::nullopt);
    // Set last, so a refused card is not marked as used. Items that are no appearance card return
    // earlier and leave the mark alone.
    use.tookEffect = true;
}

void listAppearances(Player& player, const PlayerInfoQuery& query) {
    for (const auto& [id, entry] : ownedBy(player)) {
        switch (kindOf(id)) {
            case Shape::AVATAR: query.info.avatar.push_back(entry); break;
            case Shape::PENDANT: query.info.pendant.push_back(entry); break;
            case Shape::TITLE: query.info.title.push_back(entry); break;
            case Shape::FIGURE: query.info.bust.push_back(entry); break;
            case Shape::QINGHE: query.info.fish_skin.push_back(entry); break;
        }
    }
}

}  // namespace

int wornAppearance(const Player& player, Shape kind) {
    for (const auto& [id, entry] : ownedBy(player)) {
        if (entry.state == 1 && kindOf(id) == kind) return id;
    }
    return 0;
}

bool ownsAppearance(Player& player, int id) {
    return ownedBy(player).contains(id);
}

void giveAppearance(Player& player, int id, std::optional<int64_t> seconds) {
    // An entry that exists already is left as it is, including whether it is worn; a new one
    // starts with just its id.
    const auto [place, isNew] = ownedBy(player).try_emplace(RoleResConfig.at(id).id, ExteriorEntry{.id = id});
    ExteriorEntry& entry = place->second;
    // Ownership for good is final: a timed gift cannot shorten it.
    if (!isNew && !entry.deadline) return;
    // With 2 days left, a gift of 5 days leaves 7; a new entry counts its 5 days from now. A gift
    // without seconds clears the deadline and makes a timed look permanent.
    entry.deadline = seconds ? std::optional(entry.deadline.value_or(player.world.now()) + *seconds) : std::nullopt;
    pushChange(player, isNew ? ExteriorOp::Add : ExteriorOp::Set, entry);
}

void wearAppearance(Player& player, int id) {
    require(ownsAppearance(player, id), PlayerCode::AppearanceNotOwned);
    wearOnly(player, kindOf(id), id);
}

FEATURE(Appearance) {
    early();
    after("Player");

    onSeed([](Player& p) {
        // The looks are given before dressing, since only owned ones can be worn.
        for (const int id : kStartingLooks) giveAppearance(p, id);
        dressByGender(p);
    });

    // An appearance is taken back on the second it expires.
    onSecond([](World& world) {
        world.forEachDue("Appearance", [](Player& p) {
            // Expired looks go first, so that the deadline returned is one still ahead; 0 means
            // that no timed look is left.
            removeExpired(p);
            int64_t soonest = 0;
            for (const auto& [id, entry] : ownedBy(p)) {
                if (entry.deadline && (soonest == 0 || *entry.deadline < soonest)) soonest = *entry.deadline;
            }
            return soonest;
        });
    });
    onEvent<RoleCreated>([](Player& p, const RoleCreated&) { dressByGender(p); });
    onEvent<PlayerInfoQuery>(listAppearances);
    onEvent<ItemUsed>(useCard);

    on(cmd::ActExterior, E_SYSTEM_TYPE::ROLE, activate);

    on(cmd::ExteriorWear, E_SYSTEM_TYPE::ROLE, [](Player& p, Shape kind, int id, int flag) {
        // Taking off ignores the id and clears the whole kind.
        if (flag == 0) return wearOnly(p, kind, 0);
        // `wearAppearance` works out the kind from the id alone, so a request whose kind does not
        // fit the id has to be refused here.
        require(found(RoleResConfig.find(id), PlayerCode::AppearanceNotOwned).sub_type == kind);
        wearAppearance(p, id);
    });
}

}  // namespace server
