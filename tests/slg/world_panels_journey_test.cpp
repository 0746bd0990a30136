// The world map's info panels against the local server: the own castle and a rival's (a second player's castle),
// a guild mate's, mines, monsters and fairy lands, reached by tapping their tiles; favourites and the world search.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/league.h"
#include "protocol/result_code.h"
#include "protocol/slg.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingPingZhang.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgFavorites/CCAddFavorites.h"
#include "ui/slg/slgFavorites/CCSlgFavorites.h"
#include "ui/slg/slgFavorites/CCSlgSearch.h"
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"
#include "ui/slg/slgInfo/CCSlgMineInfo.h"
#include "ui/slg/slgInfo/CCSlgMineTips.h"
#include "ui/slg/slgInfo/CCSlgMonsterInfo.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/slg/slgWarReport/CCSlgSpyReport.h"

namespace {

/// The mean brightness of the screen's top and bottom tenths, where the world map's HUD lies.
struct Edges {
    double top = 0, bottom = 0;
};

// Takes one screenshot for both bands, so the two numbers come from the same frame. Integer
// division rounds the band down: 1136 rows give bands of 113. The picture must be at least ten
// rows high, since the mean divides by the band's height.
Edges brightnessOfEdges() {
    const Screenshot shot;
    const Image& image = shot.image();
    const int band = image.height / 10;
    // The divisor counts three channels for each pixel, so a band whose pixels all read (30, 60,
    // 90) averages 60. Alpha plays no part.
    const auto mean = [&](int from) {
        double sum = 0;
        for (int y = from; y < from + band; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color pixel = image.at(x, y);
                sum += pixel.r + pixel.g + pixel.b;
            }
        }
        return sum / (3.0 * band * image.width);
    };
    return {mean(0), mean(image.height - band)};
}

// Adds what the panel tests share: opening a panel by tapping its tile, and choosing a target
// among the objects that the client has cached. A test usually enters the map, taps a tile and
// then waits for the panel, in that order, because the tile's place on the screen is only known
// once the map stands over it.
class MapPanels : public WorldMapJourney {
public:
    using WorldMapJourney::WorldMapJourney;

protected:
    // Polls until the view is open, then waits 0.3 seconds more and looks it up a second time for
    // the reference it returns. The view must therefore still be open after the pause, as the
    // second lookup is dereferenced without a check.
    template <class View>
    View& waitFor() {
        player.waitUntil([] { return open<View>() != nullptr; });
        player.wait(0.3);
        return *open<View>();
    }
    /// Brings the tile to the middle of the screen and taps it.
    void tapTile(CCslgMapUI& map, int key) {
        // The jump and the wait come before onScreen, so that the tile's place is worked out from
        // where the map has come to rest. The tap itself lands 20 units off the point that
        // onScreen gives.
        map.jumpToMapGridByKey(key);
        player.wait(1);
        player.tapAt(onScreen(map, key) + Vec2{0, 20});
    }
    /// Whether the open view shows that widget of its own, visible or not to a finger.
    template <class View>
    static bool shown(std::string_view name) {
        // Searches from this view's root, so names that several panels share, such as btnAck and
        // btnSave, are read from the right one. The view has to be open already.
        return open<View>()->getRoot().at(name).isVisible();
    }
    // Reads the server's own record of the account, so the answer doesn't depend on whether the
    // client has that castle in its cache.
    int castleOf(const std::string& account) { return server::readSide(server.player(account)).pos; }
    /// The nearest cached object of that kind to the castle that the predicate takes.
    template <class Record, class Take>
    std::optional<int> nearest(const SlgGridBuckets<Record>& buckets, Take take) {
        // Goes through the buckets record by record and replaces the best key only for a strictly
        // shorter distance. With distances 7, 4 and 4 the second record wins and the third, an
        // equal, is passed over. If the predicate takes nothing the result stays empty, which the
        // callers assert against before they use the key.
        std::optional<int> best;
        const int home = Game.slgCom->getSelfPos();
        for (const auto& [grid, bucket] : buckets) {
            for (const auto& [key, record] : bucket) {
                if (!take(record)) continue;
                if (!best || calcGridDistance(home, key) < calcGridDistance(home, *best)) best = key;
            }
        }
        return best;
    }
    // The last argument has three settings: true wants a monster the player may attack, false one
    // the player may not, and an empty optional takes either. A monster whose id has no row in the
    // table is passed over.
    std::optional<int> monsterOfType(SLG_MON_TYPE type, std::optional<bool> attackable = true) {
        return nearest(Game.slgMapCom->getAllWorldMonsterData(), [&](const WorldMonsterRecord& monster) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            return row && row->type == type && (!attackable || Game.slgCom->checkCanAckMon(row->id) == *attackable);
        });
    }
};

TEST_F(MapPanels, TheOwnCastleShowsProsperityProtectionAndGoesHome) {
    // The seeded loss bought back, so that nothing is missing.
    arrange([&] { server::restoreProsperity(me()); });
    CCslgMapUI& map = enterMap();
    tapTile(map, Game.slgCom->getSelfPos());
    CCSlgPlayerInfo& panel = waitFor<CCSlgPlayerInfo>();
    EXPECT_TRUE(panel.isOwnCastle());
    // One view serves the player's castle and those of others, with a part for each. Both are
    // checked, so a panel that showed the two at once would fail.
    EXPECT_TRUE(shown<CCSlgPlayerInfo>("panSelf"));
    EXPECT_FALSE(shown<CCSlgPlayerInfo>("panAnther"));
    EXPECT_EQ(player.textOf("labName"), Game.playerDB->getPlayerName());
    const int64_t total = Game.ccBuildingCom->getTotalProsperity();
    EXPECT_EQ(player.textOf("labTotal"), "/" + std::to_string(total));
    player.shot("world-panel-own-castle");

    // Nothing lost: buying prosperity back is refused on the spot.
    player.tap("btnBuyLingqi");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_buy_prosperity1")));
    // The toast alone wouldn't prove that the request was held back. The server's log of received
    // commands shows that the client refused by itself.
    EXPECT_TRUE(server.received(cmd::SlgBuyProsperity).empty());

    // The protection's own view opens over the panel.
    player.tap("btnOpenShield");
    player.waitUntil([] { return open<CCBuildingPingZhang>() != nullptr; });
    // Closed through the manager, so that the next tap finds the castle panel on top again.
    Game.uiManager->closeView<CCBuildingPingZhang>();
    player.wait(0.5);

    player.tap("btnGoBack");
    // Going home leaves the world map altogether, and the panel has to go with it.
    player.waitUntil([] { return !Game.slgMapCom->isInSlgMap(); });
    EXPECT_EQ(open<CCSlgPlayerInfo>(), nullptr);
}

