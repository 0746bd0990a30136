// Two players on one world. The client (A) and the leader of a guild (B), who speaks the protocol over a real socket,
// meet on the world map, in the guild, on the ladder and in the guild's channel; a third player (C), of another guild
// and watching another corner of the map, hears nothing of it.
#include <gmock/gmock.h>

#include "config/GameSystemConfig.h"
#include "config/WorldMapConfig.h"
#include "data/JumpTable.h"
#include "protocol/bow.h"
#include "protocol/chat.h"
#include "protocol/league.h"
#include "server/features/bow.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "slg/WorldMapJourney.h"
#include "support/LineUps.h"
#include "types/ChatType.h"
#include "types/DeployType.h"
#include "types/LeagueType.h"
#include "ui/battle/BattleCom.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowSsUI.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueListUI.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

constexpr int kArenaHubRow = 76;
constexpr const char* kGuild = "青云门";

class TwoPlayers : public WorldMapJourney {
protected:
    /// The big grids of the land around a tile, as far as a map on a phone shows.
    static std::vector<int> gridsAround(int key) {
        const SlgGrid centre = convertKeyToGrid(key);
        std::set<int> grids;
        for (int dx = -2 * SlgBigGrid; dx <= 2 * SlgBigGrid; dx += SlgBigGrid) {
            for (int dy = -2 * SlgBigGrid; dy <= 2 * SlgBigGrid; dy += SlgBigGrid)
                grids.insert(converGridToBigGrid(std::max(0, centre.x + dx), std::max(0, centre.y + dy)));
        }
        return {grids.begin(), grids.end()};
    }

    void lineUp(const std::string& account, E_DEPLOY_TYPE kind, bool weakest) {
        arrange([&] { placeStrongestOrWeakest(server.player(account), kind, weakest); });
    }

    /// From the ladder's cell of the place, through the pre-fight screen and the fight, back to the ladder.
    void challengeOnTheLadder(int place) {
        jumpTo(GameSystemConfig.at(kArenaHubRow), {});
        player.wait(0.5).tap("item1").wait(1);
        BowSsUI* ladder = open<BowSsUI>();
        ASSERT_NE(ladder, nullptr);
        const std::vector<BowSsData>& list = Game.bowDB->getBowSsList();
        const auto entry = std::ranges::find(list, place, &BowSsData::rank);
        ASSERT_NE(entry, list.end());
        Node* cell = ladder->cellAt(int(entry - list.begin()) + 1);
        ASSERT_NE(cell, nullptr);
        player.tap(cell->at("panDetail"));
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, 20);
        player.wait(1).tap("btnBattle");
        if (!Game.battleCom->getBatIsRunning() && player.sees("确定")) player.tapText("确定");
        player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 20);
        Game.battleCom->battleEnd(0);
        player.waitUntil([] { return Game.battleCom->getIsGameFinish(); }, 60).wait(1);
        player.tap("btn_close2");
        player.waitUntil([] { return Game.getScenceIdx() != SCENCE_ID::BATTLE; }, 20).wait(1);
    }

    /// Whether a chat push of the guild's channel carried the text.
    template <class Pushes>
    static bool heardInTheGuild(const Pushes& pushes, const std::string& text) {
        return std::ranges::any_of(pushes, [&](const s2c_chat& push) {
            return push.channel == E_CHAT_CHANNEL::CN_LEAGUE &&
                   std::ranges::any_of(push.content, [&](const ChatEntry& entry) { return entry.content == text; });
        });
    }
};

