/*
 * Plays the tech trees, the training platform and soldier making as a simulated player at home,
 * and checks the views against the client's model and the server's state. A test taps a building
 * or asks the model to open a panel, waits until the layer manager holds the view, and then reads
 * its widgets. Views close and are rebuilt along the way, so the fixtures look them up anew at
 * each call. Changes made on the server's side reach the client as pushes, and checks that depend
 * on an answer wait for it.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "server/features/attendant.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantData.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/NumberPicker.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingJuLingTai.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/CCBuildingMakeSoldier.h"
#include "ui/mainhall/CCBuildingSpeedUp.h"
#include "ui/mainhall/CCBuildingTechLevelUp.h"
#include "ui/mainhall/CCBuildingTechTree.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/mainhall/CCJuLingTaiOpt.h"
#include "ui/mainhall/HomeView.h"
#include "ui/tool/ToolDB.h"

namespace {

using enum E_BUILDING;
using enum E_BUILDING_STATE;

/// The mid-game player at home, with tech 3 in study, tech 12 at level 2 and tech 101 at level 3.
struct HomeTech : Journey {
    HomeView& home() {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        return *Game.uiManager->getLayer<HomeView>();
    }
    // Moves the home view to the building first, since the tap goes to the place on the screen
    // that the building's box reports at that moment. With the steps swapped it would aim at the
    // place the building had before the move.
    void tapBuilding(E_BUILDING kind) {
        home().moveToBuilding(toInt(kind));
        player.tapAt(home().getBuilding(kind)->getContener().getGlobalFixedBoundingBox().center());
    }
    // Null while the view is closed, as with upgrade(). The tests wait on that before they
    // dereference the result.
    CCBuildingTechTree* tree() { return Game.uiManager->getLayer<CCBuildingTechTree>(); }
    CCBuildingTechLevelUp* upgrade() { return Game.uiManager->getLayer<CCBuildingTechLevelUp>(); }
    CCBuildingCom& model() { return *Game.ccBuildingCom; }
};

TEST_F(HomeTech, ThePenOpensTheFirstTreeAtTheStudyAndANodeItsUpgrade) {
    tapBuilding(PEN);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree");
    EXPECT_EQ(tree()->getTree(), 1);
    EXPECT_EQ(CCBuildingTechTree::tiersOf(1).size(), 46u);
    EXPECT_EQ(CCBuildingTechTree::tiersOf(2).size(), 35u);
    // The study in progress is selected: tech 3 at level 0, in tier 2.
    EXPECT_EQ(tree()->getSelected(), 300);
    // Tiers count from zero here, so the second tier reads 1. The selected id above joins tech and
    // level as tech * 100 + level: 3 * 100 + 0 = 300.
    EXPECT_EQ(tree()->getCentredTier(), 1);
    EXPECT_TRUE(player.sees("1/1"));
    std::cout << player.screenText() << "\n";

    // The study's view: cancel asks first, and the speed-up goes to the speed-up view.
    player.tapBeside("法防符", "icon");
    player.waitUntil([this] { return upgrade() != nullptr; }).wait(0.3).shot("tech-upgrade-running");
    // The view shows one of two panels: panOpt with speed-up and cancel while the study runs,
    // panStart with the start button while it does not.
    EXPECT_TRUE(player.finds("panOpt"));
    EXPECT_FALSE(player.finds("panStart"));
    player.tap("panOpt/btnSpeedUp").shot("tech-speed-up");
    ASSERT_NE(Game.uiManager->getLayer<CCBuildingSpeedUp>(), nullptr);
    // Removes the speed-up view directly, so that the next taps reach the upgrade view beneath it.
    Game.uiManager->getLayer<CCBuildingSpeedUp>()->destroy();
    player.wait(0.3);
    player.tap("panOpt/btnCancel").shot("tech-upgrade-cancel");
    player.tap("btn2");
    player.waitUntil([this] { return model().getTechState(3) == IDLE; });
    EXPECT_TRUE(model().getTechQueue().empty());
    // The view stays for a start again; the tree's nodes are built anew.
    ASSERT_NE(upgrade(), nullptr);
    EXPECT_TRUE(player.finds("panStart/btnStart"));
    player.tap("panStart/btnStart");
    // Starting closes the view, whereas cancelling left it open.
    player.waitUntil([this] { return upgrade() == nullptr; });
    EXPECT_EQ(model().getTechState(3), PROCESSING);

    // A tech above a node's band: the ceiling alone, and no start.
    player.tapBeside("攻击符", "icon");
    player.waitUntil([this] { return upgrade() != nullptr; }).wait(0.3).shot("tech-upgrade-ceiling");
    EXPECT_TRUE(upgrade()->atCeiling());
    EXPECT_FALSE(player.finds("panProp1/nextLv"));
    // At the ceiling the button is still there but disabled, so the test asks for its state and
    // not for its absence.
    EXPECT_FALSE(player.node<Widget>("panStart/btnStart").isEnabled());
    EXPECT_TRUE(player.sees("已达到当前阶段的最高等级"));
}

TEST_F(HomeTech, TheBookOpensTheSecondTreeAndARowLeadsToTheTechItNeeds) {
    tapBuilding(BOOK);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree-2");
    EXPECT_EQ(tree()->getTree(), 2);
    EXPECT_TRUE(player.sees("3/4"));
    player.tapBeside("泉涌术", "icon");
    player.waitUntil([this] { return upgrade() != nullptr; }).wait(0.3).shot("tech-upgrade-conditions");
    std::cout << player.screenText() << "\n";
}

TEST_F(HomeTech, ALevelGrantedByTheServerShowsOnTheTreeWithoutALogin) {
    // A grant adds to the level already held: 3 + 1 = 4.
    grant({{E_ROLE_ATTR_TYPE::SLG_TECH, 101, 1}});
    EXPECT_EQ(model().getTechData(101).lv, 4);
    tapBuilding(BOOK);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree-granted");
    EXPECT_TRUE(player.sees("4/4"));
    player.tapBeside("泉涌术", "icon");
    player.waitUntil([this] { return upgrade() != nullptr; });
    EXPECT_TRUE(upgrade()->atCeiling()) << "the node's band ends at the granted level";
}

TEST_F(HomeTech, AJumpToATechPointsAtItsNodeAndTheDayFormStartsAtAHundredHours) {
    model().openTechTreePanel(2, 112, 0);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree-jump");
    EXPECT_EQ(tree()->getSelected(), 11200);
    EXPECT_EQ(tree()->getCentredTier(), 9);
    EXPECT_TRUE(player.finds("building_figure"));
    // Closes the first tree before the second jump, since the wait below is met by any open tree,
    // the old one included.
    player.tap("btnClose");
    // A tech that no node of the tree covers: nothing centred, no figure.
    model().openTechTreePanel(1, 112, 0);
    player.waitUntil([this] { return tree() != nullptr; });
    EXPECT_FALSE(tree()->getCentredTier());
    EXPECT_FALSE(player.finds("building_figure"));

    // 360,000 s are 100 hours, that is 4 * 24 = 96 hours and 4 more. One second less stays in the
    // clock form, whose hours therefore never need a third digit.
    EXPECT_EQ(CCBuildingTechTree::leftTimeText(360'000), "4天4小时");
    EXPECT_EQ(CCBuildingTechTree::leftTimeText(359'999), "99:59:59");
}

}  // namespace

namespace {

/// The platform: slot 1 training, slot 2's run over, slot 3 free.
struct HomePlatform : HomeTech {
    CCBuildingJuLingTai* training() { return Game.uiManager->getLayer<CCBuildingJuLingTai>(); }
    CCJuLingTaiCom& platform() { return *Game.ccJuLingTaiCom; }
};

TEST_F(HomePlatform, TheMenuLeadsToTheTrainingViewWhereSlotsAreFilledContinuedEmptiedAndSpedUp) {
    // The bubble tells of the run that is over before the free slot, once the platform stands clear of the HUD.
    EXPECT_EQ(platform().getTrainOverAttNum(), 1);
    // The two counts are separate: slot 2 holds an attendant whose run has ended, while slot 3
    // holds nobody and needs one.
    EXPECT_EQ(platform().getNeedTrainNum(), 1);
    home().moveToBuilding(toInt(JULINGTAI));
    player.wait(0.5);
    EXPECT_TRUE(player.sees("修炼结束"));

    tapBuilding(JULINGTAI);
    player.waitUntil([] { return Game.uiManager->getLayer<CCJuLingTaiOpt>() != nullptr; }).wait(0.5);
    player.shot("platform-menu");
    // The menu hides the building in the home view while it is open; the check after btnTrain
    // finds it shown again.
    EXPECT_FALSE(home().getBuilding(JULINGTAI)->isVisible());
    EXPECT_FALSE(player.finds("finger"));
    player.tap("btnTrain");
    player.waitUntil([this] { return training() != nullptr; }).wait(0.3).shot("platform-training");
    EXPECT_TRUE(home().getBuilding(JULINGTAI)->isVisible());
    EXPECT_TRUE(player.sees("可解锁"));
    EXPECT_TRUE(player.sees("聚灵台8级解锁"));
    EXPECT_TRUE(player.sees("VIP4解锁"));

    // The free slot takes an attendant from the picker.
    const int before = int(platform().getGridInfo().at(3).att_tid);
    // An att_tid of 0 marks an open slot without an attendant.
    ASSERT_EQ(before, 0);
    player.tap("panUnlock/btnAdd").wait(0.3).shot("platform-picker");
    // Taken before the choice, because an attendant in a slot is no longer a candidate. Read
    // afterwards, the list would lack the very one that the check looks for.
    const std::vector<AttendantData> offered = platform().getSortedAttList();
    player.tap("btnSelect");
    player.waitUntil([this] { return platform().getGridInfo().at(3).att_tid != 0; });
    EXPECT_TRUE(std::ranges::any_of(
        offered, [this](const AttendantData& each) { return each.tid == platform().getGridInfo().at(3).att_tid; }));
    EXPECT_EQ(platform().getNeedTrainNum(), 0);

    // The run that is over goes on; a card speeds one up; one is taken out.
    player.tap("btnContinue");
    player.waitUntil([this] { return platform().getTrainOverAttNum() == 0; });
    const int64_t cards = Game.toolDB->getToolNum(CCJuLingTaiCom::kExpCard);
    player.tap("btnSpeedUp");
    player.waitUntil([&] { return Game.toolDB->getToolNum(CCJuLingTaiCom::kExpCard) == cards - 1; });
    player.wait(0.3).shot("platform-card");
    player.tap("btnCancel");
    // Emptying a slot puts it back among those that need an attendant, so the count goes from 0 to
    // 1.
    player.waitUntil([this] { return platform().getNeedTrainNum() == 1; });

    // The quick-use switch is remembered.
    player.tap("CheckBox");
    // The switch is asked of the class and not of the open view. The second tap turns it off
    // again, so the test does not end with it on.
    EXPECT_TRUE(CCBuildingJuLingTai::isQuickUse());
    player.tap("CheckBox");
    EXPECT_FALSE(CCBuildingJuLingTai::isQuickUse());
}

TEST_F(HomePlatform, APlatformAtLevelFiveCapsItsAttendantsAtFiftyWhereOneIsFull) {
    // The attendant in the first slot has reached the cap with all the experience its level needs.
    const int tid = int(platform().getGridInfo().at(1).att_tid);
    ASSERT_NE(tid, 0);
    // Changes the server's attendant and pushes it, since the client would otherwise go on with
    // the old level and experience.
    arrange([&] {
        server::Attendant& attendant = server::attendantOf(me(), tid);
        attendant.level = 50;
        attendant.exp = 1'000'000'000;
        server::pushAttendant(me(), tid);
    });
    EXPECT_EQ(model().getAttMaxLv(), 50);
    ASSERT_TRUE(CCJuLingTaiCom::isFull(Game.attendantDB->getAttendantDataByTid(tid)));

    tapBuilding(JULINGTAI);
    player.waitUntil([] { return Game.uiManager->getLayer<CCJuLingTaiOpt>() != nullptr; }).wait(0.5);
    player.tap("btnTrain");
    player.waitUntil([this] { return training() != nullptr; }).wait(0.3).shot("platform-cap");
    EXPECT_EQ(player.textOf("panItem1/labLv"), "5");
    EXPECT_EQ(player.textOf("panItem1/labMax"), "50");
    EXPECT_EQ(player.textOf("panItem1/labAdd"), stringCfgCom.contentfmt("slg_jlt_att_lv", 10));
    EXPECT_TRUE(player.sees("/50"));
    // A platform at level 6 would give a cap of 60. The attendants must be measured against the
    // present cap, not the next one.
    EXPECT_FALSE(player.sees("/60"));
    EXPECT_TRUE(player.sees(stringCfgCom.content("equip_lv_max")));
}

TEST_F(HomePlatform, AJumpMarksTheTrainButtonAndTheUpgradeButtonOpensTheUpgradeView) {
    platform().openJuLingTaiOpt(2, {});
    player.wait(0.7).shot("platform-menu-jump");
    // The finger comes with the jump: the same menu opened by a tap on the building has none.
    EXPECT_TRUE(player.finds("btnTrain/finger"));
    player.tap("btnUpgrade").shot("platform-upgrade");
    EXPECT_NE(Game.uiManager->getLayer<CCBuildingLevelUpView>(), nullptr);
    EXPECT_EQ(Game.uiManager->getLayer<CCJuLingTaiOpt>(), nullptr);
}

// Follows a raise from its conditions to its notice. The order counts: room in the queue and met
// conditions, then the start from the upgrade view, then time until the rest lies within the free
// time. Only then does the menu's button finish the raise instead of opening the upgrade view.
TEST_F(HomePlatform, WithinTheFreeTimeTheMenuFinishesTheRaiseForNothingAndStaysOpen) {
    const int id = model().getFirstBuildingId(toInt(E_BUILDING_TYPE::JULINGTAI));
    const int level = model().getBuildingData(id).lv;
    // The row is found by the building's type and its present level, and holds what the raise to
    // the next level needs.
    const SlgBuildLvRow& row = SlgBuildLvConfig.at(SlgBuildLvRow::idOf(toInt(E_BUILDING_TYPE::JULINGTAI), level));
    // The smithy and the store finish, which leaves the queue room, and the platform's next level is in reach.
    passTime(1'801);
    arrange([&] {
        for (const AttrTriple& condition : row.up_condition) setHolding(condition);
        for (const LevelNeed& need : row.up_need_builds) {
            // Touches only buildings below the needed level, because setHolding fixes a level
            // outright and would pull a higher one down.
            if (me().holds({E_ROLE_ATTR_TYPE::BUILDING, need.id}) < need.lv)
                setHolding({E_ROLE_ATTR_TYPE::BUILDING, need.id, need.lv});
        }
        grant(row.up_need_reource);
    });
    tapBuilding(JULINGTAI);
    player.waitUntil([] { return Game.uiManager->getLayer<CCJuLingTaiOpt>() != nullptr; }).wait(0.5);
    player.tap("btnUpgrade");
    player.waitUntil([] { return Game.uiManager->getLayer<CCBuildingLevelUpView>() != nullptr; }).wait(0.3);
    player.tap("optPanel/btnLvUp").wait(0.5);
    ASSERT_EQ(model().getBuildingState(id), PROCESSING);
    Game.uiManager->closeAllView();

    // What the raise takes beyond the free time passes, when there is any.
    const int64_t beyond = model().getBuildingUpgradeLeftTime(id).first - model().getBuildingUpgradeFreeTime();
    // Passes one second more than the excess: with 1,000 s left and 600 s free, beyond is 400, 401
    // s pass and 599 s stay. At exactly 600 s left, beyond is 0 and one second still passes. A
    // negative value means that the raise is already within the free time.
    if (beyond >= 0) passTime(double(beyond + 1));
    ASSERT_GT(model().getBuildingUpgradeLeftTime(id).first, 0) << "the raise still runs, within the free time";
    tapBuilding(JULINGTAI);
    player.waitUntil([] { return Game.uiManager->getLayer<CCJuLingTaiOpt>() != nullptr; }).wait(0.5);
    player.shot("platform-menu-free");
    EXPECT_EQ(player.textOf("btnUpgrade/txt"), stringCfgCom.content("slg_building_upgrade_free"));
    player.tap("btnUpgrade").wait(0.5);
    // The last message of this command comes from the tap just made, and its second field holds
    // the operation.
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).back()[1].asInt(), toInt(E_BUILDING_OPT::FINISH));
    EXPECT_EQ(model().getBuildingData(id).lv, level + 1) << "the platform rises";
    player.shot("platform-menu-raised");
    // The notice of the raise closes at a tap, over the menu, which stays and offers the next raise.
    ASSERT_NE(Game.uiManager->getLayer<ComAwardContent>(), nullptr);
    player.tapText("每分钟经验").wait(0.5);
    EXPECT_EQ(Game.uiManager->getLayer<ComAwardContent>(), nullptr);
    EXPECT_NE(Game.uiManager->getLayer<CCJuLingTaiOpt>(), nullptr) << "the menu stays";
    EXPECT_EQ(player.textOf("btnUpgrade/txt"), stringCfgCom.content("slg_building_upgrade2"));
    player.shot("platform-menu-next-raise");
}

TEST_F(HomeTech, SoldierMakingStartsAtWhatTheResourcesPayForAndClosesOnceMade) {
    model().openMakeSoldierPanel();
    player.waitUntil([] { return Game.uiManager->getLayer<CCBuildingMakeSoldier>() != nullptr; }).wait(0.5);
    // The reference is good only until btnMake closes the view, so the check after that goes to
    // the model alone.
    auto& view = *Game.uiManager->getLayer<CCBuildingMakeSoldier>();
    player.shot("soldier-making");
    const int64_t room = model().getSoldierMaxNum() - model().getSoldierNum();
    // The picker's range ends at the room left for soldiers. The resources only decide the number
    // it starts at.
    EXPECT_EQ(view.picker().getRange().maxNum, room);
    const AttrList cost = CCBuildingCom::getMakeOneSoldierCost(model().getSoldierGrade());
    ASSERT_FALSE(cost.empty());
    // Integer division drops the soldier that cannot be paid in full: 1,050 of a resource at 100
    // apiece pay for 10.
    const int64_t affordable = model().getResourceNum(cost[0].subtype) / cost[0].num;
    EXPECT_EQ(view.getSelected(), std::min(room, affordable));
    EXPECT_EQ(view.at("soldiers").getChildren().size(), size_t(CCBuildingMakeSoldier::figuresFor(view.getSelected())));
    // The figures grow in steps and not with each soldier: 999 soldiers still give 4, one more
    // gives 8.
    for (const auto& [count, figures] : std::vector<std::pair<int64_t, int>>{{0, 0}, {999, 4}, {1000, 8}, {2000, 12}}) {
        EXPECT_EQ(CCBuildingMakeSoldier::figuresFor(count), figures);
    }

    view.picker().setNum(1);
    const int64_t soldiers = model().getSoldierNum();
    player.tap("btnMake");
    player.waitUntil([] { return Game.uiManager->getLayer<CCBuildingMakeSoldier>() == nullptr; });
    EXPECT_EQ(model().getSoldierNum(), soldiers + 1);
}

}  // namespace

namespace {

TEST_F(HomeTech, TheSoldiersTechWaitsWhileATroopIsOut) {
    // A troop marching out, as the server and then the client know it.
    arrange([&] {
        server::troopOf(me(), 1).info.state = SLG_TEAM_STATE::Atk;
        server::pushTroop(me(), 1);
    });
    wait(0.3);
    model().openTechLevelUpPanel({CCBuildingTechLevelUp::kSoldierTech, 2, 3});
    player.waitUntil([this] { return upgrade() != nullptr; }).wait(0.3);
    // A troop outside does not grey the button; the objection comes as a dialog after the tap.
    ASSERT_TRUE(player.node<Widget>("panStart/btnStart").isEnabled()) << player.screenText();
    player.tap("panStart/btnStart").shot("tech-soldiers-troop-out");
    EXPECT_TRUE(player.sees("还有队伍在外征战"));
    player.tap("btn1");
    EXPECT_EQ(model().getTechState(CCBuildingTechLevelUp::kSoldierTech), IDLE);

    // Asked all the same, the server refuses; once the troop is home it accepts.
    model().reqTechUpgrade(CCBuildingTechLevelUp::kSoldierTech, E_BUILDING_OPT::UPGRADE);
    // A refusal changes nothing that could be waited on, so a fixed time gives the answer room to
    // arrive.
    wait(0.3);
    EXPECT_EQ(model().getTechState(CCBuildingTechLevelUp::kSoldierTech), IDLE);
    // Only the server's troop comes home here, without a push. The requests go straight through
    // the model and not through the view's dialog, so it is the server's rule that decides both
    // times.
    arrange([&] { server::troopOf(me(), 1).info.state = SLG_TEAM_STATE::Idle; });
    model().reqTechUpgrade(CCBuildingTechLevelUp::kSoldierTech, E_BUILDING_OPT::UPGRADE);
    wait(0.3);
    EXPECT_NE(model().getTechState(CCBuildingTechLevelUp::kSoldierTech), IDLE);
}

}  // namespace

namespace {

TEST_F(HomeTech, AStudyWithinTheFreeTimeFinishesFromItsNode) {
    // VIP 2 frees the last 10 minutes of a study: of its 900 s, 650 are still beyond them and a finish is refused.
    ASSERT_EQ(model().getFreeTime(2), 600);
    passTime(250);
    EXPECT_FALSE(model().isFreeToCompleteTecUpgrade(3));
    model().reqTechUpgrade(3, E_BUILDING_OPT::FINISH);
    wait(0.3);
    EXPECT_EQ(model().getTechData(3).lv, 0);
    // 350 of the 900 s have now passed, so 550 are left, which is less than the free 600.
    passTime(100);
    ASSERT_TRUE(model().isFreeToCompleteTecUpgrade(3));
    tapBuilding(PEN);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree-free");
    EXPECT_TRUE(player.sees("免费"));
    player.tapBeside("法防符", "icon");
    player.waitUntil([this] { return model().getTechData(3).lv == 1; });
    // No upgrade view: the tap finished the study, and the tree is built anew.
    EXPECT_EQ(upgrade(), nullptr);
    EXPECT_TRUE(model().getTechQueue().empty());
}

}  // namespace
