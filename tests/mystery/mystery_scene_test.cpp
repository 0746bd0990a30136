#include <climits>
#include <gmock/gmock.h>

#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "engine/text/Label.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;

constexpr int kDungeon = 7;
/// The dungeon's first nodes: a chain, whose third node, which the boss bars, leads to a fourth and to a side nook.
constexpr int kEntry = 80001, kSecond = 80002, kThird = 80003, kFourth = 80004;

/// The mid-game player in a run of dungeon 7, whose map is 3200 by 1400.
class MysteryScene : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        Game.mysteryLogicCom->reqEnterMysteryDup(kDungeon);
        player.wait(1);
        ASSERT_TRUE(instance() && scene() && scene()->isShown());
    }
    MysteryInstance* instance() const { return Game.mysteryLogicCom->getCurInstance(); }
    CCMysteryScene* scene() const { return instance() ? instance()->getDupScene() : nullptr; }
    CCHudMysteryView* hud() const { return Game.uiManager->getLayer<CCHudMysteryView>(); }
    Node& marker(int node) const { return *scene()->getMapEnvElement(node); }
    server::MysteryProgress& progress() { return me().state<server::MysteryProgress>(); }
    mysteryPlayer& figure() const { return *instance()->getOwner(); }
};

TEST_F(MysteryScene, MarkersShowWhatIsVisitedOrReachableAndRoadsTheirState) {
    CCMysteryScene& map = *scene();
    EXPECT_TRUE(marker(kEntry).isVisible()) << "visited";
    EXPECT_TRUE(marker(kSecond).isVisible()) << "reachable from a visited node";
    EXPECT_FALSE(marker(kThird).isVisible()) << "two steps away";
    // The road out of the visited entry is open and runs an arrow; the next one is hidden.
    Node* open = map.getNodeLineItem(kEntry, kSecond);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(map.getLineArrow(kEntry, kSecond));
    EXPECT_FALSE(map.getNodeLineItem(kSecond, kThird)->isVisible());
    EXPECT_FALSE(map.getLineArrow(kSecond, kThird));
    EXPECT_EQ(map.getNodeLineItem(kSecond, kEntry), nullptr) << "roads run only to a node's nexts";

    // A blocked node next to a visited one stays hidden, and so does the road to it.
    player.tap(marker(kSecond));
    player.waitUntil([&] { return figure().getCurPosId() == kSecond && !figure().isRunning(); }, 5);
    EXPECT_TRUE(map.getNodeLineItem(kEntry, kSecond)->isVisible()) << "passed";
    EXPECT_FALSE(map.getLineArrow(kEntry, kSecond));
    EXPECT_TRUE(map.getLineArrow(kSecond, kThird));
    EXPECT_TRUE(marker(kThird).isVisible());
    instance()->setNodeBlock(kThird, 1);
    EXPECT_FALSE(marker(kThird).isVisible());
    EXPECT_FALSE(map.getNodeLineItem(kSecond, kThird)->isVisible());
    instance()->setNodeBlock(kThird, 0);
    EXPECT_TRUE(marker(kThird).isVisible());

    // A lock hides every arrow until it is cancelled.
    map.setLineEffectVisible(false);
    EXPECT_FALSE(map.getLineArrow(kSecond, kThird)->canSeen());
    map.setLineEffectVisible(true);
    EXPECT_TRUE(map.getLineArrow(kSecond, kThird)->canSeen());
}

