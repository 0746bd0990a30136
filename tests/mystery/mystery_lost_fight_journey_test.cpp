// Dungeon 7 (女娲秘境·下) played by touch by a player who loses to its boss 黄风怪 and goes round him by 80009: the
// other two monsters fall, the way reaches the pass, and the dungeon ends in 探索失败, for the first moon names the boss,
// who still stands. The server judges so too: no pass, no moon, no jade, and dungeon 8 stays shut. The shipped dungeon
// sets its boss on every way to the pass and its node 80009 is a nook beside the entry; the journey lays it, from the
// shipped area as the dungeon editor reads it, as a way round him, which a dungeon could have, since the server judges
// a pass by what the run has done and not by the map.
#include "battle/battle_tables.h"
#include "config/ConfigCom.h"
#include "config/MonsterConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/StringTable.h"
#include "mystery/AreaStandIn.h"
#include "mystery/DungeonJourney.h"
#include "types/AttrType.h"
#include "types/CommType.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"

namespace {

constexpr int kDungeon = 7;
/// 黄风怪 bars 80003, whom the first moon names; the journey's side way 80009 leads from 80002 round him to 80004. His
/// vanguard bars 80005 and a mountain spirit 80007; the dungeon passes at 80008.
constexpr int64_t kBoss = 80248, kVanguard = 80282, kMountainSpirit = 80284;
/// The enemy of 黄风怪's section.
constexpr int kBossEnemy = 12303;
/// The area of dungeon 7's nodes.
constexpr int kArea = 8;

/// Where the journey lays 80009: above 80003, this far above 80002.
constexpr int kRoundAbove = 65;

/// Dungeon 7's area with 80009 above the way between 80002 and 80004, linking the two round the boss at 80003. The
/// shipped dungeon sets its boss on every way to the pass, and 80009 is a nook beside the entry. It lies above the
/// boss, low enough that from 80002 its marker shows below the step counter and high enough that from it the boss's
/// name stands clear of the figure, and the vanguard's, at 80005, whole and above the trial's button.
void layAWayRoundTheBoss() {
    standInForArea(kArea, [](MysteryAreaConfig& area) {
        MysteryNode& before = nodeOfArea(area, 80002);
        const MysteryNode& barred = nodeOfArea(area, 80003);
        MysteryNode& round = nodeOfArea(area, 80009);
        // Off the node that the shipped area links it to.
        for (auto& [id, node] : area.tNodeList) {
            std::erase(node.nexts, 80009);
            std::erase_if(node.tRoad, [](const MysteryRoad& road) { return road.endId == 80009; });
        }
        before.nexts.push_back(80009);
        before.tRoad.push_back({.endId = 80009});
        round.nexts = {80004};
        round.tRoad = {{.endId = 80004}};
        round.x = barred.x;
        round.y = before.y + kRoundAbove;
    });
}

/// The mid-game player, before any pass of dungeon 7, against a 黄风怪 whom no line-up of theirs can beat: the shipped
/// one, of 80 soldiers at level 2, falls to any attendant of a player past the opening.
class LostToTheBoss : public DungeonJourney {
protected:
    LostToTheBoss() : DungeonJourney(kDungeon, "phone", {640, 1136}) {
        layAWayRoundTheBoss();
        strengthenMonster(MonsterConfig, kBossEnemy, 1000000, 100);
        arrange([&] { server.player().state<server::MysteryProgress>().records.erase(kDungeon); });
        login();
    }

    int64_t jade() { return me().holds(AttrTriple{E_CURRENCY_ATTR::MYSTERY_JADE}); }