TEST_F(MapPanels, ARivalsCastleIsFavouritedListedEditedAndDeleted) {
    CCslgMapUI& map = enterMap();
    const int rival = castleOf("rival2");
    tapTile(map, rival);
    CCSlgPlayerInfo& panel = waitFor<CCSlgPlayerInfo>();
    EXPECT_FALSE(panel.isOwnCastle());
    EXPECT_TRUE(shown<CCSlgPlayerInfo>("btnAck")) << "the player has no guild: anyone may be attacked";
    EXPECT_FALSE(shown<CCSlgPlayerInfo>("btnHelp"));
    player.shot("world-panel-rival-castle");

    player.tap("btnSave");
    CCAddFavorites& dialog = waitFor<CCAddFavorites>();
    EXPECT_EQ(dialog.getOpt(), CCAddFavorites::kAdd);
    // Only ideographs make a name.
    player.type("tfName", "");
    player.tap("btnSure");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_add_favorite_empty")));
    // Each name breaks the rule in its own way: a digit, a space, a full-width exclamation mark,
    // Latin letters. The first three also hold ideographs, so a single wrong character is enough
    // for a refusal.
    for (const char* name : {"敌城2", "敌 城", "敌城！", "Foe"}) {
        player.type("tfName", name);
        player.tap("btnSure");
        EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_add_favorite_letter"))) << name;
    }
    // Five taps on the button, one with an empty name and four with wrong ones, have sent nothing:
    // the names are checked in the client.
    EXPECT_TRUE(server.received(cmd::SlgAddFavorite).empty());
    player.type("tfName", "敌城");
    player.tap("panBtn3");
    EXPECT_EQ(dialog.getSelectedType(), int(FavoriteType::ENEMY));
    player.shot("world-favourite-add");
    player.tap("btnSure");
    player.waitUntil([] { return open<CCAddFavorites>() == nullptr; });
    // An assertion and not an expectation, because front() on the next line needs a list with
    // something in it.
    ASSERT_EQ(Game.slgCom->getFavoriteList().size(), 1U) << "the copy changes by the server's 31142 alone";
    const FavoriteRecord& mark = Game.slgCom->getFavoriteList().front();
    EXPECT_EQ(mark.pos, rival);
    EXPECT_EQ(mark.opp_type, SLG_UNIT_TYPE::Castle);
    EXPECT_EQ(mark.type, int(FavoriteType::ENEMY));

    // The same tile opened again edits its mark.
    player.tap("btnSave");
    CCAddFavorites& again = waitFor<CCAddFavorites>();
    EXPECT_EQ(again.getOpt(), CCAddFavorites::kEdit);
    EXPECT_EQ(player.textOf("tfName"), "敌城");
    player.tap("btnClose");

    // The castle panel is still open under the closed dialog; clearing the views leaves the map's
    // navigation bar free for the tap.
    Game.uiManager->closeAllView();
    player.tap("panNav/btnFavorite");
    CCSlgFavorites& list = waitFor<CCSlgFavorites>();
    EXPECT_EQ(player.textOf("labNum"), "1/" + std::to_string(Game.slgCom->getAddFavoriteMax()));
    EXPECT_TRUE(player.sees("敌城"));
    player.shot("world-favourites");
    // The only mark is an enemy, so the MARK page is empty and shows the hint, while the enemies'
    // page holds a row and hides it.
    player.tap("btnMark");
    EXPECT_EQ(list.getPage(), int(FavoriteType::MARK));
    EXPECT_TRUE(shown<CCSlgFavorites>("panTips"));
    player.tap("btnEnemy");
    EXPECT_FALSE(shown<CCSlgFavorites>("panTips"));

    // Sharing needs a guild.
    player.tap("btnShare");
    // The refusal comes from the client, without a request. The guild mate's test further down is
    // the counterpart, where the share does reach the server.
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("league_shop_tips")));
    EXPECT_TRUE(server.received(cmd::SlgFavoriteShare).empty());

    player.tap("btnEdite");
    waitFor<CCAddFavorites>();
    player.type("tfName", "仇家");
    player.tap("btnSure");
    player.waitUntil([] { return open<CCAddFavorites>() == nullptr; });
    EXPECT_EQ(Game.slgCom->getFavoriteList().front().mark_name, "仇家");
    // An edit starts from the first type, so the mark has left the enemies' page.
    EXPECT_EQ(Game.slgCom->getFavoriteList().front().type, int(FavoriteType::MARK));
    // The list still stands on the enemies' page, which the edit has just emptied, so the hint
    // returns without another tap on a page button.
    EXPECT_TRUE(shown<CCSlgFavorites>("panTips"));
    player.tap("btnAll");
    EXPECT_TRUE(player.sees("仇家"));

    // Deleting asks first: btn2 answers the question, and the row goes once the client's list has
    // been emptied.
    player.tap("btnDelete").tap("btn2");
    player.waitUntil([] { return Game.slgCom->getFavoriteList().empty(); });
    EXPECT_TRUE(shown<CCSlgFavorites>("panTips")) << "the push that empties the page shows the hint";
    EXPECT_EQ(player.textOf("labNum"), "0/" + std::to_string(Game.slgCom->getAddFavoriteMax()));
}

TEST_F(MapPanels, AFavouritesRowJumpsAfterAskingAndClosesEverything) {
    CCslgMapUI& map = enterMap();
    const int rival = castleOf("rival3");
    // Goes straight to the request, past the dialog and its check of the name. The wait after it
    // is needed because the list changes only with the server's answer, not with the call.
    Game.slgCom->reqAddFavorite({.pos = rival, .opt = CCAddFavorites::kAdd, .markName = "远城", .type = 1});
    player.waitUntil([] { return !Game.slgCom->getFavoriteList().empty(); });
    Game.uiManager->closeAllView();
    player.tap("panNav/btnFavorite");
    waitFor<CCSlgFavorites>();
    player.tap("btnGo");
    player.tap("btn2");
    player.waitUntil([] { return open<CCSlgFavorites>() == nullptr; });
    // A closed list doesn't yet mean that the map has arrived, so the move gets a second before
    // the centre is read.
    player.wait(1);
    EXPECT_EQ(map.getCenterGridKey(), rival);
}

TEST_F(MapPanels, AFullListRefusesANewMarkButEditsAnOldOne) {
    enterMap();
    const int limit = Game.slgCom->getAddFavoriteMax();
    for (int i = 0; i < limit; ++i) {
        // Lays the marks out forty to a row, starting at (10, 10): i = 39 gives (49, 10) and i =
        // 40 gives (10, 11). Each mark has a tile of its own, so no request falls on a tile that
        // is already marked and the list can really grow to the limit.
        Game.slgCom->reqAddFavorite({.pos = convetGridToKey(10 + i % 40, 10 + i / 40), .markName = "标记"});
    }
    player.waitUntil([&] { return int(Game.slgCom->getFavoriteList().size()) == limit; });
    Game.uiManager->closeAllView();
    ASSERT_EQ(int(Game.slgCom->getFavoriteList().size()), limit);
    // The loop's first coordinate stays within 10 to 49, so (200, 200) has no mark and the dialog
    // opens to add one. The tile (10, 10) used further down is the loop's first and opens to edit,
    // which a full list still allows.
    Game.slgCom->openSlgAddFavoriteUI(convetGridToKey(200, 200), "新地");
    waitFor<CCAddFavorites>();
    player.tap("btnSure");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_add_favorite_full")));
    player.tap("btnClose");
    Game.slgCom->openSlgAddFavoriteUI(convetGridToKey(10, 10), "标记");
    EXPECT_EQ(waitFor<CCAddFavorites>().getOpt(), CCAddFavorites::kEdit);
    player.type("tfName", "老地方");
    player.tap("btnSure");
    player.waitUntil([] { return open<CCAddFavorites>() == nullptr; });
    // The mark requested first is expected to stand first after its edit too, so an edit neither
    // appends a mark nor moves the old one to the end.
    EXPECT_EQ(Game.slgCom->getFavoriteList().front().mark_name, "老地方");
}