TEST_F(MysteryScene, TapsWalkOnlyToAdjacentNodesAndAskBeforeGoingBack) {
    // The node it stands on, and one that is reachable but not adjacent, send nothing: the fourth, once the boss
    // that bars the third no longer does.
    instance()->releaseEntityBlock(kThird);
    const size_t moves = server.received(cmd::MysteryPlayerMove.id).size();
    scene()->onClickNodeWidget(kEntry);
    scene()->onClickNodeWidget(kFourth);
    EXPECT_THAT(toasts(), Contains("只能前往相邻的位置"));
    EXPECT_EQ(server.received(cmd::MysteryPlayerMove.id).size(), moves);
    // A short road: the figure walks it within the usual pause after a tap.
    player.tap(marker(kSecond), 0.1);
    EXPECT_TRUE(figure().isRunning());
    scene()->onClickNodeWidget(kThird);
    EXPECT_EQ(server.received(cmd::MysteryPlayerMove.id).size(), moves + 1) << "nothing while it walks";
    player.waitUntil([&] { return figure().getCurPosId() == kSecond && !figure().isRunning(); }, 5);
    // Going back to a visited node asks first.
    scene()->onClickNodeWidget(kEntry);
    player.wait(0.5).shot("mystery-walk-back");
    EXPECT_TRUE(player.sees("这里已经探索过了，再次前往仍会消耗行动步数，确定要前往吗？"));
    EXPECT_FALSE(figure().isRunning());
}

TEST_F(MysteryScene, TheCameraKeepsWithinTheMapAndFollowsAWalkingFigure) {
    CCMysteryScene& map = *scene();
    const Vec2 limit = map.getMapPosLimit();
    ASSERT_GT(limit.x, 0);
    EXPECT_EQ(map.fixMapViewPos({100, 100}), Vec2(0, 0));
    EXPECT_EQ(map.fixMapViewPos({-1e6, -1e6}), Vec2(-limit.x, -std::max(limit.y, 0.0)));
    // The focus point centres a point and is whole.
    const Vec2 focus = map.calcMapViewFocusPt({900.4, 1000});
    EXPECT_DOUBLE_EQ(focus.x, std::floor(display::size().width / 2 - 900.4));
    // A drag moves the map by the finger's way, within the limits.
    map.focusOnMap({900, 1000});
    const Vec2 before = map.getMapPosition();
    player.drag(display::center(), display::center() + Vec2{-200, 0}, 0.3);
    EXPECT_LT(map.getMapPosition().x, before.x - 100);
    EXPECT_GE(map.getMapPosition().x, -limit.x);
    // The far background scrolls more slowly, by its factors.
    ASSERT_TRUE(map.getFarBg());
    EXPECT_NEAR(map.getFarBg()->getPositionX(), map.getMapPosition().x * map.getFarBgMoveRate().x, 1e-6);
    EXPECT_LE(map.getFarBgMoveRate().x, 0.25);

    // Following a figure that stands still far off: the camera closes in by 4 a frame while it is over 80 away.
    const Ref<Node> target = make<Node>();
    target->setPosition({1250, 1000});
    map.focusOnMap({400, 1000});
    map.focusOnWidget(target.get());
    const auto distance = [&] {
        return (map.calcMapViewFocusPt(target->getPosition()) - map.getMapPosition()).length();
    };
    const double start = distance();
    player.wait(0.2);
    EXPECT_LT(distance(), start);
    for (int frame = 0; frame < 600 && distance() > 80; ++frame) player.wait(1.0 / 60);
    const double settled = distance();
    EXPECT_LE(settled, 80);
    EXPECT_GT(settled, 75);
    player.wait(0.5);
    EXPECT_DOUBLE_EQ(distance(), settled) << "no closer while it stands still";
    map.focusOnWidget(nullptr);
}

