#pragma once

#include "engine/scene/Node.h"

/// Keeps nodes that are costly to make and often shown, such as damage numbers, for use again.
class ObjectPool {
public:
    using Factory = Callback<Ref<Node>()>;

    explicit ObjectPool(Factory factory, int initialCount = 8);

    /// The node that was freed last, or a new one.
    template <class T = Node>
    T& alloc() {
        return take().as<T>();
    }
    /// Takes the node out of the scene and makes it available again; throws for a foreign or free node.
    void free(Node& item);
    /// Lets go of the free nodes.
    void collectUnusedItems();
    size_t size() const { return owned_.size(); }

private:
    Node& take();
    Node& makeItem();

    Factory factory_;
    std::vector<Ref<Node>> owned_;
    std::vector<Node*> free_;
};
