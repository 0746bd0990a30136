// The game's core loop: a section is lost, the attendants grow on what the dungeon gave, and the section is won.
#include "config/AttendantConfig.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "engine/widget/ListView.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "support/Journey.h"
#include "types/DeployType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/CCDupView.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/StrategyView.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"
#include "ui/tool/toolUI.h"

namespace {

constexpr int kSection = 15, kExpPill = 10003, kBehindLevel = 2, kGrownLevel = 18;

/// The mid-game account whose line-up has fallen behind: its five attendants are back at level 2, too weak for the
/// last section of the second chapter even with the role's own values.
class CoreLoop : public Journey {
protected:
    CoreLoop() {
        arrange([&] {
            line = server::fightingAttendants(me(), toInt(E_DEPLOY_TYPE::ATTENDANT), {});
            std::erase(line, 0);
            for (const int tid : line) {
                server::Attendant& attendant = server::attendantOf(me(), tid);
                attendant.level = kBehindLevel;
                attendant.exp = ExpAttendantConfig.at(kBehindLevel - 1).exp;
                server::pushAttendant(me(), tid);
            }
        });
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    static bool seesResult() { return Game.uiManager->isOpen<BattleResultUI>(); }
    static int levelOf(int tid) { return Game.attendantDB->getAttendantDataByTid(tid).level; }

    /// From the chapter view through the ready panel to the result of a skipped fight.
    void challenge(const std::string& name) {
        player.tap("btnDungeon").wait(1);
        EXPECT_EQ(player.node<CCDupView>("CCDupView").getShownSection(), kSection);
        player.tap("panDetail/btn/panel");
        player.waitUntil([] { return inBattle() && Game.battleCom->getBattleView(); }, 20).wait(3);
        if (!Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
        player.shot(name + "-ready").tap("btnBattle");
        if (player.finds("btnOk") || player.sees("确定")) player.tapText("确定");
        player.waitUntil([] { return seesResult(); }, 60).wait(4).shot(name + "-result");
    }

    void leaveResult() {
        player.tap("btn_close2").wait(2);
        EXPECT_FALSE(inBattle());
    }

    /// Taps the attendant's head on the hub's strip, paging the strip until it shows.
    bool showInHub(int tid) {
        for (int page = 0; page < 16; ++page) {
            for (Node* head : player.matches("panShow")) {
                if (head->getTag() != tid) continue;
                player.tap(*head).wait(0.3);
                return true;
            }
            player.drag("panShowAtt/lv", {page < 6 ? -300.0 : 300.0, 0}).wait(0.5);
        }
        return false;
    }

    std::vector<int> line;
};

TEST_F(CoreLoop, ALostSectionIsWonOnceTheAttendantsGrewOnTheDungeonsOutput) {
    const int64_t mana = holds(E_ROLE_RECOVER_ATTR::MANA);
    ASSERT_EQ(line.size(), 5u);

    // Lost: nothing is spent, the loss is counted and the same section waits.
    challenge("loop-lost");
    EXPECT_FALSE(Game.battleDB->getResult());
    // The defeat's tip leaves the battle for the section's strategy.
    player.tapText(stringCfgCom.content("bat_result_gl")).wait(2).shot("loop-lost-strategy");
    EXPECT_FALSE(inBattle());
    EXPECT_TRUE(Game.uiManager->isOpen<StrategyView>());
    player.back().wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<StrategyView>());
    EXPECT_EQ(me().state<server::DungeonProgress>().beat_id, kSection - 1);
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), kSection - 1);
    EXPECT_EQ(Game.dungeonCom->getDB().getLoseNum(), 1);
    EXPECT_EQ(holds(E_ROLE_RECOVER_ATTR::MANA), mana);
    if (player.finds("CCDupView")) player.back().wait(1);