TEST_F(MysteryScene, EffectsDecorationsAndThePointerLiveUnderTheirInstructions) {
    CCMysteryScene& map = *scene();
    // Played once, an effect removes itself; looping, it stays; a second with the same id is ignored.
    map.addWorldEffect(91, "mystery_light", {1200, 700}, {"animation"}, false, 0);
    map.addWorldEffect(92, "mystery_light", {1200, 700}, {"animation", "idle"}, true, 1);
    map.addWorldEffect(92, "mystery_win", {0, 0}, {"bao1"}, false, 0);
    map.addWorldEffect(kEntry, "mystery_win", {0, 0}, {"bao1"}, false, 0);
    EXPECT_TRUE(map.hasMapEnvElement(91));
    EXPECT_EQ(map.getMapEnvElement(kEntry)->getName(), formatText("node%d", kEntry)) << "the marker stays";
    player.wait(3);
    EXPECT_FALSE(map.hasMapEnvElement(91));
    EXPECT_TRUE(map.hasMapEnvElement(92));
    EXPECT_EQ(map.getMapEnvElement(92)->getLocalZOrder(), MysteryMapZOrder::bg_Effect);

    // While a saved state is rebuilt only the last action plays.
    instance()->setInRecoveryScene(true);
    map.addWorldEffect(93, "mystery_win", {0, 0}, {"bao1", "bao2", "bao3"}, true, 0);
    instance()->setInRecoveryScene(false);
    ASSERT_TRUE(map.hasMapEnvElement(93));
    EXPECT_EQ(dynamic_cast<Spine&>(*map.getMapEnvElement(93)).getState(), "bao3");

    // Decoration 1 is a bar stretched to the size asked, standing on its left middle; an unknown one is nothing.
    map.addMapSpirit(94, 1, {500, 500}, {300, 13}, 15);
    map.addMapSpirit(95, 77, {500, 500}, {300, 13}, 0);
    Node* bar = map.getMapEnvElement(94);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getContentSize(), Size(300, 13));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0.5));
    EXPECT_EQ(bar->getRotation(), 15);
    EXPECT_FALSE(map.hasMapEnvElement(95));
    map.addMapSpirit(96, 2, {500, 500}, {}, 0);
    EXPECT_EQ(map.getMapEnvElement(96)->getAnchorPoint(), Vec2(0.5, 0));
    map.removeMapEnvElement(94);
    EXPECT_FALSE(map.hasMapEnvElement(94));

    // The pointer goes when the node it names is tapped.
    map.addZhiyin(97, {660, 810}, kSecond);
    EXPECT_EQ(map.getZhiyinLogicId(), 97);
    player.shot("mystery-pointer");
    map.onClickNodeWidget(kSecond);
    EXPECT_EQ(map.getZhiyinLogicId(), 0);
    // One named by an entity goes with its click; one without a relation only by a touch on it.
    map.addZhiyin(98, {660, 810}, 4242);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_CLICK_ENTITY, Value(int64_t(4242)));
    EXPECT_EQ(map.getZhiyinLogicId(), 0);
}

TEST_F(MysteryScene, ColourAndFarBackgroundSurviveAPause) {
    CCMysteryScene& map = *scene();
    EXPECT_EQ(map.getCurFarBgImgId(), 0);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_CHANGE_CLR, Value::map({{"color", "0x503020"}, {"alpha", 90}}));
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_CHANGE_FAR_BG, Value(105));
    ASSERT_FALSE(map.getAreaBgContent().empty());
    EXPECT_EQ(map.getAreaBgContent().front()->getColor(), Color(0x50, 0x30, 0x20, 255));
    EXPECT_EQ(map.getAreaBgContent().front()->getOpacity(), 90);
    player.wait(1);
    EXPECT_EQ(map.getCurFarBgImgId(), 105);

    // Pause to home and resume: the rebuilt backgrounds keep the colour and the far background.
    player.tap("btnSet").shot("mystery-settings");
    player.tap("btnPause").wait(1);
    EXPECT_FALSE(map.isShown());
    EXPECT_TRUE(instance()->isPausing());
    Game.mysteryLogicCom->resumeDup();
    player.waitUntil([&] { return map.isShown(); }, 5);
    ASSERT_TRUE(map.isShown());
    ASSERT_FALSE(map.getAreaBgContent().empty());
    EXPECT_EQ(map.getAreaBgContent().front()->getColor(), Color(0x50, 0x30, 0x20, 255));
    EXPECT_EQ(map.getFarBg()->getExData("srcImgName").text(), "105");
    EXPECT_EQ(map.getAreaBgContent().size(), 1u) << "built once";
}

