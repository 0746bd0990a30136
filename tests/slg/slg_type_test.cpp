/*
 * Checks the arithmetic of the world map: tile keys, big grids, drawing order, the projection to
 * the screen layout, areas, animation names, ruins and march times. Most tests call free functions
 * with worked values, chosen at borders and at the ends of the number types. Where a result
 * depends on a system parameter, the test substitutes that row first, so the expected values do
 * not hang on the shipped table.
 */
#include <cfloat>
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "support/EngineTest.h"

namespace {

using WorldTiles = EngineTest;

// A key is x * 1000 + y. Splitting it rounds x down, so that y stays within 0 to 999 for negative
// keys too: -1 is -1 * 1000 + 999.
TEST_F(WorldTiles, KeysRoundTripAndFloor) {
    for (int x = 1; x <= SlgMapGridCnt; x += 7) {
        for (int y = 1; y <= SlgMapGridCnt; y += 3) EXPECT_EQ(convertKeyToGrid(convetGridToKey(x, y)), (SlgGrid{x, y}));
    }
    EXPECT_EQ(convertKeyToGrid(400400), (SlgGrid{400, 400}));
    EXPECT_EQ(convertKeyToGrid(100000), (SlgGrid{100, 0}));
    EXPECT_EQ(convertKeyToGrid(-1), (SlgGrid{-1, 999}));
    // The smallest key is floored as any other, whose negation a key could not hold.
    EXPECT_EQ(convertKeyToGrid(INT_MIN), (SlgGrid{-2147484, 352}));
    EXPECT_EQ(convertKeyToGrid(INT_MAX), (SlgGrid{2147483, 647}));
    // For INT_MIN the product -2147484 * 1000 is already below an int, and adding 352 brings it
    // back in range. The sum therefore needs a wider type on the way.
    for (const int key : {INT_MIN, INT_MAX}) {
        const auto [x, y] = convertKeyToGrid(key);
        EXPECT_EQ(convetGridToKey(x, y), key);
    }
    // Here the true key lies far outside an int, and the result stops at the smallest one.
    EXPECT_EQ(convetGridToKey(INT_MIN, INT_MIN), INT_MIN);
}

TEST_F(WorldTiles, BigGridsAreKeyedByTheirFirstTile) {
    // Blocks are 5 by 5 and start at 1, so a coordinate c maps to (c - 1) / 5 * 5 + 1: 5 stays in
    // the block of 1, 6 opens the next, and 395 gives 391.
    const std::vector<std::tuple<int, int, int>> cases = {
        {1, 1, 1001}, {5, 5, 1001}, {6, 1, 6001}, {5, 6, 1006}, {6, 5, 6001}, {395, 6, 391006}, {400, 400, 396396}};
    for (const auto& [x, y, grid] : cases) EXPECT_EQ(converGridToBigGrid(x, y), grid) << x << "," << y;
    EXPECT_EQ(converGridKeyToBigGrid(200200), 196196);
    // Column 0 belongs to the block from -4 to 0. A division that rounds towards zero would put it
    // in the block of 1.
    EXPECT_EQ(converGridToBigGrid(0, 1), -4 * 1000 + 1);
}

TEST_F(WorldTiles, CentresOrdersAndDirections) {
    // Sizes 3 and 5 both move the key by one tile on each axis, while size 2 leaves it where it
    // is.
    EXPECT_EQ(transGridKeyCenter(200200, 2), 200200);
    EXPECT_EQ(transGridKeyCenter(200200, 3), 199199);
    EXPECT_EQ(transGridKeyCenter(200200, 5), 199199);
    EXPECT_EQ(calcMapObjZorder(SLG_MAP_BASE_ORDER::Actor), 30000000);
    EXPECT_EQ(calcLayoutZOrder(1001, SLG_MAP_BASE_ORDER::Default), 10010);
    // The order is the base plus y * 10000 plus x * 10: 30000000 + 70000 + 50. With x up to 400
    // its share is at most 4000, less than one step of y.
    EXPECT_EQ(calcLayoutZOrder(5007, SLG_MAP_BASE_ORDER::Actor), 30070050);
    // A greater y draws in front of any x; on the same y a greater x does.
    EXPECT_GT(calcLayoutZOrder(convetGridToKey(1, 2), SLG_MAP_BASE_ORDER::Actor),
              calcLayoutZOrder(convetGridToKey(400, 1), SLG_MAP_BASE_ORDER::Actor));
    // Direction 3 spans the zero angle, from 342 up to but not including 18. A negative angle
    // wraps round, so -10 counts as 350.
    const std::vector<std::pair<double, int>> directions = {{17.9, 3}, {18, 2},    {90, 1},  {180, 7},
                                                            {270, 5},  {341.9, 4}, {342, 3}, {-10, 3}};
    for (const auto& [angle, direction] : directions) EXPECT_EQ(calcActor8Dir(angle), direction) << angle;
    // The gaps are 3 and 7, and the distance is 7, not their sum of 10.
    EXPECT_EQ(calcGridDistance(convetGridToKey(10, 10), convetGridToKey(13, 17)), 7);
}

TEST_F(WorldTiles, TheProjectionLandsTheCornersAndInvertsItself) {
    const auto near = [](SlgPoint point, double x, double y) {
        EXPECT_NEAR(point.x, x, 0.001);
        EXPECT_NEAR(point.y, y, 0.001);
    };
    // The square map becomes a diamond: tile (0, 0) is the corner with the greatest y, (400, 400)
    // the one with the least, and the other two lie at the sides, level with the centre.
    near(transGridToLayoutPos(0, 0), 37878.677, 38648.394);
    near(transGridToLayoutPos(400, 0), 75657.353, 19399.197);
    near(transGridToLayoutPos(0, 400), 100, 19399.197);
    near(transGridToLayoutPos(400, 400), 37878.677, 150);
    near(transGridToLayoutPos(200, 200), 37878.677, 19399.197);
    EXPECT_NEAR(TANS_SLG_GRID_WID, 94.446691563967, 1e-9);
    EXPECT_NEAR(TANS_SLG_GRID_HEI, 48.122992972392, 1e-9);
    // Going from (0, 0) to (400, 400) takes 400 steps on each axis, and each step lowers y by one
    // grid height, hence 800.
    EXPECT_NEAR(TANS_SLG_MAP_HEI, 800 * TANS_SLG_GRID_HEI, 1e-6);
    for (const auto& [gx, gy] : std::vector<std::pair<double, double>>{{0.5, 399.25}, {123.4, 56.7}, {400, 1}}) {
        const SlgPoint point = transGridToLayoutPos(gx, gy);
        const auto [backX, backY] = transLayoutPosToGrid(point.x, point.y);
        EXPECT_NEAR(backX, gx, 1e-9);
        EXPECT_NEAR(backY, gy, 1e-9);
    }
}

TEST_F(WorldTiles, TheInnermostAreaHoldsATile) {
    // Areas are nested squares, and the higher id wins where they overlap: 181 to 220 on both axes
    // is area 7, and one tile further out is area 6. Tiles off the map give 0.
    const std::vector<std::tuple<int, int, int>> cases = {
        {1, 1, 1},     {50, 50, 1},   {51, 51, 2},   {350, 350, 2}, {351, 351, 1}, {91, 200, 3}, {180, 180, 6},
        {181, 181, 7}, {220, 220, 7}, {221, 221, 6}, {221, 200, 6}, {0, 0, 0},     {401, 1, 0},  {401, 5, 0}};
    for (const auto& [x, y, area] : cases) EXPECT_EQ(calcGridAreaId(x, y), area) << x << "," << y;
    EXPECT_EQ(WorldAreaConfig.getIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(WorldAreaConfig.at(7).sName, "无极之巅");
}

TEST_F(WorldTiles, SoldierAnimationsComeFromTheAngleOrTheLevel) {
    SystemParamConfig.substitute(R"({"key": 143, "value": [[0, 1], [1, 4]]})");
    // With an angle the suffix is its direction, 90 giving 1 and 0 giving 3, and the level does
    // not matter. Without one the level is looked up in the substituted pairs: 1 gives 4, and 7,
    // which has no pair, gives 1.
    EXPECT_EQ(getActionNameByType(int(SLG_SOLDIER_ATCION::Run), 1, 90.0), "run-1");
    EXPECT_EQ(getActionNameByType(int(SLG_SOLDIER_ATCION::Collect), 0, 0.0), "collect-3");
    EXPECT_EQ(getActionNameByType(int(SLG_SOLDIER_ATCION::Idle), 1), "idle-4");
    EXPECT_EQ(getActionNameByType(int(SLG_SOLDIER_ATCION::Atk), 7), "attack-1");
    EXPECT_EQ(getActionNameByType(5, 1), std::nullopt);
}

TEST_F(WorldTiles, ACastleIsRuinsBelowTheThresholdOrWithoutProsperity) {
    SystemParamConfig.substitute(R"({"key": 119, "value": 30})");
    EXPECT_TRUE(checkCastleIsRuins(0, 0));
    EXPECT_TRUE(checkCastleIsRuins(5, -1));
    // With 7000 of 10000 lost exactly 30 percent is left, which is not yet below the threshold.
    // One more lost makes it ruins.
    EXPECT_FALSE(checkCastleIsRuins(7000, 10000));
    EXPECT_TRUE(checkCastleIsRuins(7001, 10000));
    // Nothing lost of the most prosperity a count holds.
    EXPECT_FALSE(checkCastleIsRuins(-1, INT64_MAX));
}

TEST_F(WorldTiles, AMarchAtTheEndsOfTimeOrSpeedTakesAtMostTheSecondsACountHolds) {
    SystemParamConfig.substitute(R"({"key": 107, "value": 10000}
{"key": 108, "value": 5})");
    EXPECT_EQ(calcMarchSeconds(convetGridToKey(1, 1), convetGridToKey(1, 31), 1), 30);
    // The third argument lengthens the march: 30 tiles take 30 seconds at 1, and at DBL_MAX the
    // time reaches the limit.
    EXPECT_EQ(calcMarchSeconds(convetGridToKey(1, 1), convetGridToKey(1, 31), DBL_MAX), INT_MAX);
    // 60.5 seconds show as 61. An arrival long past still gives 1, the same floor that a troop's
    // countdown has.
    EXPECT_EQ(marchSecondsLeft(100.5, 40), 61);
    EXPECT_EQ(marchSecondsLeft(DBL_MAX, 40), INT_MAX);
    EXPECT_EQ(marchSecondsLeft(-DBL_MAX, 40), 1);
}

}  // namespace
