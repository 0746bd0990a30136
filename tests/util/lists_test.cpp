/*
 * Checks the controllers that fill scrolling lists and grids from data: which items can be seen,
 * how often rows are filled and how many widgets exist. Each test adds a view to the stage,
 * attaches a controller with a model row and a fill callback, hands it data, then reads the
 * result, often after a drag, a jump or an edit. The callbacks store an item's number as the row's
 * tag, so the tags of the rows in view tell which items are shown. Attaching comes before the
 * data, and a resized view needs a step before its rows are read.
 */
#include <numeric>

#include "engine/action/Actions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ListView.h"
#include "support/EngineTest.h"
#include "support/ScriptedPlayer.h"
#include "util/ListViewGridControlor.h"
#include "util/component/MultiSizeItemScrollViewListControlorV.h"
#include "util/component/ScrollViewGridControlorV.h"
#include "util/component/ScrollViewListControlorH.h"
#include "util/component/ScrollViewListControlorV.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// Counting starts at 1, so item n sits at index n - 1.
std::vector<int> upTo(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

/// Rows carry their item as their tag.
class Lists : public EngineTest {
protected:
    template <class View>
    View& addView(Size size) {
        View& view = stage().emplace<View>(size);
        view.align({0, 0}, {0, 0});
        return view;
    }

    /// The items that lie in the view, in reading order.
    static std::vector<int> shownIn(const ScrollView& view) {
        // The key sorts rows from the top down, hence the negated y, and then from left to right.
        // Two rows at the same place would share a key, and the later child would replace the
        // earlier one.
        std::map<std::pair<double, double>, int> shown;
        for (const Ref<Node>& row : view.getInnerContainer().getChildren()) {
            const Rect box = row->getGlobalFixedBoundingBox();
            if (row->isVisible() && !box.intersection(view.getGlobalFixedBoundingBox()).isEmpty())
                shown[{-box.y, box.x}] = row->getTag();
        }
        std::vector<int> items;
        for (const auto& [place, item] : shown) items.push_back(item);
        return items;
    }

    // Counts the calls of the fill callback; a test sets it back to 0 to measure a single
    // operation.
    int fills = 0;
    const Callback<void(Node&, const int&, int)> fill{this, [this](Node& row, int item) {
                                                          row.setTag(item);
                                                          ++fills;
                                                      }};
    // At 100 by 100, a view's height in hundreds is the number of whole rows it holds.
    const Ref<Panel> model = make<Panel>(Size{100, 100});
    ScriptedPlayer player{{this, [this] { step(); }}, kFrame};
};

TEST_F(Lists, AHundredThousandRowsNeedSixWidgets) {
    auto& view = addView<ScrollView>({100, 500});
    ScrollViewListControlorV<int> list;
    list.attach(view, *model, fill);
    list.setDataList(upTo(100000));
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 3, 4, 5));
    fills = 0;
    // The finger moves up by 250, which is 2.5 rows, so the view runs from the middle of item 3 to
    // the middle of item 8. The six widgets held items 1 to 6, and the two that scrolled out are
    // refilled with 7 and 8.
    player.drag({50, 100}, {50, 350});
    EXPECT_THAT(shownIn(view), ElementsAre(3, 4, 5, 6, 7, 8));
    EXPECT_EQ(fills, 2);
    // The index counts from 0 here, so 49999 is item 50000, and 0.5 puts it in the middle with two
    // rows on either side.
    list.jumpToItem(49999, 0.5);
    EXPECT_THAT(shownIn(view), ElementsAre(49998, 49999, 50000, 50001, 50002));
    EXPECT_EQ(list.getItems().size(), 6u);

    view.setContentHeight(900);
    step();
    EXPECT_EQ(shownIn(view).size(), 9u);
    list.setDataList(upTo(3));
    // A new item goes in before the last one, so 1, 2, 3 becomes 1, 2, 7, 3. Removing item 1 then
    // leaves 2, 7, 3, and index 9 lies past the end and changes nothing.
    list.addItem(7);
    list.removeItem(1);
    list.removeItemByIndex(9);
    EXPECT_THAT(shownIn(view), ElementsAre(2, 7, 3));
    // Neither 1 nor 4 is in the list at this point.
    EXPECT_THROW(list.updateItemData(1, 4), Error);
}

