/*
 * Opens the popup that previews awards, directly through `talismanCom` and without a bag, and
 * checks where it places its cells and when a confirmation closes it.
 */
#include "ui/talisman/TalismanDecomposeTipsUI.h"
#include "support/GameTest.h"
#include "ui/common/UIManager.h"
#include "ui/talisman/TalismanCom.h"

namespace {

using TalismanDecomposeTips = GameTest;

// Opens the popup with that many awards, in amounts 1, 2, 3 and so on, and returns the positions
// of the cells in the order of the panel's children.
std::vector<Vec2> cellPlaces(int awards) {
    AttrList things;
    for (int each = 0; each < awards; ++each) things.push_back(AttrTriple::item(10101, each + 1));
    Game.talismanCom->openTalismanDecomposeTipsUI({.awards = things});
    std::vector<Vec2> places;
    for (const Ref<Node>& cell : Game.uiManager->getLayer<TalismanDecomposeTipsUI>()->at("panAward").getChildren())
        places.push_back(cell->getPosition());
    return places;
}

TEST_F(TalismanDecomposeTips, RowsOfThreeFromTheLeftAndASingleRowCentred) {
    // Four awards fill a row of three and start a second one: the fourth is back at x 10 and has a
    // smaller y, as y grows upwards.
    const std::vector<Vec2> four = cellPlaces(4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].x, 10);
    EXPECT_EQ(four[1].x - four[0].x, four[2].x - four[1].x);
    EXPECT_EQ(four[3].x, 10);
    EXPECT_GT(four[0].y, four[3].y);
    EXPECT_EQ(four[0].y, four[2].y);

    const std::vector<Vec2> two = cellPlaces(2);
    ASSERT_EQ(two.size(), 2u);
    // A single short row is centred, so it starts further right than 10.
    EXPECT_GT(two[0].x, 10);
    EXPECT_EQ(two[0].y, two[1].y);
}

TEST_F(TalismanDecomposeTips, OnlyAConfirmThatSaysSoClosesIt) {
    int confirmed = 0;
    bool closes = false;
    Game.talismanCom->openTalismanDecomposeTipsUI(
        {.awards = {AttrTriple::item(10101, 5)}, .callback = {Game.talismanCom.get(), [&] {
                                                                  ++confirmed;
                                                                  return closes;
                                                              }}});
    player.tap("btnDescompose");
    EXPECT_TRUE(Game.uiManager->isOpen<TalismanDecomposeTipsUI>());
    closes = true;
    player.tap("btnDescompose");
    EXPECT_FALSE(Game.uiManager->isOpen<TalismanDecomposeTipsUI>());
    EXPECT_EQ(confirmed, 2);
}

}  // namespace
