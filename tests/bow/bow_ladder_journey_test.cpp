// The ladder's screen against the server: the places with their bubbles, a challenge through the pre-fight screen
// that moves the places, a rival who takes the place back over the real protocol, the wipe-out of a lower place once
// and five times, and the award views with their boards.
#include <climits>
#include <functional>

#include "config/FightSkip.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "data/JumpTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/LineUps.h"
#include "types/AttrType.h"
#include "types/DeployType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowRecordUI.h"
#include "ui/bow/BowSsDailyRankUI.h"
#include "ui/bow/BowSsUI.h"
#include "ui/bow/BowSsWeekRankUI.h"
#include "ui/bow/BowssWipeOutUI.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/rank/RankUI.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/GainWayUI.h"

namespace {

constexpr int kHubRow = 76;
/// A level at which the first rival outfights the mid-game account's weakest defence, rank values and all.
constexpr int kGrownRivalLevel = 60;

class Ladder : public Journey {
protected:
    BowSsUI* view() { return Game.uiManager->getLayer<BowSsUI>(); }
    void openLadder() {
        jumpTo(GameSystemConfig.at(kHubRow), {});
        player.wait(0.5).tap("item1").wait(1);
        ASSERT_NE(view(), nullptr);
    }
    /// The cell of a place, as the player sees it.
    Node& cellOf(int place) {
        const std::vector<BowSsData>& list = Game.bowDB->getBowSsList();
        for (int index = 1; index <= int(list.size()) && index <= view()->cellCount(); ++index) {
            if (list[size_t(index - 1)].rank != place) continue;
            if (!view()->cellAt(index)) player.wait(0.1);
            if (Node* cell = view()->cellAt(index)) return *cell;
        }
        throw std::runtime_error("no cell for that place");
    }
    void lineUp(const std::string& account, E_DEPLOY_TYPE kind, bool weakest) {
        arrange([&] { placeStrongestOrWeakest(server.player(account), kind, weakest); });
    }
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    /// Plays the fight to its result, which `atTheResult` may look at, and leaves it.
    void fightThrough(const std::function<void()>& atTheResult = {}) {
        player.waitUntil([] { return inBattle(); }, 20);
        player.wait(1).shot("ladder-prefight").tap("btnBattle");
        if (!Game.battleCom->getBatIsRunning() && player.sees("确定")) player.tapText("确定");
        player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 20);
        Game.battleCom->battleEnd(0);
        player.waitUntil([] { return Game.battleCom->getIsGameFinish(); }, 60).wait(1);
        if (atTheResult) atTheResult();
        player.tap("btn_close2");
        player.waitUntil([] { return !inBattle(); }, 20).wait(1);
    }
};

TEST_F(Ladder, TheCellsShowThePlacesAndAtMostTwoBubbles) {
    openLadder();
    ASSERT_EQ(view()->cellCount(), int(Game.bowDB->getBowSsList().size()));
    ASSERT_TRUE(view()->ownCellIndex());
    EXPECT_EQ(Game.bowDB->getBowSsList()[size_t(*view()->ownCellIndex() - 1)].rank, 13);
    EXPECT_EQ(player.textOf("btnRank"), "排名：13");
    player.wait(1).shot("ladder");
    for (int second = 0; second < 120; ++second) {
        player.wait(1);
        ASSERT_LE(view()->bubbleCount(), 2);
        ASSERT_LE(player.matches("panBubble").size(), 2u);
    }
    // The slots: the own cell takes 1; others a random one from the second on, else 1.
    std::vector<int> slots = {1, 2, 3};
    EXPECT_EQ(BowSsUI::takeBubbleSlot(slots, [](int, int high) { return high; }), 3);
    EXPECT_EQ(slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(BowSsUI::takeBubbleSlot(slots, [](int low, int) { return low; }), 2);
    EXPECT_EQ(BowSsUI::takeBubbleSlot(slots, [](int low, int) { return low; }), 1);
}

/// The mid-game account defends with its main line-up; the defence button's dot rises once a position that an
/// attendant could take is left empty.
TEST_F(Ladder, TheDefenceIsSetUpAndItsDotShowsAnEmptiedPosition) {
    const auto placed = [] {
        const std::vector<int> positions = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_SS_DEF).pos;
        return std::ranges::count_if(positions, [](int tid) { return tid != 0; });
    };
    openLadder();
    EXPECT_EQ(placed(), Game.deployDB->getOpenPosNum());
    EXPECT_NE(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_SS_DEF).talisman_list.at(0), 0)
        << "the main talisman";
    EXPECT_FALSE(player.finds("btnDefense/imgRed"));

    player.tap("btnDefense").wait(1).shot("ladder-defence");
    player.tap("itemDeployAtt5/nodeAtt").tap("btnSave").wait(1.5);
    EXPECT_EQ(placed(), Game.deployDB->getOpenPosNum() - 1);
    EXPECT_TRUE(player.finds("btnDefense/imgRed"));
}

