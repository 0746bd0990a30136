#include "config/FuncListConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "support/Journey.h"
#include "types/HudType.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"

namespace {

struct FuncListJourney : Journey {
    static constexpr int kOpenSystem = 1002;

    FuncListJourney() : Journey("") {}

    /// Entries named by their ids, which lead to the power manual, in the order of `order` and id.
    static void useEntries(const std::vector<std::pair<int, int>>& idsAndOrders) {
        std::string rows;
        for (const auto& [id, order] : idsAndOrders) {
            rows +=
                formatText(
                    R"({"id": %d, "name": "门%d", "order": %d, "gamesystem_id": %d, "res": "uires/hud/icon_z2.png"})",
                    id, id, order, kOpenSystem) +
                "\n";
        }
        FuncListConfig.substitute(rows);
    }
    Node& cellOf(int id) {
        for (Node* cell : player.matches("cell")) {
            if (cell->getTag() == id) return *cell;
        }
        fail("no cell shows entry %d", id);
    }
    bool isRed(int id) { return cellOf(id).at("panRed").isVisible(); }
    void tapEntry(int id) { player.tap(cellOf(id).at("btn")).waitFor("实力评估").back(); }
};

}  // namespace

TEST_F(FuncListJourney, ADailyDotStaysOffUntilTheNextDayAndAOneTimeDotUntilTheNextRun) {
    useEntries({{5, 1}, {10, 2}, {11, 3}, {21, 4}});
    login();
    EXPECT_TRUE(isRed(5) && isRed(10) && isRed(11));
    EXPECT_FALSE(isRed(21));
    tapEntry(10);
    EXPECT_FALSE(isRed(10));

    restart();
    useEntries({{5, 1}, {10, 2}, {11, 3}, {21, 4}});
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, HudTopic::Activity);
    EXPECT_FALSE(isRed(10));
    EXPECT_TRUE(isRed(11));
    tapEntry(5);
    // From noon to just before midnight, and across it.
    passTime(11.9 * 3600);
    EXPECT_FALSE(isRed(10));
    passTime(0.2 * 3600);
    EXPECT_TRUE(isRed(10));
    EXPECT_FALSE(isRed(5));
}

TEST_F(FuncListJourney, CellsFollowTheirNewEntriesAndEmptyRowsGo) {
    useEntries({{10, 2}, {31, 1}, {30, 1}, {32, 3}, {33, 4}, {34, 5}, {11, 6}});
    login();
    EXPECT_EQ(player.textOf("panFunc/lv"), "门30门31门10门32门33门34门11");
    EXPECT_EQ(cellOf(30).getParent()->getContentSize(), (Size{684, 91}));
    EXPECT_EQ(cellOf(11).getParent()->getContentSize(), (Size{114, 91}));
    const Node* third = &cellOf(10);

    useEntries({{10, 2}, {31, 1}, {32, 3}, {33, 4}, {34, 5}, {11, 6}});
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, HudTopic::Activity);
    EXPECT_EQ(&cellOf(32), third);
    EXPECT_FALSE(isRed(32));
    EXPECT_TRUE(isRed(10));
    EXPECT_EQ(player.matches("entryRow").size(), 1U);
    tapEntry(10);
    EXPECT_FALSE(isRed(10));
    EXPECT_TRUE(isRed(11));

    useEntries({});
    Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
    EXPECT_FALSE(player.finds("entryRow"));
}

TEST_F(FuncListJourney, EveryShippedEntryHasItsPictures) {
    std::string rows;
    for (FuncListRow entry : FuncListConfig) {
        entry.gamesystem_id = kOpenSystem;
        rows += toJson(toValue(entry)) + "\n";
    }
    FuncListConfig.substitute(rows);
    login();
    player.wait(0.5).shot("hud-all-entries");
    EXPECT_GE(player.matches("cell").size(), 19U);
    for (const FuncListRow& entry : FuncListConfig) EXPECT_TRUE(files().isFileExist(entry.res)) << entry.res;
}

TEST_F(FuncListJourney, TheListSlidesAwayAndBack) {
    login();
    const Vec2 home = player.centerOf("panFunc/lv"), toggle = player.centerOf("panFunc/cb");
    player.tapAt(toggle, 0.05).tapAt(toggle);
    EXPECT_GE(player.node("panFunc/lv").getGlobalFixedBoundingBox().x, display::width());
    player.tapAt(toggle);
    EXPECT_NEAR(player.centerOf("panFunc/lv").x, home.x, 0.01);

    player.tapAt(toggle);
    director().setFrameSize({768, 1024});
    step();
    EXPECT_GE(player.node("panFunc/lv").getGlobalFixedBoundingBox().x, display::width());
}