TEST_F(MapPanels, AttackingARivalAsksAboutFullResourcesThenProtectionThenPicksATroop) {
    CCslgMapUI& map = enterMap();
    // The question about protection is asked only of a player who is under protection, so the test
    // stops here if none is running.
    ASSERT_GT(Game.ccBuildingCom->getSafeLeftTime(), 1) << "the mid-game account starts under protection";
    tapTile(map, castleOf("rival2"));
    waitFor<CCSlgPlayerInfo>();
    // The question about full resources comes first, but only when one of the four is full. The
    // test works out which case it is in and uses the same flag for each of its three attacks,
    // answering one question or two.
    const bool full = Game.ccBuildingCom->isResFull(1) || Game.ccBuildingCom->isResFull(2) ||
                      Game.ccBuildingCom->isResFull(3) || Game.ccBuildingCom->isResFull(4);
    player.tap("btnAck");
    if (full) {
        EXPECT_TRUE(player.sees(stringCfgCom.content("slg_attack_tips1")));
        player.tap("btn2");
    }
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_ack_tips1")));
    player.shot("world-panel-attack-protection");
    player.tap("btn2");
    // The troop picker opens over the panel, which stays for a player who closes the picker without a troop.
    ASSERT_TRUE(Game.uiManager->isOpen<CCSlgTeamSelectUI>());
    EXPECT_NE(open<CCSlgPlayerInfo>(), nullptr);
    // The name is qualified by its view because the castle panel beneath has a btnClose as well.
    player.wait(0.5).tap("CCSlgTeamSelectUI/btnClose").wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamSelectUI>());
    ASSERT_NE(open<CCSlgPlayerInfo>(), nullptr);

    // The back key closes it as it closes every pop-up, list and all, and leaves the panel.
    player.tap("btnAck");
    if (full) player.tap("btn2");
    // Answers the question about protection, which comes again with each attack: having closed the
    // picker once doesn't spare the player from it.
    player.tap("btn2");
    player.waitUntil([] { return open<CCSlgTeamSelectUI>() != nullptr; }).wait(0.5);
    player.back().wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamSelectUI>());
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamEditUI>());
    ASSERT_NE(open<CCSlgPlayerInfo>(), nullptr);

    // A troop chosen closes it, while the march's own question, if any, is still asked.
    player.tap("btnAck");
    if (full) player.tap("btn2");
    player.tap("btn2");
    player.waitUntil([] { return open<CCSlgTeamSelectUI>() != nullptr; }).wait(0.5);
    if (player.sees("0/")) player.tapText("补兵").wait(0.5);
    Node* row = open<CCSlgTeamSelectUI>()->getList()->getRow(1);
    // The row is dereferenced by the next tap, so a missing one has to end the test here.
    ASSERT_NE(row, nullptr);
    player.tap(row->at("panTeam/btnBattle")).wait(0.5);
    EXPECT_EQ(open<CCSlgPlayerInfo>(), nullptr);
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamSelectUI>());
    // This question comes for some troops only. Confirming it lets the march go on, so the count
    // below is the same with or without it.
    if (player.sees(stringCfgCom.content("slg_team_tips_7"))) player.tapText("确定").wait(0.5);
    // Exactly one war request: the two attacks broken off at the picker have sent nothing.
    EXPECT_EQ(server.received(cmd::SlgWar).size(), 1u);
}

TEST_F(MapPanels, AGuildMatesCastleOffersGarrisonHelpAndSpyingCostsAQuestion) {
    // The guild is written into the server's state, and the login that follows lets the client
    // start out with it. The guild is rival4's, so that castle now belongs to a mate.
    arrange([&] { server::setLeague(me(), server::leagueOf(server.player("rival4"))); });
    relogin();
    CCslgMapUI& map = enterMap();
    tapTile(map, castleOf("rival4"));
    CCSlgPlayerInfo& panel = waitFor<CCSlgPlayerInfo>();
    ASSERT_TRUE(panel.isLeagueMate());
    EXPECT_FALSE(shown<CCSlgPlayerInfo>("btnAck"));
    EXPECT_TRUE(shown<CCSlgPlayerInfo>("btnHelp"));
    EXPECT_FALSE(shown<CCSlgPlayerInfo>("btnCancleHelp"));
    // For a mate the button is shown in any case, but it takes a tap only when the defence troop
    // is open. The expected value is asked of the same rule, so the test holds for either state of
    // the account.
    EXPECT_EQ(player.node<Button>("btnHelp").isEnabled(), Game.slgCom->checkDefTeamOpen());
    player.shot("world-panel-guild-castle");

    player.tap("btnCheck");
    // The price is read from the parameter table, so the expected question follows the table. The
    // question names the first entry alone, and the list must therefore not be empty.
    const AttrList cost = systemParam<AttrList>(117);
    EXPECT_TRUE(player.sees(
        stringCfgCom.contentfmt("slg_spy_cost_tips", cost.front().num, Game.attrCom->getName(cost.front()))));
    player.tap("btn2");
    player.waitUntil([&] { return !server.received(cmd::SlgSpy).empty(); });
    // The spy request carries the castle's key and nothing else.
    EXPECT_EQ(server.received(cmd::SlgSpy).back(), Value::list({castleOf("rival4")}));
    EXPECT_NE(open<CCSlgPlayerInfo>(), nullptr) << "the castle panel stays after a spy";
    // The spy's report comes as an unread mail, which opens over the panel at once.
    waitFor<CCSlgSpyReport>();
    player.tap("CCSlgSpyReport/btnClose");

    // In a guild a tile is shared into the guild's chat.
    player.tap("btnSave");
    waitFor<CCAddFavorites>();
    player.tap("btnShare");
    player.waitUntil([&] { return !server.received(cmd::SlgFavoriteShare).empty(); });
    EXPECT_EQ(server.received(cmd::SlgFavoriteShare).back(), Value::list({1, castleOf("rival4")}));
    // The request's arrival at the server isn't the end of the exchange, so the toast gets a
    // little longer to appear in the client.
    player.wait(0.3);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("share_tips_2")));
}

