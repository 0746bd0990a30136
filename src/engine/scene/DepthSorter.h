#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"

class Node;

/// Orders the drawing of nodes that stand on a floor seen from above: within each group, a node further down the
/// screen is drawn over those above it. One shared instance, `service<DepthSorter>()`; groups are numbered by their
/// owners (an exploration dungeon uses its id). A node that has gone leaves its group by itself.
class DepthSorter {
public:
    void add(int group, Node& node);
    void remove(int group, Node& node);
    void dropGroup(int group);
    bool has(int group, const Node& node) const;
    size_t size(int group) const;

    /// Sets each node's z-order among its siblings; the director calls it every frame: the lowest on screen gets the
    /// highest. Equal heights keep the order in which they were added.
    void sort();

private:
    std::map<int, std::vector<Weak<Node>>> groups_;
};
