/*
 * Keeps a player's items as stacks and acts as the wallet's store for the TOOL kind: grants,
 * charges and counts of items end up in `change`, `spendable` and `holds`. A stack may be locked
 * until a given time; it is then counted as held, but is neither spent nor added to. Changes to
 * stacks go through `adjust`, which collects them in one update that the caller pushes at the end.
 * Using an item checks it, consumes it, grants its gifts and then lets other features add their
 * effect. Commands that name a stack and commands that name a kind of item meet in `use`.
 */
#include "server/features/bag.h"

#include "config/ItemConfig.h"
#include "config/RecoverConfig.h"
#include "engine/core/Saturating.h"
#include "server/Feature.h"
#include "server/features/game_system.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

constexpr int kBagSystem = toInt(E_SYSTEM_TYPE::TOOL);

/// No player uses more at once, and no product with it overflows.
constexpr int64_t kMostAtOnce = 1'000'000;

struct Bag {
    // Keyed by stack id, and the map's order is what "oldest first" rests on: ids must grow as
    // stacks are made.
    std::map<int64_t, ItemRecord> stacks;
    FIELDS(stacks)
};

bool isUnlocked(const Player& player, const ItemRecord& stack) {
    return stack.time_can_use <= player.world.now();
}

// ---- The wallet

// A grant never carries one stack past the end of its type, but stacks that came locked add up beyond it: their total
// is then the type's end, which every charge still finds covered.

int64_t holds(const Player& player, const AttrTriple& item) {
    // Locked stacks count here but not in `spendable`: 5 open and 3 locked items are 8 held and 5
    // to spend.
    int64_t total = 0;
    for (const auto& [id, stack] : stacksOf(player))
        total = saturatingAdd(total, stack.tid == item.subtype ? stack.num : 0);
    return total;
}

/// Oldest first.
std::vector<ItemRecord*> unlockedStacks(Player& player, int tid) {
    // The pointers lead into map nodes, so they survive the deletion of other stacks, which `take`
    // relies on; each is dead once its own stack is deleted.
    std::vector<ItemRecord*> stacks;
    for (auto& [id, stack] : player.state<Bag>().stacks) {
        if (stack.tid == tid && isUnlocked(player, stack)) stacks.push_back(&stack);
    }
    return stacks;
}

int64_t spendable(const Player& player, const AttrTriple& item) {
    int64_t total = 0;
    for (const auto& [id, stack] : stacksOf(player)) {
        if (stack.tid == item.subtype && isUnlocked(player, stack)) total = saturatingAdd(total, stack.num);
    }
    return total;
}

ItemRecord& newStack(Player& player, int tid) {
    const int64_t id = player.world.newId();
    // The stack starts empty and unannounced; the caller has to pass it to `adjust`, which fills
    // it and records it in the push.
    return player.state<Bag>().stacks[id] = {.id = id, .tid = tid};
}

/// A stack that comes to nothing is deleted.
void adjust(Player& player, ItemRecord& stack, int64_t difference, s2c_item_update& push) {
    addToHeld(stack.num, difference, ResultCode::LacksItems);
    if (stack.num > 0) return push.update_items.push_back(stack);
    push.del_items.push_back({stack.id, stack.tid});
    // The key is read from the push's copy, since `stack` dies with its entry. Callers must not
    // touch the stack after a call that may empty it.
    player.state<Bag>().stacks.erase(push.del_items.back().id);
}

/// From the preferred stack first, and then from the oldest.
void take(Player& player, int tid, int64_t count, s2c_item_update& push, int64_t preferredStack = 0) {
    std::vector<ItemRecord*> stacks = unlockedStacks(player, tid);
    // Stable, so the stacks behind the preferred one stay in order of age. A locked stack is not
    // in the list and gets no preference.
    std::ranges::stable_partition(stacks, [=](const ItemRecord* stack) { return stack->id == preferredStack; });
    for (ItemRecord* stack : stacks) {
        // Taking 7 from stacks of 5 and 4 empties the first and leaves 2 in the second. The share
        // is kept in a variable because `adjust` may delete the stack before the count is reduced.
        const int64_t share = std::min(count, stack->num);
        if (share > 0) adjust(player, *stack, -share, push);
        count -= share;
    }
    require(count == 0, ResultCode::LacksItems);
}

void change(Player& player, const AttrList& changes, E_SOURCE source) {
    s2c_item_update push;
    if (source != E_SOURCE::INIT) push.source = source;
    for (const auto& [kind, tid, difference] : changes) {
        if (difference < 0) {
            take(player, tid, -difference, push);
        } else {
            // A grant joins the oldest open stack and never a locked one, whose date would
            // otherwise hold back the new items. Without an open stack it starts its own.
            const std::vector<ItemRecord*> stacks = unlockedStacks(player, tid);
            adjust(player, stacks.empty() ? newStack(player, tid) : *stacks.front(), difference, push);
        }
    }
    player.push(cmd::ItemUpdate, push);
}

// ---- Using

AttrList times(AttrList things, int64_t count) {
    for (AttrTriple& thing : things) thing.num *= count;
    return things;
}

const ItemRow& usableItem(Player& player, int tid, int64_t count) {
    const ItemRow& item = found(ItemConfig.find(tid), ItemCode::NotUsable);
    // This bound has to come before any multiplication by the count, in `times` as well as in the
    // price of chips.
    require(count > 0 && count <= kMostAtOnce);
    require(player.has(item.condition), ItemCode::ConditionsUnmet);
    return item;
}

