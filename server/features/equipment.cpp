/*
 * Keeps a player's equipment: unworn pieces lie in a bag under ids of their own, worn ones under a
 * line-up position and a slot. Requests check what they name, move or change pieces in the
 * player's Armoury and push the difference to the client. Granted and seeded pieces enter through
 * putInBag, as do those that leave a slot, so the capacity holds for them too. Power and worn
 * pieces are given to other features by answering their events from the same state.
 */
#include "server/features/equipment.h"

#include "config/EquipmentRules.h"
#include "protocol/equip.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/bag.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "types/HallBuildingType.h"

namespace server {

struct Armoury {
    std::map<int64_t, rec_equip> bag;
    /// By position and slot.
    std::map<int, std::map<int, rec_equip>> worn;
    int capacity = 100;
    FIELDS(bag, worn, capacity)
};

namespace {

using Rule = EquipmentRules;
using Slots = std::map<int, rec_equip>;

int slotOf(int tid) {
    return found(EquipmentConfig.find(tid), ResultCode::Failed).pos;
}

// Asking for an open position creates its entry, so allWorn can list a position that has nothing
// on it.
Slots& slotsAt(Player& p, int position) {
    require(position >= 1 && position <= Rule::MaxDeployPos);
    require(positionIsOpen(p, position), ResultCode::NotOpen);
    return p.state<Armoury>().worn[position];
}

// The slot is worked out from the tid, and the piece found there must have that very tid, so a
// request naming a piece that has since been replaced fails.
rec_equip& wornPiece(Slots& slots, int tid) {
    rec_equip& piece = found(slots, slotOf(tid), ResultCode::Failed);
    require(piece.tid == tid);
    return piece;
}

rec_equip_queue describe(int position, const Slots& slots) {
    rec_equip_queue queue{position};
    for (const auto& [slot, piece] : slots) queue.equips.push_back(piece);
    return queue;
}

s2c_equip_deploy allWorn(const Player& p) {
    s2c_equip_deploy deploy;
    for (const auto& [position, slots] : p.state<Armoury>().worn)
        deploy.equip_queue.push_back(describe(position, slots));
    return deploy;
}

s2c_equip_bag wholeBag(Player& p) {
    s2c_equip_bag bag{p.state<Armoury>().capacity};
    for (const auto& [id, piece] : p.state<Armoury>().bag) bag.item_list.push_back(piece);
    return bag;
}

void pushWorn(Player& p, int position) {
    refreshPower(p);
    p.push(cmd::EquipDeployUpdate, describe(position, slotsAt(p, position)));
}

// The piece gets a new id each time, so one that was worn and comes back is not known by its
// former id.
void putInBag(Player& p, int tid, int level) {
    Armoury& armoury = p.state<Armoury>();
    require(int(armoury.bag.size()) < armoury.capacity, ResultCode::BagIsFull);
    const int64_t id = p.world.newId();
    p.push(cmd::EquipUpdate, {{armoury.bag[id] = {id, tid, level}}});
}

// The piece is copied before the erase, which would leave a reference dangling. An id listed twice
// in one request fails the second time, because the piece is already gone.
rec_equip takeFromBag(Player& p, int64_t id) {
    const rec_equip piece = found(p.state<Armoury>().bag, id, ResultCode::LacksItems);
    p.state<Armoury>().bag.erase(id);
    p.push(cmd::EquipUpdate, {{}, {piece}});
    return piece;
}

// A missing cost means that there is no further level. The smithy's level sets a second limit,
// which the new level may reach but not pass: with a limit of 5, a piece at 4 becomes 5 and a
// piece at 5 is refused.
void refine(Player& p, rec_equip& piece) {
    const std::optional<AttrList> cost = Rule::getRefineCost(slotOf(piece.tid), piece.lv);
    require(cost && piece.lv < Rule::smithyLimit(int(p.holds({E_BUILDING_TYPE::TIEJIANGPU}))), ResultCode::LevelIsFull);
    p.charge(*cost);
    ++piece.lv;
}

/// The slot keeps the higher of the two refine levels.
void wear(Player& p, int position, const std::vector<int64_t>& ids) {
    Slots& slots = slotsAt(p, position);
    for (const int64_t id : ids) {
        rec_equip piece = takeFromBag(p, id);
        if (const auto old = slots.find(slotOf(piece.tid)); old != slots.end()) {
            // The new piece has already left the bag, so a swap works even when the bag was full.
            // The lower level must be handed back before the next line overwrites piece.lv: with 7
            // worn and 2 put on, the old piece returns at 2 and the new one gets 7; the other way
            // round, both would end at 7.
            putInBag(p, old->second.tid, std::min(old->second.lv, piece.lv));
            piece.lv = std::max(old->second.lv, piece.lv);
        }
        slots[slotOf(piece.tid)] = piece;
    }
    pushWorn(p, position);
}

// Step 0 stands for an empty slot or an ordinary piece, for which the client must send 0 as the
// current tid. The target may lie several steps higher, as the cost is worked out from both steps.
void raiseGodPiece(Player& p, int position, int currentTid, int targetTid) {
    Slots& slots = slotsAt(p, position);
    const int slot = slotOf(targetTid);
    const rec_equip old = slots.contains(slot) ? slots.at(slot) : rec_equip();
    const int step = Rule::godStepOf(old.tid);
    require(currentTid == (step > 0 ? old.tid : 0) && Rule::godStepOf(targetTid) > step);
    p.charge(
        {AttrTriple::item(Rule::GodEquipItemId, Rule::calcGodUpgradeCost(step, Rule::godStepOf(targetTid), slot))});
    // An ordinary piece returns to the bag with its level and the new piece starts at 0. A piece
    // that already had a step is used up and passes its level on: one at level 6 gives a target at
    // level 6. The new piece has id 0, as it never came from the bag.
    if (old.tid != 0 && step == 0) putInBag(p, old.tid, old.lv);
    slots[slot] = {0, targetTid, step > 0 ? old.lv : 0};
    pushWorn(p, position);
}

}  // namespace

int64_t freeEquipmentSlots(const Player& p) {
    const Armoury& armoury = p.state<Armoury>();
    return std::max<int64_t>(0, armoury.capacity - int64_t(armoury.bag.size()));
}

FEATURE(Equipment) {
    // Only pieces in the bag count as held; worn ones do not.
    keeps(E_ROLE_ATTR_TYPE::EQUIP, {.holds = [](const Player& p, const AttrTriple& thing) -> int64_t {
                                        return std::ranges::count(p.state<Armoury>().bag, thing.subtype,
                                                                  [](const auto& entry) { return entry.second.tid; });
                                    },
                                    .change =
                                        [](Player& p, const AttrList& changes, E_SOURCE) {
                                            for (const AttrTriple& change : changes) {
                                                // Pieces can only be added this way, since a
                                                // negative change is refused. Each unit becomes a
                                                // separate piece at level 0 and needs its own place
                                                // in the bag.
                                                require(change.num >= 0 && EquipmentConfig.contains(change.subtype));
                                                for (int64_t made = 0; made < change.num; ++made)
                                                    putInBag(p, change.subtype, 0);
                                            }
                                        }});
    onSeed(Profile::MidGame, [](Player& p) {
        for (const int kind : {180110, 180120, 180230, 180340}) {
            for (int slot = 1; slot <= Rule::kSlots; ++slot) putInBag(p, kind + slot, 0);
        }
    });
    onEvent<PowerQuery>([](const Player& p, const PowerQuery& query) {
        for (const auto& [position, slots] : p.state<Armoury>().worn) {
            for (const auto& [slot, piece] : slots) query.power += Rule::powerOf(Rule::totalAttr(piece.tid, piece.lv));
        }
    });
    onEvent<GatherWornEquipment>([](const Player& p, const GatherWornEquipment& query) {
        const auto& [positions] = query;
        positions = allWorn(p).equip_queue;
    });
    onEvent<ItemUsed>([](Player& p, const ItemUsed& use) {
        if (std::ranges::count(Rule::getToolBuyItemId(), use.tid) == 0) return;
        int& capacity = p.state<Armoury>().capacity;
        // Only the last item may overshoot the limit, and what it adds beyond that is lost. If the
        // limit were 200 and an item added 10, a bag of 185 would accept two items and end at 200,
        // but refuse three, as the third would find it full.
        require(capacity + (use.count - 1) * Rule::slotsAddedBy(use.tid) < Rule::kLargestBag, ResultCode::LevelIsFull);
        capacity = std::min(Rule::kLargestBag, capacity + int(use.count) * Rule::slotsAddedBy(use.tid));
        use.tookEffect = true;
        p.push(cmd::EquipBag, wholeBag(p));
    });

    on(cmd::EquipBag, wholeBag);
    on(cmd::EquipDeploy, allWorn);
    // What the equipment panel of a line-up position sends, behind the detail's equipment tab. The bag's equipment
    // page, which the main dungeon's pieces fill from the start, refines and breaks up its pieces before it opens.
    on(cmd::EquipWear, E_SYSTEM_ID::ATTENDANT_EQUIP, wear);
    on(cmd::EquipUpstep, E_SYSTEM_ID::ATTENDANT_EQUIP, raiseGodPiece);

    on(cmd::EquipOff, E_SYSTEM_ID::ATTENDANT_EQUIP, [](Player& p, int position, const std::vector<int>& tids) {
        Slots& slots = slotsAt(p, position);
        for (const int tid : tids) {
            // The level is read and the piece stored before the slot is erased, as wornPiece
            // returns a reference into it.
            putInBag(p, tid, wornPiece(slots, tid).lv);
            slots.erase(slotOf(tid));
        }
        refreshPower(p);
    });

    on(cmd::EquipRefine, E_SYSTEM_ID::ATTENDANT_EQUIP, [](Player& p, int position, const std::vector<int>& tids) {
        // A tid listed twice is refined twice, each time at the cost of the level it has by then.
        for (const int tid : tids) refine(p, wornPiece(slotsAt(p, position), tid));
        pushWorn(p, position);
    });

    on(cmd::EquipRefineOne, [](Player& p, int64_t id) {
        rec_equip& piece = found(p.state<Armoury>().bag, id, ResultCode::LacksItems);
        refine(p, piece);
        p.push(cmd::EquipUpdate, {{piece}});
    });

    on(cmd::EquipDecompose, [](Player& p, const std::vector<int64_t>& ids) {
        AttrList award;
        for (const int64_t id : ids) {
            const rec_equip piece = takeFromBag(p, id);
            Rule::addTo(award, Rule::decomposeAward(piece.tid, piece.lv));
        }
        // The awards of all the pieces are added up first and granted together.
        p.grant(award);
    });
}

}  // namespace server
