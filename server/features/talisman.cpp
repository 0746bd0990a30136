/*
 * Holds each player's talismans and runs the operations on them: creating, strengthening, raising
 * stars, locking, breaking up, resetting, souls and sharing. The handlers registered at the end
 * look a record up in the player's vault, check every rule that applies, take the payment, edit
 * the record in place and then push the result. New talismans come through one creating function,
 * whether from a grant, composed chips or combined spirits. Line-ups refer to talismans by
 * instance id, so one carried by a marching troop must be kept from being spent, broken up or
 * reset.
 */
#include "protocol/talisman.h"
#include "config/ItemConfig.h"
#include "config/TalismanRules.h"
#include "server/Feature.h"
#include "server/features/deploy.h"
#include "server/features/game_system.h"
#include "server/features/social.h"
#include "server/features/talisman.h"
#include "server/features/world.h"
#include "types/DeployType.h"
#include "types/SystemFuncType.h"

namespace server {

namespace {

using Rule = TalismanRules;

TalismanVault& vaultOf(Player& p) {
    return p.state<TalismanVault>();
}
const TalismanVault& vaultOf(const Player& p) {
    return p.state<TalismanVault>();
}

// Looks in this player's vault alone, so an id already spent or held by somebody else is refused.
// The reference stays good while other talismans are added or erased, because a std::map does not
// move its entries; `raiseStar` relies on that.
TalismanWireRecord& talismanOf(Player& p, int64_t id) {
    return found(vaultOf(p).talismans, id, TalismanCode::NoSuchTalisman);
}

s2c_talisman_list wholeList(Player& p) {
    const TalismanVault& vault = vaultOf(p);
    s2c_talisman_list list{.owned_tids = {vault.owned.begin(), vault.owned.end()}, .tal_max_num = vault.capacity};
    for (const auto& [id, talisman] : vault.talismans) list.tals.push_back(talisman);
    return list;
}

// The records are copied as they stand, so an operation calls this after its last edit. The troops
// follow in the same step, since a line-up may carry the talisman that changed.
void pushChanged(Player& p, const std::vector<int64_t>& deleted, const std::vector<TalismanWireRecord>& changed) {
    p.push(cmd::TalismanUpdate, {.del_ids = deleted, .tals = changed});
    pushChangedTroops(p);
}

/// New talismans at star 1 and level 0, unlocked.
void create(Player& p, const AttrList& talismans, E_SOURCE source) {
    s2c_talisman_new news{.source = toInt(source)};
    TalismanVault& vault = vaultOf(p);
    // A kind with a count of zero passes the check and makes nothing. If nothing was made at all,
    // no message is sent.
    for (const AttrTriple& kind : talismans) {
        require(kind.num >= 0 && BaseTalismanConfig.contains(kind.subtype), ResultCode::Failed);
        for (int64_t made = 0; made < kind.num; ++made) {
            const int64_t id = p.world.newId();
            // The assignment yields the stored record, so the vault and the message receive the
            // same talisman.
            news.tals.push_back(vault.talismans[id] = {.id = id, .tid = kind.subtype, .exp = 0, .is_lock = 0});
            // Nothing in these operations takes a template out of this set again, so it outlasts
            // the talismans themselves.
            vault.owned.insert(kind.subtype);
        }
    }
    if (!news.tals.empty()) p.push(cmd::TalismanNew, news);
}

/// A talisman that a marching troop carries is the troop's: it can be neither broken up, reset nor spent.
bool inTroop(Player& p, int64_t id) {
    // Only line-ups whose key passes `troopHoldsTalismans` count. A talisman listed under another
    // key, or in a line-up outside `troops`, does not hinder its owner.
    return std::ranges::any_of(std::as_const(p).state<LineUps>().troops, [id](const auto& entry) {
        return Rule::troopHoldsTalismans(entry.first) && std::ranges::count(entry.second.talismans, id) > 0;
    });
}

// Walks the whole vault and counts copies of one template, whatever their star, level or lock.
// This is the amount that the player is said to hold of a talisman.
int64_t countOf(const Player& p, int tid) {
    return std::ranges::count(vaultOf(p).talismans, tid, [](const auto& entry) { return entry.second.tid; });
}

/// Chips that compose into a talisman's card make the talisman itself.
void redeemComposedCards(Player& p, const Granted& granted) {
    // Cards gained from any other source are left as items.
    if (granted.source != E_SOURCE::CHIP_COMPOSE) return;
    AttrList cards, talismans;
    for (const AttrTriple& thing : granted.things) {
        const ItemRow* item = thing.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.find(thing.subtype) : nullptr;
        // Passes over goods that are not items, items of other kinds, and cards that name no
        // talisman to make.
        if (!item || !item->is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CARD) || item->effect_param.empty()) continue;
        cards.push_back(thing);
        // The counts multiply: two cards whose effect names three of a talisman make six.
        talismans.push_back(item->effect_param.front().withNum(thing.num * item->effect_param.front().num));
    }
    if (cards.empty()) return;
    // The cards were already granted when this event arrives, so they are taken back before the
    // talismans are made; otherwise the player would keep both.
    p.charge(cards, granted.source);
    create(p, talismans, granted.source);
}

void strengthen(Player& p, int64_t id) {
    TalismanWireRecord& talisman = talismanOf(p, id);
    // The lower of two limits holds: the one for the talisman's position and star, and the one for
    // talismans in general.
    const int cap = std::min(Rule::maxStreng(Rule::positionOf(talisman.tid), talisman.star), Rule::MaxStrengLv);
    require(talisman.level < cap, TalismanCode::LevelCapped);
    // Takes what the player has, but no more than the next level still needs, so a small stock
    // gives partial progress instead of a refusal. Experience that was not set counts as zero.
    const int64_t pay = p.chargeUpTo(AttrTriple::item(Rule::LevelUpItemId),
                                     Rule::itemsToNextLevel(talisman.tid, talisman.level, talisman.exp.value_or(0)));
    require(pay > 0, ResultCode::LacksItems);
    // `tie` writes the new level and experience straight into the stored record.
    std::tie(talisman.level, talisman.exp) =
        Rule::strengthen(talisman.tid, talisman.level, talisman.exp.value_or(0), pay, cap);
    pushChanged(p, {}, {talisman});
}

/// Each material row takes its count of the listed talismans at its star, same-template rows from the first list.
void raiseStar(Player& p, int64_t id, const std::vector<int64_t>& sameTemplate,
               const std::vector<int64_t>& anyTemplate) {
    TalismanWireRecord& talisman = talismanOf(p, id);
    const int position = Rule::positionOf(talisman.tid);
    require(talisman.star < Rule::MaxStartLv, TalismanCode::StarIsFull);
    // A star can be raised only once the level has reached the limit of the present star.
    require(talisman.level >= Rule::maxStreng(position, talisman.star), TalismanCode::NotReadyForStar);
    std::set<int64_t> used;
    for (const int64_t material : sameTemplate) used.insert(material);
    for (const int64_t material : anyTemplate) used.insert(material);
    // A repeated id shrinks the set below the two lists' joint length: {5, 6} and {6} give two ids
    // against three entries, which is refused. The talisman cannot be its own material either.
    require(used.size() == sameTemplate.size() + anyTemplate.size() && !used.contains(id),
            TalismanCode::WrongMaterials);
    // The ids that no row has taken yet. Each one leaves the set when a row takes it, so one
    // talisman cannot serve two rows.
    std::set<int64_t> unassigned = used;
    for (const TalismanStarMaterial& row : Rule::getMaterialList(talisman.tid, talisman.star)) {
        int taken = 0;
        for (const int64_t material : row.anyTemplate() ? anyTemplate : sameTemplate) {
            if (taken == row.count || !unassigned.contains(material)) continue;
            const TalismanWireRecord& candidate = talismanOf(p, material);
            // A material that is locked or in a troop refuses the whole request, even where its
            // star would not have suited this row.
            require(candidate.is_lock == 0 && !inTroop(p, material), TalismanCode::MaterialLocked);
            // A candidate that does not suit this row stays unassigned, so a later row may still
            // take it.
            if (candidate.star != row.star || Rule::positionOf(candidate.tid) != position ||
                (!row.anyTemplate() && candidate.tid != talisman.tid))
                continue;
            unassigned.erase(material);
            ++taken;
        }
        require(taken == row.count, TalismanCode::WrongMaterials);
    }
    // Every listed id is erased below, so one that no row asked for must refuse the request, or it
    // would be spent for nothing.
    require(unassigned.empty(), TalismanCode::WrongMaterials);
    // The payment waits until all materials have been matched, and the materials go only after it.
    p.charge({Rule::getUpgradeStarCommonCost(talisman.tid, talisman.star)});
    for (const int64_t material : used) vaultOf(p).talismans.erase(material);
    // The level stays as it is; only the star moves, and with it the limit that `strengthen`
    // reads.
    ++talisman.star;
    pushChanged(p, {used.begin(), used.end()}, {talisman});
}

void lock(Player& p, int locked, const std::vector<int64_t>& ids) {
    std::vector<TalismanWireRecord> changed;
    for (const int64_t id : ids) {
        TalismanWireRecord& talisman = talismanOf(p, id);
        // Any value but zero locks, and the record stores plain 1 or 0.
        talisman.is_lock = locked != 0 ? 1 : 0;
        changed.push_back(talisman);
    }
    pushChanged(p, {}, changed);
}

void combineSpirits(Player& p, int tid, int64_t count) {
    const ItemRow& item = found(ItemConfig.find(tid), ResultCode::Failed);
    // The count must be positive before it is used as a price and as a multiplier.
    require(item.is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_SPIRIT) && !item.effect_param.empty() && count > 0,
            ResultCode::Failed);
    p.charge({AttrTriple::item(tid, count)});
    // The item's first effect names the talisman and how many one spirit makes: with an effect of
    // 2, combining 3 spirits makes 6.
    create(p, {item.effect_param.front().withNum(item.effect_param.front().num * count)}, E_SOURCE::CHIP_COMPOSE);
}