TEST_F(Ladder, AChallengeSwapsThePlacesAndTheRivalTakesItBack) {
    lineUp(server::World::kDemoAccount, E_DEPLOY_TYPE::BOW_SS_ATK, false);
    lineUp("rival1", E_DEPLOY_TYPE::BOW_SS_DEF, true);
    relogin();
    openLadder();
    const int64_t rivalId = server.player("rival1").uid();
    {
        // The defence is told with the upper hand that it strikes with.
        Bot onlooker(server, "rival2");
        server::Player& rival = server.player("rival1");
        const int kind = toInt(E_DEPLOY_TYPE::BOW_SS_DEF);
        const server::FightSide defence =
            server::playerSide(rival, server::lineUpOf(rival, kind).attendants, server::fightingTalismans(rival, kind));
        const int64_t told = onlooker.ask(cmd::BowSsOther, {rivalId}).opp_bat_info.uphand;
        EXPECT_GT(told, 0);
        EXPECT_EQ(told, defence.upperHand);
    }
    const AttrTriple score{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::BOW_SS_SCORE)};
    const int64_t scoreBefore = holds(score);
    player.tap(cellOf(12).at("panDetail"));
    // The win pays what a wipe-out from the place won pays, and the result shows that and the places.
    fightThrough([&] {
        player.waitUntil([&] { return player.finds("btn_close2"); }, 10).shot("ladder-won");
        EXPECT_TRUE(player.finds("pan_rank"));
        EXPECT_EQ(player.textOf("pan_rank/txt_from"), "13");
        EXPECT_EQ(player.textOf("pan_rank/pan_info/txt_to"), "12");
        EXPECT_FALSE(player.finds("Pan_noReward"));
        EXPECT_EQ(player.node<ListView>("listReward").getItems().size(), 2u) << "the ladder score and the cultivation";
    });
    ASSERT_NE(view(), nullptr);
    player.waitUntil([] { return Game.bowDB->getBowSsMyRank() == 12; }, 5).wait(0.5);
    EXPECT_EQ(player.textOf("btnRank"), "排名：12");
    EXPECT_EQ(holds(score), scoreBefore + 50);
    EXPECT_EQ(player.textOf("btnScore"), formatText("积分：%s", scoreBefore + 50));
    EXPECT_EQ(
        Game.playerDB->isPlayerSelf(Value(Game.bowDB->getBowSsList()[size_t(*view()->ownCellIndex() - 1)].player_id)),
        true);
    EXPECT_EQ(cellOf(13).at<Text>("labName").getString(), server::nameOf(server.player("rival1")));
    player.shot("ladder-after-win");

    // The rival, on another client and with its attendants grown, takes the place back from the weakened defence.
    lineUp(server::World::kDemoAccount, E_DEPLOY_TYPE::BOW_SS_DEF, true);
    arrange([&] {
        for (const int tid : server::strongestAttendants(server.player("rival1"), 5))
            server::attendantOf(server.player("rival1"), tid).level = kGrownRivalLevel;
    });
    lineUp("rival1", E_DEPLOY_TYPE::BOW_SS_ATK, false);
    raiseToOpen(server.player("rival1"), {E_SYSTEM_TYPE::BOW_SS});
    Bot rival(server, "rival1");
    ASSERT_EQ(rival.ask(cmd::BowSsList, {0}).my_rank, 13);
    ASSERT_EQ(rival.ask(cmd::BowSsBattle, {12, me().uid()}).code, 0);
    player.wait(1);
    EXPECT_EQ(rival.ask(cmd::BowSsList, {0}).my_rank, 12);
    // The defender hears of it at once: the record dot rises, the open ladder shows the places swapped, and the
    // records show the place lost.
    EXPECT_TRUE(player.finds("btnRecord/imgRed"));
    EXPECT_EQ(player.textOf("btnRank"), "排名：13");
    EXPECT_EQ(cellOf(12).at<Text>("labName").getString(), server::nameOf(server.player("rival1")));
    player.tap("btnRecord").wait(0.5);
    ASSERT_TRUE(Game.uiManager->isOpen<BowRecordUI>());
    player.shot("ladder-records");
    const BowRecord defended = Game.bowDB->getBowRecord(BowRecordKind::LADDER).front();
    EXPECT_EQ(defended.a_player.player_id, rivalId);
    EXPECT_EQ(defended.old_rank, 13);
    EXPECT_EQ(defended.new_rank, 12);
    player.tapOutside().wait(0.5);
    player.tap("btnClose").wait(0.5).tap("item1").wait(1);
    EXPECT_EQ(player.textOf("btnRank"), "排名：13");
    EXPECT_EQ(cellOf(12).at<Text>("labName").getString(), server::nameOf(server.player("rival1")));
}

