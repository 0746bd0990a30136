// The world map's per-target functions: plunder for a castle, the fairy-land contest and each land's city, 五谷丰登
// for a precious mine, hunting and gathering for a guide step's private objects. The target's panel shows the lock
// text and sends nothing, and the server refuses the request below them by the same rule. Also: a castle's record on
// the map follows its owner's new name, and what no panel sends is refused with a text of its own before anything is
// spent: a spy on a tile where nothing stands or on the player's own private object, and a lone march on a group
// monster.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/GameSystemConfig.h"
#include "config/MsgConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/platform/Files.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/result_code.h"
#include "protocol/slg.h"
#include "protocol/team.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/Openings.h"
#include "support/TeamMonsters.h"
#include "types/SystemFuncType.h"
#include "types/ToolType.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/slgContest/CCSlgSupply.h"
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"

namespace {

class WorldFunctions : public WorldMapJourney {
public:
    using WorldMapJourney::WorldMapJourney;

protected:
    void openLater(int system, server::Player& holder) {
        openFunctionLater(system, holder);
        ASSERT_FALSE(server::isFunctionOpen(holder, system));
    }
    int castleOf(const std::string& account) { return server::readSide(server.player(account)).pos; }
    static int fairyLandTile(int land) {
        const WorldFairyLandRow& row = WorldFairyLandConfig.at(land);
        return convetGridToKey(row.pos.x, row.pos.y);
    }
    int preciousMineTile() {
        for (const auto& [grid, mines] : server::readObjects(server.world()).mines) {
            for (const auto& [key, mine] : mines) {
                const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
                if (row && row->mine_type == SLG_MINE_TYPE::Precious && mine.player_id == 0) return key;
            }
        }
        return 0;
    }
    template <class View>
    View& waitFor() {
        player.waitUntil([] { return open<View>() != nullptr; });
        player.wait(0.3);
        return *open<View>();
    }
};

/// One request that stands behind a function of its target: the function, the request, and the code that the
/// request meets once the function is open (0, or the refusal that follows, such as a contest that is not running).
struct Behind {
    const char* what;
    int system;
    std::function<void(Bot&)> send;
    std::function<bool(int code)> reached;
};

TEST_F(WorldFunctions, ARequestOnATargetWaitsForEachOfItsTargetsFunctions) {
    Bot bot(server, "rival4");
    server::Player& p = bot.player();
    arrange([&] {
        auto& troops = p.state<server::LineUps>().troops;
        for (const int team : {1, 2, 3}) troops[team].attendants = {server::strongestAttendants(p, 3).at(team - 1)};
        openTroops(p, {1, 2, 3});
        p.grant(spyPrice());
    });
    ASSERT_NE(server::leagueOf(p), 0) << "a guild member, whom a fairy land admits";
    ASSERT_NE(server::leagueOf(p), server::leagueOf(server.player("rival6")));
    const int precious = preciousMineTile();
    ASSERT_NE(precious, 0);
    const auto marches = [](int key, int team) {
        return [key, team](Bot& sender) { sender.ask(cmd::SlgWar, {key, team}); };
    };
    const auto taken = [](int code) { return code == 0; };
    const std::vector<Behind> requests = {
        {"a march on another guild's castle", E_SYSTEM_ID::SLG_PLUNDER, marches(castleOf("rival6"), 1), taken},
        {"a march on a fairy land, behind the contest", E_SYSTEM_ID::SLG_CAVE_MAIN, marches(fairyLandTile(1), 2),
         taken},
        {"a march on a fairy land, behind its city", E_SYSTEM_ID::SLG_CAVE_MAIN + 2, marches(fairyLandTile(2), 2),
         taken},
        {"a march on a precious mine", E_SYSTEM_ID::SLG_PRECIOUS_MINE, marches(precious, 3), taken},
        {"a spy on a fairy land", E_SYSTEM_ID::SLG_CAVE_MAIN + 3,
         [](Bot& sender) { sender.ask(cmd::SlgSpy, {fairyLandTile(3)}); }, taken},
        // Bought only while the land's fight is open: the handler's next refusal.
        {"a supply for a fairy land", E_SYSTEM_ID::SLG_CAVE_MAIN + 1,
         [](Bot& sender) { sender.ask(cmd::SlgCaveSupply, {1, WorldFairyLandSupplyConfig.getIds().front()}); },
         [](int code) { return code != 0 && code != ResultCode::NotOpen; }},
    };
    const auto troopsAtHome = [&] {
        for (const int team : {1, 2, 3}) {
            const auto& troops = server::readSide(p).troops;
            if (troops.contains(team) && troops.at(team).lineId != 0) return false;
        }
        return true;
    };
    for (const Behind& request : requests) {
        SCOPED_TRACE(request.what);
        openLater(request.system, p);
        const int64_t silver = p.holds({E_CURRENCY_ATTR::SILVER});
        request.send(bot);
        EXPECT_EQ(bot.lastCode(), ResultCode::NotOpen);
        EXPECT_TRUE(troopsAtHome()) << "nothing marches";
        EXPECT_EQ(p.holds({E_CURRENCY_ATTR::SILVER}), silver) << "nothing is paid";
        arrange([&] { raiseToOpen(p, {request.system}); });
        request.send(bot);
        EXPECT_TRUE(request.reached(bot.lastCode())) << bot.lastCode();
        for (const int team : {1, 2, 3}) bot.ask(cmd::SlgWarBackNow, {team});
        for (int step = 0; step < 600 && !troopsAtHome(); ++step) passTime(1);
    }
}

/// A guide step's private monster waits for hunting as the shared ones do.
TEST_F(WorldFunctions, AMarchOnAPrivateMonsterWaitsForHunting) {
    constexpr int kPrivateMonsterGuide = 45002;
    Bot bot(server, "rival4");
    server::Player& p = bot.player();
    arrange([&] {
        p.state<server::LineUps>().troops[1].attendants = {server::strongestAttendants(p, 1).at(0)};
        openTroops(p, {1});
    });
    bot.ask(cmd::SlgInitPrivate, {kPrivateMonsterGuide, int(SLG_PRIVATE_OBJ_TYPE::MONSTER)});
    ASSERT_EQ(bot.lastCode(), 0);
    const std::vector<s2c_slg_private_objects> placed = bot.pushes(cmd::SlgPrivateObjects);
    ASSERT_FALSE(placed.empty());
    ASSERT_FALSE(placed.back().monster_info.empty());
    const int key = placed.back().monster_info.front().pos;

    openLater(E_SYSTEM_ID::SLG_ATK_MON, p);
    bot.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), key});
    EXPECT_EQ(bot.lastCode(), ResultCode::NotOpen);
    EXPECT_EQ(server::troopOf(p, 1).info.state, SLG_TEAM_STATE::Idle) << "the troop stays at home";
    arrange([&] { raiseToOpen(p, {E_SYSTEM_ID::SLG_ATK_MON}); });
    bot.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), key});
    EXPECT_EQ(bot.lastCode(), 0);
}

