/*
 * Keeps weak references to nodes by group and turns the nodes' heights into z-orders. Adding only
 * appends to a group's list; z-orders are written when the sort runs. Since the references don't
 * keep nodes alive, expired ones are swept out on removal and on sorting.
 */
#include "engine/scene/DepthSorter.h"

#include <algorithm>

#include "engine/scene/Node.h"

void DepthSorter::add(int group, Node& node) {
    if (!has(group, node)) groups_[group].emplace_back(node);
}

void DepthSorter::remove(int group, Node& node) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    std::erase_if(found->second, [&](const Weak<Node>& held) { return held.get() == &node || !held; });
}

void DepthSorter::dropGroup(int group) {
    groups_.erase(group);
}

bool DepthSorter::has(int group, const Node& node) const {
    const auto found = groups_.find(group);
    return found != groups_.end() &&
           std::ranges::any_of(found->second, [&](const Weak<Node>& held) { return held.get() == &node; });
}

size_t DepthSorter::size(int group) const {
    const auto found = groups_.find(group);
    return found == groups_.end() ? 0
                                  : size_t(std::ranges::count_if(found->second, [](auto& held) { return bool(held); }));
}

void DepthSorter::sort() {
    for (auto& [group, nodes] : groups_) {
        std::erase_if(nodes, [](const Weak<Node>& held) { return !held; });
        // The sorting is done on a copy, so the group's own list keeps the order of adding that
        // decides ties.
        std::vector<Node*> ordered;
        for (const Weak<Node>& held : nodes) ordered.push_back(held.get());
        // Origin bottom-left: the higher the y, the further back.
        std::ranges::stable_sort(ordered, [](Node* a, Node* b) { return a->getPositionY() > b->getPositionY(); });
        // Heights 300, 100 and 200 give z-orders 0, 2 and 1; a z-order that already fits is not
        // set again.
        for (size_t i = 0; i < ordered.size(); ++i) {
            if (ordered[i]->getLocalZOrder() != int(i)) ordered[i]->setLocalZOrder(int(i));
        }
    }
}