TEST_F(MysteryScene, TheHudRunsItsSoldiersAndRollsItsStepsOneAtATime) {
    CCHudMysteryView& view = *hud();
    ASSERT_TRUE(view.getShownSoldiers());
    const int total = instance()->getSoldierNum().second;
    ASSERT_GT(total, 0);
    // Soldiers drop: the bar runs down in 0.5 s, and the change rises in red.
    instance()->setSoldierNum(total - 20);
    view.updateSoldierNum();
    player.wait(0.25);
    EXPECT_GT(*view.getShownSoldiers(), total - 20);
    EXPECT_TRUE(player.sees("-20"));
    player.wait(0.4);
    EXPECT_EQ(*view.getShownSoldiers(), total - 20);
    EXPECT_EQ(player.textOf("txtSoldier"), formatText("%d/%d", total - 20, total));

    // Steps from 10 to 8: 10, 9, 8, each a roll of 0.5 s.
    instance()->updateLeftCount(10);
    view.initLeftCount();
    instance()->updateLeftCount(8);
    view.rollLeftCount();
    player.wait(0.3);
    EXPECT_EQ(view.getShownLeftCount(), 10);
    player.wait(0.3);
    EXPECT_EQ(view.getShownLeftCount(), 9);
    player.wait(0.6);
    EXPECT_EQ(view.getShownLeftCount(), 8);
    EXPECT_EQ(player.textOf("panNum"), "8");
    // And back up; then a shown 0 never rolls again.
    instance()->updateLeftCount(9);
    view.rollLeftCount();
    player.wait(0.7);
    EXPECT_EQ(view.getShownLeftCount(), 9);
    instance()->updateLeftCount(0);
    view.initLeftCount();
    instance()->updateLeftCount(5);
    view.rollLeftCount();
    player.wait(0.7);
    EXPECT_EQ(view.getShownLeftCount(), 0);
}

/// The steps badge's digits as they are drawn on the screen, with the boxes of their characters.
std::vector<std::pair<std::string, Rect>> drawnDigits(const Node& digits) {
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const Ref<Node>& child : digits.getChildren()) {
        const auto* digit = dynamic_cast<const Text*>(child.get());
        if (digit && digit->isVisible())
            drawn.emplace_back(digit->getString(), digit->getNodeToWorldTransform().bounds(digit->getTextBounds()));
    }
    return drawn;
}

TEST_F(MysteryScene, TheStepsBadgeDrawsEveryDigitApartAtRestAndWhileItRolls) {
    CCHudMysteryView& view = *hud();
    const Node& digits = player.node("panNum");
    const Rect badge = digits.getNodeToWorldTransform().bounds({0, 0, digits.getContentWidth(), digits.getContentHeight()});
    // No two digits cover each other, and each lies within the badge's width.
    const auto expectApart = [&](int count, std::string_view moment) {
        const auto drawn = drawnDigits(digits);
        for (size_t i = 0; i < drawn.size(); ++i) {
            const auto& [digit, box] = drawn[i];
            EXPECT_TRUE(box.x >= badge.x && box.right() <= badge.right())
                << count << " " << moment << ": " << digit << " reaches beyond the badge";
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Rect both = box.intersection(drawn[j].second);
                EXPECT_FALSE(both.width > 0.5 && both.height > 0.5)
                    << count << " " << moment << ": " << digit << " and " << drawn[j].first << " cover "
                    << both.width << " by " << both.height;
            }
        }
    };
    for (int count = 0; count <= 99; ++count) {
        instance()->updateLeftCount(count);
        view.initLeftCount();
        ASSERT_EQ(player.textOf("panNum"), std::to_string(count));
        expectApart(count, "at rest");
    }
    // Every roll down, and the rolls up that change the count of digits, weighed halfway and at their end.
    std::vector<std::pair<int, int>> rolls;
    for (int count = 99; count >= 1; --count) rolls.emplace_back(count, count - 1);
    for (const int count : {1, 9, 10, 98}) rolls.emplace_back(count, count + 1);
    for (const auto& [from, to] : rolls) {
        instance()->updateLeftCount(from);
        view.initLeftCount();
        instance()->updateLeftCount(to);
        view.rollLeftCount();
        player.wait(0.25);
        expectApart(from, "halfway to " + std::to_string(to));
        player.wait(0.35);
        ASSERT_EQ(view.getShownLeftCount(), to);
        expectApart(to, "rolled from " + std::to_string(from));
    }
}

