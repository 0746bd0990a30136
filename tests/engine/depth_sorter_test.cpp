/*
 * Sorts nodes of one group by screen height and reads the result back from their local z orders:
 * the lower a node stands, the larger its order.
 */
#include "engine/core/Services.h"
#include "engine/scene/DepthSorter.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using DepthSorterTest = EngineTest;

TEST_F(DepthSorterTest, TheLowestOnScreenIsDrawnLastWithinEachGroup) {
    DepthSorter& sorter = service<DepthSorter>();
    const Ref<Node> parent = make<Node>();
    Node& high = parent->emplace<Node>();
    Node& low = parent->emplace<Node>();
    Node& middle = parent->emplace<Node>();
    Node& twin = parent->emplace<Node>();
    high.setPosition({0, 300});
    low.setPosition({50, 10});
    middle.setPosition({10, 100});
    twin.setPosition({90, 100});
    for (Node* node : {&high, &low, &middle, &twin}) sorter.add(6, *node);
    // A repeated add must not count twice: four nodes and this second low still make a size of 4.
    sorter.add(6, low);
    EXPECT_EQ(sorter.size(6), 4u);
    sorter.sort();
    EXPECT_LT(high.getLocalZOrder(), middle.getLocalZOrder());
    EXPECT_LT(middle.getLocalZOrder(), twin.getLocalZOrder()) << "equal heights keep their order";
    EXPECT_LT(twin.getLocalZOrder(), low.getLocalZOrder());

    // Walking up the screen sends a node back.
    low.setPosition({50, 400});
    sorter.sort();
    EXPECT_LT(low.getLocalZOrder(), high.getLocalZOrder());

    sorter.remove(6, middle);
    EXPECT_FALSE(sorter.has(6, middle));
    // No call to remove here: leaving the parent must be enough. Middle and twin are now gone, so
    // high and low make the 2.
    twin.removeFromParent();
    EXPECT_EQ(sorter.size(6), 2u) << "a node that has gone leaves by itself";
    sorter.dropGroup(6);
    EXPECT_EQ(sorter.size(6), 0u);
}

}  // namespace