/// As `Player::charge`, but starting with the stack that the player has tapped.
void consume(Player& player, const AttrTriple& items, E_SOURCE source, int64_t stackId) {
    // `take` goes past the wallet, so the push and the `Charged` event that a charge would bring
    // are made here.
    s2c_item_update push{.source = source};
    take(player, items.subtype, items.num, push, stackId);
    player.push(cmd::ItemUpdate, push);
    player.announce(Charged{{items}, source});
}

bool isFullCounter(Player& player, const AttrTriple& gift) {
    const RecoverRow* counter = gift.type == E_ROLE_ATTR_TYPE::RECOVER ? RecoverConfig.find(gift.subtype) : nullptr;
    // Only a counter that has already reached its limit refuses: at 9 of 10, a gift of 5 still
    // goes through.
    return counter && player.holds(gift) >= counter->limit;
}

void use(Player& player, int tid, int64_t count, int64_t stackId = 0) {
    const ItemRow& item = usableItem(player, tid, count);
    if (item.chip_compose) {
        // The count is of finished things, not of chips: with 30 needed for one, a count of 2
        // takes 60 chips and grants two.
        consume(player, AttrTriple::item(tid, item.chip_compose.need * count), E_SOURCE::CHIP_COMPOSE, stackId);
        return player.grant(times({item.chip_compose.target}, count), E_SOURCE::CHIP_COMPOSE);
    }
    require(!item.isChooseOne(), ItemCode::NoSuchChoice);
    // An entry without a kind is no gift, but a number for the feature that gives the item its effect.
    AttrList gifts = item.effect_param;
    std::erase_if(gifts, [](const AttrTriple& entry) { return toInt(entry.type) == 0; });
    // Stands before `consume`, so an item is not used up on a full counter; one full counter
    // refuses the whole item.
    for (const AttrTriple& gift : gifts) require(!isFullCounter(player, gift), ItemCode::CounterIsFull);
    consume(player, AttrTriple::item(tid, count), E_SOURCE::USE_IETM, stackId);
    player.grant(times(gifts, count), E_SOURCE::USE_IETM);
    // `ItemUsed` holds a reference to this flag, and listeners may set it. An item without gifts
    // is therefore judged only after the announcement.
    bool tookEffect = !gifts.empty();
    player.announce(ItemUsed{tid, count, tookEffect});
    require(tookEffect, ItemCode::NotUsable);
}

void exchange(Player& player, int tid, int64_t count, E_ROLE_ATTR_TYPE kind, int id) {
    const ItemRow& item = usableItem(player, tid, count);
    // The player picks by kind and id, but the amount comes from the item's own entry: an entry of
    // 5 with a count of 3 grants 15.
    const auto choice = std::ranges::find_if(item.effect_param, [&](const auto& each) { return each.is({kind, id}); });
    require(item.isChooseOne() && choice != item.effect_param.end(), ItemCode::NoSuchChoice);
    player.charge({AttrTriple::item(tid, count)}, E_SOURCE::USE_IETM);
    player.grant(times({*choice}, count), E_SOURCE::USE_IETM);
}

}  // namespace

const std::map<int64_t, ItemRecord>& stacksOf(const Player& player) {
    return player.state<Bag>().stacks;
}

void giveLockedItems(Player& player, int tid, int64_t count, int64_t usableFrom) {
    // Always a new stack, so the date binds these items alone. It is set before `adjust`, which
    // copies the stack into the push.
    ItemRecord& stack = newStack(player, tid);
    stack.time_can_use = usableFrom;
    s2c_item_update push;
    adjust(player, stack, count, push);
    player.push(cmd::ItemUpdate, push);
}

FEATURE(Bag) {
    early();
    keeps(E_ROLE_ATTR_TYPE::TOOL, {.holds = holds,
                                   .change = change,
                                   .lackCode = [](const AttrTriple&) { return ResultCode::LacksItems; },
                                   .spendable = spendable});

    on(cmd::ItemList, [](Player& p) {
        s2c_item_list reply;
        for (const auto& [id, stack] : stacksOf(p)) reply.item_list.push_back(stack);
        return reply;
    });

    on(cmd::UseItemById, [](Player& p, int64_t stackId, int64_t count) {
        const ItemRecord& stack = found(stacksOf(p), stackId, ResultCode::LacksItems);
        const ItemRow* item = ItemConfig.find(stack.tid);
        // An item without a config row is held to the bag's function too; past that check, `use`
        // refuses it as not usable.
        const bool bagOnly = !item || item->isUsedInTheBagOnly();
        require(!bagOnly || mayUseFunction(p, kBagSystem), ResultCode::NotOpen);
        require(isUnlocked(p, stack), ItemCode::StillLocked);
        // `use` takes the item id by value, as the stack behind this reference may be deleted
        // while it runs.
        use(p, stack.tid, count, stackId);
    });

    // Items used by their kind come from many screens besides the bag, each behind its own function.
    on(cmd::UseItemByTid, [](Player& p, int tid, int64_t count) { use(p, tid, count); });
    on(cmd::ExchangeItem, E_SYSTEM_TYPE::TOOL, exchange);
}

}  // namespace server