TEST_F(MysteryScene, TheFiguresStateBadgeCountsTheStepsAfterTheOneBeingTaken) {
    mysteryPlayer& me = figure();
    me.updateCurState(1, 3);
    Node* badge = me.getChildByName("itemStateLeftStep");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isVisible());
    // A count at the bottom of its type leaves none to show.
    me.updateCurState(1, INT_MIN);
    EXPECT_FALSE(badge->isVisible());
    me.updateCurState(0, 0);
}

TEST_F(MysteryScene, NewItemsFlyIntoTheFoldedListWhichUnfoldsOnce) {
    CCHudMysteryView& view = *hud();
    auto& list = player.node<ListView>("toolList");
    EXPECT_EQ(list.getItemCount(), 5) << "five empty slots";
    view.foldToolList();
    player.wait(0.3);
    ASSERT_TRUE(view.isToolListFolded());
    // Three kinds at once, and a second of one already held: the list unfolds once and holds them sorted.
    const std::vector<MysteryItemData> gained{{3, 1}, {1, 2}, {2, 1}};
    instance()->addMysterItems(gained);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_ADD_NEW_ITEM, gained);
    player.wait(0.1);
    EXPECT_FALSE(view.isToolListFolded());
    player.wait(1.5).shot("mystery-items");
    ASSERT_EQ(list.getItemCount(), 8);
    EXPECT_EQ(list.getItem(0)->getExData("itemId").asInt(), 1);
    EXPECT_EQ(list.getItem(2)->getExData("itemId").asInt(), 3);
    EXPECT_TRUE(list.getItem(0)->at("labNum").isVisible()) << "held twice";
    EXPECT_FALSE(list.getItem(1)->at("labNum").isVisible()) << "held once";
}

/// The pass conditions show over the map for a while: the figure's name, above its head, stays in sight.
TEST_F(MysteryScene, ThePassConditionsLeaveTheFiguresNameInSight) {
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_CDN_SHOW);
    player.wait(0.5).shot("mystery-conditions-beside-the-name");
    const Rect panel = player.node("panTargetInfo").getGlobalFixedBoundingBox();
    int names = 0;
    figure().traverseChildren([&](Node& each) {
        const auto* text = dynamic_cast<Label*>(&each);
        if (!text || !text->isVisible() || text->getString() != Game.playerDB->getPlayerName()) return true;
        ++names;
        EXPECT_FALSE(panel.intersects(text->getGlobalFixedBoundingBox()));
        return true;
    });
    EXPECT_EQ(names, 1);
}

TEST_F(MysteryScene, PassConditionsAnimateTheirChangesAndTitlesFade) {
    CCHudMysteryView& view = *hud();
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_CDN_CHANGE,
                             Value::list({Value::map({{"idx", 2}, {"old", false}, {"cur", true}}),
                                          Value::map({{"idx", 4}, {"old", false}, {"cur", true}})}));
    player.wait(1.2).shot("mystery-conditions");
    Node& item = player.node("panTargetInfo").at("panTagetItem2");
    EXPECT_EQ(item.at<Text>("labDes").getTextColor(), Color(0x56, 0xb6, 0x00, 255));
    EXPECT_FALSE(item.at("icon").isGray());
    player.wait(4);
    EXPECT_EQ(player.node("panTargetInfo").getScale(), 0);
    view.showTitle("女娲秘境", 2);
    player.wait(0.8);
    EXPECT_TRUE(player.node("panTitle2").isVisible());
}

}  // namespace