void decompose(Player& p, const std::vector<int64_t>& ids) {
    require(!ids.empty(), ResultCode::Failed);
    std::vector<TalismanWireRecord> talismans;
    // The set drops repeated ids, so a talisman named twice is broken up once and paid for once.
    for (const int64_t id : std::set(ids.begin(), ids.end())) {
        const TalismanWireRecord& talisman = talismanOf(p, id);
        require(talisman.is_lock == 0, TalismanCode::IsLocked);
        require(!inTroop(p, id), TalismanCode::InTroop);
        // Copied before the erase, because both the list of deleted ids and the award are worked
        // out from these records afterwards.
        talismans.push_back(talisman);
        vaultOf(p).talismans.erase(id);
    }
    std::vector<int64_t> deleted;
    for (const TalismanWireRecord& talisman : talismans) deleted.push_back(talisman.id);
    pushChanged(p, deleted, {});
    p.grant(Rule::decomposeAward(talismans), E_SOURCE::TALISMAN_DECOMPOSE);
}

void reset(Player& p, int64_t id) {
    TalismanWireRecord& talisman = talismanOf(p, id);
    require(talisman.is_lock == 0, TalismanCode::IsLocked);
    require(!inTroop(p, id), TalismanCode::InTroop);
    // A talisman at the lowest star and level 0 is refused here, before the price is charged.
    require(talisman.star > Rule::MinStarLv || talisman.level > 0, TalismanCode::NothingToReset);
    // The bag must have at least one free place: with a capacity of 200, 199 talismans pass and
    // 200 are refused.
    require(int(vaultOf(p).talismans.size()) < vaultOf(p).capacity, TalismanCode::BagIsFull);
    p.charge(Rule::resetCost(talisman.tid));
    // Worked out before the next line wipes the star and level that it depends on.
    const AttrList award = Rule::resetAward(talisman);
    // The id and template are kept, so line-ups that name this talisman still find it; the star,
    // level and souls fall back to the record's defaults. The new record is complete before it
    // replaces the old one, which is why it may read from it.
    talisman = {.id = talisman.id, .tid = talisman.tid, .exp = 0, .is_lock = 0};
    pushChanged(p, {}, {talisman});
    p.grant(award, E_SOURCE::TALISMAN_REBORD);
}

