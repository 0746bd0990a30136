/*
 * Checks the shared building blocks of the game's pages: item cells, role heads, a number picker,
 * layered and stepped bars, a folding menu and a list that turns by pages. The fixture lays out
 * one page that holds them all, and each test fills or decorates the parts it needs. Results are
 * read through the player, who finds, taps and holds things by name, or straight from the widgets.
 */
#include "config/BaseTalismanConfig.h"
#include "config/EquipmentConfig.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/ScrollView.h"
#include "support/GameTest.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/PackerDecorator.h"
#include "ui/common/PageListDecorator.h"
#include "ui/common/decorator.h"

namespace {

using testing::ElementsAre;

// The second item is also the item_id of the talisman that the fixture puts in the config.
constexpr int kSilverBag = 10010, kPreciousItem = 10126;

class Cells : public GameTest {
protected:
    Cells() {
        // Fixed rows for the equipment and the talisman with id 1, so the texts checked below,
        // such as the step in "3阶", do not depend on the game's tables.
        EquipmentConfig.substitute(R"({"tid": 1, "name": "青锋剑", "icon": 1, "color": 4, "step": 3})");
        BaseTalismanConfig.substitute(R"({"id": 1, "name": "紫金葫芦", "item_id": 10126, "quality": 5})");
    }

