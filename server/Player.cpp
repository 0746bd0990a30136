/*
 * Carries out a player's gains and payments, and passes its events and pushes on. A list of things
 * is first summed to one triple for each thing; a charge then checks all the sums before `change`
 * hands signed amounts to the keepers, and the event is announced last, once they have run.
 */
#include "server/Player.h"

#include "protocol/codec.h"
#include "server/Feature.h"
#include "server/World.h"

namespace server {
namespace {

/// One triple for each thing, in order of first mention, without those that come to nothing.
AttrList summed(const AttrList& things) {
    // Five of one thing and three more of it become eight, so that a player who has six cannot
    // pass by covering each part alone.
    AttrList sums;
    for (const AttrTriple& thing : things) {
        auto sum = std::ranges::find_if(sums, [&](const AttrTriple& other) { return other.is(thing); });
        if (sum == sums.end()) sum = sums.insert(sum, thing.withNum(0));
        // A cost worked out from a hostile count must not turn into a gain.
        require(thing.num >= 0 && !__builtin_add_overflow(sum->num, thing.num, &sum->num));
    }
    std::erase_if(sums, [](const AttrTriple& sum) { return sum.num == 0; });
    return sums;
}

// What can be spent goes before what is held: with 10 held and 4 spendable, a cost of 5 is not
// covered.
bool covers(const Player& player, const AttrTriple& cost) {
    const Keeper& keeper = player.world.rules().keeperOf(cost);
    return (keeper.spendable ? keeper.spendable : keeper.holds)(player, cost) >= cost.num;
}

}  // namespace

Player::Player(World& home) : StateStore(home.changes_), world(home) {}

void Player::changing() const {
    // The records are the player's own; the store hands them out for changing through a const path.
    if (!looked_) world.listChanged(const_cast<Player&>(*this));
}

// The push is counted even for an offline player, to whom nothing is posted.
void Player::pushRecord(const AnyCommand& command, const void* record, bool afterReply) {
    ++pushesMade_;
    if (online_)
        world.post({uid(), Frame{command, 0, packRecord(command.reply.info(), record)}.toBytes(),
                    afterReply || holdPushes_, command.reply});
}

void Player::announce(const std::type_info& type, const void* event) {
    for (const auto& feature : world.rules().features()) feature->hear(*this, type, event);
}

void Player::ask(const std::type_info& type, const void* event) const {
    // `*this` is const here, which picks the `hear` that calls reading listeners alone.
    for (const auto& feature : world.rules().features()) feature->hear(*this, type, event);
}

int64_t Player::holds(const AttrTriple& thing) const {
    return world.rules().keeperOf(thing).holds(*this, thing);
}

bool Player::has(const AttrList& things) const {
    return std::ranges::all_of(summed(things), [this](const AttrTriple& thing) { return covers(*this, thing); });
}

void Player::requireHolding(const AttrList& things) {
    // The first thing lacking, in the list's order, decides the code of the refusal.
    for (const AttrTriple& thing : summed(things)) {
        const Keeper& keeper = world.rules().keeperOf(thing);
        if (!covers(*this, thing)) refuse(keeper.lackCode ? keeper.lackCode(thing) : ResultCode::LacksMaterials);
    }
}

void Player::grant(const AttrList& things, E_SOURCE source) {
    const Granted granted{summed(things), source};
    change(granted.things, 1, source);
    announce(granted);
}

void Player::charge(const AttrList& things, E_SOURCE source) {
    const Charged charged{summed(things), source};
    requireHolding(charged.things);
    change(charged.things, -1, source);
    announce(charged);
}

int64_t Player::chargeUpTo(const AttrTriple& thing, int64_t wanted, E_SOURCE source) {
    const int64_t amount = std::min(wanted, holds(thing));
    // Returns before `charge`, so that no empty charge is announced when nothing is held or
    // wanted.
    if (amount <= 0) return 0;
    charge({thing.withNum(amount)}, source);
    return amount;
}

void Player::change(const AttrList& things, int sign, E_SOURCE source) {
    // One batch for each keeper, told apart by address: three things of which two share a keeper
    // make two calls, and a keeper sees its changes together.
    std::vector<std::pair<const Keeper*, AttrList>> batches;
    for (const AttrTriple& thing : things) {
        const Keeper* keeper = &world.rules().keeperOf(thing);
        auto batch = std::ranges::find_if(batches, [&](const auto& other) { return other.first == keeper; });
        if (batch == batches.end()) batch = batches.insert(batch, {keeper, {}});
        batch->second.push_back(thing.withNum(sign * thing.num));
    }
    for (const auto& [keeper, changes] : batches) {
        if (!keeper->change) fail("%d/%d can only be a condition", changes[0].type, changes[0].subtype);
        keeper->change(*this, changes, source);
    }
}

}  // namespace server
