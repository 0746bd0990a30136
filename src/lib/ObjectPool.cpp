/*
 * Hands out nodes for reuse. owned_ holds a reference to each node made, while free_ merely points
 * at those not in use, so whatever is in free_ must also be in owned_. The factory is called at
 * construction and later only when no node is free.
 */
#include "lib/ObjectPool.h"

#include "util/table_util.h"

ObjectPool::ObjectPool(Factory factory, int initialCount) : factory_(factory) {
    for (int i = 0; i < initialCount; ++i) free_.push_back(&makeItem());
}

Node& ObjectPool::makeItem() {
    constexpr size_t kSuspiciousCount = 1024;
    if (debugLevel() >= 1 && owned_.size() >= kSuspiciousCount) {
        fail("ASSERT : Do you forgot to free item. or actually need that much items?");
    }
    const Ref<Node> item = factory_();
    if (!item) fail("ASSERT : item should not be empty");
    // The result refers to the node and not to the vector's slot, so it stays valid when owned_
    // grows.
    return *owned_.emplace_back(item);
}

Node& ObjectPool::take() {
    if (free_.empty()) return makeItem();
    Node& item = *free_.back();
    free_.pop_back();
    return item;
}

void ObjectPool::free(Node& item) {
    if (!table_util::isExist(owned_, Ref<Node>(item))) fail("ASSERT : item not belog to the queue!");
    if (table_util::isExist(free_, &item)) fail("ASSERT : item free twice!");
    // The reference in owned_ keeps the node alive when its parent lets go of it.
    item.removeFromParent();
    free_.push_back(&item);
}

void ObjectPool::collectUnusedItems() {
    // free_ decides which nodes to drop, so it is cleared only afterwards. Nodes in use stay
    // owned.
    std::erase_if(owned_, [this](const Ref<Node>& item) { return table_util::isExist(free_, item.get()); });
    free_.clear();
}