// Finds the entry of a soul type, or appends an empty one. Appending may move the list's storage,
// so references to other entries must not be kept across a call.
SoulWireEntry& soulEntry(TalismanWireRecord& talisman, int type) {
    const auto entry = std::ranges::find(talisman.t_soul_list, type, &SoulWireEntry::type);
    if (entry != talisman.t_soul_list.end()) return *entry;
    return talisman.t_soul_list.emplace_back(SoulWireEntry{.type = type});
}

void activateSoul(Player& p, int64_t id) {
    TalismanWireRecord& talisman = talismanOf(p, id);
    // Souls are activated strictly in order, one type at a time; past the last configured type the
    // lookup finds no row and the request is refused.
    const int type = talisman.t_soul_level + 1;
    const TalismanSoulTypeRow* row = TalismanSoulTypeConfig.find(type);
    require(row && talisman.star >= row->active_star, TalismanCode::SoulNotReady);
    // The entry may exist already, since `upgradeSoul` accepts the type after the active one; its
    // progress is then kept.
    soulEntry(talisman, type);
    talisman.t_soul_level = type;
    pushChanged(p, {}, {talisman});
}

/// Pays what the player holds towards the cell's next level, up to what it still needs.
void upgradeSoul(Player& p, int64_t id, int type, int cell) {
    TalismanWireRecord& talisman = talismanOf(p, id);
    // The type may be one above the active level: at soul level 1, types 1 and 2 can be worked on.
    require(talisman.star >= Rule::soulUpgradeStar() && type >= 1 && type <= talisman.t_soul_level + 1 &&
                TalismanSoulTypeConfig.contains(type),
            TalismanCode::SoulNotReady);
    const int cells = Rule::getTalismanTypeSoulNum(talisman.tid);
    require(cell >= 1 && cell <= cells, TalismanCode::NoSuchCell);
    SoulWireEntry& entry = soulEntry(talisman, type);
    // Cells fill in turn. A current cell of 0 means that none is left, and naming any cell but the
    // current one is refused.
    require(Rule::currentSoulCell(entry, cells) != 0, TalismanCode::CellIsFull);
    require(Rule::currentSoulCell(entry, cells) == cell, TalismanCode::NoSuchCell);
    const AttrList& cost = Rule::soulCost(talisman.tid, type, cell, entry.cellLevel(cell));
    require(!cost.empty(), TalismanCode::CellIsFull);
    // With a cost of 100 and 30 already paid, 70 are needed. A player holding 50 brings the
    // progress to 80; one holding 70 raises the cell and starts again from 0.
    const int64_t needed = std::max<int64_t>(cost.front().num - entry.exp, 0);
    const int64_t pay = p.chargeUpTo(cost.front(), needed);
    // Paying nothing is accepted only when the earlier payments already cover the cost.
    require(pay > 0 || needed == 0, ResultCode::LacksItems);
    if (pay == needed) {
        entry.setCellLevel(cell, entry.cellLevel(cell) + 1);
        entry.exp = 0;
    } else {
        entry.exp += pay;
    }
    pushChanged(p, {}, {talisman});
}

