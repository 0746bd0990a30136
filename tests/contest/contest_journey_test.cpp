// The fairy-land contest against the local server: the main view with its lands and likes, a second player's like,
// the tips, the ranks and their tiers, the levy, the shop, the supplies and the way to the land while it is open, the
// conquerors' strip of a new round and the log over the map.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "data/LocalDB.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/league.h"
#include "protocol/shop.h"
#include "server/features/attendant.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "types/AttrType.h"
#include "types/LeagueType.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/CCSlgCaveTips.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"
#include "ui/slg/slgContest/CCSlgContestMain.h"
#include "ui/slg/slgContest/CCSlgLogNotify.h"
#include "ui/slg/slgContest/CCSlgRank.h"
#include "ui/slg/slgContest/CCSlgRankAward.h"
#include "ui/slg/slgContest/CCSlgShop.h"
#include "ui/slg/slgContest/CCSlgSupply.h"
#include "ui/slg/slgContest/CCSlgZhengShou.h"

namespace {

// Adds the two steps these tests share: opening the main view and reading a like count off the
// screen.
class ContestJourney : public WorldMapJourney {
protected:
    // The view opens only after the server has answered with its lands, so the wait must come
    // before the dereference. Without a land the client chooses: an open land, else the stored
    // one, else 1. Don't use the reference once the view has been closed.
    CCSlgContestMain& openMain(std::optional<int> land = {}) {
        Game.slgCom->openContestMainUi(land);
        player.waitUntil([] { return open<CCSlgContestMain>() != nullptr; });
        player.wait(0.5);
        return *open<CCSlgContestMain>();
    }
    // Reads the label and not the store, so a count that arrived but was never drawn makes the
    // test fail. Places run from 1, as the node names do.
    std::string likesOf(int place) { return player.textOf("panShow" + std::to_string(place) + "/labLike"); }
};

// On a taller screen the conquerors stand as far above the land's panel as on the phone.
TEST_F(ContestJourney, TheConquerorsStandJustAboveTheLandsPanelOnATallPhone) {
    // The frame is set before the view opens, so the layout is made for it. Closing the views at
    // the end matters too: the next openMain would otherwise find the old view at once.
    const auto gap = [&](Size frame) {
        director().setFrameSize(frame);
        const CCSlgContestMain& main = openMain();
        const double between = main.at("panConquerors").getGlobalFixedBoundingBox().y -
                               main.at("panInfo").getGlobalFixedBoundingBox().top();
        Game.uiManager->closeAllView();
        player.wait(0.5);
        return between;
    };
    // 1136/640 is 1.775 and 1170/540 about 2.17, so the second frame is much taller for its width,
    // yet the gaps may differ by 1 at most.
    const double onThePhone = gap({640, 1136});
    EXPECT_NEAR(gap({540, 1170}), onThePhone, 1);
}

TEST_F(ContestJourney, ALikeRaisesTheConquerorsCountAndASecondPlayersLikeReachesBoth) {
    CCSlgContestMain& main = openMain();
    EXPECT_EQ(main.getCurLand(), 1) << "the stored land, 1 on first use";
    EXPECT_TRUE(player.sees("酆都"));
    EXPECT_TRUE(player.sees("青云门"));
    EXPECT_TRUE(player.sees("Lv.2"));
    player.shot("contest-main");
    EXPECT_EQ(likesOf(1), "9");

    // The rival connects before the tap, so that it is there to receive the push the like sets
    // off.
    Bot rival(server, "rival4");
    player.tap("panShow1/btnPrise").wait(0.5);
    EXPECT_EQ(likesOf(1), "10");
    const auto heard = rival.pushes(cmd::SlgCaveDetail);
    ASSERT_FALSE(heard.empty()) << "the other player hears of the like";
    EXPECT_EQ(heard.back().fairy_land_info.at(0).conquerors.at(0).liked_num, 10);
    EXPECT_FALSE(player.node<Button>("panShow1/btnPrise").isEnabled());
    EXPECT_TRUE(player.node<Button>("panShow3/btnPrise").isEnabled()) << "a like changes only its slot";
    EXPECT_EQ(Game.slgCom->getCaveMyInfo().liked, 1);

    // The same conqueror is now liked by the rival straight over the protocol: 9 + 1 + 1 = 11. The
    // player sends nothing this time, so the label can change only through a push.
    const s2c_slg_cave_like liked = rival.ask(cmd::SlgCaveLike, {1, 1});
    EXPECT_EQ(liked.code, 0);
    player.wait(0.5);
    EXPECT_EQ(likesOf(1), "11") << "the world tells every player of the new count";
    rival.ask(cmd::SlgCaveLike, {1, 1});
    EXPECT_NE(rival.lastCode(), 0) << "one like per conqueror";

    // Land 4 has no conquerors: its slots wait, with no like to give.
    player.tap("panLand4/imgIcon").wait(0.3);
    EXPECT_EQ(main.getCurLand(), 4);
    EXPECT_EQ(Game.localDB->getIntForKey(CCSlgContestMain::kCachedLandKey), 4);
    EXPECT_TRUE(player.sees("虚位以待"));
    EXPECT_FALSE(player.node<Button>("panShow1/btnPrise").isEnabled());
    player.shot("contest-main-empty-land");
}

// Three likes a day are counted over all lands: places 1 and 3 of land 1 and place 1 of land 2 use
// them up, so the fourth tap, on place 2 of land 2, is refused.
TEST_F(ContestJourney, TheDailyLikeLimitIsKeptByTheViewAndTheServer) {
    openMain();
    for (const int place : {1, 3}) player.tap("panShow" + std::to_string(place) + "/btnPrise").wait(0.3);
    player.tap("panLand2/imgIcon").wait(0.3);
    player.tap("panShow1/btnPrise").wait(0.3);
    EXPECT_EQ(Game.slgCom->getCaveMyInfo().liked, 3);
    const size_t sent = server.received(cmd::SlgCaveLike).size();
    player.tap("panShow2/btnPrise").wait(0.3);
    EXPECT_TRUE(player.sees("今日点赞已达上限（3次）"));
    EXPECT_EQ(server.received(cmd::SlgCaveLike).size(), sent) << "refused before sending";

    // The next day's likes come at midnight to a player who stays in the game.
    passDay();
    EXPECT_EQ(Game.slgCom->getCaveMyInfo().liked, 0);
    // The tap that was refused before now goes out, and the count starts again at 1 instead of
    // going on to 4.
    player.tap("panShow2/btnPrise").wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgCaveLike).size(), sent + 1);
    EXPECT_EQ(Game.slgCom->getCaveMyInfo().liked, 1);
}

