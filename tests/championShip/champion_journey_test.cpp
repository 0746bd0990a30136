// The championship through its openers: the match view with its round tabs, the award bands, the bet, the sign-up
// with its count, countdown and ladder-place check, and the views that wait for data no message carries yet.
#include "config/StringTable.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "protocol/champion.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/championShip/CCChampionBet.h"
#include "ui/championShip/CCChampionCom.h"
#include "ui/championShip/CCChampionFight.h"
#include "ui/championShip/CCChampionFightArea.h"
#include "ui/championShip/CCChampionFightResult.h"
#include "ui/championShip/CCChampionMatch.h"
#include "ui/championShip/CCChampionRankAward.h"
#include "ui/championShip/CCChampionSign.h"
#include "ui/championShip/CCChampionSignList.h"
#include "ui/championShip/CCChampionWealthRank.h"
#include "ui/championShip/CCChampionWinner.h"
#include "ui/common/UIManager.h"

namespace {

class Championship : public Journey {
protected:
    CCChampionCom& com() { return *Game.championCom; }
    template <class View>
    bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
};

TEST_F(Championship, TheMatchViewLeadsToTheAwardsAndTheBet) {
    com().openChampionPanel();
    player.wait(0.5);
    ASSERT_TRUE(isOpen<CCChampionMatch>());
    player.shot("champion-match");
    EXPECT_TRUE(player.finds("pan_5/btn"));
    for (const char* part : {"txt1", "txt2", "board"}) EXPECT_FALSE(player.finds(std::string("pan_1/") + part));

    player.tap("panAward/btn").wait(0.5);
    ASSERT_TRUE(isOpen<CCChampionRankAward>());
    player.shot("champion-awards");
    EXPECT_TRUE(player.sees("问鼎奖"));
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_cave_norank")));
    EXPECT_FALSE(player.finds("panSelected"));
    player.back();
    player.tap("panBet/btn").wait(0.5);
    EXPECT_TRUE(isOpen<CCChampionBet>());
    player.shot("champion-bet");
}

TEST_F(Championship, TheSignUpChecksTheLadderPlace) {
    com().openSignPanel();
    player.wait(0.5);
    ASSERT_TRUE(isOpen<CCChampionSign>());
    EXPECT_EQ(player.textOf("labNum"), "10");
    EXPECT_EQ(player.textOf("labTime"), stringCfgCom.contentfmt("chp_left_time", "02:46:40"));
    player.wait(3);
    EXPECT_EQ(player.textOf("labTime"), stringCfgCom.contentfmt("chp_left_time", "02:46:37"));
    player.shot("champion-sign");

    Game.bowDB->setBowSsMyRank(33);
    player.tap("btnSign");
    EXPECT_TRUE(server.received(cmd::ChampionSign.id).empty());
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("chp_sign_tips", 32)));
    for (const int place : {32, 0}) {
        Game.bowDB->setBowSsMyRank(place);
        player.tap("btnSign");
        EXPECT_EQ(server.received(cmd::ChampionSign.id).back(), Value::list({0}));
    }
    EXPECT_EQ(server.received(cmd::ChampionSign.id).size(), 2u);
    // The player's place as the server knows it is 13: it takes the sign-up, and another player's 33 is refused.
    EXPECT_FALSE(player.sees("操作失败"));

    player.tap("panBtn3/btnSkin").wait(0.5);
    EXPECT_TRUE(isOpen<CCChampionSignList>());
}

TEST_F(Championship, TheFightAreasAndTheWealthRanking) {
    com().openFightAreaPanel();
    player.wait(0.5);
    EXPECT_EQ(player.matches("leftItem").size(), 10u);
    player.shot("champion-fight-area");
    com().openWealthRankPanel();
    player.wait(1);
    ASSERT_TRUE(isOpen<CCChampionWealthRank>());
    EXPECT_TRUE(player.finds("panMyInfo"));
    EXPECT_FALSE(player.finds("panMyLeagInfo"));
    player.shot("champion-wealth");
    com().openFightPanel();
    player.wait(0.5);
    EXPECT_TRUE(isOpen<CCChampionFight>());
    com().openFightResultPanel();
    player.wait(0.5);
    EXPECT_TRUE(isOpen<CCChampionFightResult>());
    player.shot("champion-fight-result");

    // The winners' panel stands in the reward frame until the contest's display changes.
    com().openWinnerPanel();
    player.wait(0.5);
    ASSERT_TRUE(player.sees("尚无霸主诞生"));
    {
        // The frame brings no title of its own: the panel's stands whole on its plate, on the screen.
        const Node* found = nullptr;
        for (const Node* plate : player.matches("panTitle")) {
            for (const Node* up = plate; up && !found; up = up->getParent())
                if (up->getName() == "ComAwardContent") found = plate;
        }
        ASSERT_NE(found, nullptr) << "the winners' title has a plate";
        const Node& plate = *found;
        EXPECT_EQ(plate.at<Text>("txt").getString(), "历届霸主");
        const Rect box = plate.getGlobalFixedBoundingBox();
        const Rect title = plate.at("txt").getGlobalFixedBoundingBox();
        const Rect screen{0, 0, director().getVisibleSize().width, director().getVisibleSize().height};
        for (const Vec2 corner : {Vec2{title.x, title.y}, Vec2{title.right(), title.top()}}) EXPECT_TRUE(box.contains(corner));
        for (const Vec2 corner : {Vec2{box.x, box.y}, Vec2{box.right(), box.top()}}) EXPECT_TRUE(screen.contains(corner));
    }
    player.shot("champion-winners");
    player.back();
    // On a scene of its own, since the contest's own conquerors' view takes the reward frame at the same event.
    director().getRunningScene()->addChild(make<CCChampionWinner>());
    player.wait(0.1);
    Game.dispatchCustomEvent(GlobalEvent::SLG_CAVE_SHOW_CHANGE);
    player.wait(0.02);
    EXPECT_TRUE(player.finds("CCChampionWinner"));
    player.wait(0.2);
    EXPECT_FALSE(player.finds("CCChampionWinner"));

    // The award view's own-rank label.
    using Band = CCChampionRankAward::Band;
    const std::vector<Band> bands = {{.range = {1}}, {.range = {2, 100}}};
    EXPECT_EQ(CCChampionRankAward::rankText(bands, 99999), stringCfgCom.content("slg_cave_norank"));
    EXPECT_EQ(CCChampionRankAward::rankText(bands, 100), ">100");
    EXPECT_EQ(CCChampionRankAward::rankText(bands, 7), "7");
}

}  // namespace
