// A request that walks every account to read them opens none of their records for changing: it joins nothing to the
// transaction, lists nobody in the clock's schedules and turns nobody into text at the next save.
#include "config/RankCommonListConfig.h"
#include "config/RankConfig.h"
#include "protocol/bow.h"
#include "protocol/chat.h"
#include "protocol/codec.h"
#include "protocol/comment.h"
#include "protocol/friend.h"
#include "protocol/rank_board.h"
#include "server/features/player.h"
#include "support/RawRequests.h"

namespace {

constexpr int kCrowd = 30;
/// Of the crowd, every third is in the mid-game account's guild, and every fifth is its friend.
constexpr int kGuildEvery = 3, kFriendEvery = 5;
/// A board of the contest's first land.
constexpr int kContestBoard = 1001;
constexpr int kInvasionBoard = 500;

/// Who a schedule of the clock has looked at since the test last asked: each player listed as changed.
struct Looked {
    std::set<int64_t> uids;
};

void lookAtTheChanged(server::Feature& rules) {
    rules.onSecond([](server::World& world) {
        world.forEachDue("CrowdReads", [&world](server::Player& p) {
            world.derived<Looked>().uids.insert(p.uid());
            return int64_t(0);
        });
    });
}

class CrowdReads : public RawRequests {
protected:
    CrowdReads() : RawRequests("", lookAtTheChanged) {}

    server::World& world() { return server.world(); }

    /// The reply to a request sent as it stands.
    template <class Reply>
    Reply fetch(const Command<Reply>& command, const Payload& payload) {
        std::optional<Reply> reply;
        netCom().send(command, payload, {&replies, [&](const Reply& answer) { reply = answer; }});
        player.waitUntil([&] { return reply.has_value(); });
        return reply.value_or(Reply{});
    }

    /// The accounts that a walk meets besides the seeded ones: offline, some in the guild, some friends.
    void gatherTheCrowd() {
        login();
        // Of the guild that the first rival leads or serves.
        const int64_t league = server::leagueOf(server.player("rival1"));
        ASSERT_NE(league, 0);
        std::vector<int64_t> friends;
        arrange([&] {
            server::setLeague(me(), league);
            for (int n = 1; n <= kCrowd; ++n) {
                server::Player& each = world().playerOf("crowd" + std::to_string(n));
                if (n % kGuildEvery == 0) server::setLeague(each, league);
                if (n % kFriendEvery == 0) friends.push_back(each.uid());
            }
        });
        for (const int64_t uid : friends) EXPECT_EQ(ask(cmd::FriendAdd, {uid}), 0);
    }

    /// What a player does on coming back: the login that the client sends, and then every walk over the accounts.
    void visitEveryWalk() {
        relogin();
        EXPECT_FALSE(fetch(cmd::FriendList, {}).info.empty());
        EXPECT_FALSE(fetch(cmd::FriendRecommend, {}).list_info.empty());
        EXPECT_NE(fetch(cmd::NameSearch, {"道友" + std::to_string(world().playerOf("crowd7").uid())}).player_id, 0);
        std::set<int> boards = {kInvasionBoard, kContestBoard, kContestBoard + 1, kContestBoard + 2};
        for (const RankRow& row : RankConfig) boards.insert(row.tid);
        for (const RankCommonListRow& row : RankCommonListConfig) {
            if (row.rank_id != 0) boards.insert(row.rank_id);
            if (row.league_rank_id != 0) boards.insert(row.league_rank_id);
        }
        for (const int board : boards) {
            fetch(cmd::RankList, {board, 1, 20});
            fetch(cmd::RankMine, {board});
        }
        EXPECT_EQ(ask(cmd::Chat, {0, E_CHAT_CHANNEL::CN_LEAGUE, "今晚一起去秘境", E_MSG_TYPE::PERSONAL,
                                  counted(std::vector<ContentParam>{})}),
                  0);
        fetch(cmd::BowMatch, {0});
        passTime(5);
        EXPECT_EQ(ask(cmd::CommentAdd, {toInt(CommentKind::Attendant), 101, "好用"}), 0);
        player.wait(2);
    }

    /// The players other than the asker whom the clock's schedule was told had changed, by name.
    std::vector<std::string> listedOthers() {
        std::vector<std::string> names;
        for (const int64_t uid : world().derived<Looked>().uids) {
            if (uid != me().uid()) names.push_back(world().player(uid).account().name);
        }
        return names;
    }

    /// The players other than the asker with a record that the next save turns into text, by name.
    std::vector<std::string> savedOthers() {
        std::vector<std::string> names;
        for (const server::Player& each : world().players()) {
            if (each.uid() != me().uid() && each.hasChangesToTake()) names.push_back(each.account().name);
        }
        return names;
    }
};

TEST_F(CrowdReads, ALoginAndEveryWalkOverTheAccountsOpenNoOtherPlayersRecordForChanging) {
    gatherTheCrowd();
    // The first time round makes the records that the crowd never had, which are saved from then on.
    visitEveryWalk();
    world().takeChanges();
    player.wait(2);
    world().derived<Looked>().uids.clear();

    visitEveryWalk();
    EXPECT_EQ(listedOthers(), std::vector<std::string>{});
    EXPECT_EQ(savedOthers(), std::vector<std::string>{});
}

// A player's friend list shows those whom the player has added or blocked and those who have added the player; it reads
// no other account, however many there are.
TEST_F(CrowdReads, TheFriendListVisitsNoPlayerBeyondThoseItShows) {
    gatherTheCrowd();
    const int64_t blocked = world().playerOf("crowd2").uid();
    EXPECT_EQ(ask(cmd::FriendBlock, {blocked, 0}), 0);
    // Served here, between two seconds of the clock, whose schedules look at players of their own.
    const auto friendList = [&] {
        s2c_friend_list list;
        EXPECT_EQ(world().transact([&] {
            server::Request request(cmd::FriendList.id, {});
            list = BodyReader(server.rules().findHandler(cmd::FriendList.id)->serve(me(), request))
                       .read<s2c_friend_list>();
        }),
                  0);
        return list;
    };
    friendList();

    // Counted before any uid is asked for, which reads a record too.
    const auto openings = [&] {
        std::vector<size_t> counts;
        for (const server::Player& each : world().players()) counts.push_back(each.opened());
        return counts;
    };
    const std::vector<size_t> before = openings();
    const s2c_friend_list list = friendList();
    const std::vector<size_t> after = openings();
    std::set<int64_t> shown, visited;
    for (const FriendEntry& entry : list.info) shown.insert(entry.player_id);
    for (size_t i = 0; i < before.size(); ++i) {
        const server::Player& each = world().players()[i];
        if (after[i] != before[i] && each.uid() != me().uid()) visited.insert(each.uid());
    }
    EXPECT_EQ(visited, shown);
    // Added, blocked, and one who added the player alone, the sixth rival.
    EXPECT_TRUE(shown.contains(world().playerOf("crowd5").uid()));
    EXPECT_TRUE(shown.contains(blocked));
    EXPECT_TRUE(shown.contains(world().rival(6).uid()));
    EXPECT_FALSE(shown.contains(world().playerOf("crowd1").uid()));
}

}  // namespace
