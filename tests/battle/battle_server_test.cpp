#include "config/DungeonConfig.h"
#include "protocol/comment.h"
#include "server/features/battle.h"
#include "support/Journey.h"

namespace {

/// The server's fights seen from a second player, who has no battle screen.
struct BattleServer : Journey {
    BattleServer()
        : Journey("", [this](server::Feature& rules) {
              rules.onEvent<server::BattleLeft>(
                  [this](server::Player&, const server::BattleLeft& left) { battlesLeft.push_back(left.battleId); });
          }) {}

    std::vector<int64_t> battlesLeft;
};

TEST_F(BattleServer, AFightIsPushedKeptForItsReplayAndLeft) {
    Bot rival(server, "rival3");
    int64_t battleId = 0;
    server.world().transact([&] {
        server::Player& p = rival.player();
        const server::FightSide a = server::playerSide(p, server::strongestAttendants(p, 5), {});
        const server::FightSide b = server::monsterSide(10006);
        battleId = server::pushFight(p, server::simulateFight(a, b, {.scene = 6, .seed = 5, .useQuickItem = 1}));
    });
    rival.ask(cmd::BattleLeave, {0});
    const std::vector<BattleReport> fights = rival.pushes(cmd::BattleFight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].id, battleId);
    EXPECT_EQ(fights[0].b_bat_info.attend_id, 10006);
    EXPECT_EQ(fights[0].a_bat_info.attend_id, rival.uid());
    EXPECT_FALSE(fights[0].a_atd_info.empty());
    EXPECT_EQ(battlesLeft, std::vector<int64_t>{battleId});

    const std::vector<BattleReport> replays = rival.ask(cmd::BattleReplay, {battleId, 0}).battle;
    ASSERT_EQ(replays.size(), 1u);
    const BattleReport& replay = replays.front();
    EXPECT_EQ(replay.id, battleId);
    EXPECT_EQ(replay.result, fights[0].result);
    EXPECT_EQ(replay.round_info.size(), fights[0].round_info.size());
    EXPECT_FALSE(replay.use_quick_item.has_value());

    rival.ask(cmd::BattleReplay, {battleId + 1000, 0});
    EXPECT_EQ(rival.lastCode(), 17000001);
}

TEST_F(BattleServer, TheBarrageReadsTheDungeonsComments) {
    Bot rival(server, "rival2");
    const size_t before = rival.ask(cmd::BattleCommentShorts, {0, 6}).content.size();
    rival.ask(cmd::CommentAdd, {toInt(CommentKind::Dungeon), 6, "这关先打掉boss"});
    const s2c_battle_comments shorts = rival.ask(cmd::BattleCommentShorts, {0, 6});
    ASSERT_EQ(shorts.content.size(), before + 1);
    const int64_t mine = shorts.content.back().id;
    const s2c_battle_comments detail = rival.ask(cmd::BattleCommentDetail, {0, 6, mine});
    ASSERT_EQ(detail.content.size(), 1u);
    EXPECT_EQ(detail.content[0].content, "这关先打掉boss");
    rival.ask(cmd::BattleCommentDetail, {0, 6, mine + 1000});
    EXPECT_EQ(rival.lastCode(), 12105001);
    EXPECT_TRUE(rival.ask(cmd::BattleCommentShorts, {0, 424242}).content.empty());
}

}  // namespace