    /// Touches the boss where the map shows him and fights him from the line-up; the fight is lost, and back on the
    /// map he still stands on his node.
    void loseToTheBoss() {
        player.waitUntil([&] { return instance().getEntityByLogicId(kBoss) != nullptr; }, 5);
        watchTheScript();
        auto* boss = dynamic_cast<mysteryMonster*>(instance().getEntityByLogicId(kBoss));
        ASSERT_TRUE(boss) << player.screenText();
        player.tapAt(boss->getGlobalFixedBoundingBox().center(), 1);
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && view<BattleView>(); }, 10);
        player.waitUntil([&] { return player.finds("btnBattle"); }, 10).wait(0.5);
        shot("prefight-boss");
        player.tap("btnBattle");
        if (player.wait(0.5).sees("阵容中还有空位，确定直接开战吗？")) player.tapText("确定");
        player.waitUntil([&] { return player.finds("btn_close2"); }, 120).wait(2);
        shot("lost-boss");
        EXPECT_FALSE(Game.battleDB->getResult()) << "the line-up beat him";
        EXPECT_TRUE(player.finds("Panel_failed")) << player.screenText();
        player.tap("btn_close2");
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::PLATEFORM; }, 10).wait(3);
        ASSERT_NE(instance().getEntityByLogicId(kBoss), nullptr) << "a lost fight kills no boss";
        shot("boss-stands");
    }
};

TEST_F(LostToTheBoss, GoesRoundHimToThePassAndTheExplorationFails) {
    const int64_t jadeBefore = jade();
    enterByTaps();
    if (HasFatalFailure()) return;
    walk({80002});
    loseToTheBoss();
    if (HasFatalFailure()) return;
    const MysteryDupState& run = progress().run;
    EXPECT_EQ(std::ranges::count(run.entity_list, 2, &DupEntityState::dis_miss), 0) << "nothing has died";

    // Each win keeps the stars that its result screen showed.
    const auto keptAsShown = [&](int64_t monster) {
        EXPECT_EQ(progress().kill_stars[kDungeon][monster], Game.battleDB->getBatStar()) << monster;
    };
    walk({80009, 80004});
    if (HasFatalFailure()) return;
    fight(kVanguard, 80005);
    if (HasFatalFailure()) return;
    keptAsShown(kVanguard);
    walk({80005, 80006});
    if (HasFatalFailure()) return;
    fight(kMountainSpirit, 80007);
    if (HasFatalFailure()) return;
    keptAsShown(kMountainSpirit);
    walk({80007, 80008});
    if (HasFatalFailure()) return;

    // The pass finds the boss alive: 探索失败, and the first moon, his, is not won.
    player.waitUntil([] { return view<CCMysteryDupResultUI>() != nullptr; }, 10).wait(3);
    shot("failed");
    ASSERT_TRUE(view<CCMysteryDupResultUI>()) << player.screenText();
    EXPECT_FALSE(player.finds("panMain/panVictory"));
    EXPECT_TRUE(player.node("panMain/panFails").canSeen());
    const auto& effects = player.node("panMain/panSpine").getChildren();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front()->as<Spine>().getFile(), Spine::create("mystery_lose")->getFile()) << "探索失败";
    EXPECT_FALSE(shownMoons().contains(1));

    // The server has scored nothing: no pass, no moon, no jade.
    EXPECT_EQ(progress().runing_id, kDungeon) << "a loss ends when the player leaves it";
    EXPECT_FALSE(progress().records.contains(kDungeon));
    EXPECT_EQ(jade(), jadeBefore);
    player.tap("panMain", 2);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() == nullptr; }, 10).wait(1);
    EXPECT_EQ(progress().runing_id, 0) << "leaving the failure quits the run";
    EXPECT_FALSE(progress().records.contains(kDungeon));

    // Dungeon 8 is still shut behind it.
    ASSERT_EQ(MysteryConfig.at(8).pre_id, kDungeon);
    tapTheHomeCave();
    player.waitUntil([] { return view<CCMysteryCapterView>() != nullptr; }).wait(0.5);
    shot("chapter-after");
    player.tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(8)).wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.content("mystery_tips1"))) << player.screenText();
    player.wait(1);
    EXPECT_EQ(view<CCMysteryDetailView>(), nullptr);
}

}  // namespace