TEST_F(MapPanels, ACastleShowsTheGuildItsOwnerLeavesOrJoinsWhileThePlayerWatches) {
    const int64_t guild = server::leagueOf(server.player("rival4"));
    arrange([&] { server::setLeague(me(), guild); });
    relogin();
    CCslgMapUI& map = enterMap();
    const int castle = castleOf("rival5");
    // Opens the castle's panel, reads whether it offers the attack and closes it again, so that
    // each call sees a panel built from the map's record of that moment. Attack and garrison
    // exclude each other: exactly one of the two buttons shows, and it is the garrison for a mate.
    const auto offersAttack = [&](const char* shot = nullptr) {
        tapTile(map, castle);
        CCSlgPlayerInfo& panel = waitFor<CCSlgPlayerInfo>();
        const bool attack = shown<CCSlgPlayerInfo>("btnAck");
        EXPECT_NE(attack, shown<CCSlgPlayerInfo>("btnHelp"));
        EXPECT_NE(attack, panel.isLeagueMate());
        if (shot) player.shot(shot);
        player.tap("btnClose");
        player.waitUntil([] { return open<CCSlgPlayerInfo>() == nullptr; });
        return attack;
    };
    // Reads the client's cached record and not the server's, so a wait on it ends only when the
    // change has reached the map. The castle has to be in the cache, as the record is dereferenced
    // at once.
    const auto guildOnTheMap = [&] { return Game.slgMapCom->getWorldCastleData(castle)->league_id; };
    // rival5 has to start in the same guild as the player, or its leaving would change nothing on
    // the panel.
    ASSERT_EQ(server::leagueOf(server.player("rival5")), guild);
    EXPECT_FALSE(offersAttack());

    // The castle's owner, a second player, leaves the guild over the real protocol: the map hears of it, and the
    // panel offers the attack that the server now allows.
    Bot owner(server, "rival5");
    owner.ask(cmd::LeagueQuit, {0});
    ASSERT_EQ(owner.lastCode(), 0);
    // A guild id of 0 means that the castle's owner is in no guild.
    player.waitUntil([&] { return guildOnTheMap() == 0; });
    EXPECT_TRUE(offersAttack("world-panel-castle-after-its-owner-left-the-guild"));

    // Once its wait is over it joins again, admitted at once: the panel offers a garrison, no attack on a mate.
    Bot leader(server, "rival1");
    // The leader's setting comes before the join and is what lets it take effect without an
    // approval. The check of rival5's guild right after the join relies on it.
    leader.ask(cmd::LeagueSetting, {0, 0, 0});
    ASSERT_EQ(leader.lastCode(), 0);
    // One second beyond the wait, so the join doesn't fall on the boundary itself.
    passTime(LeagueRule::kQuitWait + 1);
    owner.ask(cmd::LeagueJoin, {guild});
    ASSERT_EQ(owner.lastCode(), 0);
    ASSERT_EQ(server::leagueOf(server.player("rival5")), guild);
    player.waitUntil([&] { return guildOnTheMap() == guild; });
    EXPECT_FALSE(offersAttack());
}

TEST_F(MapPanels, AMinesPanelShowsItsOutputAndTheSpriteCounter) {
    CCslgMapUI& map = enterMap();
    // The cached record names only the mine's npc_id. Its kind stands in the table, and a record
    // without a row there is passed over.
    const std::optional<int> key = nearest(Game.slgMapCom->getAllWorldMineData(), [](const WorldMineRecord& mine) {
        const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
        return row && row->mine_type == SLG_MINE_TYPE::Nomarl;
    });
    ASSERT_TRUE(key);
    tapTile(map, *key);
    CCSlgMineInfo& panel = waitFor<CCSlgMineInfo>();
    EXPECT_EQ(panel.getState(), CCSlgMineInfo::State::Nomarl);
    const WorldMineRow& row = WorldMineConfig.at(Game.slgMapCom->getWorldMineData(*key)->npc_id);
    EXPECT_EQ(player.textOf("labName"), row.desc);
    // With nothing counted yet the target is the first step, so the label reads 0/20 with the
    // steps that are checked further down.
    EXPECT_EQ(player.textOf("labSprite"), formatText("0/%d", CCSlgMineInfo::spriteStep(0)));
    EXPECT_TRUE(shown<CCSlgMineInfo>("panBot"));
    player.shot("world-panel-mine");
    player.tap("btnSpriteHelp");
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_cost_sprite_drop")));
}

TEST_F(MapPanels, AMineWithTheOwnTroopMarchingShowsItsProgressAndSpeedsUp) {
    CCslgMapUI& map = enterMap();
    // Takes a mine whose player_id is 0, that is, one with no player on it.
    const std::optional<int> key =
        nearest(Game.slgMapCom->getAllWorldMineData(), [](const WorldMineRecord& mine) { return mine.player_id == 0; });
    ASSERT_TRUE(key);
    Game.slgCom->reqWar(*key, 1);
    // The panel takes its state when it is opened, so the tile is tapped only after the client
    // knows that troop 1 is marching to attack.
    player.waitUntil([] { return Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Atk; });
    tapTile(map, *key);
    CCSlgMineInfo& panel = waitFor<CCSlgMineInfo>();
    EXPECT_EQ(panel.getState(), CCSlgMineInfo::State::Ack);
    EXPECT_TRUE(shown<CCSlgMineInfo>("panCollectInfo"));
    EXPECT_TRUE(shown<CCSlgMineInfo>("btnSpeed"));
    EXPECT_THAT(player.textOf("panCollectInfo/labTitle"),
                testing::StartsWith(stringCfgCom.content("slg_team_state_tips2")));
    player.shot("world-panel-mine-march");
    // The price goes by minutes begun, 61 seconds costing twice as much as 60, so the time left is
    // read immediately before the tap that quotes it.
    const int left = Game.slgCom->getTeamInfo(1).nTime;
    player.tap("btnSpeed");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_team_state_tips9", CCSlgMineInfo::speedUpPrice(left))));
    player.tap("btn2");
    player.waitUntil([&] { return !server.received(cmd::SlgWarSpeedUp).empty(); });
    EXPECT_NE(open<CCSlgMineInfo>(), nullptr) << "speeding up keeps the panel";

    player.tap("btnBack");
    EXPECT_EQ(open<CCSlgMineInfo>(), nullptr) << "the recall closes the panel at once";
    // The recall's question outlives the panel: btn2 answers it after the panel has gone, and the
    // request then reaches the server.
    player.tap("btn2");
    player.waitUntil([&] { return !server.received(cmd::SlgWarBackNow).empty(); });
}

