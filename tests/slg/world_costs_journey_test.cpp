// What the world map's requests cost and need, as the server takes and checks it: the spirit of a march, the price of a
// spy, a guild mate's castle and a fairy land's guild.
#include <gmock/gmock.h>

#include <memory>

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "protocol/league.h"
#include "protocol/slg.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/RawRequests.h"
#include "types/LeagueType.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/mail/MailDB.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"

namespace {

// The server's refusal of a march on the castle of a player in the sender's own guild.
constexpr int kGuildMate = 31101005;
// The server's refusal of one more garrison at a castle that already holds mostGarrisons() of
// them.
constexpr int kGarrisonsFull = 31104002;
// The guide step sent with SlgInitPrivate to have the private monster placed near the castle.
constexpr int kPrivateMonsterGuide = 45002;

class WorldCosts : public RawRequests {
protected:
    // The helpers of the world map's journeys, over the raw requests' connection.
    CCslgMapUI& enterMap() { return enterWorldMap(player); }
    int castleOf(const std::string& account) { return server::readSide(server.player(account)).pos; }
    /// The troop takes attendants that no other troop has.
    void troopTakes(int team, size_t count) { troopTakesFreeAttendants(me(), team, count); }
    // The values follow the order of attendantsOf, so a later reading can be compared index by
    // index as long as the troop's attendants stay the same.
    std::vector<int> spirits(int team) {
        std::vector<int> each;
        for (const int tid : server::attendantsOf(server::troopOf(me(), team))) each.push_back(server::spiritOf(me(), tid));
        return each;
    }
    /// The player joins the guild, or leaves it with 0, as the client hears of either.
    void standInGuild(int64_t guild) {
        // The guild is set on the server before the push goes out, since the push carries just the
        // kind of change. The wait afterwards lets the client take it in before a test goes on.
        arrange([&] {
            server::setLeague(me(), guild);
            me().push(cmd::LeagueMineChanged, {{int(E_LEAGUE_UPDATE_ID::LEAGUE_ID)}});
        });
        player.wait(0.5);
    }
    int64_t guildOf(const std::string& account) { return server::leagueOf(server.player(account)); }
    /// The newest report mail that the client holds.
    int64_t newestReport() {
        // Returns 0 when there is no report. Tests compare the value before and after an action:
        // an unchanged id means that no newer report came.
        int64_t newest = 0;
        for (const MailRecord& mail : Game.mailDB->getMailListByType(E_MAIL_TYPE::SLGREPORT))
            newest = std::max(newest, mail.mail_id);
        return newest;
    }
    /// The private monster that the client was told of beside the castle.
    int privateMonsterNearHome() {
        // Searches the client's cache, not the server, so the push must have arrived first. The
        // square reaches five tiles each way: around (60, 48) it spans x 55 to 65 and y 43 to 53,
        // 121 tiles. Returns 0 when none of them holds a private monster.
        const SlgGrid home = convertKeyToGrid(server::readSide(me()).pos);
        for (int dy = -5; dy <= 5; ++dy) {
            for (int dx = -5; dx <= 5; ++dx) {
                const WorldMonsterRecord* monster =
                    Game.slgMapCom->getWorldMonsterData(convetGridToKey(home.x + dx, home.y + dy));
                if (monster && monster->bPrivate) return monster->pos;
            }
        }
        return 0;
    }
    // Moves the clock on in steps of five seconds for at most an hour, and not at all if the troop
    // is already idle. A failed ASSERT here leaves this helper but not the test that called it.
    void untilHome(server::Player& owner, int troop) {
        for (int second = 0;
             second < 3'600 && server::readSide(owner).troops.at(troop).info.state != SLG_TEAM_STATE::Idle; second += 5)
            passTime(5);
        ASSERT_EQ(server::readSide(owner).troops.at(troop).info.state, SLG_TEAM_STATE::Idle);
    }
    // Reads the server's objects, so the map need not be open. Monsters that the player's kill
    // level does not yet allow are passed over, because a march on one would be refused for
    // another reason than the one under test. Returns 0 when nothing fits.
    int nearestMonster(SLG_MON_TYPE type) {
        const int home = server::readSide(me()).pos;
        std::optional<int> best;
        for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
            for (const auto& [key, monster] : monsters) {
                const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                if (!row || row->type != type || !mayMarchOnMonster(*row, server::readSide(me()).killLv)) continue;
                if (!best || calcGridDistance(key, home) < calcGridDistance(*best, home)) best = key;
            }
        }
        return best.value_or(0);
    }
};

TEST_F(WorldCosts, EachMarchTakesItsSpiritOnBothEndsAndNoneGoesOutOnceAnAttendantHasNone) {
    // The third troop opens with its technology; the defence troop marches too.
    const AttrTriple third = GameSystemConfig.get(TEAM_DEPLOY_SYSTEM(3)).condition.front();
    arrange([&] {
        // The condition for the third team is met before attendants are put into it.
        setHolding(third);
        for (const int team : {2, 3, server::kDefenceTroop}) troopTakes(team, 2);
    });
    const int monster = nearestMonster(SLG_MON_TYPE::Nomarl);
    ASSERT_NE(monster, 0);
    // The private monster exists only after this request, and the client hears of it by a push,
    // hence the wait before its tile is looked up.
    ASSERT_EQ(ask(cmd::SlgInitPrivate, {kPrivateMonsterGuide, int(SLG_PRIVATE_OBJ_TYPE::MONSTER)}), 0);
    player.wait(0.5);
    const int privateMonster = privateMonsterNearHome();
    ASSERT_NE(privateMonster, 0);
    // A fairy land refuses a player without a guild. The guild must also not be rival8's, whose
    // castle is marched on below and would then be refused as a guild mate's.
    standInGuild(guildOf("rival6"));
    const WorldFairyLandRow& land = WorldFairyLandConfig.at(1);

    struct March {
        const char* what;
        AnyCommand command;
        Payload payload;
        // The troop whose spirit is compared. It has to name the same troop as the payload, whose
        // place there depends on the command: second for SlgWar, first for SlgAckPrivate.
        int team;
        int taken;
    };
    // Four marches with four different troops, so none has to wait for another to come home and no
    // march's cost shows in another's numbers. The fairy land is the case that takes no spirit.
    const std::vector<March> marches = {
        {"an ordinary monster", cmd::SlgWar, {monster, 1}, 1, AttendantRules::kMarchSpirit},
        {"a rival's castle", cmd::SlgWar, {castleOf("rival8"), 2}, 2, AttendantRules::kMarchSpirit},
        {"the guide's private monster",
         cmd::SlgAckPrivate,
         {3, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), privateMonster},
         3,
         AttendantRules::kMarchSpirit},
        {"a fairy land",
         cmd::SlgWar,
         {convetGridToKey(land.pos.x, land.pos.y), server::kDefenceTroop},
         server::kDefenceTroop,
         0},
    };
    for (const March& march : marches) {
        SCOPED_TRACE(march.what);
        // Read before the request, because the spirit is taken when the march sets out and not
        // when it fights. An empty troop would let the comparison below pass without checking
        // anything.
        const std::vector<int> before = spirits(march.team);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(ask(march.command, march.payload), 0);
        player.wait(0.5);
        const std::vector<int> tids = server::attendantsOf(server::troopOf(me(), march.team));
        for (size_t i = 0; i < tids.size(); ++i) {
            EXPECT_EQ(server::spiritOf(me(), tids[i]), before[i] - march.taken);
            // The client's own record has to show the same number as the server's, so the new
            // spirit must have been pushed during the wait.
            EXPECT_EQ(Game.attendantDB->findAttendant(tids[i])->cur_sprite, before[i] - march.taken)
                << "the client is told";
        }
    }