TEST_F(ContestJourney, RefusedRepliesLeaveTheViewsAsTheyWere) {
    // A refusal holds for one request: the next SlgCaveDetail, sent inside openMain, succeeds with
    // no reset in between.
    refuse(cmd::SlgCaveDetail.id);
    Game.slgCom->openContestMainUi();
    player.wait(0.5);
    EXPECT_EQ(open<CCSlgContestMain>(), nullptr) << "no land list, no view";
    openMain();
    refuse(cmd::SlgCaveLike.id);
    player.tap("panShow1/btnPrise").wait(0.5);
    // The count stays 9, the button stays live and liked stays 0, because the client changes its
    // state on a good reply and not on the tap.
    EXPECT_EQ(likesOf(1), "9");
    EXPECT_TRUE(player.node<Button>("panShow1/btnPrise").isEnabled());
    EXPECT_EQ(Game.slgCom->getCaveMyInfo().liked, 0);
    refuse(cmd::SlgCaveCollect.id);
    // This tap opens the levy view; the later one presses the button of the same name inside it. A
    // levy is paid in LEAGUE_DONATE, hence the grant between them: lack of funds could otherwise
    // stop it before the server's refusal.
    player.tap("btnCollect").wait(0.5);
    grant({{E_ROLE_ATTR_TYPE::OTHER, E_OTHER_ATTR::LEAGUE_DONATE, 1000}});
    player.tap("btnCollect").wait(0.5);
    EXPECT_EQ(Game.slgCom->getCaveMyCaveInfo(1)->levy_num, 2) << "a refused levy changes nothing";
    EXPECT_TRUE(player.node<Button>("btnCollect").isEnabled());
}

TEST_F(ContestJourney, ALandTheServerDidNotListClearsThePageAndItsButtons) {
    CCSlgContestMain& main = openMain();
    // The lands are 1 to 4, so 9 is an id without data. The view still takes it as the current
    // land but must empty what land 1 left on the page.
    main.showLand(9);
    EXPECT_EQ(main.getCurLand(), 9);
    EXPECT_FALSE(player.node<Button>("btnCollect").isEnabled());
    EXPECT_FALSE(player.node<Button>("btnShop").isEnabled());
    EXPECT_FALSE(player.sees("青云门")) << "nothing of the last land stays";
    main.showLand(1);
    EXPECT_TRUE(player.node<Button>("btnCollect").isEnabled());
}