TEST_F(MapPanels, AMonsterTooStrongSearchesOneThePlayerMayAttackAndMovesTheMap) {
    CCslgMapUI& map = enterMap();
    const std::optional<int> strong = monsterOfType(SLG_MON_TYPE::Nomarl, false);
    ASSERT_TRUE(strong) << "a monster above the highest killed level + 1";
    tapTile(map, *strong);
    waitFor<CCSlgMonsterInfo>();
    EXPECT_TRUE(shown<CCSlgMonsterInfo>("btnGoto"));
    EXPECT_FALSE(shown<CCSlgMonsterInfo>("panBtnList"));
    EXPECT_EQ(player.textOf("txtBotTitle"), stringCfgCom.content("slg_mon_info_tip1"));
    player.shot("world-panel-monster-strong");
    player.tap("btnGoto");
    EXPECT_EQ(open<CCSlgMonsterInfo>(), nullptr);
    player.waitUntil([&] { return !server.received(cmd::SlgWorldSearch).empty(); });
    const Value asked = server.received(cmd::SlgWorldSearch).back();
    // The request's third argument is the level. It is the highest that the player may attack, not
    // the level of the monster whose panel was open.
    EXPECT_EQ(asked[2].asInt(), Game.slgCom->getCanAckMaxMonsterLv());
    player.wait(1.5);
    // The found monster is known only by where the map ends up, so the tile at the centre has to
    // hold one, and one within the player's reach.
    const int centre = map.getCenterGridKey();
    const WorldMonsterRecord* found = Game.slgMapCom->getWorldMonsterData(centre);
    ASSERT_NE(found, nullptr) << "the map moved onto the monster found";
    EXPECT_TRUE(Game.slgCom->checkCanAckMon(found->npc_id));
}

TEST_F(MapPanels, AnAttackableMonsterShowsFirstKillAwardsAndAGroupMonsterLeadsToTheTeam) {
    CCslgMapUI& map = enterMap();
    const std::optional<int> weak = monsterOfType(SLG_MON_TYPE::Nomarl, true);
    ASSERT_TRUE(weak);
    tapTile(map, *weak);
    waitFor<CCSlgMonsterInfo>();
    EXPECT_TRUE(shown<CCSlgMonsterInfo>("panBtnList"));
    const int id = Game.slgMapCom->getWorldMonsterData(*weak)->npc_id;
    // The awards' title depends on whether this monster's first kill is still to be had. The
    // nearest monster may be of either sort, so the expected text is chosen by the same query.
    EXPECT_EQ(player.textOf("txtBotTitle"),
              stringCfgCom.content(Game.slgCom->checkMonCanFirstKill(id) ? "slg_mon_info_tip1" : "slg_mon_info_tip2"));
    player.shot("world-panel-monster");
    player.tap("btnClose");

    const std::optional<int> group = monsterOfType(SLG_MON_TYPE::TeamMon, true);
    ASSERT_TRUE(group);
    tapTile(map, *group);
    waitFor<CCSlgMonsterInfo>();
    player.shot("world-panel-group-monster");
    player.tap("btnAck");
    EXPECT_EQ(open<CCSlgMonsterInfo>(), nullptr) << "the group's own view takes over";
}

TEST_F(MapPanels, TheWorldSearchFindsAMineAndRemembersTheChoice) {
    CCslgMapUI& map = enterMap();
    // Measured before the search opens, as the base for the dimming check: an edge that averaged
    // 120 now has to fall below 60 under the dialog.
    const Edges hud = brightnessOfEdges();
    player.tap("panNav/btnSearch");
    CCSlgSearch& search = waitFor<CCSlgSearch>();
    const Edges dimmed = brightnessOfEdges();
    EXPECT_LT(dimmed.top, hud.top * 0.5) << "the search dims the HUD above it like any other dialog";
    EXPECT_LT(dimmed.bottom, hud.bottom * 0.5) << "and the HUD below it";
    // The list's order isn't the order of the numbers: kind 9 stands between 3 and 4.
    EXPECT_EQ(CCSlgSearch::kindOrder(), (std::vector<int>{1, 2, 3, 9, 4, 5, 6, 7, 8}));
    EXPECT_EQ(search.getKind(), 1);
    player.shot("world-search");
    // The list scrolls, so the row of kind 5 is brought into view before it is tapped.
    search.jumpToItem({5});
    player.wait(0.3);
    // The rows' buttons share one name, so the right one is found by the text beside it.
    player.tapBeside("神木", "btnItem");
    EXPECT_EQ(search.getKind(), 5);
    const int level = search.getLevel();
    player.tap("btnSearch");
    player.waitUntil([] { return open<CCSlgSearch>() == nullptr; });
    player.wait(1.5);
    const WorldMineRecord* mine = Game.slgMapCom->getWorldMineData(map.getCenterGridKey());
    ASSERT_NE(mine, nullptr);
    // Search kinds and mine types are numbered separately: kind 5 leads to a mine whose type in
    // the table is 1.
    EXPECT_EQ(WorldMineConfig.at(mine->npc_id).type, 1);
    // The remembered search is optional and is dereferenced below, so it has to be there.
    ASSERT_TRUE(Game.slgCom->getLastSearchData());
    EXPECT_EQ(Game.slgCom->getLastSearchData()->id, 5);
    EXPECT_EQ(Game.slgCom->getLastSearchData()->lv, level);

    player.tap("panNav/btnSearch");
    EXPECT_EQ(waitFor<CCSlgSearch>().getKind(), 5) << "the next search starts where the last one found something";
}

TEST_F(MapPanels, ARefusedSearchPausesTheButtonAndForgetsTheChoice) {
    enterMap();
    // A remembered choice is planted first; without it, finding none after the refusal would prove
    // nothing.
    Game.slgCom->setLastSearchData(SlgSearchData{.id = 2, .lv = 1});
    server.mishaps.refuse(cmd::SlgWorldSearch.id, ResultCode::Failed);
    player.tap("panNav/btnSearch");
    waitFor<CCSlgSearch>();
    player.tap("btnSearch");
    player.wait(0.3);
    // The pause is caught from both sides: the button is off 0.3 seconds after the tap and on
    // again a second later.
    EXPECT_FALSE(player.node<Button>("btnSearch").isEnabled());
    EXPECT_FALSE(Game.slgCom->getLastSearchData());
    // A refused request isn't an empty result, so the hint that nothing is near must not appear.
    EXPECT_THAT(toasts(), testing::Not(testing::Contains(stringCfgCom.content("slg_search_tips2"))));
    player.wait(1);
    EXPECT_TRUE(player.node<Button>("btnSearch").isEnabled());
    EXPECT_NE(open<CCSlgSearch>(), nullptr);
}