// One entry of type 1 with cells 4, 3, 3 and 10 experience becomes "{{1,4,3,3,10}}", and no
// entries become "{}". A length above 1 means that an entry has been written, so a comma is due.
std::string soulText(const std::vector<SoulWireEntry>& souls) {
    std::string text = "{";
    for (const SoulWireEntry& soul : souls) {
        if (text.size() > 1) text += ",";
        text += formatText("{%d,%d,%d,%d,%d}", soul.type, soul.idx_1, soul.idx_2, soul.idx_3, soul.exp);
    }
    return text + "}";
}

// The message carries the talisman's figures as text taken now, so it does not follow later
// changes. Their order is the template, level, star, soul level and souls.
void share(Player& p, E_CHAT_CHANNEL channel, int64_t id) {
    const TalismanWireRecord& talisman = talismanOf(p, id);
    sayInChat(p, channel, "我的法宝：[1]",
              {{E_CONTENT_TYPE::TALISMAN,
                {std::to_string(talisman.tid), std::to_string(talisman.level), std::to_string(talisman.star),
                 std::to_string(talisman.t_soul_level), soulText(talisman.t_soul_list)}}});
}

/// A talisman of the seeded account, as it stands after some play.
int64_t place(Player& p, int tid, int star, int level, int locked = 0, int soulLevel = 0,
              std::vector<SoulWireEntry> souls = {}) {
    const int64_t id = p.world.newId();
    const int64_t exp = Rule::pre_streng_cost(toInt(Rule::base(tid).quality), Rule::base(tid).is_master, level);
    // The values follow the record's field order, where level and experience come before the star,
    // unlike this function's parameters.
    vaultOf(p).talismans[id] = {id, tid, level, exp, star, locked, soulLevel, std::move(souls)};
    vaultOf(p).owned.insert(tid);
    return id;
}

