#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "protocol/attendant.h"
#include "protocol/comment.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/wards/TavernDB.h"

namespace {

class AttendantScreens : public Journey {
protected:
    static constexpr int kFish = 2101;

    static AttendantData fish() { return Game.attendantDB->getAttendantDataByTid(kFish); }
    void openHub() {
        Game.attendantCom->openAttendantDetailUI(kFish);
        player.wait(0.3);
    }
    Node& card(int tid) {
        for (Node* each : player.matches("panShow")) {
            if (each->getTag() == tid) return *each;
        }
        throw std::runtime_error("no such card");
    }
    size_t washes() { return server.received(cmd::PelletWash).size(); }
};

TEST_F(AttendantScreens, HolesAreActivatedInAChainAndWashed) {
    const size_t before = fish().pellet.size();
    openHub();
    player.tap("btn_3").shot("pellets-locked").tap("btnActivate").wait(3);
    EXPECT_GT(fish().pellet.size(), before + 1);

    player.tap("btnL").tap("panPellet_3").tap("cbSafe");
    const int percent = fish().pellet.at(13).percent;
    player.tap("btnWash").wait(1.2).shot("pellets").tap("btnAllAttr").shot("pellets-detail").tapOutside();
    EXPECT_EQ(washes(), 1u);
    EXPECT_GE(fish().pellet.at(13).percent, percent);
}

TEST_F(AttendantScreens, TheAutomaticWashStopsAtItsTargetAndAtARefusal) {
    grant({{E_CURRENCY_ATTR::GOLD, 100000}});
    openHub();
    player.tap("btn_3").tap("btnActivate").wait(3).tap("btnL").tap("panPellet_4").tap("cbOneKeyWash");
    player.tap("btnCurSelectWash").shot("pellets-target").tap("btnSelectWash5");
    refuse(cmd::PelletWash);
    player.tap("btnHighWash").wait(2);
    EXPECT_EQ(washes(), 1u);

    player.tap("btnHighWash", 0).waitUntil([&] { return !player.finds("btnStopWash"); }, 200);
    EXPECT_GE(fish().pellet.at(14).quality, 5);
    const size_t made = washes();
    player.wait(2);
    EXPECT_EQ(washes(), made);

    ASSERT_EQ(fish().pellet.at(14).quality, 5);
    EXPECT_TRUE(player.tap("cbOneKeyWash").tap("btnHighWash").sees(stringCfgCom.content("pellet_5")));
    EXPECT_EQ(washes(), made);
}

TEST_F(AttendantScreens, AtlasRewardsAreClaimedAndChipsComposed) {
    player.tap("btnAttendant")
        .tap("btnAttList")
        .shot("atlas")
        .tap(card(2102))
        .wait(0.5)
        .shot("atlas-gain")
        .tapOutside();
    EXPECT_TRUE(Game.tavernDB->singleAtalsHasGain(2102));
    player.tap("btnCombi").shot("atlas-combination").tap("btnGet");
    EXPECT_TRUE(player.finds("imgGot"));
    player.tap("btnHasAtt").wait(3).shot("attendant-list").tap(card(2202));
    EXPECT_TRUE(Game.attendantDB->isHaveAttendant(2202));

    Game.uiManager->closeAllView();
    Game.attendantCom->openAttendantUI(1);
    EXPECT_FALSE(player.wait(3).tap(card(2103)).finds("attendantUI"));
    EXPECT_TRUE(player.back().finds("lvHasAtt"));
}

TEST_F(AttendantScreens, LineUpsAreBrowsedByType) {
    player.tap("btnAttendant").tap("btnAttLineup").shot("line-ups").tap("title2");
    EXPECT_EQ(player.textOf("labRecommendDesc"), AttendantDB::parseRecommendData(2).desc);
    player.tap("btnSpecial");
    EXPECT_EQ(player.textOf("labRecommendDesc"), AttendantDB::getRecommendListByType(LineupType::SPECIAL).at(0).desc);
}

TEST_F(AttendantScreens, ARefusedLikeIsUndoneAndAPostArrives) {
    openHub();
    auto& wall = player.tap("btnComment").node<ListView>("lvComments");
    auto& like = wall.getItem(0)->at<CheckBox>("cbLike");
    refuse(cmd::CommentLike);
    player.tap(like);
    EXPECT_FALSE(like.isSelected());
    player.tap(like);
    EXPECT_TRUE(like.isSelected());
    const int count = wall.getItemCount();
    player.type("tfInput", "好鱼").tap("btnEmoji").tap("emoji1").tap("btnSend").wait(2).shot("attendant-comments");
    EXPECT_EQ(wall.getItemCount(), count + 1);
}

}  // namespace