    // An attendant with a little spirit left gives what it has; one with none keeps its troop at home.
    untilHome(me(), 1);
    const std::vector<int> tids = server::attendantsOf(server::troopOf(me(), 1));
    arrange([&] {
        // Leaves 3 to each attendant: one that holds 20 spends 17. The march then takes those 3
        // and the spirit ends at 0, not below it.
        for (const int tid : tids) server::spendSpirit(me(), tid, server::spiritOf(me(), tid) - 3);
    });
    // The monster first marched on has fallen: the next standing one.
    ASSERT_EQ(ask(cmd::SlgWar, {nearestMonster(SLG_MON_TYPE::Nomarl), 1}), 0);
    for (const int tid : tids) EXPECT_EQ(server::spiritOf(me(), tid), 0);
    untilHome(me(), 1);
    // Spirit comes back with time: the first attendant's is spent again, and the others keep theirs.
    arrange([&] { server::spendSpirit(me(), tids.front(), server::spiritOf(me(), tids.front())); });
    const std::vector<int> left = spirits(1);
    // Kept to show that the refused march started no new line.
    const int64_t line = server::troopOf(me(), 1).lineId;
    EXPECT_EQ(ask(cmd::SlgWar, {nearestMonster(SLG_MON_TYPE::Nomarl), 1}), AttendantCode::LacksSpirit);
    EXPECT_EQ(server::troopOf(me(), 1).lineId, line);
    EXPECT_EQ(server::troopOf(me(), 1).info.state, SLG_TEAM_STATE::Idle);
    EXPECT_EQ(spirits(1), left) << "nothing taken from any";
}