void seedMidGame(Player& p) {
    place(p, 6013, 5, 50, 1);
    place(p, 6013, 1, 0);
    const int64_t tower =
        place(p, 6014, 7, 80, 1, 2, {{.type = 1, .idx_1 = 4, .idx_2 = 3, .idx_3 = 3, .exp = 10}, {.type = 2}});
    // The first troop carries the tower, so that its red dots count.
    p.state<LineUps>().troops[1].talismans.at(0) = tower;
    place(p, 6011, 1, 8);
    place(p, 6012, 1, 0);
    place(p, 6021, 1, 5);
    const int64_t side = place(p, 6023, 2, 20);
    const int64_t third = place(p, 6031, 1, 3);
    // The two defences carry the strongest of each kind in the slots whose functions have opened.
    for (const E_DEPLOY_TYPE kind : {E_DEPLOY_TYPE::BOW, E_DEPLOY_TYPE::BOW_SS_DEF}) {
        std::vector<int64_t>& slots = p.state<LineUps>().kinds[toInt(kind)].talismans;
        for (const auto& [slot, id] : {std::pair(0, tower), std::pair(1, side), std::pair(2, third)}) {
            // The same slot number picks both the function to test and the place to fill; a slot
            // whose function is closed keeps what it had.
            if (isFunctionOpen(p, TALISMAN_SLOT_OPEN_SYS.at(size_t(slot)))) slots.at(size_t(slot)) = id;
        }
    }
    place(p, 6032, 1, 0);
    // Marked as once owned without an instance in the vault.
    vaultOf(p).owned.insert(6025);
    p.grant({AttrTriple::item(Rule::LevelUpItemId, 600), AttrTriple::item(Rule::UpstarItemId, 60),
             AttrTriple::item(10307, 600), AttrTriple::item(18015, 50), AttrTriple::item(18022, 8),
             AttrTriple::item(19031, 1)});
    // The common star-up items of every position and quality: plenty for the main talismans, some for the others.
    for (const TalismanQualityRow& quality : TalismanQualityConfig)
        p.grant({AttrTriple::item(quality.common_item_id, quality.id < 10 ? 60 : 20)});
}

}  // namespace

// The pointer leads into the vault itself, so it must not be kept past an operation that may erase
// the talisman.
const TalismanWireRecord* findTalisman(const Player& player, int64_t id) {
    const auto& talismans = vaultOf(player).talismans;
    const auto held = talismans.find(id);
    return held == talismans.end() ? nullptr : &held->second;
}

FEATURE(Talisman) {
    keeps(E_ROLE_ATTR_TYPE::TALISMAN,
          {.holds = [](const Player& p, const AttrTriple& thing) { return countOf(p, thing.subtype); },
           .change =
               [](Player& p, const AttrList& changes, E_SOURCE source) {
                   // Checks the whole list before anything is made. Negative amounts are refused,
                   // so talismans can be granted this way but not taken: removal goes by instance
                   // id.
                   for (const AttrTriple& change : changes) require(change.num >= 0, ResultCode::Failed);
                   create(p, changes, source);
               }});
    after("Deploy");
    onSeed(Profile::MidGame, seedMidGame);
    onEvent<Granted>(redeemComposedCards);

    on(cmd::TalismanList, wholeList);
    // Each behind the function of the view that sends it: the detail's info page, its star and soul pages, the bag,
    // and the lock that both the info page and the bag send. The spirits combine from the bag's items, open to all.
    on(cmd::TalismanStreng, E_SYSTEM_TYPE::TALISMAN_DETAIL, strengthen);
    on(cmd::TalismanReset, E_SYSTEM_TYPE::TALISMAN_DETAIL, reset);
    on(cmd::TalismanShare, E_SYSTEM_TYPE::TALISMAN_DETAIL, share);
    on(cmd::TalismanUpStar, E_SYSTEM_ID::TALISMAN_STAR, raiseStar);
    on(cmd::TalismanSoulActive, E_SYSTEM_TYPE::TALISMAN_SOUL, activateSoul);
    on(cmd::TalismanSoulUpgrade, E_SYSTEM_TYPE::TALISMAN_SOUL, upgradeSoul);
    on(cmd::TalismanDecompose, E_SYSTEM_TYPE::TALISMAN_BAG, decompose);
    on(cmd::TalismanLock, E_SYSTEM_TYPE::TALISMAN, lock);
    on(cmd::TalismanCombine, combineSpirits);
}

}  // namespace server