/// The fairy land's panel shows the contest's lock text on the march, the spy and the supply, and sends nothing and
/// opens nothing until the contest opens; the contest is closed by its cave level, one short, which leaves the player
/// past the newcomer's protection. (Plunder opens with that protection's end, so its lock is the protection's tip.)
TEST_F(WorldFunctions, AFairyLandsPanelShowsTheContestsLockTextAndSendsNothingUntilItOpens) {
    const int land = 1;
    openTheFight(land);
    CCslgMapUI& map = enterMap();
    const size_t marches = server.received(cmd::SlgWar).size();
    const size_t spies = server.received(cmd::SlgSpy).size();
    const AttrTriple cave = GameSystemConfig.get(E_SYSTEM_ID::SLG_CAVE_MAIN).condition.front();
    ASSERT_TRUE(cave.is(AttrTriple(E_BUILDING_TYPE::DONGFU)));
    setHolding(cave.withNum(cave.num - 1));
    player.wait(0.5);
    ASSERT_FALSE(Game.slgCom->checkIsNewPlayerState().first);
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_CAVE_MAIN));
    const std::string locked = Game.gameSystemCom->getDissatisfyStrById(E_SYSTEM_ID::SLG_CAVE_MAIN);
    ASSERT_FALSE(locked.empty());

    const int key = showFairyLand(map, land);
    player.tapAt(tileCentre(map, key));
    waitFor<CCSlgCaveInfo>();
    int shown = 0;
    for (const char* button : {"btnAttack", "btnCheck", "btnAdd"}) {
        SCOPED_TRACE(button);
        player.tap(button);
        player.wait(0.5);
        EXPECT_EQ(std::ranges::count(toasts(), locked), ++shown);
        EXPECT_EQ(open<CCSlgTeamSelectUI>(), nullptr);
        EXPECT_EQ(open<CCSlgSupply>(), nullptr);
    }
    player.shot("world-fairy-land-panel-before-the-contest-opens");
    EXPECT_EQ(server.received(cmd::SlgSpy).size(), spies);
    EXPECT_EQ(server.received(cmd::SlgWar).size(), marches);

    // Open, the march goes on to its next question: the guild that a player outside one must join first.
    arrange([&] { raiseToOpen(me(), {E_SYSTEM_ID::SLG_CAVE_MAIN + land}); });
    player.wait(0.5);
    ASSERT_FALSE(Game.playerDB->isInLeague());
    player.tap("btnAttack");
    player.waitUntil([&] { return player.sees(stringCfgCom.content("slg_cavv_onin_league")); });
    player.shot("world-fairy-land-panel-once-the-contest-opens");
    EXPECT_EQ(std::ranges::count(toasts(), locked), shown);
}

