/*
 * Lets the nodes of one effect name take turns, so that a second one on stage does not show beside
 * the first. Nodes join a shared list by name as they enter the stage and leave it as they exit. A
 * node shows when `innVisible_`, its turn, and `selfVisible_`, its owner's wish, both hold. A
 * newcomer waits unless it is alone or forced, and a node that leaves during its turn hands it on.
 */
#include "ui/common/SpineUnique.h"

#include "engine/core/Services.h"

namespace {

constexpr double kCheckInterval = 0.1;

/// The unique nodes on stage by effect name, in the order in which they entered.
struct GlobalSpineUniqueMap {
    std::map<std::string, std::vector<Weak<SpineUnique>>> nodes;
};

}  // namespace

Ref<SpineUnique> SpineUnique::create(std::string_view name, SpineParams params, std::string_view state) {
    // The lambda borrows `name` and `params`, which is enough because `build` makes the node
    // before it returns.
    const auto construct = [&](const SkeletonTemplate& source) -> Ref<SkeletonNode> {
        return make<SpineUnique>(source, name, params.forceUnique);
    };
    return build(construct, name, params, state)->as<SpineUnique>();
}

SpineUnique::SpineUnique(const SkeletonTemplate& source, std::string_view name, bool forceUnique)
    : Spine(source), innName_(name), forceUnique_(forceUnique) {}

void SpineUnique::setVisible(bool visible) {
    selfVisible_ = visible;
    updateVisible();
}

std::vector<Weak<SpineUnique>>& SpineUnique::namesakes() const {
    auto& nodes = service<GlobalSpineUniqueMap>().nodes[innName_];
    // Dead entries go first, since the callers use the nodes without a test.
    std::erase_if(nodes, [](const Weak<SpineUnique>& node) { return !node; });
    return nodes;
}

void SpineUnique::addSpine() {
    auto& others = namesakes();
    setInnerVisible(others.empty() || forceUnique_);
    if (forceUnique_) {
        for (const auto& other : others) other->setInnerVisible(false);
    }
    others.emplace_back(this);
}

void SpineUnique::removeSpine() {
    if (!findService<GlobalSpineUniqueMap>()) return;
    // The node leaves the list before its turn is handed on, so it cannot be picked again.
    std::erase(namesakes(), Weak<SpineUnique>(this));
    if (innVisible_) setNextSpineVisible();
}

void SpineUnique::setNextSpineVisible() {
    for (const auto& other : namesakes()) {
        if (other.get() != this) return other->setInnerVisible(true);
    }
}

void SpineUnique::setInnerVisible(bool visible) {
    if (visible && !innVisible_) scheduleUpdate([this] { updateFunc(); }, kCheckInterval);
    if (!visible && innVisible_) unscheduleUpdate();
    innVisible_ = visible;
    updateVisible();
}

void SpineUnique::updateVisible() {
    // The call names `Node` because the class's own `setVisible` would overwrite the owner's wish
    // and come back here.
    Node::setVisible(innVisible_ && selfVisible_);
}

void SpineUnique::updateFunc() {
    // The only node of its name keeps its turn, for nothing would ever hand it back.
    if (canSeen() || namesakes().size() < 2) return;
    setInnerVisible(false);
    setNextSpineVisible();
}