TEST_F(ContestJourney, TheTipsTellTheLevelAndTheRules) {
    openMain();
    player.tap("btnTips").wait(0.5);
    ASSERT_NE(open<CCSlgCaveTips>(), nullptr);
    // Level 3 takes 6 conquests and the land has 5, so one is missing. levelText wraps the level
    // in #G and #, marks that the visible text no longer has.
    EXPECT_TRUE(player.sees("2级（再被征服1次升至3级）"));
    EXPECT_TRUE(player.sees("洞天争夺"));
    player.shot("contest-tips");
}

TEST_F(ContestJourney, TheRanksLeadToTheirTiersWithTheOwnPlace) {
    openMain();
    player.tap("btnPersonRank").wait(0.5);
    CCSlgRank* rank = open<CCSlgRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->kind(), 1) << "the player is not of the defending guild";
    EXPECT_TRUE(player.sees("积分：520000")) << "the attackers on the podium";
    EXPECT_TRUE(player.sees("未上榜"));
    player.shot("contest-rank-person");
    player.tap("btn").wait(0.5);
    ASSERT_NE(open<CCSlgRankAward>(), nullptr);
    EXPECT_TRUE(player.sees("问鼎奖"));
    player.shot("contest-rank-award");
    player.tap("panHead/btnClose").wait(0.3);
    player.tap("btnClose").wait(0.3);

    player.tap("btnLeagueRank").wait(0.5);
    ASSERT_NE(open<CCSlgRank>(), nullptr);
    EXPECT_TRUE(open<CCSlgRank>()->isGuildBoard());
    EXPECT_TRUE(player.sees("青云门"));
    EXPECT_FALSE(player.finds("panTops/item1")) << "no podium on the guild board";
    player.shot("contest-rank-league");
}

TEST_F(ContestJourney, ALevyChargesTheBracketsCostAndGivesItsYield) {
    grant({{E_ROLE_ATTR_TYPE::OTHER, E_OTHER_ATTR::LEAGUE_DONATE, 1000}});
    openMain();
    player.tap("btnCollect").wait(0.5);
    ASSERT_NE(open<CCSlgZhengShou>(), nullptr);
    EXPECT_EQ(player.textOf("labMyRank"), "2");
    EXPECT_TRUE(player.sees("剩余征收次数：2"));
    player.shot("contest-levy");
    const int64_t before = holds(32032);
    player.tap("btnCollect").wait(0.5);
    EXPECT_GT(holds(32032), before);
    // Land 1, level 2, place 2, as the screens show them. The cost comes from the table, so the
    // expectation follows a change of prices; it does suppose that the account held no
    // LEAGUE_DONATE before the grant of 1000.
    const WorldFairyLandLevyRow* bracket = caveLevyBracket(1, 2, 2);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(holds({E_ROLE_ATTR_TYPE::OTHER, E_OTHER_ATTR::LEAGUE_DONATE}), 1000 - bracket->cost.at(0).num);
    EXPECT_TRUE(player.sees("剩余征收次数：1"));
    player.tap("btnCollect").wait(0.5);
    EXPECT_FALSE(player.node<Button>("btnCollect").isEnabled()) << "no levies left";
}

TEST_F(ContestJourney, TheShopSellsToAConqueror) {
    openMain();
    player.tap("btnShop").wait(0.5);
    CCSlgShop* shop = open<CCSlgShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->maySellTo());
    EXPECT_TRUE(player.sees("幽冥魂石"));
    player.shot("contest-shop");

    // The server sells only to those with a share in the land.
    Bot stranger(server, "rival8");
    // With 1000 in hand the stranger isn't refused for want of LEAGUE_DONATE. The code is pinned
    // so that another refusal can't pass for this one, and the holding shows that no goods were
    // handed over.
    stranger.player().grant({{E_ROLE_ATTR_TYPE::OTHER, E_OTHER_ATTR::LEAGUE_DONATE, 1000}});
    stranger.ask(cmd::ShopBuy, {1001, 100101, 1});
    EXPECT_EQ(stranger.lastCode(), 14000101);
    EXPECT_EQ(stranger.player().holds(AttrTriple::item(32032)), 0);
}