// The group monsters of the table are of sub-type 0, which the search's own row (sub-type 6) falls back to.
TEST_F(MapPanels, AGroupMonsterSearchSaysNothingIsNearAtALevelWithoutOneAndFindsOneAtItsLevel) {
    CCslgMapUI& map = enterMap();
    player.tap("panNav/btnSearch");
    CCSlgSearch& search = waitFor<CCSlgSearch>();
    player.tapBeside("洪荒巨蝎", "btnItem");
    ASSERT_EQ(search.getKind(), 9);
    ASSERT_EQ(search.getLevel(), 1);
    player.tap("btnSearch");
    player.wait(0.3);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_search_tips2")));
    // An empty result pauses the button just as a refusal does, and it leaves no remembered choice
    // either.
    EXPECT_FALSE(player.node<Button>("btnSearch").isEnabled());
    EXPECT_FALSE(Game.slgCom->getLastSearchData());
    ASSERT_NE(open<CCSlgSearch>(), nullptr) << "nothing found leaves the view open";
    player.shot("world-search-nothing-near");

    // The second search has to wait until the button has come out of its pause.
    player.wait(1);
    // The level is taken from a group monster's own row in the table. The loop below raises the
    // slider until it gets there, so the slider's range must reach that level, or the loop
    // wouldn't end.
    const int level = WorldMonsterConfig.at(60001).lv;
    while (search.getLevel() < level) player.tap("slider/btnAdd");
    player.tap("btnSearch");
    player.waitUntil([] { return open<CCSlgSearch>() == nullptr; });
    player.wait(1.5);
    const WorldMonsterRecord* found = Game.slgMapCom->getWorldMonsterData(map.getCenterGridKey());
    ASSERT_NE(found, nullptr) << "the map moved onto the group monster";
    EXPECT_EQ(WorldMonsterConfig.at(found->npc_id).type, SLG_MON_TYPE::TeamMon);
    EXPECT_EQ(WorldMonsterConfig.at(found->npc_id).lv, level);
    ASSERT_TRUE(Game.slgCom->getLastSearchData());
    // A group monster's level is remembered in a field of its own, apart from the lv that the
    // other kinds use.
    EXPECT_EQ(Game.slgCom->getLastSearchData()->teamMonLv, level);
    player.shot("world-search-group-monster");
}

TEST_F(MapPanels, AFairyLandsPanelShowsItsBarsAndTheActionByState) {
    CCslgMapUI& map = enterMap();
    const int key = showFairyLand(map);
    ASSERT_NE(Game.slgMapCom->getWorldCaveData(key), nullptr);
    tapTile(map, key);
    CCSlgCaveInfo& panel = waitFor<CCSlgCaveInfo>();
    const SLG_CAVE_OPEN_STATE state = Game.slgCom->getCaveOpenState(1);
    EXPECT_EQ(player.textOf("btnAttack/txt"),
              stringCfgCom.content(CCSlgCaveInfo::actionCaption(state, panel.isHeldByOwnGuild())));
    // The test takes the land in whatever state the world gives it and checks the parts that
    // belong to that state.
    if (state != SLG_CAVE_OPEN_STATE::Open) {
        EXPECT_EQ(player.textOf("labPercent"), "100%") << "one full bar while not open";
        EXPECT_TRUE(shown<CCSlgCaveInfo>("labUnOpenDesc"));
    }
    player.shot("world-panel-fairy-land");
    // Another land's hit points leave this one alone.
    const std::string shown = player.textOf("labPercent");
    // The push names the neighbouring key. The panel must compare positions before it applies the
    // change, or its own percentage would move.
    Game.notify(GlobalEvent::SLG_CAVE_HP_CHANGE, Value::map({{"pos", key + 1}, {"oldValue", 100}, {"change", -50}}));
    EXPECT_EQ(player.textOf("labPercent"), shown);
    if (state == SLG_CAVE_OPEN_STATE::NotOpen) {
        player.tap("btnAttack");
        player.waitUntil([&] { return !server.received(cmd::SlgCaveDetail).empty(); });
        EXPECT_NE(open<CCSlgCaveInfo>(), nullptr) << "the contest's view opens over the panel";
    }
}

// These checks call static functions alone, so the engine's fixture is enough, with no map to
// enter.
class MapPanelRules : public EngineTest {};

TEST_F(MapPanelRules, HitPointsAndCaptionsRead) {
    // A share is written with up to two decimals, 1234 of 10000 being 12.34%, while the two ends
    // read as plain 0% and 100%.
    EXPECT_EQ(CCSlgCaveInfo::percentText(1234, 10000), "12.34%");
    EXPECT_EQ(CCSlgCaveInfo::percentText(0, 10000), "0%");
    EXPECT_EQ(CCSlgCaveInfo::percentText(10000, 10000), "100%");
    EXPECT_EQ(CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE::Open, true), "slg_cave_setdef");
    EXPECT_EQ(CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE::Open, false), "slg_spy_report_tips6");
    // A land held by the player's guild offers the garrison as early as the preview, where others
    // may only look. While the contest isn't open, the holder too can only look.
    EXPECT_EQ(CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE::Preview, true), "slg_cave_setdef");
    EXPECT_EQ(CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE::Preview, false), "slg_cave_look");
    EXPECT_EQ(CCSlgCaveInfo::actionCaption(SLG_CAVE_OPEN_STATE::NotOpen, true), "slg_cave_look");
}

TEST_F(MapPanels, ProtectionSpeedUpAndSpriteStepsFollowTheirParameters) {
    // No time left gives no text at all. 2592000 seconds are 720 hours, the longest time that is
    // written out; a single second more already reads as forever.
    EXPECT_FALSE(CCSlgPlayerInfo::protectionText(0));
    EXPECT_EQ(CCSlgPlayerInfo::protectionText(2592000), "720:00:00");
    EXPECT_EQ(CCSlgPlayerInfo::protectionText(2592001), stringCfgCom.content("common_forever"));
    const int64_t perMinute = systemParam<int64_t>(110);
    // A minute begun is charged in full: 60 seconds cost one minute's price, 61 seconds cost two.
    EXPECT_EQ(CCSlgMineInfo::speedUpPrice(60), perMinute);
    EXPECT_EQ(CCSlgMineInfo::speedUpPrice(61), 2 * perMinute);
    // The steps are 20, 40 and 60.
    EXPECT_EQ(CCSlgMineInfo::spriteStep(0), 20);
    // A count that stands exactly on a step keeps that step as its target, and a count beyond the
    // last step, such as 99, stays at 60.
    EXPECT_EQ(CCSlgMineInfo::spriteStep(40), 40);
    EXPECT_EQ(CCSlgMineInfo::spriteStep(99), 60);
    // Equal values give the first colour, 100 against 80 the second and 100 against 0 the third.
    // Two zeros count as equal, so nothing against nothing gets the first colour as well.
    EXPECT_EQ(CCSlgMineInfo::powerColor(100, 100), Color::rgb(0x469400));
    EXPECT_EQ(CCSlgMineInfo::powerColor(100, 80), Color::rgb(0xc48b02));
    EXPECT_EQ(CCSlgMineInfo::powerColor(100, 0), Color::rgb(0xee1813));
    EXPECT_EQ(CCSlgMineInfo::powerColor(0, 0), Color::rgb(0x469400));
}