TEST_F(WorldCosts, ATroopThatFindsItsTargetJoinedItsGuildOnTheWayTurnsBackWithNoFightAndNoReport) {
    // The castle's protection is ended first, so that the rival's march on it is accepted.
    arrange([&] { server::endProtection(me()); });
    const server::Prosperity prosperity = server::prosperityOf(me());
    const int64_t spring = me().holds(AttrTriple(E_BUILDING_SOURCE::SPRING));
    Bot rival(server, "rival2");
    server::Player& attacker = rival.player();
    // Taken before the rival sets out, together with the prosperity and the spring above, so that
    // anything a fight would change can be compared afterwards.
    const int64_t ownReport = newestReport();
    rival.ask(cmd::SlgWar, {server::readSide(me()).pos, 1});
    ASSERT_EQ(rival.lastCode(), 0);

    // The owner joins the attacker's guild while the troop is on its way.
    passTime(5);
    standInGuild(guildOf("rival2"));
    // The attacker's troop is followed until it is idle again, since a report or a loss could come
    // at any point up to then.
    untilHome(attacker, 1);
    player.wait(1);
    EXPECT_EQ(newestReport(), ownReport) << "no report for the owner";
    EXPECT_TRUE(rival.pushes(cmd::MailNew).empty()) << "no report for the attacker";
    EXPECT_EQ(me().holds(AttrTriple(E_BUILDING_SOURCE::SPRING)), spring);
    // Compared as at most, since only a greater loss would speak of a fight.
    EXPECT_LE(server::prosperityOf(me()).lost, prosperity.lost);

    // Now a guild mate's, the castle is refused to a new march; so is one guild mate's march on another's, before the
    // sender's protection ends.
    rival.ask(cmd::SlgWar, {server::readSide(me()).pos, 1});
    EXPECT_EQ(rival.lastCode(), kGuildMate);
    Bot mate(server, "rival3");
    // The sender has to be protected at this point, or finding it protected after the refusal
    // would say nothing about the order of the server's checks.
    ASSERT_TRUE(server::isProtected(mate.player()));
    mate.ask(cmd::SlgWar, {castleOf("rival2"), 1});
    EXPECT_EQ(mate.lastCode(), kGuildMate);
    EXPECT_TRUE(server::isProtected(mate.player()));
    EXPECT_EQ(server::troopOf(mate.player(), 1).info.state, SLG_TEAM_STATE::Idle);
}

TEST_F(WorldCosts, TheCastlesSpyShowsTheServersRefusalOfAPlayerShortOfItsPrice) {
    const AttrTriple price = spyPrice().front();
    // One short of the price: for a price of 100 the player holds 99.
    arrange([&] { setHolding(price.withNum(price.num - 1)); });
    CCslgMapUI& map = enterMap();
    const int castle = castleOf("rival8");
    map.jumpToMapGridByKey(castle);
    player.wait(1);
    const SlgGrid grid = convertKeyToGrid(castle);
    // The castle's tile is turned into a layout position and then into a screen position. The tap
    // lands 20 above that point.
    player.tapAt(map.mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(grid.x, grid.y)) + Vec2{0, 20});
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgPlayerInfo>() != nullptr; }).wait(0.3);
    // Taken once the panel is open and before the spy is sent, so a newer id can only come from
    // the spying.
    const int64_t reports = newestReport();
    player.tap("btnCheck").wait(0.3);
    // The panel asks for confirmation without checking what the player holds, so the request does
    // reach the server and the refusal is the server's.
    ASSERT_TRUE(player.sees(stringCfgCom.contentfmt("slg_spy_cost_tips", price.num, "银两")));
    player.tap("btn2").wait(1);
    EXPECT_THAT(toasts(), testing::Contains("银币不足")) << "the charge's own refusal";
    player.shot("world-castle-spy-refused");
    EXPECT_EQ(me().holds(price), price.num - 1);
    EXPECT_EQ(newestReport(), reports) << "no report";

    // Exactly the price, so a second charge could not go unnoticed. The player panel is still open
    // and its button is used again.
    arrange([&] { setHolding(price.withNum(price.num)); });
    player.tap("btnCheck").wait(0.3).tap("btn2").wait(1);
    EXPECT_EQ(me().holds(price), 0) << "the whole price, once";
    EXPECT_GT(newestReport(), reports);
}

