// Owning attendants: their records and attributes, and the ways in which they arrive.
#include "server/features/attendant.h"

#include <cmath>

#include "config/DhConfig.h"
#include "config/FightPower.h"
#include "config/ItemConfig.h"
#include "server/Feature.h"
#include "server/features/bag.h"
#include "server/features/marquee.h"
#include "server/features/player.h"

namespace server {
namespace {

using Rule = AttendantRules;

/// So many fully developed attendants fit into one message with room to spare.
constexpr size_t kAttendantsPerMessage = 25;
/// The player's power counts so many of the strongest.
constexpr size_t kAttendantsInPower = 5;
/// Everyone hears of a recruit of this rarity, through that row of `LanguageConfig`.
constexpr int kNewsworthyRarity = 3;
constexpr int kRecruitNews = 1;

// Pellets in holes that the level has not opened yet count for nothing.
FightAttrs pelletAttrsOf(const Attendant& attendant) {
    return PelletRules::pelletAttrs(BaseAttendantConfig.at(attendant.tid).inner_pellet_type, attendant.openPellets());
}

// The attendant's attributes from its own growth, its pellets and the player's rank. Bonuses from
// other features are not in here; `fighterOf` adds those.
FightAttrs ownAttrs(const Attendant& attendant, int rankId) {
    const AttendantGrowth growth{attendant.tid,  attendant.breach,  attendant.level,
                                 attendant.star, attendant.subStar, attendant.extraAptitude};
    FightAttrs pellets = pelletAttrsOf(attendant), attrs;
    for (const E_FIGHT_ATTR attr : kBasicAttrs)
        attrs[attr] = double(Rule::calcAttr(growth, attr, rankId, pellets[attr]));
    return attrs;
}

// The skill is not stored but derived from the breach, so the two cannot drift apart.
int skillOf(const Attendant& attendant) {
    return Rule::skillAfterSteps(attendant.tid, BaseAttendantConfig.at(attendant.tid).skill, 1, attendant.breach);
}

// The power is computed from the attributes passed in, so it includes bonuses exactly when they
// do. A skin of 0 stands for the default one.
AttendantFighter fighterWith(const Attendant& attendant, const FightAttrs& attrs) {
    return {.tid = attendant.tid,
            .level = attendant.level,
            .breach = attendant.breach,
            .star = attendant.star,
            .quality = Rule::getAttendantQuality(attendant.tid, attendant.breach),
            .skin = attendant.skin != 0 ? attendant.skin : BaseAttendantConfig.at(attendant.tid).default_skin,
            .skill = skillOf(attendant),
            .attrs = attrs,
            .power = calcFightPower(attrs)};
}

/// Pushes all pages of the list but the last, which it returns.
s2c_attendant_list lastPageOfAttendants(Player& player) {
    s2c_attendant_list page;
    for (const auto& [tid, attendant] : player.state<Attendants>().owned) {
        // A full page is sent only when another attendant follows, so 60 attendants make two
        // pushes of 25 and a returned page of 10, and 50 make one push and a returned page of 25.
        // Without attendants the returned page is empty.
        if (page.atts.size() == kAttendantsPerMessage) player.push(cmd::AttendantList, std::exchange(page, {}));
        page.atts.push_back(recordOf(player, attendant));
    }
    return page;
}

bool owns(const Player& player, int tid) {
    return player.state<Attendants>().owned.contains(tid);
}

// Refuses an unknown id as well as a row that players cannot collect.
const BaseAttendantRow& collectible(int tid) {
    const BaseAttendantRow& row = found(BaseAttendantConfig.find(tid));
    require(row.isCollectible());
    return row;
}

// The caller must have checked that the attendant is not owned, because `placeAttendant`
// overwrites an existing record. The client gets the record before the announcement, whose
// listeners refresh the power and push atlas progress about the same attendant.
rec_attendant join(Player& player, int tid) {
    const rec_attendant record = recordOf(player, placeAttendant(player, tid));
    player.push(cmd::AttendantList, {{record}});
    player.announce(AttendantChanged{tid, AttendantChange::Gained});
    return record;
}

// An attendant can be owned once; whatever comes on top is paid out as its cards.
void receive(Player& player, const AttrList& gains, E_SOURCE source) {
    s2c_attendant_gained news{.source = source};
    AttrList cards;
    for (const AttrTriple& gain : gains) {
        // Attendants can only arrive through here: a zero or negative amount is refused, so they
        // cannot be spent.
        require(gain.num > 0);
        const BaseAttendantRow& row = collectible(gain.subtype);
        const bool isNew = !owns(player, row.id);
        if (isNew) news.att.push_back(join(player, row.id));
        // `isNew` counts as 1 or 0. A gain of 3 gives the attendant and 2 cards if it is new, and
        // 3 cards if it is owned.
        if (gain.num > isNew) cards.push_back(AttrTriple::item(row.card_param.card_id, gain.num - isNew));
    }
    // The attendants have joined by now, so when `redeemFirstCards` hears of these cards it finds
    // their attendants owned and leaves the cards alone.
    if (!cards.empty()) player.grant(cards, source);
    if (!news.att.empty()) player.push(cmd::AttendantGainedPush, news);
}

// Swaps one card for its attendant if the player does not own that attendant yet: of 4 cards
// gained, 1 is charged and 3 stay.
void redeemFirstCards(Player& player, const Granted& granted) {
    AttrList cards, attendants;
    for (const AttrTriple& thing : granted.things) {
        const ItemRow* item = thing.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.find(thing.subtype) : nullptr;
        // Passes over anything that is not an attendant card, and cards without an effect, whose
        // first entry could not be read.
        if (!item || item->type != E_TOOL_TYPE::ATTENDANT || item->effect_param.empty()) continue;
        const AttrTriple& yield = item->effect_param.front();
        // Ownership does not change during this loop. A card listed twice is therefore charged
        // twice, and `receive` pays a card for the second.
        if (yield.type != E_ROLE_ATTR_TYPE::ATTENDANT || owns(player, yield.subtype)) continue;
        cards.push_back(thing.withNum(1));
        attendants.push_back(yield.withNum(1));
    }
    if (cards.empty()) return;
    player.charge(cards, granted.source);
    // Not through the wallet, which has announced this gain already.
    receive(player, attendants, granted.source);
}

// All conditions are tested before the charge, so a refused recruit costs nothing. The new record
// goes back in the reply, which is why there is no `AttendantGainedPush` as in `receive`.
s2c_attendant_gained recruit(Player& player, int tid) {
    const BaseAttendantRow& row = collectible(tid);
    require(!owns(player, tid), AttendantCode::AlreadyOwned);
    require(mayRecruitAtRank(tid, rankOf(player)), ResultCode::RankTooLow);
    player.charge(row.recruit_cost, E_SOURCE::RECURIT);
    if (row.rarity >= kNewsworthyRarity) {
        proclaim(player, kRecruitNews, {{E_CONTENT_TYPE::ATTENDANT_RARITY, {std::to_string(tid)}}});
    }
    return {.att = {join(player, tid)}, .source = E_SOURCE::RECURIT};
}

s2c_attendant_other showToOthers(Player& viewer, int64_t uid) {
    const Player& other = viewer.world.player(uid);
    s2c_attendant_other reply;
    // The reply is a single message, so it shows at most one page, the strongest attendants first.
    for (const int tid : strongestAttendants(other, kAttendantsPerMessage)) {
        reply.att.push_back(recordOf(other, attendantOf(other, tid)));
    }
    // Listeners fill `reply.equips` through the reference, so the announcement has to come before
    // the return.
    other.announce(GatherWornEquipment{reply.equips});
    return reply;
}

void unlockSkin(Player& player, const ItemUsed& used) {
    const auto skin = std::ranges::find(AttendantSkinConfig, used.tid, &AttendantSkinRow::tool_tid);
    if (skin == AttendantSkinConfig.end()) return;
    // The count is tested before the insertion: using 2 at once is refused without unlocking the
    // skin. The insertion fails if the skin is already there.
    require(used.count == 1 && player.state<Attendants>().skins.insert(skin->id).second,
            AttendantCode::SkinAlreadyOwned);
    player.push(cmd::AttendantSkinPush, {{skin->id}});
    used.tookEffect = true;
}

/// The strongest attendants count in the role's power; their attributes stay their own, since a line-up adds them to
/// the role's.
void addPower(const Player& player, const PowerQuery& query) {
    // The choice goes by power without bonuses, as `strongestAttendants` ranks them, but the power
    // that is added comes from `fighterOf` and includes them.
    for (const int tid : strongestAttendants(player, kAttendantsInPower)) query.power += fighterOf(player, tid).power;
}

void wearSkin(Player& player, int tid, int skin) {
    Attendant& attendant = attendantOf(player, tid);
    const BaseAttendantRow& row = BaseAttendantConfig.at(tid);
    // Skins of all attendants share one set, so the skin must also be on this attendant's own
    // list.
    const bool unlocked = std::ranges::count(row.skin_list, skin) && player.state<Attendants>().skins.contains(skin);
    require(unlocked || skin == row.default_skin, AttendantCode::SkinNotOwned);
    // The default skin needs no unlocking and is stored as 0, which `fighterWith` turns back into
    // its id.
    attendant.skin = unlocked ? skin : 0;
}

}  // namespace

Pellets Attendant::openPellets() const {
    // Pellets are ordered by hole, and `upper_bound` includes the last open one: with 3 open holes
    // and pellets in 1, 3 and 4, those in 1 and 3 count.
    return {pellets.begin(), pellets.upper_bound(PelletRules::openHoleCount(level))};
}

Attendant& attendantOf(Player& player, int tid) {
    return found(player.state<Attendants>().owned, tid, AttendantCode::NotOwned);
}

const Attendant& attendantOf(const Player& player, int tid) {
    return found(player.state<Attendants>().owned, tid, AttendantCode::NotOwned);
}

// Leaves out the bonuses that `fighterOf` gathers, so the two can differ for the same attendant.
int64_t shownPowerOf(const Player& player, int tid) {
    return calcFightPower(ownAttrs(attendantOf(player, tid), rankOf(player)));
}

std::vector<int> strongestAttendants(const Player& player, size_t count) {
    // The id in the pair keeps attendants of equal power apart and settles their order, the higher
    // id first: powers of 500 for 7, 500 for 9 and 300 for 4 give 9, 7, 4.
    std::set<std::pair<int64_t, int>, std::greater<>> byPower;
    for (const auto& [tid, attendant] : player.state<Attendants>().owned)
        byPower.emplace(shownPowerOf(player, tid), tid);
    std::vector<int> tids;
    for (const auto& [power, tid] : byPower) {
        // With fewer attendants than asked for, all of them are returned.
        if (tids.size() < count) tids.push_back(tid);
    }
    return tids;
}

AttendantFighter fighterOf(const Player& player, int tid, int position) {
    const Attendant attendant = attendantOf(player, tid);
    FightAttrs attrs = ownAttrs(attendant, rankOf(player)), rates;
    // Listeners add fixed amounts to `attrs` and percentages to `rates`, both through references.
    player.announce(GatherAttendantBonus{tid, position, attrs, rates});
    // The rates apply after all fixed amounts are in, so they raise those too: 1000 of its own
    // plus 200, at a rate of 500, gives 1200 * 10500 / 10000 = 1260. Fractions are dropped.
    for (auto& [attr, value] : attrs) value = std::floor(value * (10000 + rates[attr]) / 10000);
    AttendantFighter fighter = fighterWith(attendant, attrs);
    fighter.position = position;
    return fighter;
}

// For an attendant without a player behind it: rank 0 and no gathered bonuses.
AttendantFighter fighterOf(const Attendant& attendant) {
    return fighterWith(attendant, ownAttrs(attendant, 0));
}

// `id` and `tid` are the same because a player has at most one of each attendant. The skin is sent
// as stored, so 0 goes out for the default.
rec_attendant recordOf(const Player& player, const Attendant& attendant) {
    rec_attendant record{.id = attendant.tid,
                         .tid = attendant.tid,
                         .level = attendant.level,
                         .exp = attendant.exp,
                         .breach = attendant.breach,
                         .star = attendant.star,
                         .sub_star = attendant.subStar,
                         .skin_id = attendant.skin,
                         .skill = skillOf(attendant),
                         .base_attr = toAttrEntries(attendant.tid, ownAttrs(attendant, rankOf(player))),
                         .pellet_attr = toAttrEntries(attendant.tid, pelletAttrsOf(attendant)),
                         .att_spirit = attendant.spirit,
                         .ex_apt = attendant.extraAptitude,
                         .soldier_num = attendant.soldiers};
    for (const auto& [hole, pellet] : attendant.openPellets()) {
        record.inner_pellet.push_back({hole, pellet.quality, pellet.percent});
    }
    return record;
}

void pushAttendant(Player& player, int tid) {
    player.push(cmd::AttendantList, {{recordOf(player, attendantOf(player, tid))}});
}

void pushAttendants(Player& player) {
    // The call pushes the earlier pages itself before it returns, so the last page also arrives
    // last.
    player.push(cmd::AttendantList, lastPageOfAttendants(player));
}

// Replaces any record that is there, with its growth. The experience starts at the value in the
// row of the level before: level 5 takes that of row 4, and level 1 starts at 0 without a lookup.
// The right side of the assignment is evaluated first, so if `collectible` refuses, no empty
// record is left in the map.
Attendant& placeAttendant(Player& player, int tid, int level, int breach) {
    return player.state<Attendants>().owned[tid] = {.tid = tid,
                                                    .level = level,
                                                    .exp = level > 1 ? ExpAttendantConfig.at(level - 1).exp : 0,
                                                    .breach = breach,
                                                    .star = collectible(tid).star,
                                                    .spirit = {Rule::maxSpirit(), player.world.now()}};
}

FEATURE(Attendant) {
    keeps(E_ROLE_ATTR_TYPE::ATTENDANT,
          {.holds = [](const Player& p, const AttrTriple& thing) -> int64_t { return owns(p, thing.subtype); },
           .change = receive,
           .lackCode = [](const AttrTriple&) { return AttendantCode::NotOwned; }});

    // The conditions on the whole collection, each a sum over the attendants.
    const auto keepTotal = [this](E_ROLE_ATTR_TYPE kind, int (*share)(const Attendant&, int threshold)) {
        // The subtype of the condition serves as the threshold, which the two plain sums below
        // ignore.
        keeps(kind, {.holds = [share](const Player& p, const AttrTriple& condition) {
                  int64_t total = 0;
                  for (const auto& [tid, each] : p.state<Attendants>().owned) total += share(each, condition.subtype);
                  return total;
              }});
    };
    using enum E_ROLE_ATTR_TYPE;
    keepTotal(ATTENDANT_ALL_LVL, [](const Attendant& a, int) { return a.level; });
    keepTotal(ATTENDANT_ALL_STAR, [](const Attendant& a, int) { return a.star; });
    // Each attendant that reaches the threshold counts as 1, so this total and the next are head
    // counts: levels 10, 30 and 50 against a threshold of 30 make 2, while the sum of all levels
    // would be 90.
    keepTotal(ATTENDANT_TUPO, [](const Attendant& a, int step) -> int { return a.breach >= step; });
    keepTotal(ATTENDANT_LVL_COUNT, [](const Attendant& a, int level) -> int { return a.level >= level; });

    onEvent<Granted>(redeemFirstCards);
    onEvent<ItemUsed>(unlockSkin);
    onEvent<PowerQuery>(addPower);
    onEvent<AttendantChanged>([](Player& p, const AttendantChanged&) { refreshPower(p); });

    on(cmd::AttendantList, [](Player& p, int tid) {
        // An id of 0 asks for the whole list: the earlier pages go out as pushes and the last one
        // is the reply.
        if (tid == 0) return lastPageOfAttendants(p);
        // Asking for an attendant that is not owned gets an empty list and no refusal.
        return owns(p, tid) ? s2c_attendant_list{{recordOf(p, attendantOf(p, tid))}} : s2c_attendant_list{};
    });
    on(cmd::AttendantOtherList, showToOthers);
    on(cmd::AttendantRecruit, recruit);
    on(cmd::AttendantChangeSkin, E_SYSTEM_TYPE::ATTENDANT, wearSkin);
    on(cmd::AttendantSkinList, [](Player& p) {
        const std::set<int>& skins = p.state<Attendants>().skins;
        return s2c_attendant_skins{{skins.begin(), skins.end()}};
    });
}

}  // namespace server
