/*
 * Plays the bag, the item popups, the count picker and the where-to-obtain view as a player meets
 * them, and checks both what the widgets show and what the server then holds. Most tests first set
 * the holdings, then open a view by a tap or through `Game.toolCom`, and read its nodes by name.
 * The bag builds its rows at once but fills many of its cells over later frames, so a test waits
 * before it looks for a particular cell. Views stay open until something closes them, which is why
 * some tests clear them between two steps.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/AttendantConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "server/features/bag.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/common/layouts.h"
#include "ui/tool/GainWayUI.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/ToolDetailUI.h"
#include "ui/tool/gain_ways.h"
#include "ui/tool/toolDescUI.h"
#include "ui/tool/toolUI.h"
#include "ui/tool/useToolUI.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The tests rely on a bag being worth 10000 silver and on the player starting with 12 of them.
constexpr int kSilverBag = 10010;
// Ten fragments make one treasure map: composing once from 19 leaves 9.
constexpr int kMapFragment = 10278;
constexpr int kTreasureMap = 10025;
constexpr int kGoldScrap = 10430;
constexpr int kEssenceChip = 10431;
constexpr int kHighRankGift = 10112;
// Each box gives five of the chosen art, and the player starts with two boxes.
constexpr int kArtsBox = 10442;
constexpr int kAttackArt = 10143;
constexpr int kSupplyBox = 10440;
constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};

/// Counts what the where-to-obtain view announces.
class GoOnListener : public UIer {
public:
    GoOnListener() {
        // Counting the calls, rather than noting that one came, lets a test see that a later close
        // adds none.
        onNotify({GlobalEvent::GAINWAY_GOTO_DESTROY}, [this] { ++heard; });
    }
    int heard = 0;
};

class BagViews : public Journey {
protected:
    toolUI& openBag(E_BAG_PAGE page = E_BAG_PAGE::OTHER) {
        Game.toolCom->openToolUI(page);
        // The layer is fetched only once the manager reports it open, so the returned reference is
        // to a live view.
        player.waitUntil([] { return Game.uiManager->isOpen<toolUI>(); });
        return *Game.uiManager->getLayer<toolUI>();
    }
    // Looks the list up anew on each call; the bag must be open, and on a page that has a list.
    ListView& grid() { return Game.uiManager->getLayer<toolUI>()->at<ListView>("listTools"); }

    /// Cells to a row: five on a phone, more where the screen is wider.
    size_t columns() { return grid().getItem(0)->getChildren().size(); }

    /// The cells that show a stack, in order.
    std::vector<Widget*> filledCells() {
        std::vector<Widget*> cells;
        for (const Ref<Widget>& row : grid().getItems()) {
            for (const Ref<Node>& cell : row->getChildren()) {
                const Node* item = cell->find("item");
                // Checked on every walk through the grid: a cell takes touches exactly when it
                // shows an item, so the blank cells that pad a row stay dead to taps.
                EXPECT_EQ(item && item->isVisible(), cell->as<Widget>().isTouchEnabled());
                if (item && item->isVisible()) cells.push_back(&cell->as<Widget>());
            }
        }
        return cells;
    }
    Widget& cellOf(int tid) {
        // Gives the late cells time to fill; without the wait an item far down the page could be
        // missed.
        player.wait(1);
        for (Widget* cell : filledCells()) {
            if (cell->getTag() == tid) return *cell;
        }
        fail("no cell shows item {}", tid);
    }
    // Counts stacks, not items: one item id can take several stacks, as locked ones do.
    size_t stacksOn(E_BAG_PAGE page) { return Game.toolDB->getToolListByPage(page).size(); }
    bool tabHasDot(std::string_view tab) { return player.node(tab).at("imgRed").isVisible(); }
    void lockAway(int tid, int seconds) {
        // The lock ends at a moment of the server's clock, so `passTime` can run it out.
        arrange([&] { server::giveLockedItems(me(), tid, 1, server.world().now() + seconds); });
    }
    template <class View>
    bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
};

// ---- The bag

TEST_F(BagViews, ThreeSilverBagsAreUsedThroughThePicker) {
    const int64_t silver = holds(kSilver);
    player.tap("btnBag").shot("bag-attendant").tapText("丹药").shot("bag-pills").tapText("装备");
    // The equipment page has neither the list nor the count, and not the panel of an empty page
    // either.
    EXPECT_FALSE(player.finds("listTools") || player.finds("labCount") || player.finds("panEmpty"));
    player.tapText("其他").wait(3).shot("bag-other");
    // The count covers the whole bag, whichever page is shown.
    EXPECT_EQ(player.textOf("labCount"), formatText("%d/300", stacksOn(E_BAG_PAGE::ALL)));

    player.tap(cellOf(kSilverBag)).shot("bag-detail").tap("btnUse");
    EXPECT_EQ(player.textOf("labCount"), "12/12");
    // The picker opens at all 12. Holding minus runs it down until there is nothing to confirm, so
    // the three taps on add end at 3: 3 x 10000 = 30000 silver, and 12 - 3 = 9 bags left.
    player.hold("btnMinus", 2);
    EXPECT_FALSE(player.node<Widget>("btnOk").isEnabled());
    player.tap("picker/btnAdd").tap("picker/btnAdd").tap("picker/btnAdd").shot("bag-picker").tap("btnOk").wait(1);

    EXPECT_TRUE(Game.uiManager->isOpen("ComAwardContent"));
    EXPECT_EQ(holds(kSilver), silver + 30000);
    EXPECT_EQ(cellOf(kSilverBag).at<Text>("labNum").getString(), "9");
}

TEST_F(BagViews, TheGridStaysWithinItsFrameOnTabletsAndTallPhones) {
    for (const auto& [screen, perRow] : {std::pair{Size{768, 1024}, size_t{6}}, {Size{640, 1387}, size_t{5}}}) {
        // Set before the bag opens, since the number of cells to a row follows from the screen;
        // each pass ends with the bag closed so that the next one builds it anew.
        director().setFrameSize(screen);
        openBag(E_BAG_PAGE::ALL);
        player.wait(1).shot(formatText("bag-%d", screen.height));
        ASSERT_EQ(columns(), perRow) << screen.height;
        const Rect frame = grid().getGlobalFixedBoundingBox();
        const Rect first = filledCells()[0]->getGlobalFixedBoundingBox();
        const Rect last = filledCells()[perRow - 1]->getGlobalFixedBoundingBox();
        EXPECT_LE(last.x + last.width, frame.x + frame.width);
        // The row is spread evenly: as much room beside its ends as between the cells.
        const double between = filledCells()[1]->getGlobalFixedBoundingBox().x - first.x - first.width;
        // Half a gap lies before the first cell: a gap of 10 goes with 5 at the frame's edge, and
        // 5 x 2 = 10.
        EXPECT_NEAR((first.x - frame.x) * 2, between, 4) << screen.height;
        EXPECT_EQ(filledCells()[perRow]->getGlobalFixedBoundingBox().x, first.x) << "the next row starts anew";
        Game.toolCom->openGainWayUI(kSilver);
        // The first close takes the where-to-obtain view off the top, the second the bag beneath
        // it.
        player.wait(0.3).shot(formatText("gain-way-%d", screen.height)).tap("btnClose").tap("btnClose");
        EXPECT_FALSE(isOpen<toolUI>());
    }
}

TEST_F(BagViews, LateCellsTrickleInAndNeverOutliveTheirPage) {
    toolUI& bag = openBag(E_BAG_PAGE::PELLET);
    bag.setCurState(E_BAG_PAGE::ALL);
    // Eight rows are filled in the same frame as the page change: 40 cells at five to a row, 48 at
    // six.
    const size_t all = stacksOn(E_BAG_PAGE::ALL), perRow = columns(), atOnce = 8 * perRow;
    // Rounded up, so that a last row that is not full counts too: 41 stacks at five to a row need
    // (41 + 4) / 5 = 9 rows.
    EXPECT_EQ(grid().getItemCount(), (all + perRow - 1) / perRow);
    EXPECT_EQ(filledCells().size(), atOnce);
    player.wait(0.2);
    // About ten more cells in 0.2 seconds; the margin allows for where the frames fall.
    EXPECT_NEAR(filledCells().size(), atOnce + 10, 2);

    // Changes page while cells of the one before are still due. Its first rows must be filled at
    // once, with nothing added from the old page.
    bag.setCurState(E_BAG_PAGE::OTHER);
    EXPECT_EQ(filledCells().size(), atOnce);
    bag.setCurState(E_BAG_PAGE::PELLET);
    // Long enough for any leftover cell of the earlier pages to turn up, which would push the
    // count past this page's own stacks.
    player.wait(2);
    // A page with few stacks is still padded to nine rows.
    EXPECT_EQ(grid().getItemCount(), 9);
    EXPECT_EQ(filledCells().size(), stacksOn(E_BAG_PAGE::PELLET));
}

TEST_F(BagViews, AChangeKeepsTheRowsAndAnEmptyPageSaysSo) {
    director().setFrameSize({640, 1136});  // where its page has more than the fewest rows
    toolUI& bag = openBag();
    const int rows = grid().getItemCount();
    ASSERT_GT(rows, 9);
    // Takes away a whole stack while the page is open, so the view has to refresh itself.
    setHolding(AttrTriple::item(kSilverBag, 0));
    step();
    EXPECT_EQ(filledCells().size(), stacksOn(E_BAG_PAGE::OTHER));

    for (const E_BAG_PAGE page : {E_BAG_PAGE::OTHER, E_BAG_PAGE::PELLET}) {
        for (const ToolData& stack : Game.toolDB->getToolListByPage(page)) {
            // Stacks with a time lock are passed over, so the first page may keep some; its cells
            // are therefore compared with the data and not with zero.
            if (!stack.time_can_use) arrange([&] { me().charge({stack.triple()}); });
        }
    }
    // Losing stacks empties cells but removes no rows from the page that is shown.
    EXPECT_EQ(grid().getItemCount(), rows);
    EXPECT_EQ(filledCells().size(), stacksOn(E_BAG_PAGE::OTHER));
    bag.setCurState(E_BAG_PAGE::PELLET);
    player.shot("bag-empty");
    EXPECT_TRUE(player.finds("panEmpty"));
    EXPECT_FALSE(player.finds("listTools"));
}

TEST_F(BagViews, AFullBagDrawsInFewCallsAndClosesInBatches) {
    director().setFrameSize({640, 1136});  // its figures are the phone's five to a row
    // Each gift makes a stack of its own; 520 of them at five to a row give the 104 rows counted
    // below.
    arrange([&] {
        while (server::stacksOf(me()).size() < 520) server::giveLockedItems(me(), kSilverBag, 1, 1);
    });
    // Held weakly, so that the test does not keep the view alive and can see it go.
    const Weak<toolUI> bag = openBag(E_BAG_PAGE::ALL);
    player.wait(1);
    renderer().rehearseFrame();
    EXPECT_LE(renderer().getStats().drawCalls, 30);

    const Weak<ListView> rows = grid();
    // Closing hides the bag at once, but its rows are taken down over several frames: the first
    // batch removes 100 of the 104, and the view itself goes after the rest.
    bag->onClose();
    EXPECT_FALSE(isOpen<toolUI>() || bag->isVisible());
    player.waitUntil([&] { return rows->getItemCount() < 104; });
    EXPECT_EQ(rows->getItemCount(), 4);
    player.wait(0.2);
    EXPECT_FALSE(bag);
}

TEST_F(BagViews, EnoughChipsLightCellTabAndHudUntilTheyAreComposed) {
    // Clears the chips on the attendants' page that could already be composed, so that its tab
    // starts without a dot and the essence chips alone decide it later.
    for (const ToolData& stack : Game.toolDB->getToolListByPage(E_BAG_PAGE::ATTENDANT)) {
        if (stack.chip_compose) setHolding(stack.triple().withNum(0));
    }
    const Node& hudDot = player.wait(1).node("btnBag").at("panRed");
    EXPECT_TRUE(hudDot.isVisible());
    openBag();
    const int64_t maps = holds(kTreasureMap);
    EXPECT_TRUE(cellOf(kMapFragment).at("markCompose").canSeen());
    EXPECT_FALSE(cellOf(kGoldScrap).at("markCompose").canSeen());
    EXPECT_TRUE(tabHasDot("tab4"));
    EXPECT_FALSE(tabHasDot("tab2"));

    player.tap(cellOf(kMapFragment)).tap("btnCompose");
    // Counts maps, not fragments: at ten each, two maps take 20 fragments, and what remains is too
    // little for a third.
    EXPECT_EQ(player.textOf("labCount"), "2/2");
    EXPECT_EQ(player.textOf("btnOk"), "合成");
    player.tap("btnOk").wait(1);
    EXPECT_EQ(holds(kTreasureMap), maps + 2);
    EXPECT_FALSE(cellOf(kMapFragment).at("markCompose").canSeen());
    EXPECT_FALSE(tabHasDot("tab4"));

    setHolding(AttrTriple::item(kEssenceChip, 10));
    EXPECT_TRUE(tabHasDot("tab2"));
    // One chip short of ten puts out the tab's dot. The fragments are used up as well, so nothing
    // is left to light the one on the bag button.
    setHolding(AttrTriple::item(kEssenceChip, 9));
    player.back().back().wait(1);
    EXPECT_FALSE(isOpen<toolUI>() || hudDot.isVisible());
}

// ---- The detail and description popups

TEST_F(BagViews, ComposingWithoutThePickerOrWithoutEnough) {
    // Enough for one map only, so there is no count to choose and the button composes straight
    // away: 19 - 10 = 9.
    setHolding(AttrTriple::item(kMapFragment, 19));
    Game.toolCom->openToolDetailUI(Game.toolDB->getToolDataByTid(kMapFragment));
    player.tap("btnCompose");
    EXPECT_EQ(holds(kMapFragment), 9);

    Game.uiManager->closeAllView();
    Game.toolCom->openToolDetailUI(Game.toolDB->getToolDataByTid(kMapFragment));
    // Nine fragments are one too few, so the popup gives way to the view that tells where to get
    // more.
    player.tap("btnCompose");
    EXPECT_TRUE(isOpen<GainWayUI>());
    EXPECT_FALSE(isOpen<ToolDetailUI>());
}

TEST_F(BagViews, ATimeLockCountsDownAndThenLetsGo) {
    // Removes the usable bags first, so that looking the item up by its id can only find the
    // locked one.
    setHolding(AttrTriple::item(kSilverBag, 0));
    lockAway(kSilverBag, 90);
    Game.toolCom->openToolDetailUI(*Game.toolDB->getToolDataById(*Game.toolDB->getToolSidByTid(kSilverBag)));
    EXPECT_THAT(player.textOf("labTime"), HasSubstr("00:01:30"));
    player.shot("bag-locked").tap("btnUse");
    // Only the minutes are matched, because the countdown may have moved on by some seconds since
    // the popup opened.
    EXPECT_THAT(toasts(), Contains(HasSubstr("00:01:")));
    EXPECT_TRUE(server.received(cmd::UseItemById).empty());

    // Runs out the lock on the server's clock; the second that follows lets the open popup notice
    // it.
    passTime(90);
    player.wait(1);
    EXPECT_FALSE(player.finds("labTime"));
    player.tap("btnUse");
    EXPECT_EQ(holds(kSilverBag), 0);
}

TEST_F(BagViews, RefusalsSendNothingAndOnlyUnmetConditionsKeepThePopup) {
    Game.toolCom->openToolDetailUI(Game.toolDB->getToolDataByTid(kHighRankGift));
    player.tap("btnUse");
    EXPECT_TRUE(isOpen<ToolDetailUI>());
    EXPECT_THAT(toasts(), Contains(HasSubstr("灵尊")));
    player.tapText("拥有");
    EXPECT_FALSE(isOpen<ToolDetailUI>());

    openView<ToolDetailUI>(Game.toolDB->getToolDataByTid(LEAGUE_MOVE_CASTLE_ID), 1);
    player.tap("btnUse");
    // Unlike the unmet condition above, this refusal closes the popup and leaves only the toast.
    EXPECT_FALSE(isOpen<ToolDetailUI>());
    EXPECT_EQ(toasts().back(), "请先加入一个门派");
    // Covers both attempts: neither reached the server.
    EXPECT_TRUE(server.received(cmd::UseItemById).empty());
}

TEST_F(BagViews, TheDescriptionShowsUnmetConditionsInRed) {
    Game.toolCom->openToolDescUI(AttrTriple::item(kHighRankGift));
    player.shot("item-description");
    EXPECT_EQ(player.node<Text>("labCondition").getTextColor(), Color(255, 18, 0));
    player.tapOutside();
    EXPECT_FALSE(isOpen<toolDescUI>());

    Game.toolCom->openToolDescUI(kSilver);
    EXPECT_TRUE(player.sees("常见的货币"));
    // A currency has no condition, so the label is hidden altogether rather than shown in another
    // colour.
    EXPECT_FALSE(player.finds("labCondition"));
}

// ---- The count picker

TEST_F(BagViews, EachModeOfThePickerHasItsRangeAndPreset) {
    using enum E_USE_TOOL_MODE;
    const AttendantData attendant = Game.attendantDB->getAttendantsList().front();
    const int64_t needed = AttendantStarConfig.at(attendant.star).chips_cost;
    // Opens the picker on the 12 silver bags and returns its label, the preset count before the
    // slash and the upper limit after it.
    const auto shown = [&](E_USE_TOOL_MODE mode, const UseToolParams& params) {
        Game.toolCom->openUseToolUI(Game.toolDB->getToolSidByTid(kSilverBag), mode, params);
        return player.textOf("labCount");
    };
    // The limit is the smaller of the mode's maximum and what is held: 99 gives way to the 12
    // bags, while 4 holds below.
    EXPECT_EQ(shown(USE_TOOL, {.nMaxUseNum = 99}), "12/12");
    EXPECT_EQ(shown(ADDSPITE, {.nMaxUseNum = 4}), "4/4");
    // The preset follows the amount wanted, cut to what is held: 0 stays 0, and 50 becomes 12.
    EXPECT_EQ(shown(UNIVERSAL, {.award = kSilver.withNum(0)}), "0/12");
    EXPECT_EQ(shown(UNIVERSAL, {.award = kSilver.withNum(50)}), "12/12");
    // The preset is what the attendant lacks for its next star: 5 chips short gives 5 and exactly
    // enough gives 0. With one chip over, it is all 12.
    for (const auto& [held, expected] : {std::pair{needed - 5, "5/12"}, {needed, "0/12"}, {needed + 1, "12/12"}}) {
        setHolding(AttrTriple::item(attendant.chip_id, held));
        EXPECT_EQ(shown(EXCHANGE, {.attendant_id = attendant.tid}), expected);
    }
    EXPECT_EQ(shown(ACTECHANGE, {.award = kSilver.withNum(500)}), "1/1");
    EXPECT_TRUE(player.sees("兑换数量"));
    player.shot("picker-exchange").tap("btnClose");

    // An id that belongs to no stack opens nothing; the picker before it was closed, so the check
    // cannot be met by an old one.
    Game.toolCom->openUseToolUI(-1);
    EXPECT_FALSE(isOpen<useToolUI>());
}

// ---- Where to obtain

TEST_F(BagViews, AShortageListsHeldItemsAndWaysAndFollowsTheBag) {
    const GoOnListener& listener = openView<GoOnListener>();
    setHolding(AttrTriple::item(kSilverBag, 1));
    const int64_t silver = holds(kSilver);
    // Asking for one silver more than is held fails and opens the where-to-obtain view by itself.
    EXPECT_FALSE(Game.checkEnoughAndTips({kSilver.withNum(silver + 1)}));
    // The list is not there in the first frame, hence the short wait before its rows are used.
    EXPECT_FALSE(player.finds("listWays"));
    player.wait(0.3).shot("gain-way").tapBeside("银两袋", "btnUse").wait(1);
    EXPECT_EQ(holds(kSilver), silver + 10000);
    // The award view lies over the list and has to go before the next tap.
    Game.uiManager->closeView("ComAwardContent");
    EXPECT_THAT(player.textOf("listWays"), testing::Not(HasSubstr("沉甸甸")));

    // Going to a way closes the view and announces it once; closing by a tap outside, further
    // down, must leave the count at 1.
    player.tapBeside("祈福", "btnGo");
    EXPECT_FALSE(isOpen<GainWayUI>());
    EXPECT_EQ(listener.heard, 1);

    Game.toolCom->openGainWayUI(kSilver);
    player.tapOutside();
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(BagViews, ChooseOneItemsAreExchangedForTheThingThatIsWanted) {
    const int64_t arts = holds(kAttackArt);
    // One art short, so the picker presets one box of the two; a box brings five, more than was
    // asked for.
    Game.toolCom->openGainWayUI(AttrTriple::item(kAttackArt, arts + 1));
    player.tap("btnUse");
    EXPECT_EQ(player.textOf("labCount"), "1/2");
    player.tap("btnOk");
    EXPECT_EQ(holds(kAttackArt), arts + 5);

    Game.uiManager->closeAllView();
    Game.toolCom->openGainWayUI(AttrTriple::item(kAttackArt));
    // With a single box left there is nothing to count, and it is exchanged without the picker: 5
    // + 5 = 10 in all.
    player.tap("btnUse");
    EXPECT_EQ(holds(kAttackArt), arts + 10);
    EXPECT_EQ(holds(kArtsBox), 0);

    Game.uiManager->closeAllView();
    setHolding(AttrTriple::item(kSupplyBox, 1));
    Game.toolCom->openGainWayUI({E_ROLE_ATTR_TYPE::RESOURCE, 4});
    player.tapBeside("洞府物资任选箱", "btnUse");
    EXPECT_EQ(holds(kSupplyBox), 0);
}

TEST_F(BagViews, AUniversalChipThatIsNotHeldLeadsToItsOwnWays) {
    const AttendantData attendant = Game.attendantDB->getAttendantsList().front();
    // The universal chip's id follows from the rarity: rarity 1 gives 10113.
    const int universal = 10112 + attendant.rarity;
    setHolding(AttrTriple::item(universal, 0));
    Game.toolCom->openGainWayUI(AttrTriple::item(attendant.chip_id));
    player.wait(0.3).shot("gain-way-chips");
    EXPECT_EQ(player.matches("btnExchange").size(), 1);
    player.tap("btnExchange");
    // With none in the bag, the button turns to the ways of the universal chip itself, as the name
    // on the card shows.
    EXPECT_EQ(player.textOf("card/labName"), ToolDB::getToolName(universal));
}

TEST_F(BagViews, ATopicListsClosedWaysLastAndNoActivityThatIsOver) {
    constexpr int kShop = 23, kRecharge = 20, kWeeklyGift = 110009;
    // The weekly gift lasts the server's first week.
    passTime(8 * server::World::kSecondsPerDay);
    // This account has not opened the shop yet, which the last row depends on.
    relogin("novice");
    Game.toolCom->openGainWayUI(GainWayTopic{.name = "藏宝",
                                             .icon = "icon/chest.png",
                                             .desc = "洞天深处的奇珍",
                                             .name_color = {80, 60, 40},
                                             .source = {{kShop, 0, 3}, {kWeeklyGift}, {kRecharge}},
                                             .related_tool = {10113, kSilverBag}});
    player.wait(0.3).shot("gain-way-topic");
    const auto rows = player.node<ListView>("listWays").getItems();
    std::vector<std::string> names;
    for (const Ref<Widget>& row : rows) names.push_back(row->at<Text>("labName").getString());
    // The held item comes first, then the open way, then the closed one, though the shop stands
    // first in the source. The weekly gift is over and gets no row.
    ASSERT_THAT(names, testing::ElementsAre("银两袋", "充值", "商城"));
    EXPECT_FALSE(rows[1]->at("labCondition").isVisible());
    EXPECT_TRUE(rows[2]->at("labCondition").isVisible());
    EXPECT_FALSE(rows[2]->at<Widget>("btnGo").isEnabled());
}

TEST_F(BagViews, AHardDungeonRowSaysWhatItsButtonDoes) {
    const struct {
        HardDungeonState state;
        std::string title;
        bool usable;
    } cases[] = {
        {{.stars = 2, .remainTimes = 4}, "前往", true},
        {{.stars = 3, .remainTimes = 4}, "扫荡", true},
        {{.remainTimes = 10, .beyondReach = true}, "未开启", false},
        {{.stars = 3, .outOfAttempts = true}, "购买次数", true},
    };
    for (const auto& [state, title, usable] : cases) {
        // The row is cloned out of a layout that lasts only for this statement, and each case
        // starts from an untouched copy.
        const Ref<Node> row = createLayoutNode("ui/tool/gainWayUI")->at("rowWay").deepClone();
        fillGainWayRow(*row, {.way = {}, .system = {}, .open = true, .hardDungeon = state});
        EXPECT_EQ(row->at<Text>("btnGo/txt").getString(), title);
        EXPECT_EQ(row->at<Widget>("btnGo").isEnabled(), usable) << title;
        // The row out of reach hides its attempts even though ten remain.
        EXPECT_EQ(row->at("labTimes").isVisible(), usable) << title;
    }
}

}  // namespace