TEST_F(WorldCosts, ACastleHoldsTheMostGarrisonsThatItsPanelOffersAndNoMore) {
    const int64_t guild = guildOf("rival2");
    const int castle = castleOf("rival2");
    const int64_t owner = server.player("rival2").uid();
    // The bots are kept for the whole test, since the first of them is asked to go home at the
    // end.
    std::vector<std::unique_ptr<Bot>> helpers;
    for (const char* name : {"rival1", "rival3", "rival4", "rival5", "rival8"}) {
        // Stops once the castle is full: with a limit of 3, rival1, rival3 and rival4 help and the
        // rest are never created. If the limit were above the five names, the size check after the
        // loop would fail.
        if (std::ssize(helpers) == mostGarrisons()) break;
        helpers.push_back(std::make_unique<Bot>(server, name));
        server::Player& helper = helpers.back()->player();
        // A helper needs the owner's guild, an attendant and soldiers in its defence troop. The
        // attendant is put in before the soldiers are filled.
        arrange([&] {
            server::setLeague(helper, guild);
            helper.state<server::LineUps>().troops[server::kDefenceTroop].attendants.at(0) =
                server::strongestAttendants(helper, 1).front();
            fillTroopSoldiers(helper, server::kDefenceTroop);
        });
        helpers.back()->ask(cmd::SlgHelpLeague, {castle, owner});
        ASSERT_EQ(helpers.back()->lastCode(), 0) << name;
    }
    ASSERT_EQ(std::ssize(helpers), mostGarrisons());
    // The player's own troop is made ready in the same way, so that the full castle is the one
    // reason left for a refusal.
    arrange([&] {
        troopTakes(server::kDefenceTroop, 1);
        fillTroopSoldiers(me(), server::kDefenceTroop);
    });
    standInGuild(guild);

    CCslgMapUI& map = enterMap();
    map.jumpToMapGridByKey(castle);
    player.wait(1);
    const SlgGrid grid = convertKeyToGrid(castle);
    player.tapAt(map.mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(grid.x, grid.y)) + Vec2{0, 20});
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgPlayerInfo>() != nullptr; }).wait(0.3);
    // Counted before the tap, to show that the panel refuses from the helpers the client knows of
    // and sends no request.
    const size_t sent = server.received(cmd::SlgHelpLeague).size();
    player.tap("btnHelp").wait(0.5);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_help_tips6", mostGarrisons())))
        << testing::PrintToString(toasts()) << Game.slgMapCom->getHelpersCount(castle);
    player.shot("world-castle-garrisons-full");
    EXPECT_EQ(server.received(cmd::SlgHelpLeague).size(), sent) << "the panel sends nothing";
    // The same request sent past the panel, which shows that the server keeps the limit by itself.
    EXPECT_EQ(ask(cmd::SlgHelpLeague, {castle, owner}), kGarrisonsFull);
    EXPECT_EQ(std::ssize(server::readSide(server.player("rival2")).helpers), mostGarrisons());

    // One goes home, and the castle takes the player's.
    helpers.front()->ask(cmd::SlgHelpLeague, {0, owner});
    ASSERT_EQ(helpers.front()->lastCode(), 0);
    EXPECT_EQ(ask(cmd::SlgHelpLeague, {castle, owner}), 0);
}

class FairyLandGuild : public WorldMapJourney {
protected:
    // Sends the request past the client's own checks, so the codes compared below are the
    // server's.
    int ask(AnyCommand command, const Payload& payload) { return askPastChecks(player, replies_, command, payload); }
    // Handed over with each request. As a member it lasts through the whole test, and so outlives
    // the replies waited for.
    Owner replies_;
};

TEST_F(FairyLandGuild, WithoutAGuildTheLandsMarchAndSuppliesAreRefusedAndWithOneTheyAreTaken) {
    openTheFight();
    const WorldFairyLandRow& land = WorldFairyLandConfig.at(1);
    const int key = convetGridToKey(land.pos.x, land.pos.y);
    const WorldFairyLandSupplyRow& supply = *WorldFairyLandSupplyConfig.begin();
    // The price of a first purchase, with none made before.
    const AttrTriple price = *supply.priceAfter(0);
    // Twice the price is granted, so neither the refusal nor the later purchase can come from a
    // lack of means. With a price of 50, at least 100 is held and the one purchase takes 50.
    grant({price.withNum(price.num * 2)});
    const int64_t held = me().holds(price);
    EXPECT_EQ(ask(cmd::SlgWar, {key, 1}), LeagueCode::NotInLeague);
    EXPECT_EQ(server::troopOf(me(), 1).info.state, SLG_TEAM_STATE::Idle);
    EXPECT_EQ(ask(cmd::SlgCaveSupply, {1, supply.id}), LeagueCode::NotInLeague);
    EXPECT_EQ(me().holds(price), held) << "nothing charged";

    arrange([&] {
        // The only thing that changes between the refused requests and the accepted ones is the
        // guild, so the refusals must have come from the lack of it.
        server::setLeague(me(), server::leagueOf(server.player("rival6")));
        me().push(cmd::LeagueMineChanged, {{int(E_LEAGUE_UPDATE_ID::LEAGUE_ID)}});
    });
    player.wait(0.5);
    EXPECT_EQ(ask(cmd::SlgCaveSupply, {1, supply.id}), 0);
    EXPECT_EQ(me().holds(price), held - price.num);
    // The troop that was refused before is still at home and can now march.
    EXPECT_EQ(ask(cmd::SlgWar, {key, 1}), 0);
}

}  // namespace