/// The world accepts an attack on a private object, as it does on a guide step's own mine.
class PrivateMinePanels : public MapPanels {
public:
    // The base fixture takes the account and a function that adds rules to the server. The
    // handler's body is empty: the attack is accepted, and nothing in the server's world changes.
    PrivateMinePanels()
        : MapPanels(server::World::kDemoAccount, [](server::Feature& rules) {
              rules.on(cmd::SlgAckPrivate, [](server::Player&, int, int, int) {});
          }) {}
};

TEST_F(PrivateMinePanels, APrivateMineRefusesASecondAttackOnlyOnceTheFirstWasAccepted) {
    CCslgMapUI& map = enterMap();
    const SlgGrid home = convertKeyToGrid(Game.slgCom->getSelfPos());
    const int key = convetGridToKey(home.x + 2, home.y + 1);
    // This mine isn't taken from those already on the map but arrives by a push, so the test has
    // to wait until the client has cached it.
    server.player().push(cmd::SlgPrivateObjects, {.mine_info = {{.pos = key, .npc_id = 1101}}});
    player.waitUntil([&] { return Game.slgMapCom->getWorldMineData(key) != nullptr; });
    // A copy, handed to both attacks below. The checks in between read the cached record anew,
    // because the flag changes there and not in this copy.
    const WorldMineRecord mine = *Game.slgMapCom->getWorldMineData(key);
    ASSERT_TRUE(mine.bPrivate);

    tapTile(map, key);
    waitFor<CCSlgMineInfo>();
    EXPECT_FALSE(player.node<Button>("btnSave").isEnabled());
    EXPECT_FALSE(player.node<Button>("btnCheck").isEnabled());
    player.tap("btnClose");

    // A refused attack leaves the mine open.
    refuse(cmd::SlgAckPrivate.id);
    // Calls what follows the choice of a troop directly, without going through the picker, so the
    // only thing that differs between the two attacks is the server's answer.
    CCSlgMineInfo::onTroopChosen(mine, 1);
    player.wait(0.5);
    EXPECT_FALSE(Game.slgMapCom->getWorldMineData(key)->bPrivateAllReadyBeAck);

    // The refusal covered one request, so this attack is accepted and sets the flag. The panel
    // then turns the next attack down with a toast and stays open.
    CCSlgMineInfo::onTroopChosen(mine, 1);
    player.waitUntil([&] { return Game.slgMapCom->getWorldMineData(key)->bPrivateAllReadyBeAck; });
    tapTile(map, key);
    waitFor<CCSlgMineInfo>();
    player.tap("btnAck");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_ack_tips5")));
    EXPECT_NE(open<CCSlgMineInfo>(), nullptr);
}

TEST_F(MapPanels, APreciousMineShowsItsRulesAndClosesWhenItLeaves) {
    CCslgMapUI& map = enterMap();
    const std::optional<int> key =
        nearest(Game.slgMapCom->getAllWorldMineData(), [](const WorldMineRecord& mine) { return mine.npc_id == 3911; });
    ASSERT_TRUE(key);
    tapTile(map, *key);
    waitFor<CCSlgMineInfo>();
    // A precious mine shows the time that is left to it and no sprite counter.
    EXPECT_FALSE(shown<CCSlgMineInfo>("panSprite"));
    EXPECT_TRUE(shown<CCSlgMineInfo>("panTime"));
    EXPECT_EQ(player.textOf("panTime/labCaption"), stringCfgCom.content("slg_mine_tips2"));
    player.shot("world-panel-precious-mine");

    player.tap("btnProductHelp");
    waitFor<CCSlgMineTips>();
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_mineinfo_tips1", 30)));
    player.shot("world-precious-mine-tips");
    // A tap on the tips' own heading closes them; no button is needed.
    player.tapAt(player.centerOf("labAwardsHead"));
    player.waitUntil([] { return open<CCSlgMineTips>() == nullptr; });

    // Holds 1 when the server has received at least one SlgPreciousMine request and 0 when it has
    // received none.
    const double leaves = server.received(cmd::SlgPreciousMine).empty() ? 0 : 1;
    ASSERT_EQ(leaves, 1);
    // A day and a second carries the clock past the mine's stay, and the open panel has to close
    // by itself.
    passTime(server::World::kSecondsPerDay + 1);
    player.waitUntil([] { return open<CCSlgMineInfo>() == nullptr; });
}

TEST_F(MapPanels, ALocatedMonsterCountsDownAndIsTracedInsteadOfFavourited) {
    CCslgMapUI& map = enterMap();
    // The empty optional takes the monster whether or not the player may attack it, which makes no
    // difference to this panel's layout.
    const std::optional<int> key = monsterOfType(SLG_MON_TYPE::Locate, std::nullopt);
    ASSERT_TRUE(key);
    tapTile(map, *key);
    waitFor<CCSlgMonsterInfo>();
    EXPECT_FALSE(shown<CCSlgMonsterInfo>("btnSave"));
    EXPECT_EQ(player.textOf("btnAck"), stringCfgCom.content("slg_locate"));
    EXPECT_FALSE(shown<CCSlgMonsterInfo>("panLv"));
    EXPECT_FALSE(shown<CCSlgMonsterInfo>("btnGoto"));
    EXPECT_TRUE(shown<CCSlgMonsterInfo>("panTime"));
    // An hour reads as hours and minutes, less as minutes and seconds.
    EXPECT_EQ(player.textOf("panTime/labTime"), "01:00");
    // One second carries the text across the change of format: 3600 seconds read as 01:00, 3599 as
    // 59:59.
    player.wait(1);
    EXPECT_EQ(player.textOf("panTime/labTime"), "59:59");
    player.shot("world-panel-located-monster");
}

TEST_F(MapPanels, AnOpenFairyLandsBarsFallWithItsHitPointPushes) {
    // The contest is opened first, so that the panel finds the land in its open state, with
    // btnCheck shown and the notice for an unopened land hidden.
    openTheFight();
    CCslgMapUI& map = enterMap();
    const int key = showFairyLand(map);
    // A copy that keeps the hit points from before the push, from which the expected percentage is
    // worked out.
    const WorldCaveRecord land = *Game.slgMapCom->getWorldCaveData(key);
    tapTile(map, key);
    waitFor<CCSlgCaveInfo>();
    EXPECT_TRUE(shown<CCSlgCaveInfo>("btnCheck"));
    EXPECT_FALSE(shown<CCSlgCaveInfo>("labUnOpenDesc"));
    EXPECT_EQ(player.textOf("labPercent"), CCSlgCaveInfo::percentText(land.left_hp, land.total_hp));

    // A quarter of the total: a land at full strength falls from 100% to about 75%.
    const int64_t hit = land.total_hp / 4;
    server.player().push(cmd::SlgCaveHurt, {.pos = key, .value = hit});
    player.wait(0.3);
    EXPECT_EQ(player.textOf("labPercent"), CCSlgCaveInfo::percentText(land.left_hp - hit, land.total_hp));
    EXPECT_TRUE(player.sees(std::to_string(-hit))) << "the damage floats up";
    player.shot("world-panel-fairy-land-open");
    // The floating number goes away by itself, within the time waited here.
    player.wait(3.5);
    EXPECT_FALSE(player.sees(std::to_string(-hit)));
}