    // A day of idle output brings essence pills; the bag turns them into essence.
    passDay();
    // The new contest round's conquerors, which the home city would show once, count as seen.
    player.wait(1);
    Game.localDB->setIntForKey(CCSlgConqueryShow::roundKey(), Game.slgCom->getCaveTurn());
    while (player.finds("ComAwardContent")) player.node<ComAwardContent>("ComAwardContent").destroy();
    player.wait(1);
    player.tap("btnDungeon").wait(1).tapOutside().tap("panGetAward").wait(2).shot("loop-idle");
    const int64_t pills = holds(kExpPill);
    ASSERT_GE(pills, 40);
    player.tapText("领取").wait(1).back().wait(1);
    const int64_t essence = holds(E_CURRENCY_ATTR::SEYEN);
    player.tap("btnBag").wait(3).shot("loop-bag");
    Widget* pillCell = nullptr;
    for (const Ref<Widget>& row : Game.uiManager->getLayer<toolUI>()->at<ListView>("listTools").getItems()) {
        for (const Ref<Node>& cell : row->getChildren()) {
            if (cell->getTag() == kExpPill) pillCell = &cell->as<Widget>();
        }
    }
    ASSERT_NE(pillCell, nullptr);
    player.tap(*pillCell).tap("btnUse").shot("loop-pills").tap("btnOk").wait(1);
    EXPECT_EQ(holds(kExpPill), 0);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SEYEN), essence + pills * 5000);
    while (player.finds("ComAwardContent") || Game.uiManager->isOpen<toolUI>()) player.back().wait(0.5);

    // Each attendant of the line-up is raised in the hub, one level a tap.
    player.tap("btnAttendant").wait(1);
    for (const int tid : line) {
        ASSERT_TRUE(showInHub(tid)) << "attendant " << tid << " is not on the strip";
        while (levelOf(tid) < kGrownLevel) {
            const int before = levelOf(tid);
            player.tap("btnUpgrade").wait(0.2);
            ASSERT_GT(levelOf(tid), before) << "attendant " << tid << " ran out of essence";
        }
        EXPECT_EQ(server::attendantOf(me(), tid).level, kGrownLevel);
    }
    player.shot("loop-grown").back().wait(1);

    // Won: the mana is spent and the road moves on.
    const int64_t manaBeforeWin = holds(E_ROLE_RECOVER_ATTR::MANA);
    challenge("loop-won");
    EXPECT_TRUE(Game.battleDB->getResult());
    leaveResult();
    EXPECT_EQ(me().state<server::DungeonProgress>().beat_id, kSection);
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), kSection);
    EXPECT_EQ(holds(E_ROLE_RECOVER_ATTR::MANA), manaBeforeWin - DungeonConfig.at(kSection).mana_cost);
    player.wait(2).shot("loop-after");

    // The pass was the chapter's last: the next chapter is offered, and opened by a tap.
    EXPECT_TRUE(player.sees("开启新章节"));
    player.tap("panDetail/btn/panel").wait(2).shot("loop-next-chapter");
    EXPECT_TRUE(player.sees("第3章·双面傒囊"));
    EXPECT_EQ(player.node<CCDupView>("CCDupView").getShownSection(), kSection + 1);
}

/// The mid-game account two sections before the end of the second chapter, at its own strength.
class DungeonByTaps : public Journey {};

TEST_F(DungeonByTaps, TheOpponentIsInspectedFromTheReadyPanelAndAWinLightsTheRoadAndMovesTheSelection) {
    constexpr int kElite = 13;
    arrange([&] { me().state<server::DungeonProgress>().beat_id = kElite - 1; });
    relogin();
    player.tap("btnDungeon").wait(1);
    CCDupView& chapter = player.node<CCDupView>("CCDupView");
    ASSERT_EQ(chapter.getShownSection(), kElite);
    const int64_t mana = holds(E_ROLE_RECOVER_ATTR::MANA);

    player.tap("panDetail/btn/panel");
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && Game.battleCom->getBattleView(); }, 20);
    player.wait(3).tap("btnDetail").wait(1).shot("taps-opponent");
    ASSERT_TRUE(player.finds("SpyUI"));
    std::vector<Node*> halos;
    for (int i = 1; i <= 6; ++i) {
        for (Node* halo : player.matches(formatText("imgHalo_%s", i))) halos.push_back(halo);
    }
    ASSERT_FALSE(halos.empty());
    player.tap(*halos.front()).wait(1).shot("taps-opponent-halo");
    EXPECT_TRUE(player.finds("HaloUI"));
    player.tapOutside().tap("btnClose");
    EXPECT_FALSE(player.finds("SpyUI"));

    if (!Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
    player.tap("btnBattle");
    if (player.sees("确定")) player.tapText("确定");
    player.waitUntil([] { return Game.uiManager->isOpen<BattleResultUI>(); }, 60).wait(4).shot("taps-won");
    ASSERT_TRUE(Game.battleDB->getResult());
    EXPECT_TRUE(player.finds("Panel_Star"));
    player.tap("btn_close2").wait(0.1);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);

    EXPECT_EQ(holds(E_ROLE_RECOVER_ATTR::MANA), mana - DungeonConfig.at(kElite).mana_cost);
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), kElite);
    EXPECT_GT(Game.dungeonCom->getDB().getHardDupStar(kElite), 0);
    player.wait(1.5).shot("taps-advanced");
    EXPECT_EQ(chapter.getShownSection(), kElite + 1);
    const int place = kElite - DungeonChapConfig.at(chapter.getMap()->getChapter()).firstId() + 1;
    Node* road = chapter.getMap()->getMapNode()->find(formatText("panRoad/ImgLine%s", place));
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->isGray());
}

}  // namespace