/// A second player renames over the protocol: the castle on the map that the player watches takes the new name at
/// once, as it takes the owner's guild.
TEST_F(WorldFunctions, ACastleOnTheMapTakesItsOwnersNewName) {
    CCslgMapUI& map = enterMap();
    const int castle = castleOf("rival5");
    map.jumpToMapGridByKey(castle);
    const auto shownName = [&] {
        const WorldCastleRecord* record = Game.slgMapCom->getWorldCastleData(castle);
        return record ? record->name : std::string();
    };
    player.waitUntil([&] { return !shownName().empty(); });
    ASSERT_EQ(shownName(), server::nameOf(server.player("rival5")));
    Bot owner(server, "rival5");
    arrange([&] { owner.player().grant({AttrTriple::item(kRenameCard, 1)}); });
    owner.ask(cmd::Rename, {std::string("云中新客")});
    ASSERT_EQ(owner.lastCode(), 0);
    player.waitUntil([&] { return shownName() == "云中新客"; });
    EXPECT_EQ(server::unitAt(server.world(), castle).name, "云中新客") << "and so do its reports";
}

/// A spy goes only where a panel offers one: a spy on a tile where nothing stands, or on the player's own private
/// monster or mine of a guide step, whose panels disable their spy, is refused with a text of its own before it pays,
/// so that a player short of the price hears why. The guide's march on its private monster is taken as before.
TEST_F(WorldFunctions, ASpyOnAnEmptyTileOrOnOnesOwnPrivateObjectIsRefusedBeforeItPays) {
    // The shipped guide places a private monster alone; a step of a guide that places a mine stands beside it.
    constexpr int kPrivateMineGuide = 45003;
    constexpr int kPrivateMine = 1101;
    std::string params = files().read(SystemParamConfig.file()).value();
    const std::string noMines = R"({"key": 233, "value": []})";
    ASSERT_NE(params.find(noMines), std::string::npos);
    params.replace(params.find(noMines), noMines.size(),
                   formatText(R"({"key": 233, "value": [[%d, %d]]})", kPrivateMineGuide, kPrivateMine));
    SystemParamConfig.substitute(params);
    Bot bot(server, "rival4");
    server::Player& p = bot.player();
    arrange([&] {
        p.state<server::LineUps>().troops[1].attendants = {server::strongestAttendants(p, 1).at(0)};
        openTroops(p, {1});
    });
    const auto placed = [&](SLG_PRIVATE_OBJ_TYPE kind) {
        const auto row = std::ranges::find(*SlgPrivateConfig, kind, [](const auto& entry) { return entry.second.kind; });
        EXPECT_NE(row, SlgPrivateConfig->end());
        if (row == SlgPrivateConfig->end()) return 0;
        bot.ask(cmd::SlgInitPrivate, {row->first, int(kind)});
        EXPECT_EQ(bot.lastCode(), 0);
        const s2c_slg_private_objects objects = bot.pushes(cmd::SlgPrivateObjects).back();
        return kind == SLG_PRIVATE_OBJ_TYPE::MINE ? objects.mine_info.at(0).pos : objects.monster_info.at(0).pos;
    };
    const std::optional<int> empty = server::freeTileNear(server.world(), server::readSide(p).pos, 7, 0);
    ASSERT_TRUE(empty.has_value());
    const int privateMonster = placed(SLG_PRIVATE_OBJ_TYPE::MONSTER);
    const int privateMine = placed(SLG_PRIVATE_OBJ_TYPE::MINE);
    ASSERT_EQ(server::unitAt(server.world(), privateMonster).opp_type, SLG_UNIT_TYPE::Empty);
    EXPECT_FALSE(maySpyOn(SLG_UNIT_TYPE::Monster, true)) << "the panels' spy of a private object is disabled";

    const AttrTriple price = spyPrice().front();
    for (const auto& [what, tile] : std::initializer_list<std::pair<const char*, int>>{
             {"an empty tile", *empty}, {"the private monster", privateMonster}, {"the private mine", privateMine}}) {
        for (const bool short_ : {false, true}) {
            SCOPED_TRACE(std::string(what) + (short_ ? ", short of the price" : ", with it"));
            arrange([&] {
                const int64_t held = p.holds(price);
                const int64_t wanted = short_ ? price.num - 1 : price.num;
                if (held > wanted) p.charge({price.withNum(held - wanted)});
                if (held < wanted) p.grant({price.withNum(wanted - held)});
            });
            const size_t reports = bot.pushes(cmd::MailNew).size();
            bot.ask(cmd::SlgSpy, {tile});
            EXPECT_EQ(bot.lastCode(), SlgCode::NoSpyTarget);
            EXPECT_EQ(p.holds(price), short_ ? price.num - 1 : price.num) << "nothing is paid";
            EXPECT_EQ(bot.pushes(cmd::MailNew).size(), reports) << "no report is filed";
        }
    }
    const MsgRow* text = MsgConfig.find(SlgCode::NoSpyTarget);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());

    bot.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), privateMonster});
    EXPECT_EQ(bot.lastCode(), 0) << "the guide's march on its monster";
}