TEST_F(Lists, ARowWithoutAWidthSpansItsListAndOneWithAWidthIsCentred) {
    const Ref<Node> layout = layoutLoader().loadText(R"(<Panel>
        <Panel name="wide" template="true" height="80"/><Panel name="narrow" template="true" size="100 80"/></Panel>)");
    // The narrow row is centred by (300 - 100) / 2 = 100. The first case names the tuple type and
    // the second takes it over.
    for (const auto& [name, x, width] : {std::tuple{"wide", 0.0, 300.0}, {"narrow", 100.0, 100.0}}) {
        auto& view = addView<ScrollView>({300, 250});
        ScrollViewListControlorV<int> list;
        list.attach(view, layout->at(name), fill);
        list.setDataList(upTo(4));
        step();
        const Rect box = list.getItems().front()->getGlobalFixedBoundingBox();
        EXPECT_EQ(box.x, x) << name;
        EXPECT_EQ(box.width, width) << name;
        view.removeFromParent();
    }
}

TEST_F(Lists, AGridHidesOrBlanksWhatLiesBeyondItsItems) {
    auto& view = addView<ScrollView>({300, 250});
    ScrollViewGridControlorV<int> grid;
    // Forty items at three to a row make 14 rows, the last holding item 40 alone. At the bottom
    // the view is 250 high, so half of the row 34 to 36 shows, then 37 to 39, then 40; the two
    // cells after it are hidden.
    grid.attach(view, *model, fill, 3);
    grid.setDataList(upTo(40));
    view.jumpToBottom();
    step();
    EXPECT_THAT(shownIn(view), ElementsAre(34, 35, 36, 37, 38, 39, 40));
    // With a callback for blank cells they stay visible instead. Nine cells reach into the view,
    // so five items leave four blanks with tag 0.
    grid.setFillViewArea({this, [](Node& cell) { cell.setTag(0); }});
    grid.setDataList(upTo(5));
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 3, 4, 5, 0, 0, 0, 0));
}

TEST_F(Lists, AWideningGridTakesMoreCellsToARowWhereTheViewHasRoom) {
    auto& view = addView<ScrollView>({250, 300});
    ScrollViewGridControlorV<int> grid;
    // A width of 250 has room for two whole cells, but the minimum of three wins.
    grid.attach(view, *model, fill, ScrollViewGridControlorV<int>::AtLeast{3});
    grid.setDataList(upTo(12));
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9)) << "never fewer than asked";

    // Now 640 / 100 gives six cells to a row, and twelve items fit in two rows.
    view.setContentWidth(640);
    step();
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(grid.getRow(6)->getPositionY(), grid.getRow(1)->getPositionY()) << "six to a row";
    EXPECT_LT(grid.getRow(7)->getPositionY(), grid.getRow(1)->getPositionY());
}

TEST_F(Lists, RowsOfMixedHeightsLeaveNoHoles) {
    struct Line {
        int widget_type;
        int number;
    };
    auto& view = addView<ScrollView>({100, 300});
    const Ref<Panel> small = make<Panel>(Size{100, 20});
    MultiSizeItemScrollViewListControlorV<Line> list;
    list.attach(view, {{0, *model}, {1, *small}}, {this, [](Node& row, const Line& line) { row.setTag(line.number); }});
    std::vector<Line> lines;
    // Items 1, 7, 13 and so on use the model of height 100 and the others the one of height 20, so
    // each run of six items is 200 high.
    for (const int number : upTo(600)) lines.push_back({number % 6 != 1, number});
    list.setDataList(lines);
    // Scrolled by 95, the view covers 95 to 395: the last 5 of item 1, items 2 to 6 up to 200,
    // item 7 up to 300, and items 8 to 12, the last of them cut at the bottom edge.
    player.drag({50, 100}, {50, 195});
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    // With 1 the view ends at item 300, and item 301 lies just below its bottom edge.
    list.jumpToItem(301, 1);
    EXPECT_EQ(shownIn(view).back(), 300);
    EXPECT_LT(list.getItems().size(), 16u);
    // Setting the data again keeps the scroll position.
    list.setDataList(lines);
    EXPECT_EQ(shownIn(view).back(), 300);
    list.setDataList({});
    EXPECT_TRUE(shownIn(view).empty());
}

TEST_F(Lists, AJumpAmongRowsOfMixedHeightsKeepsTheRowsThatStayInViewAndWhatTheyPlay) {
    struct Line {
        int widget_type;
        int number;
    };
    auto& view = addView<ScrollView>({100, 300});
    MultiSizeItemScrollViewListControlorV<Line> list;
    list.attach(view, {{0, *model}}, {this, [](Node& row, const Line& line) { row.setTag(line.number); }});
    std::vector<Line> lines;
    for (const int number : upTo(20)) lines.push_back({0, number});
    list.setDataList(lines);
    Node& second = *list.getItems().at(2);
    // The action runs for a second, so it is still under way when the jump comes. A row that was
    // rebuilt or reused for another item would lose it.
    second.runAction(act::scaleTo(1, 2));
    list.jumpToItem(3);
    ASSERT_THAT(shownIn(view), Contains(2));
    EXPECT_EQ(list.getItems().at(2).get(), &second);
    wait(1);
    EXPECT_EQ(second.getScale(), 2) << "the row's animation played on";
    // The jump stops at the end of the content, and row 2 is no longer held.
    list.jumpToItem(20);
    EXPECT_THAT(shownIn(view), ElementsAre(18, 19, 20));
    EXPECT_FALSE(list.getItems().contains(2));
}