TEST_F(TwoPlayers, MeetOnTheMapInTheGuildOnTheLadderAndInTheChannelWhileAThirdHearsNothing) {
    lineUp(server::World::kDemoAccount, E_DEPLOY_TYPE::BOW_SS_ATK, false);
    lineUp("rival1", E_DEPLOY_TYPE::BOW_SS_DEF, true);
    relogin();
    const int64_t a = me().uid();
    Bot b(server, "rival1");
    Bot c(server, "rival7");
    ASSERT_EQ(server::leagueNameOf(server.world(), server::leagueOf(b.player())), kGuild);
    ASSERT_NE(server::leagueNameOf(server.world(), server::leagueOf(c.player())), kGuild);

    // ---- The world map: B watches the land around A's castle, C a corner far from it.
    enterMap();
    const int home = Game.slgCom->getSelfPos();
    const std::vector<int> aroundA = gridsAround(home);
    const s2c_slg_map_info seenByB = b.ask(cmd::SlgMapInfo, {counted(aroundA)});
    EXPECT_THAT(seenByB.castle_info, Contains(testing::AllOf(Field(&WorldCastleRecord::pos, home),
                                                             Field(&WorldCastleRecord::player_id, a))));
    const SlgGrid homeGrid = convertKeyToGrid(home);
    const int corner = convetGridToKey(homeGrid.x > 60 ? homeGrid.x - 60 : homeGrid.x + 60,
                                       homeGrid.y > 60 ? homeGrid.y - 60 : homeGrid.y + 60);
    const std::vector<int> aroundCorner = gridsAround(corner);
    for (const int grid : aroundCorner) ASSERT_THAT(aroundA, Not(Contains(grid)));
    const s2c_slg_map_info seenByC = c.ask(cmd::SlgMapInfo, {counted(aroundCorner)});
    EXPECT_THAT(seenByC.castle_info, Not(Contains(Field(&WorldCastleRecord::player_id, a))));

    // A marches on the nearest monster that its own map shows; B sees the line start from A's castle.
    std::vector<WorldMonsterRecord> monsters;
    Game.slgMapCom->request(cmd::SlgMapInfo, {counted(aroundA)},
                            [&](const s2c_slg_map_info& info) { monsters = info.monster_info; });
    player.wait(0.2);
    ASSERT_FALSE(monsters.empty());
    const WorldMonsterRecord target = *std::ranges::min_element(
        monsters, {}, [&](const auto& monster) { return calcGridDistance(monster.pos, home); });
    Game.slgCom->reqWar(target.pos, 1);
    player.wait(1).shot("two-players-march");
    const auto linesOfA = [a](const std::vector<s2c_slg_line_change>& changes) {
        std::vector<WorldLineRecord> lines;
        for (const s2c_slg_line_change& change : changes)
            std::ranges::copy_if(change.line_info, std::back_inserter(lines),
                                 [a](const WorldLineRecord& line) { return line.player_id == a; });
        return lines;
    };
    const std::vector<WorldLineRecord> seenMarch = linesOfA(b.pushes(cmd::SlgLineChange));
    ASSERT_FALSE(seenMarch.empty()) << "B, who watches, sees A's march";
    EXPECT_EQ(seenMarch.front().start_pos / 10, home);
    EXPECT_EQ(seenMarch.front().end_pos / 10, target.pos);
    EXPECT_THAT(linesOfA(c.pushes(cmd::SlgLineChange)), IsEmpty()) << "C watches elsewhere";

    // It is the subscription that decides: once B looks elsewhere and C looks at A's castle, the end of the march
    // reaches C and not B.
    b.ask(cmd::SlgMapInfo, {counted(aroundCorner)});
    c.ask(cmd::SlgMapInfo, {counted(aroundA)});
    const int64_t march = seenMarch.front().id;
    const auto ends = [march](const std::vector<s2c_slg_line_change>& changes) {
        return std::ranges::count_if(changes, [march](const s2c_slg_line_change& change) {
            return std::ranges::count(change.del_line, march) + std::ranges::count(change.bat_del_line, march) > 0;
        });
    };
    passTime(seenMarch.front().end_time - seenMarch.front().start_time + 1);
    EXPECT_GT(ends(c.pushes(cmd::SlgLineChange)), 0);
    EXPECT_EQ(ends(b.pushes(cmd::SlgLineChange)), 0);

    // ---- The guild: A applies to B's guild from the list, and B accepts.
    player.back().wait(1);
    Game.leagueCom->openLeague();
    player.wait(0.5).tap("btnRank");
    player.waitUntil([] { return Game.uiManager->isOpen<LeagueListUI>(); });
    player.tapBeside(kGuild, "btnApply");
    const int64_t guild = server::leagueOf(b.player());
    ASSERT_NE(Game.leagueDB->getApplyId(guild), 0);
    const auto toldOfApplications = [](Bot& bot) {
        return std::ranges::count_if(bot.pushes(cmd::LeagueChanged), [](const s2c_league_changed& change) {
            return std::ranges::count(change.id, int(E_LEAGUE_UPDATE_ID::APPLY)) > 0;
        });
    };
    EXPECT_GT(toldOfApplications(b), 0) << "the guild hears of the application";
    const s2c_league_update parts = b.ask(cmd::LeagueUpdate, {counted(std::vector{int(E_LEAGUE_UPDATE_ID::APPLY)})});
    const auto application = std::ranges::find(parts.apply, std::optional<int64_t>(a), &rec_league_apply::player_id);
    ASSERT_NE(application, parts.apply.end());
    b.ask(cmd::LeagueApprove, {counted(std::vector{application->id}), LeagueRule::kAccept});
    ASSERT_EQ(b.lastCode(), 0);
    player.waitUntil([guild] { return Game.playerDB->getLeagueID() == guild; });
    player.wait(1).shot("two-players-guild");
    EXPECT_EQ(server::leagueOf(me()), guild);
    EXPECT_EQ(toldOfApplications(c), 0) << "another guild hears nothing of it";
    EXPECT_THAT(c.pushes(cmd::LeagueChanged), IsEmpty());
    player.back().wait(0.5).back().wait(0.5);

    // ---- The ladder: A challenges B's place 12 from place 13, and both see the places swap.
    ASSERT_EQ(server::ladderPlaceOf(b.player()), 12);
    challengeOnTheLadder(12);
    player.waitUntil([] { return Game.bowDB->getBowSsMyRank() == 12; }, 5).wait(0.5);
    EXPECT_EQ(player.textOf("btnRank"), "排名：12");
    player.shot("two-players-ladder");
    EXPECT_EQ(b.ask(cmd::BowSsList, {0}).my_rank, 13);
    const std::vector<s2c_bow_record> told = b.pushes(cmd::BowRecord);
    ASSERT_FALSE(told.empty()) << "the defender is told of the lost place";
    EXPECT_THAT(c.pushes(cmd::BowRecord), IsEmpty());
    player.back().wait(0.5).back().wait(0.5);

    // ---- The guild's channel: each hears the other, and C neither.
    player.tap("panChat").tap("btnChannelLeague").type("tfInput", "同门道友安好").tap("btnSend").wait(1);
    EXPECT_TRUE(heardInTheGuild(b.pushes(cmd::Chat), "同门道友安好"));
    b.ask(cmd::Chat, {int64_t(0), E_CHAT_CHANNEL::CN_LEAGUE, std::string("欢迎入门"), E_MSG_TYPE::PERSONAL,
                      counted(std::vector<ContentParam>{})});
    ASSERT_EQ(b.lastCode(), 0);
    player.wait(1).shot("two-players-guild-chat");
    EXPECT_TRUE(player.sees("欢迎入门"));
    EXPECT_FALSE(heardInTheGuild(c.pushes(cmd::Chat), "同门道友安好"));
    EXPECT_FALSE(heardInTheGuild(c.pushes(cmd::Chat), "欢迎入门"));
}

}  // namespace