TEST_F(ContestJourney, WhileOpenTheSuppliesAskFirstAndTheGoButtonLeadsToTheLand) {
    openTheFight();
    // Land 4 is stored to show that it loses: openMain names no land, and the open land 1 wins.
    Game.localDB->setIntForKey(CCSlgContestMain::kCachedLandKey, 4);
    EXPECT_EQ(openMain().getCurLand(), 1) << "an open land comes before the stored one";
    EXPECT_TRUE(player.node("panFight").isVisible());
    EXPECT_TRUE(player.node("btnShop/name2").isVisible());
    player.shot("contest-main-open");
    player.tap("btnShop").wait(0.3);
    EXPECT_TRUE(player.sees("加入门派后才可购买物资，是否前往加入门派？"))
        << "a player without a guild is asked to join";
    player.tap("btn1").wait(0.3);
    EXPECT_NE(open<CCSlgContestMain>(), nullptr) << "cancelling leaves the view";

    // Once in a guild, the player reaches the supplies, which the server sells to guilds alone.
    arrange([&] {
        // The guild is set before the push, which names LEAGUE_ID as changed, so that what the
        // client hears of is already true on the server.
        server::setLeague(me(), server::leagueOf(server.player("rival6")));
        me().push(cmd::LeagueMineChanged, {{int(E_LEAGUE_UPDATE_ID::LEAGUE_ID)}});
    });
    player.wait(0.5).tap("btnShop").wait(0.5);
    ASSERT_NE(open<CCSlgSupply>(), nullptr);
    EXPECT_TRUE(player.sees("鼓舞"));
    player.shot("contest-supply");
    grant({{E_CURRENCY_ATTR::DIAMOND, 500}});
    const size_t sent = server.received(cmd::SlgCaveSupply).size();
    // The button is picked by the supply's name beside it, as btnBuy alone wouldn't say which
    // supply is meant. The first buy costs 20 and takes one of five, leaving 4/5.
    player.tapBeside("鼓舞", "btnBuy").wait(0.3);
    EXPECT_TRUE(player.sees("是否花费20"));
    player.tapText("确定").wait(0.5);
    EXPECT_EQ(server.received(cmd::SlgCaveSupply).size(), sent + 1);
    EXPECT_TRUE(player.sees("个人限购4/5")) << "the land's supplies come back with the count";
    player.tap("btnClose").wait(0.3);

    openMain(1);
    player.tap("btnGo").wait(3);
    EXPECT_NE(Game.uiManager->getLayer<CCslgMapUI>(), nullptr);
    EXPECT_EQ(open<CCSlgContestMain>(), nullptr) << "views close once the map is there";
}

