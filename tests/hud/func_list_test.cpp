#include <climits>
#include <set>

#include "config/FuncListConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/widget/ListView.h"
#include "support/Journey.h"
#include "types/HudType.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/HudView.h"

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
    /// Every shipped entry, each open.
    static void showEveryShippedEntry() {
        std::string rows;
        for (FuncListRow entry : FuncListConfig) {
            entry.gamesystem_id = kOpenSystem;
            rows += toJson(toValue(entry)) + "\n";
        }
        FuncListConfig.substitute(rows);
    }
    /// The cells of the list, those scrolled out of it too.
    size_t cellsInList() {
        size_t cells = 0;
        for (const Ref<Widget>& row : player.node<ListView>("panFunc/lv").getItems())
            cells += row->getChildren().size();
        return cells;
    }
    /// Shows every entry of the event column, and gives the boxes of its shown entries and of the troop list.
    std::vector<std::pair<std::string, Rect>> fullColumnAndTroops() {
        HudView& hud = *Game.uiManager->getLayer<HudView>();
        for (const char* entry : {"btnContest", "btnMapTreasure", "panSlgAct"}) hud.at("panEvents").at(entry).show();
        hud.packEventColumn();
        step();
        std::vector<std::pair<std::string, Rect>> others;
        for (const Ref<Node>& entry : hud.at("panEvents").getChildren()) {
            if (entry->isVisible()) others.emplace_back(entry->getName(), entry->getGlobalFixedBoundingBox());
        }
        others.emplace_back("troops", hud.at("panSlgTeam/imgSlgTeamBg").getGlobalFixedBoundingBox());
        return others;
    }
    /// Every cell in sight lies on the screen and over none of `others`; gives the entries that they show.
    std::set<int> expectCellsClearOf(const std::vector<std::pair<std::string, Rect>>& others,
                                     const std::string& where) {
        std::set<int> seen;
        for (Node* cell : player.matches("cell")) {
            seen.insert(cell->getTag());
            const Rect box = cell->getGlobalFixedBoundingBox();
            EXPECT_GE(box.x, 0) << where << ": entry " << cell->getTag();
            EXPECT_LE(box.right(), display::width()) << where << ": entry " << cell->getTag();
            for (const auto& [name, other] : others) {
                EXPECT_TRUE(box.intersection(other).isEmpty())
                    << where << ": entry " << cell->getTag() << " lies over " << name << " " << box.x << "," << box.y
                    << " " << other.x << "," << other.y << " " << other.width << "x" << other.height;
            }
        }
        return seen;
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
    showEveryShippedEntry();
    login();
    player.wait(0.5).shot("hud-all-entries");
    EXPECT_GE(cellsInList(), 19U);
    for (const FuncListRow& entry : FuncListConfig) EXPECT_TRUE(files().isFileExist(entry.res)) << entry.res;
}

/// Every shipped entry at once, beside the event column with all its entries and the troop list: on each shape no cell
/// in sight lies over them or off the screen, and those that the list has no room for scroll into it.
TEST_F(FuncListJourney, TheFullestListStandsClearOfTheEventColumnAndTheTroopsOnEveryShape) {
    showEveryShippedEntry();
    login();
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        player.wait(0.3);
        const auto others = fullColumnAndTroops();
        ASSERT_GE(others.size(), 5U) << shape;
        auto& list = player.node<ListView>("panFunc/lv");
        std::set<int> seen;
        const auto expectClear = [&](const char* where) {
            seen.merge(expectCellsClearOf(others, std::string(shape) + " " + where));
        };
        expectClear("at the top");
        player.shot(std::string("hud-all-entries-") + shape);
        for (int percent = 10; percent <= 100; percent += 10) {
            list.jumpToPercentVertical(percent);
            step();
            expectClear("scrolled down");
        }
        EXPECT_EQ(seen.size(), FuncListConfig.size()) << shape << ": every entry comes into sight";
        list.jumpToTop();
        step();
        // A finger brings the last entries up.
        int last = 0, lastOrder = INT_MIN;
        for (const FuncListRow& entry : FuncListConfig) {
            if (entry.order >= lastOrder) std::tie(last, lastOrder) = std::pair{entry.id, entry.order};
        }
        const size_t atTop = player.matches("cell").size();
        player.drag(list.getGlobalFixedBoundingBox().center(), list.getGlobalFixedBoundingBox().center() + Vec2{0, 400})
            .wait(1.5);
        std::set<int> dragged;
        for (Node* cell : player.matches("cell")) dragged.insert(cell->getTag());
        EXPECT_TRUE(dragged.contains(last) || atTop == FuncListConfig.size()) << shape;
        list.jumpToTop();
        step();
    }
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

/// Folded away, the list is laid out anew as the event column packs; unfolded, its rows keep clear of the column and
/// the troops as they do where it was laid out in sight.
TEST_F(FuncListJourney, AListLaidOutWhileFoldedUnfoldsClearOfTheColumnAndTheTroops) {
    showEveryShippedEntry();
    login();
    const Vec2 toggle = player.centerOf("panFunc/cb");
    player.tapAt(toggle).wait(0.5);
    ASSERT_GE(player.node("panFunc/lv").getGlobalFixedBoundingBox().x, display::width());
    const auto others = fullColumnAndTroops();
    player.tapAt(toggle).wait(0.5);
    player.shot("hud-all-entries-unfolded");
    expectCellsClearOf(others, "unfolded");
}