/// A group monster is hunted by a group team, which its panel opens in place of the troop picker: a lone march on it
/// is refused before anything is spent, and the same troop marches on an ordinary monster.
TEST_F(WorldFunctions, ALoneMarchOnAGroupMonsterIsRefusedAndSpendsNothing) {
    Bot bot(server, "rival4");
    server::Player& p = bot.player();
    arrange([&] {
        p.state<server::LineUps>().troops[1].attendants = {server::strongestAttendants(p, 1).at(0)};
        openTroops(p, {1});
    });
    const int group = teamMonsterTile(server.world());
    ASSERT_NE(group, 0);
    ASSERT_FALSE(marchesAloneOn(WorldMonsterConfig.at(server::unitAt(server.world(), group).id).type));
    const auto spirit = [&] { return server::spiritOf(p, server::attendantsOf(server::troopOf(p, 1)).at(0)); };
    const int64_t before = spirit();
    const int64_t sprite = bot.ask(cmd::SlgSpriteNum, {0}).num;
    bot.ask(cmd::SlgWar, {group, 1});
    EXPECT_EQ(bot.lastCode(), SlgCode::GroupMonster);
    EXPECT_EQ(server::troopOf(p, 1).info.state, SLG_TEAM_STATE::Idle) << "the troop stays at home";
    EXPECT_EQ(spirit(), before) << "no spirit is spent";
    EXPECT_EQ(bot.ask(cmd::SlgSpriteNum, {0}).num, sprite) << "nor the sprite";
    EXPECT_EQ(server::unitAt(server.world(), group).opp_type, SLG_UNIT_TYPE::Monster) << "the monster stands";
    const MsgRow* text = MsgConfig.find(SlgCode::GroupMonster);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());

    const auto ordinary = std::ranges::find_if(WorldMonsterConfig, [&](const WorldMonsterRow& row) {
        return row.type == SLG_MON_TYPE::Nomarl && mayMarchOnMonster(row, server::readSide(p).killLv);
    });
    ASSERT_NE(ordinary, WorldMonsterConfig.end());
    arrange([&] { placeMonster(server.world(), group, ordinary->id); });
    bot.ask(cmd::SlgWar, {group, 1});
    EXPECT_EQ(bot.lastCode(), 0) << "an ordinary monster on the same tile";
}

}  // namespace