TEST_F(ContestJourney, AStrikeInTheOpenFightLowersTheLandForItsWatchersAndScoresForTheStriker) {
    openTheFight();
    CCslgMapUI& map = enterMap();
    const int land = showFairyLand(map);
    const WorldFairyLandRow& row = WorldFairyLandConfig.at(1);
    ASSERT_NE(Game.slgMapCom->getWorldCaveData(land), nullptr);
    const int64_t whole = Game.slgMapCom->getWorldCaveData(land)->left_hp;

    // A second player, of the attacking guild, settles beside the land and strikes it over the real protocol.
    Bot rival(server, "rival6");
    arrange([&] {
        server::Player& striker = server.player("rival6");
        // Prepares the striker on the server: areaMax is set to the land's area, gold is granted
        // and an attendant of troop 1 is placed, as troop 1 makes the strike below.
        server::sideOf(striker).areaMax = calcGridAreaIdByKey(land);
        striker.grant({{E_CURRENCY_ATTR::GOLD, 100000}});
        server::placeAttendant(striker, server::troopOf(striker, 1).info.att_queue.at(0).att_id, 30);
    });
    // Tries the tiles 4 to 19 steps along x until the server accepts one, since a tile may be
    // refused. The assertion after the loop catches the case where none was accepted.
    for (int dx = 4; dx < 20; ++dx) {
        rival.ask(cmd::SlgMoveCastle, {convetGridToKey(row.pos.x + dx, row.pos.y)});
        if (rival.lastCode() == 0) break;
    }
    ASSERT_EQ(rival.lastCode(), 0);
    rival.ask(cmd::SlgWar, {land, 1});
    ASSERT_EQ(rival.lastCode(), 0);
    // A strike takes exactly the troop's power off the land, so this one number gives the lost
    // health, the floating text and the points added on the board.
    const int64_t damage = server::troopOf(server.player("rival6"), 1).info.power;
    ASSERT_GT(damage, 0);
    player.waitUntil([&] { return Game.slgMapCom->getWorldCaveData(land)->left_hp < whole; }, 60);
    EXPECT_EQ(Game.slgMapCom->getWorldCaveData(land)->left_hp, whole - damage);
    EXPECT_EQ(server::readObjects(server.world()).caves.at(converGridKeyToBigGrid(land)).at(land).left_hp,
              whole - damage);
    EXPECT_TRUE(player.sees(std::to_string(-damage))) << "the damage floats up";
    player.shot("contest-land-struck");

    // The strike counts on the fight's board, where rival 6 led with 520000.
    openMain(1);
    player.tap("btnPersonRank").wait(0.5);
    EXPECT_TRUE(player.sees("积分：" + std::to_string(520000 + damage)));

    // When the fight is over the land stands whole again for its watchers.
    const int64_t struck = server.world().now();
    // Moves the server's clock on an hour at a time from the strike and stops once the fight has
    // closed, so the test needn't know the closing hour. It gives up after 23 steps.
    for (int hour = 1; hour < 24 && server::isFairyLandFightOpen(server.world(), 1); ++hour)
        server.world().setTime(struck + hour * 3600);
    player.wait(1);
    EXPECT_EQ(Game.slgMapCom->getWorldCaveData(land)->left_hp, whole);
}

TEST_F(ContestJourney, LogLinesTakeTheEmptiestLaneAndALineWaitsForItsLane) {
    server.world().broadcast(cmd::SlgCaveLog, {.lan_id = 173, .content_list = {"青云门", "酆都"}});
    player.wait(0.3);
    EXPECT_EQ(open<CCSlgLogNotify>(), nullptr) << "away from the map a log line is dropped";
    enterMap();
    // One line more than there are lanes: three lines take a lane each and the fourth has to wait.
    for (int i = 0; i < 4; ++i)
        server.world().broadcast(cmd::SlgCaveLog, {.lan_id = 173, .content_list = {"青云门", "酆都"}});
    player.wait(0.3);
    CCSlgLogNotify* log = open<CCSlgLogNotify>();
    ASSERT_NE(log, nullptr);
    for (int lane = 0; lane < CCSlgLogNotify::kLanes; ++lane) EXPECT_EQ(log->linesIn(lane), 1);
    EXPECT_EQ(log->waiting(), 1u);
    EXPECT_TRUE(player.sees("门派青云门攻占了酆都，威震四方！"));
    player.wait(3).shot("contest-log");
    player.wait(7);
    EXPECT_EQ(log->waiting(), 0u);
    // About 10 seconds in, the first line is fully inside its lane but has not left it yet, so
    // lane 0 holds it together with the fourth line.
    EXPECT_EQ(log->linesIn(0), 2) << "the fourth took lane 1 once its line had entered";
    player.wait(30);
    for (int lane = 0; lane < CCSlgLogNotify::kLanes; ++lane) EXPECT_EQ(log->linesIn(lane), 0);

    server.world().broadcast(cmd::SlgCaveLog, {.lan_id = 174, .content_list = {"酆都"}});
    player.wait(0.5);
    EXPECT_TRUE(player.node<Text>("labContent2").isVisible()) << "text 174 takes the second label";
    EXPECT_EQ(player.textOf("labContent2"), "酆都的守军已溃败，洞天易主在即！");
}

TEST_F(ContestJourney, TheConquerorsStripShowsOncePerRound) {
    // The journeys start with this round shown; this player has not seen it.
    Game.localDB->setIntForKey(CCSlgConqueryShow::roundKey(), 0);
    Game.slgCom->reqCaveConqueryShow();
    player.wait(0.5);
    player.waitUntil([] { return open<ComAwardContent>() != nullptr; });
    EXPECT_TRUE(player.sees("门派：青云门"));
    player.shot("contest-conquerors");
    Game.slgCom->reqCaveConqueryShow();
    player.wait(0.5);
    EXPECT_EQ(open<ComAwardContent>(), nullptr) << "a second list closes the strip, and the round is not shown again";
}

}  // namespace