/// The screen box of what a node draws: its own box where it has a size, and those of its shown children.
Rect drawnBox(const Node& node) {
    Rect box;
    if (node.getContentWidth() > 0 && node.getContentHeight() > 0) {
        const Vec2 low = node.convertToWorldSpace({0, 0});
        const Vec2 high = node.convertToWorldSpace({node.getContentWidth(), node.getContentHeight()});
        box =
            Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
    }
    for (const Ref<Node>& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const Rect inner = drawnBox(*child);
        if (inner.width <= 0 || inner.height <= 0) continue;
        box = box.width > 0 ? box.unionWith(inner) : inner;
    }
    return box;
}

TEST_F(Ladder, TheReadyPanelsPowerBoardsLeaveTheFiveCardsOfADefenceInSightOnEveryShape) {
    lineUp(server::World::kDemoAccount, E_DEPLOY_TYPE::BOW_SS_ATK, false);
    lineUp("rival1", E_DEPLOY_TYPE::BOW_SS_DEF, false);
    relogin();
    for (const auto& [name, pixels] :
         {std::pair{"phone", Size{720, 1280}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(pixels);
        openLadder();
        player.tap(cellOf(12).at("panDetail"));
        player.waitUntil([] { return inBattle() && Game.uiManager->getLayer<BattleView>(); }, 20).wait(3);
        player.shot(std::string("ladder-ready-") + name);
        const BattleView& battle = *Game.uiManager->getLayer<BattleView>();
        const std::vector<BattleView::CardEntry>& cards = battle.cards(EBatSide::ENEMY);
        ASSERT_EQ(cards.size(), 5u) << name;
        for (const char* board : {"Panel_enemy", "Panel_me"}) {
            const Rect covering = drawnBox(player.node<Node>(board));
            for (const BattleView::CardEntry& card : cards) {
                ASSERT_TRUE(card.headNode);
                EXPECT_FALSE(drawnBox(*card.headNode).intersects(covering))
                    << name << ": " << board << " covers the card " << card.tagId;
            }
        }
        player.tap("btnQuit").wait(1);
        player.back().wait(0.5).back().wait(0.5);
    }
}

TEST_F(Ladder, ALowerPlaceIsWipedOutOnceAndFiveTimesInARow) {
    openLadder();
    ASSERT_EQ(Game.bowDB->getBowSsMyRank(), 13);
    grant({AttrTriple::item(kSkipTokenItem, 20)});
    player.tap(cellOf(14).at("panDetail"));
    ASSERT_TRUE(cellOf(14).at("panSelect").isVisible());
    player.tap(cellOf(14).at("btn1")).wait(0.5);
    ASSERT_NE(Game.uiManager->getLayer<BowssWipeOutUI>(), nullptr);
    const int64_t tries = Game.playerDB->getBowSsLeftTimes();
    const int64_t items = holds(kSkipTokenItem);
    const size_t sent = server.received(cmd::BowSsWipe.id).size();
    player.tap("btn1", 0.1).wait(0.2);
    EXPECT_TRUE(player.sees("吊打中"));
    player.wait(2).shot("ladder-wipe-once");
    EXPECT_TRUE(player.sees("第1次"));
    EXPECT_EQ(holds(kSkipTokenItem), items - 1);
    EXPECT_EQ(Game.playerDB->getBowSsLeftTimes(), tries - 1);

    // Five in a row, one at a time: each leaves only after the previous row's animation.
    player.tap("btn2").wait(0.1);
    EXPECT_EQ(server.received(cmd::BowSsWipe.id).size(), sent + 2);
    player.wait(12).shot("ladder-wipe-five");
    EXPECT_EQ(server.received(cmd::BowSsWipe.id).size(), sent + 6);
    EXPECT_TRUE(player.sees("第6次"));
    EXPECT_EQ(Game.uiManager->getLayer<BowssWipeOutUI>()->waiting(), 0u);
}

TEST_F(Ladder, AWipeTappedWhileARowStillPlaysWaitsItsTurnAndEachRowPlaysOnce) {
    openLadder();
    grant({AttrTriple::item(kSkipTokenItem, 20)});
    player.tap(cellOf(14).at("panDetail"));
    player.tap(cellOf(14).at("btn1")).wait(0.5);
    ASSERT_NE(Game.uiManager->getLayer<BowssWipeOutUI>(), nullptr);
    const int64_t items = holds(kSkipTokenItem);
    // The second result comes while the first row still shows its awards one by one.
    player.tap("btn1", 0.7).tap("btn1", 0.1);
    EXPECT_FALSE(player.sees("吊打中")) << "the first row does not start again";
    player.wait(0.5).tap("btn1", 0.1);
    EXPECT_EQ(holds(kSkipTokenItem), items - 3);
    player.wait(3).shot("ladder-wipe-tapped-thrice");
    EXPECT_TRUE(player.sees("第3次"));
    EXPECT_FALSE(player.sees("吊打中")) << "every row has played to its end";
    EXPECT_EQ(Game.uiManager->getLayer<BowssWipeOutUI>()->actionIndex(), 4);
}

TEST_F(Ladder, CellsWithoutAnEntryAfterTheListShrankAreHidden) {
    openLadder();
    ASSERT_GT(view()->cellCount(), 4);
    s2c_bow_ss_list shorter{.my_rank = 13};
    // Heads at the top of their numbers, too.
    for (const BowSsData& entry : Game.bowDB->getBowSsList())
        if (shorter.ss_opp_info.size() < 4)
            shorter.ss_opp_info.push_back(
                {.rank = entry.rank, .player_id = entry.player_id, .nick = entry.player_name, .bust = INT_MAX});
    Game.bowDB->onProtocol(shorter);
    // The refresh that a slogan brings is refused, so the shorter list stays for the refill.
    refuse(cmd::BowSsList.id);
    Game.notify(cmd::BowSsSetSlogan);
    player.wait(1);
    EXPECT_EQ(view()->cellCount(), 4);
    EXPECT_EQ(player.matches("panDetail").size(), 4u);
}

TEST_F(Ladder, AWipeOutShortOfTriesOrItemsLeadsToTheirShops) {
    arrange([&] { setHolding(AttrTriple::item(kSkipTokenItem, 7)); });
    openLadder();
    player.tap(cellOf(14).at("panDetail"));
    player.tap(cellOf(14).at("btn1")).wait(0.5);
    ASSERT_NE(Game.uiManager->getLayer<BowssWipeOutUI>(), nullptr);
    // Ten tries and seven items: five in a row wants an item for every try left.
    ASSERT_EQ(Game.playerDB->getBowSsLeftTimes(), 10);
    player.tap("btn2").wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen<GainWayUI>());
    EXPECT_TRUE(server.received(cmd::BowSsWipe.id).empty());
    player.back().wait(0.3);

    arrange([&] { setHolding({E_ROLE_ATTR_TYPE::RECOVER, int(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES), 0}); });
    player.wait(0.5).shot("ladder-wipe-no-tries");
    for (const char* button : {"btn1", "btn2"}) {
        player.tap(button).wait(0.5);
        EXPECT_TRUE(player.sees("今日还可购买")) << button;  // the buy dialog of the ladder's fights
        player.tapText("取消").wait(0.3);
    }
    EXPECT_TRUE(server.received(cmd::BowSsWipe.id).empty());
}

TEST_F(Ladder, TheAwardViewsMarkTheOwnBandAndLeadToTheirBoards) {
    openLadder();
    player.tap("btnRank").wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<BowSsDailyRankUI>());
    player.shot("ladder-daily-awards");
    EXPECT_EQ(player.textOf("panMy/labRank"), "13");
    EXPECT_EQ(player.matches("imgSel").size(), 1u);
    player.tap("btnRank").wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<RankUI>());
    player.back().back();
    player.tap("btnScore").wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<BowSsWeekRankUI>());
    player.shot("ladder-weekly-awards");
    player.tap("btnRank").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<RankUI>());
}

}  // namespace
