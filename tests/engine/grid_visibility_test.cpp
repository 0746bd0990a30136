/*
 * Feeds view outlines of four corners to a grid and checks which cells and blocks it reports. Each
 * update is compared with the one before, so the order of the calls within a test matters: near
 * and far cells come as differences, blocks as the full current list.
 */
#include <gmock/gmock.h>

#include "engine/scene/GridVisibility.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Cell = GridVisibility::Cell;

using GridVisibilityTest = EngineTest;

// Lists the corners in order around the rectangle; any other order would make the outline cross
// itself.
std::array<Vec2, 4> box(double fromX, double fromY, double toX, double toY) {
    return {Vec2{fromX, fromY}, Vec2{toX, fromY}, Vec2{toX, toY}, Vec2{fromX, toY}};
}

TEST_F(GridVisibilityTest, AViewReportsTheCellsItCoversAndThenOnlyWhatChanges) {
    GridVisibility grid({.cells = 20, .blockSize = 5});
    const auto first = grid.update(box(2, 2, 4, 3));
    // Cells count from 1, so x from 2 to 4 covers cells 3 and 4. The centre (3, 2.5) lies on the
    // edge between them and goes to the higher, cell 4.
    EXPECT_THAT(first.nearEntered, ElementsAre(Cell{3, 3}, Cell{4, 3}));
    EXPECT_THAT(first.blocks, ElementsAre(Cell{1, 1}));
    EXPECT_EQ(first.centre, (Cell{4, 3}));
    EXPECT_TRUE(first.centreChanged);

    // The same view again changes nothing.
    EXPECT_TRUE(grid.update(box(2, 2, 4, 3)).empty());

    // One cell along x: one column comes, one goes, and the view now reaches the next block.
    const auto moved = grid.update(box(3, 2, 5, 3));
    EXPECT_THAT(moved.nearEntered, ElementsAre(Cell{5, 3}));
    EXPECT_THAT(moved.nearLeft, ElementsAre(Cell{3, 3}));
    // A block goes by its first cell: with 5 to a block, cells 1 to 5 are block 1 and cell 6 opens
    // block 6.
    EXPECT_THAT(moved.blocks, ElementsAre(Cell{1, 1}));
    const auto next = grid.update(box(4, 2, 6, 3));
    EXPECT_THAT(next.blocks, ElementsAre(Cell{1, 1}, Cell{6, 1}));
}

TEST_F(GridVisibilityTest, TheFarRingReachesFurtherAndTheGridClampsBoth) {
    GridVisibility grid({.cells = 10, .blockSize = 5, .nearMargin = 0, .farMargin = 1});
    const auto change = grid.update(box(-3, -3, 1, 1));
    // Of the view from -3 to 1 just cell 1 lies on the grid; the far margin of 1 adds cell 2 each
    // way.
    EXPECT_THAT(change.nearEntered, ElementsAre(Cell{1, 1}));
    EXPECT_THAT(change.farEntered, ElementsAre(Cell{1, 1}, Cell{1, 2}, Cell{2, 1}, Cell{2, 2}));
    EXPECT_EQ(change.centre, (Cell{1, 1})) << "a centre outside the grid is clamped into it";

    const auto gone = grid.update(box(30, 30, 31, 31));
    EXPECT_THAT(gone.nearLeft, ElementsAre(Cell{1, 1}));
    EXPECT_THAT(gone.nearEntered, IsEmpty());
    EXPECT_THAT(gone.blocks, IsEmpty());
}

TEST_F(GridVisibilityTest, ATurnedViewCoversTheCellsUnderItNotItsBox) {
    GridVisibility grid({.cells = 20, .blockSize = 5});
    // A diamond around (10, 10): its corners' box holds far more cells than the diamond itself.
    const std::array<Vec2, 4> diamond{Vec2{10, 7}, Vec2{13, 10}, Vec2{10, 13}, Vec2{7, 10}};
    // The box from 7 to 13 would hold 6 * 6 = 36 cells. Cell {8, 8} comes no nearer to the centre
    // than its corner (8, 8), which is 2 + 2 = 4 away along the axes, while the diamond reaches 3.
    const auto change = grid.update(diamond);
    const auto has = [&](Cell cell) { return grid.isNear(cell); };
    EXPECT_TRUE(has({10, 10}));
    EXPECT_TRUE(has({11, 11}));
    EXPECT_FALSE(has({8, 8})) << "the diamond's corner region is outside";
    EXPECT_FALSE(has({13, 13}));
    EXPECT_LT(change.nearEntered.size(), 36u);

    // After a reset the same view is reported in full again instead of as no change.
    grid.reset();
    EXPECT_EQ(grid.update(diamond).nearEntered.size(), change.nearEntered.size());
}

}  // namespace