    // Built before the constructor's body runs, so the layout cannot rely on the substituted rows.
    // {i0} counts from 0 and {i} from 1, hence box0 to box2 but head1 to head3. In the menu the
    // digit is pasted in front of 70, which puts the entries at 070 and 170.
    Node& page = stage().add(layoutLoader().loadText(R"(
        <Panel style="page" labTitle.text="图鉴">
          <Panel name="panBody" flow="column" justify="evenly" gap="44" padding="16 0">
            <Panel name="rewards" flow="row" gap="16"><Panel name="cell" style="itemCellNamed" template="true"/></Panel>
            <Panel flow="row" gap="24">
              <Panel name="cost" style="costCell"/><Panel name="price" style="price"/>
              <Panel repeat="3" name="box{i0}" style="rewardBox"/>
            </Panel>
            <Panel flow="row" gap="50"><Panel repeat="3" name="head{i}" style="roleHead"/></Panel>
            <Panel name="picker" style="numberPicker"/>
            <Panel name="layers" size="300 26">
              <ImageView repeat="2" name="imgProgress{i}" left="0" height="26"/><Text name="labHpNum" style="number"/>
            </Panel>
            <Panel name="gauge" size="320 26"><LoadingBar name="loadingBar" style="bar"/><Text name="labDes" style="number"/></Panel>
            <Panel size="500 60">
              <Button name="btnPre" style="btnPrev" left="0"/><Button name="btnNext" style="btnNext" right="0"/>
              <ListView name="strip" direction="horizontal" size="360 60"><ImageView repeat="20" image="icon/pill.png" size="60"/></ListView>
            </Panel>
          </Panel>
          <Button name="menu" style="btnPlus" right="30" top="560">
            <Panel name="panel" size="60 140" top="56"><Button repeat="2" name="entry{i}" style="btnHelp" top="{i0}70"/></Panel>
          </Button>
        </Panel>)"));
};

TEST_F(Cells, ShowEveryKindOfThing) {
    Node& rewards = page.at("rewards");
    Node& model = page.at("cell");
    // One thing of each kind, in an order that matters below: the equipment takes the third cell
    // and the talisman the fourth.
    decorator::fillCells(rewards, model,
                         {{E_CURRENCY_ATTR::GOLD, 12345},
                          AttrTriple::item(kPreciousItem, 3),
                          {E_ROLE_ATTR_TYPE::EQUIP, 1, 1},
                          {E_ROLE_ATTR_TYPE::TALISMAN, 1, 7}},
                         {.level = 2});
    decorator::addToolAttr(page.at("cost"), AttrTriple::item(kSilverBag, 3), {.mode = CellTap::getWay});
    decorator::addToolAttr(page.at("price"), {E_CURRENCY_ATTR::GOLD, 50});
    for (int state = 0; state < 3; ++state)
        decorator::setBoxState(page.at(formatText("box%d", state)), BoxState(state));
    ComponentRender::renderPanRoleHead(page.at("head1"), {.avatar_id = 11});
    ComponentRender::renderPanRoleHead(page.at("head2"),
                                       {.avatar_id = 13, .pendant_id = 2003, .title = 3001, .title_scale = 0.75});
    ComponentRender::renderPanRoleHead(page.at("head3"), {.avatar_id = 1005, .pendant_id = 2004, .title = 3003});
    ComponentRender::renderLoadingBar(page.at("gauge"), 3, 10);
    decorator::updateMultiProgress(page.at("layers"), 250, 300,
                                   {100, 300, {"kit/bar_red.png", "kit/bar_blue.png"}, "kit/bar_red.png", true});
    page.at("head1").add(ComponentRender::tempVip(3)).setPosition(48, -18);
    player.wait(0.3).shot("cells");

    // 12345 is shown in units of ten thousand and cut to two decimals, 1.2345 to 1.23; "+2" is the
    // level given to fillCells.
    for (const char* text : {"1.23万", "神装精华", "3阶", "+2", "3/10", "特权3级"})
        EXPECT_TRUE(player.sees(text)) << text;
    // The player owns none of the three that are asked for.
    EXPECT_EQ(player.textOf("cost/panNum"), "0/3");
    EXPECT_TRUE(page.at("head3/panKuang").isVisible());
    EXPECT_FALSE(page.at("head2/panKuang").isVisible());

    // A cell that is used again drops what belonged to its last thing.
    EXPECT_EQ(player.node("__itemEffect").getChildren().size(), 1u);
    // Three plain items replace four things. The equipment's cell is filled again and the
    // talisman's is left over, so both ways of dropping the old extras are covered.
    decorator::fillCells(rewards, model, AttrList(3, AttrTriple::item(kSilverBag, 1)));
    player.wait(0.1);
    EXPECT_FALSE(player.finds("equipExPnl") || player.finds("talismanExPnl") || player.finds("__itemEffect"));
}

TEST_F(Cells, ThePickerStepsOnceForATapAndRepeatsAfterASecond) {
    std::vector<int64_t> heard;
    auto& picker =
        ComponentRender::renderSlider(page.at("picker"), {1, 500, 1}, {this, [&](int64_t n) { heard.push_back(n); }});
    EXPECT_FALSE(page.at<Button>("btnMinus").isEnabled());
    player.hold("picker/btnAdd", 0.95);
    // The 1 is the starting value. A press released before a full second makes a single step, to
    // 2, however close it comes.
    EXPECT_THAT(heard, ElementsAre(1, 2));
    player.hold("picker/btnAdd", 1.5);
    // Repeating begins after one second, so the remaining half second brings about 32 steps on top
    // of 2. The tolerance allows for one step more or less at the edges.
    EXPECT_NEAR(picker.getNum(), 34, 1);
    player.drag("slider", {-400, 0});
    // The drag goes far past the left end, and the value stops at the minimum.
    EXPECT_EQ(picker.getNum(), 1);
}

TEST_F(Cells, BarsSplitIntoLayersAndSteps) {
    const LayeredBar looks{
        100, 300, {"kit/bar_red.png", "kit/bar_blue.png", "kit/bar_green.png"}, "kit/bar_gray.png", true};
    Node& bar = page.at("layers");
    decorator::updateMultiProgress(bar, 250, 300, looks);
    // At 100 a layer, 250 is two full layers and half of a third: 50 / 100 of the width of 300 is
    // 150. The picture beneath shows the color of the full second layer, blue.
    EXPECT_EQ(bar.at("imgProgress2").getContentWidth(), 150);
    EXPECT_EQ(bar.at<ImageView>("imgProgress1").getTexturePath(), "kit/bar_blue.png");
    // Exactly one layer: it must appear as a full first layer, not as a second one of no width.
    // The label goes too.
    decorator::updateMultiProgress(bar, 100, 300, looks);
    EXPECT_FALSE(player.finds("imgProgress2") || player.finds("labHpNum"));
    EXPECT_EQ(bar.at("imgProgress1").getContentWidth(), 300);

    auto& steps = page.at<LoadingBar>("loadingBar");
    // The marks 10, 30 and 60 are running totals, and each takes a third of the bar. 5 is half of
    // the first third, 16.67; 20 is halfway from 10 to 30, so 33.33 + 16.67 = 50; 70 lies past the
    // last mark and stays at 100.
    for (const auto& [value, percent] : {std::pair{5.0, 16.67}, {20, 50}, {70, 100}}) {
        decorator::calcMutilFragPregress(steps, value, {10, 30, 60});
        EXPECT_NEAR(steps.getPercent(), percent, 0.01);
    }
}

TEST_F(Cells, AMenuFoldsOnceAndAListTurnsByItsWidth) {
    PackerDecorator::decorate(page.at("menu"));
    // Both are read before the menu folds: the place to which the entry must return, and a fixed
    // point for two quick taps.
    const Vec2 rest = page.at("entry2").getPosition(), handle = player.centerOf("menu");
    player.tapAt(handle).tapAt(handle);
    // The second tap falls in the folding and is ignored; had it counted, the menu would be open
    // again.
    EXPECT_FALSE(player.finds("entry2"));
    player.tap("menu", 1.5);
    EXPECT_NEAR(player.node("entry2").getPosition().distanceTo(rest), 0, 1e-6);

    PageListDecorator::decorate(page.at("strip"));
    player.tap("btnNext").tap("btnNext").tap("btnPre");
    // Two turns forward and one back leave one page, the list's width of 360. Twenty pictures of
    // 60 make at least 1200, so the second turn, to -720, is not cut short by the end.
    EXPECT_EQ(page.at<ScrollView>("strip").getInnerContainerPosition().x, -360);
}

}  // namespace