TEST_F(Lists, AJumpLeavesTheCellsThatKeepTheirItemAsTheyAre) {
    auto& view = addView<ScrollView>({100, 300});
    ScrollViewListControlorV<int> list;
    list.attach(view, *model, fill);
    list.setDataList(upTo(20));
    Node& third = *list.getRow(3);
    third.runAction(act::moveBy(1, {0, 40}));
    wait(0.5);
    // The row is now off its place in the layout. A jump that laid out every cell again would pull
    // it back.
    const double halfway = third.getPositionY();
    fills = 0;
    list.jumpToItem(1);
    EXPECT_EQ(list.getRow(3), &third);
    EXPECT_EQ(fills, 0) << "the cells in view kept their items";
    EXPECT_EQ(third.getPositionY(), halfway);
    // Three rows are in view but four cells are filled, as one spare cell is kept beyond the edge.
    list.jumpToItem(10);
    EXPECT_THAT(shownIn(view), ElementsAre(11, 12, 13));
    EXPECT_EQ(fills, 4);
}

TEST_F(Lists, PagesFollowTheFingerAndSnap) {
    auto& view = addView<ScrollView>({100, 100});
    ScrollViewListControlorH<int> pages;
    pages.attach(view, *model, fill);
    pages.setPageModel();
    pages.setDataList(upTo(3));
    // The first drag pulls right on the first page, which has nothing before it. The second starts
    // at 300, 300, outside the 100 by 100 view, so neither turns the page.
    player.drag({20, 50}, {60, 50}).drag({300, 300}, {200, 300});
    EXPECT_EQ(pages.getCurPage(), 1);
    player.drag({80, 50}, {50, 50});
    EXPECT_THAT(shownIn(view), ElementsAre(2));

    // A touch that is cancelled midway must still let the page settle; it returns to page 2, and a
    // tap does not move it.
    inputDispatcher().touchBegan(0, {80, 50});
    for (const double x : {75, 60}) inputDispatcher().touchMoved(0, {x, 50});
    inputDispatcher().touchCancelled(0);
    player.wait(0.5).tapAt({50, 50});
    EXPECT_THAT(shownIn(view), ElementsAre(2));

    // The second call comes while the first scroll has yet to run, and the strip still ends on
    // page 3.
    pages.scrolltoNextPage();
    pages.scrolltoLastPage();
    wait(0.5);
    EXPECT_EQ(*pages.getCurPageData(), 3);
}

TEST_F(Lists, AListViewRedrawsFromTheChangeOn) {
    auto& view = addView<ListView>({100, 500});
    ListViewControlor<int> list;
    list.attach(view, *model, fill);
    list.setDataList(upTo(3));
    fills = 0;
    // Item 9 goes in before the last one, so just 9 and the shifted 3 are filled; 1 and 2 stay as
    // they are.
    list.addItem(9);
    step();
    EXPECT_EQ(fills, 2);
    EXPECT_THAT(shownIn(view), ElementsAre(1, 2, 9, 3));
}

TEST_F(Lists, LinesOfCellsFillTheListView) {
    auto& view = addView<ListView>({100, 400});
    // A line is one list row whose cells are the model's children, found by these names.
    for (const int number : upTo(5)) model->emplace<Panel>().setName(formatText("panItem_%d", number));
    ListViewGridControlor<int> grid;
    grid.attach(view, *model, fill, 5);
    grid.setDataList(upTo(7));
    EXPECT_EQ(view.getItemCount(), 2);
    EXPECT_FALSE(grid.getCell(8)->isVisible());
    // Seven items need two lines, but a view 400 high holds four lines of 100. The filling lines
    // add cells up to 20, which stay hidden.
    grid.setFillViewArea(true);
    grid.removeItemByIndex(2);
    EXPECT_EQ(view.getItemCount(), 4);
    EXPECT_EQ(grid.getCell(2)->getTag(), 3);
    EXPECT_FALSE(grid.getCell(20)->isVisible());
    // Twenty-three items at five to a line need five lines, more than the view holds.
    grid.setDataList(upTo(23));
    EXPECT_EQ(view.getItemCount(), 5);
}

}  // namespace
