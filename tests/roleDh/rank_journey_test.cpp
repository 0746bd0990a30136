#include "config/DhConfig.h"
#include "config/DhTaskConfig.h"
#include "engine/widget/Text.h"
#include "protocol/rank.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/roleDh/RoleDhView.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/recruitUI.h"

namespace {

using testing::Contains;

constexpr int kSilverBag = 10010;
constexpr int kChapterTask = 100201, kUseItemsDaily = 200001, kLevelUpDaily = 200002;

struct RankJourney : Journey {
    using Journey::Journey;

    RoleDhView* view() { return Game.uiManager->getLayer<RoleDhView>(); }

    /// Taps the claim button of the task row that shows the name.
    void claim(int taskId) {
        view()->jumpToItem({taskId});
        player.wait(0.3);
        const std::string& name = DhTaskConfig.at(taskId).name;
        for (Node* row : player.matches("panTaskItem")) {
            if (row->at<Text>("labTaskName").getString() == name) {
                player.tap(row->at("btnSubmit"));
                return;
            }
        }
        ADD_FAILURE() << "no claimable row " << name;
    }

    /// Closes the reward popup, and lets the pearls fly.
    void closeRewards() { player.wait(0.6).tapOutside().wait(2.5); }
};

struct NoviceRank : RankJourney {
    NoviceRank() : RankJourney("novice") {}
};

}  // namespace

// The beginner reaches the rank that opens the main dungeon by using an item and levelling an attendant.
TEST_F(NoviceRank, ClaimingTasksRaisesTheRankUntilTheDungeonOpens) {
    ASSERT_EQ(Game.playerDB->getCurDHId(), 200);
    EXPECT_TRUE(player.node("btnDungeon/btn").isGray());
    // The worship award of the rank already reached comes first.
    player.shot("rank-novice-hud").tap("panTaskCore").wait(1.5).shot("rank-novice-worship-box");
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->getCurState(), RoleDhView::curDh);
    const int64_t before = holds(E_CURRENCY_ATTR::SILVER);
    player.tap("panSpine").wait(1.5);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), before + DhConfig.at(200).worship.front().num);
    player.tapOutside().wait(0.5).shot("rank-novice-current");
    EXPECT_TRUE(Game.playerDB->getWorshipList().empty());
    player.tap("btnBack").wait(1).shot("rank-novice-tasks");
    EXPECT_EQ(view()->getCurState(), RoleDhView::nextDh);
    view()->jumpToItem({kUseItemsDaily});
    EXPECT_TRUE(player.wait(0.3).sees(DhTaskConfig.at(kUseItemsDaily).name));
    EXPECT_FALSE(player.finds("btnUpgrade"));

    // The go button of the daily task leads to the bag; an item used there counts.
    player.tap("btnClose");
    Game.toolCom->reqToUseItemByID(Game.toolDB->getToolSidByTid(kSilverBag).value(), 1);
    player.wait(1).tapOutside();
    Game.attendantCom->openAttendantDetailUI(2102);
    player.wait(0.5).tap("btnUpgrade").wait(0.5).back();
    EXPECT_TRUE(Game.dhCom->checkDhTaskAwardRed());

    player.tap("panTaskCore").wait(1).shot("rank-novice-claimable");
    claim(kChapterTask);
    closeRewards();
    claim(kUseItemsDaily);
    closeRewards();
    player.shot("rank-novice-claimed");
    claim(kLevelUpDaily);
    closeRewards();
    EXPECT_EQ(Game.playerDB->getDHExp(), 650);
    EXPECT_FALSE(Game.dhCom->getTaskByTypAndId(DhTaskGroup::Daily, kUseItemsDaily));

    // The rise claims the next box, whose popup hands over to the star's rise.
    ASSERT_TRUE(player.finds("btnUpgrade"));
    player.tap("btnUpgrade").wait(0.2).shot("rank-novice-box");
    EXPECT_TRUE(Game.uiManager->isShow("CCRoleGetDhWorship"));
    player.tapOutside(0.3).shot("rank-novice-star");
    EXPECT_FALSE(Game.uiManager->isShow("CCRoleGetDhWorship"));
    EXPECT_TRUE(player.finds("panJuanzhou"));
    EXPECT_EQ(Game.playerDB->getCurDHId(), 300);
    EXPECT_THAT(Game.dhCom->getClaimedBoxes(), Contains(2));
    player.wait(3).shot("rank-novice-risen");
    EXPECT_EQ(view()->getCurState(), RoleDhView::curDh);
    player.waitUntil([] { return !Game.playerDB->getWorshipList().empty(); });

    // The worship award of the new rank waits in its box.
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
    player.tap("panSpine").wait(1.5).shot("rank-novice-worship");
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver + DhConfig.at(300).worship.front().num);
    player.tapOutside().wait(0.5).shot("rank-novice-300");

    // The attendant that the new rank lets one recruit leads to the recruit view.
    ASSERT_TRUE(player.finds("attItem"));
    player.tap("attItem");
    player.waitUntil([] { return Game.uiManager->isOpen<recruitUI>(); }).shot("rank-novice-recruit");
    player.back().back().wait(0.5);
    EXPECT_FALSE(player.node("btnDungeon/btn").isGray());
}