TEST_F(MapPanels, ARivalWhoMovesAwayLeavesTheSpyAndTheAttackNothingToAimAt) {
    CCslgMapUI& map = enterMap();
    const int was = castleOf("rival2");
    tapTile(map, was);
    waitFor<CCSlgPlayerInfo>();
    // The second player moves its castle far off, over the real protocol.
    Bot rival(server, "rival2");
    // The gold lets the rival pay for the move.
    server.player("rival2").grant({{E_CURRENCY_ATTR::GOLD, 100000}});
    const SlgGrid there = convertKeyToGrid(was);
    // Thirty tiles off along both axes, which takes a castle far enough from the map's edges. Were
    // the move refused, the assertion on the code would end the test before the wait.
    rival.ask(cmd::SlgMoveCastle, {convetGridToKey(there.x - 30, there.y + 30)});
    ASSERT_EQ(rival.lastCode(), 0);
    // Once the castle has left the client's cache, the panel stands open over a tile with no
    // target, which is the case under test.
    player.waitUntil([&] { return Game.slgMapCom->getWorldCastleData(was) == nullptr; });

    // The spy is turned down in the client: a toast says that the target is gone, the panel closes
    // and no request leaves.
    player.tap("btnCheck").tap("btn2");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_target_invalid")));
    EXPECT_EQ(open<CCSlgPlayerInfo>(), nullptr);
    EXPECT_TRUE(server.received(cmd::SlgSpy).empty());
}

TEST_F(MapPanels, ASearchKindAboveTheCaveLevelIsLockedAndTheTeamMonsterLevelIsRemembered) {
    enterMap();
    const CCBuildingCom& buildings = *Game.ccBuildingCom;
    const int cave = buildings.getBuildingData(buildings.getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).lv;
    // Kind 8 needs a cave of level 15, so the account has to be below that for the lock to show.
    ASSERT_LT(cave, 15);
    player.tap("panNav/btnSearch");
    CCSlgSearch& search = waitFor<CCSlgSearch>();
    search.selectKind(8);
    EXPECT_FALSE(shown<CCSlgSearch>("btnSearch"));
    EXPECT_EQ(player.textOf("labTips"), stringCfgCom.contentfmt("slg_search_tips3", 15));

    search.selectKind(9);
    EXPECT_TRUE(shown<CCSlgSearch>("btnSearch"));
    EXPECT_EQ(search.getLevel(), 1);
    // Raises the level to 2, away from its starting value, so that it can be recognised when kind
    // 9 is chosen again after another kind.
    player.tap("slider/btnAdd");
    EXPECT_EQ(search.getLevel(), 2);
    search.selectKind(1);
    // Two limits meet here, the highest level that the player may attack and the kind's own
    // maximum; the lower one wins.
    EXPECT_EQ(search.getLevel(), std::min(Game.slgCom->getCanAckMaxMonsterLv(), CCSlgSearch::levelRangeOf(1).maximum));
    search.selectKind(9);
    EXPECT_EQ(search.getLevel(), 2) << "the team monster's own level comes back";
    EXPECT_EQ(player.textOf("labProgress"), formatText("2/%d", CCSlgSearch::levelRangeOf(9).maximum));
}

TEST_F(MapPanels, ARivalsProsperityNeverReadsBelowNothingAndAnEmptyTotalIsARuin) {
    CCslgMapUI& map = enterMap();
    const int key = castleOf("rival3");
    // The three cases are a loss above the total, where 100 less 150 would be -50 but reads 0, a
    // castle with no total at all, and an ordinary remainder of 900. Only the first two count as
    // ruins.
    for (const auto& [total, lost, reads, ruin] :
         {std::tuple{100, 150, "0", true}, std::tuple{0, 0, "0", true}, std::tuple{1000, 100, "900", false}}) {
        // Starts from the cached castle, so the pushed record differs from it in the two
        // prosperity fields alone.
        WorldCastleRecord castle = *Game.slgMapCom->getWorldCastleData(key);
        castle.totle_prosperity = total;
        castle.reduce_prosperity = lost;
        // The first tap brings the castle to the middle of the screen, and its panel is closed
        // again. The later tap can then follow the push at once, without moving the map.
        tapTile(map, key);
        waitFor<CCSlgPlayerInfo>();
        player.tap("btnClose");
        // The castle as the next 31203 tells it, just before the tap.
        server.player().push(cmd::SlgCastleChange, {.castle_info = {castle}});
        // Waits on the cached record, so that the panel isn't opened on the old numbers. Both
        // fields come in one record, so the total stands for the loss as well.
        player.waitUntil([&] { return Game.slgMapCom->getWorldCastleData(key)->totle_prosperity == total; });
        player.tapAt(onScreen(map, key) + Vec2{0, 20});
        waitFor<CCSlgPlayerInfo>();
        EXPECT_EQ(player.textOf("labProsperity"), reads) << total << " less " << lost;
        EXPECT_EQ(shown<CCSlgPlayerInfo>("txtReduce"), ruin) << total << " less " << lost;
        player.tap("btnClose");
    }
}

TEST_F(MapPanels, AGarrisonNeedsAttendantsAndSoldiersInTheDefenceTroop) {
    arrange([&] { server::setLeague(me(), server::leagueOf(server.player("rival5"))); });
    relogin();
    CCslgMapUI& map = enterMap();
    // The help button takes a tap only while the defence troop is open; without this the refusals
    // below could not appear.
    ASSERT_TRUE(Game.slgCom->checkDefTeamOpen());
    // A defence troop without attendants garrisons nobody.
    ASSERT_EQ(Game.slgCom->getMyDefTeamAttInfo(), nullptr);
    tapTile(map, castleOf("rival5"));
    waitFor<CCSlgPlayerInfo>();
    player.tap("btnHelp");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_help_tips5")));
    EXPECT_TRUE(server.received(cmd::SlgHelpLeague).empty());

    arrange([&] {
        auto& troops = me().state<server::LineUps>().troops;
        // The troop at index 5 is the one that defends. It takes over the line-up of troop 1, and
        // the login below brings it to the client, where the lookup that gave null before now
        // finds attendants.
        troops[5] = troops[1];
    });
    relogin();
    // The map is entered anew after the second login, and the reference from before it is no
    // longer used.
    CCslgMapUI& again = enterMap();
    ASSERT_NE(Game.slgCom->getMyDefTeamAttInfo(), nullptr);
    tapTile(again, castleOf("rival5"));
    waitFor<CCSlgPlayerInfo>();
    // Attendants without soldiers garrison nobody either.
    ASSERT_LE(Game.slgCom->getDefTeamInfo()->soldier_num, 0);
    player.tap("btnHelp");
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_help_tips10")));
    EXPECT_TRUE(server.received(cmd::SlgHelpLeague).empty());
}

}  // namespace
