#include "config/SystemParamConfig.h"
#include "engine/core/Json.h"
#include "protocol/comment.h"
#include "protocol/friend.h"
#include "protocol/league.h"
#include "support/Journey.h"

namespace {

using enum E_FRIEND_STATE;

/// A crowd of new players, each at its own connection, who pile up what they may in the stores of the others.
struct Bounds : Journey {
    static constexpr size_t kCrowd = kMaxFriends + 3;
    std::vector<std::unique_ptr<Bot>> crowd;

    void SetUp() override {
        for (size_t i = 0; i < kCrowd; ++i) crowd.push_back(std::make_unique<Bot>(server, formatText("crowd%d", i)));
    }

    template <class Reply>
    static int code(Bot& bot, const Command<Reply>& command, const Payload& payload) {
        bot.ask(command, payload);
        return bot.lastCode();
    }
    static size_t inState(Bot& bot, std::initializer_list<E_FRIEND_STATE> states) {
        const std::vector<FriendEntry> list = bot.ask(cmd::FriendList).info;
        return size_t(std::ranges::count_if(list, [&](const FriendEntry& entry) {
            return std::ranges::find(states, entry.state) != states.end();
        }));
    }
};

/// Each store, filled by more players than it keeps: those beyond are refused with the code (0 for one that is left
/// waiting without a word), and the store, as its reply shows it, holds its bound and no more.
TEST_F(Bounds, NoStoreThatOthersFillGrowsBeyondWhatItsReplyShows) {
    Bot popular(server, "popular"), leader(server, "rival1");
    const int64_t guild = leader.ask(cmd::LeagueData).id;
    leader.ask(cmd::LeagueSetting, {0, 0, 1});
    ASSERT_EQ(leader.lastCode(), 0);
    const AttrList guildCost = systemParam<AttrList>(LeagueRule::kCreateCostParam);

    struct Store {
        const char* what;
        size_t bound;
        int refusal;
        /// Gives the code of the request that adds.
        std::function<int(Bot& member, size_t number)> add;
        std::function<size_t()> held;
    };
    const Store stores[] = {
        {"those who added a player without being added back", kMaxFriends, FriendCode::ListIsFull,
         [&](Bot& member, size_t) { return code(member, cmd::FriendAdd, {popular.uid()}); },
         [&] { return inState(popular, {FRIEND}); }},
        {"the friends of a player who is away, who adds back whoever adds it", kMaxFriends, FriendCode::ListIsFull,
         [&](Bot& member, size_t) { return code(member, cmd::FriendAdd, {server.player("rival8").uid()}); },
         [&] {
             const size_t friends = inState(*std::make_unique<Bot>(server, "rival8"), {FRIEND_TO_EACH_OTHER, MY_FRIEND});
             server.settle();
             EXPECT_FALSE(server.player("rival8").isOnline());
             return friends;
         }},
        {"the applications waiting in a guild", 50, LeagueCode::ApplicationsFull,
         [&](Bot& member, size_t) { return code(member, cmd::LeagueJoin, {guild}); },
         [&] { return leader.ask(cmd::LeagueData).apply.size(); }},
        {"the invitations a guild has sent", 50, 0,
         [&](Bot& member, size_t) { return code(leader, cmd::LeagueInvite, {counted(std::vector{member.uid()})}); },
         [&] { return leader.ask(cmd::LeagueData).invitas.size(); }},
        {"the invitations that wait for a player", 20, 0,
         [&](Bot& member, size_t number) {
             member.player().grant(guildCost);
             EXPECT_EQ(code(member, cmd::LeagueCreate, {formatText("新盟%d", number)}), 0);
             return code(member, cmd::LeagueInvite, {counted(std::vector{popular.uid()})});
         },
         [&] { return popular.ask(cmd::LeagueMyData).invitas.size(); }},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.what);
        const size_t room = store.bound - store.held();
        for (size_t number = 0; number < room + 3; ++number)
            EXPECT_EQ(store.add(*crowd.at(number), number), number < room ? 0 : store.refusal) << number;
        EXPECT_EQ(store.held(), store.bound);
    }
}

/// A comment board is of something that the game has: one asked for or written on under any other id is refused, and
/// reading a board leaves none behind.
TEST_F(Bounds, CommentBoardsAreOnlyOfWhatTheGameHas) {
    const auto boards = [&] { return server.world().save()["world"]["CommentBoards"]["boards"].size(); };
    const size_t before = boards();
    Bot& writer = *crowd.front();
    struct Board {
        CommentKind kind;
        int id;
        bool known;
    };
    for (const Board board : {Board{CommentKind::Dungeon, 123456789, false}, Board{CommentKind::Talisman, 123456789, false},
                              Board{CommentKind::Tv, 1, false}, Board{CommentKind(9), 1, false},
                              Board{CommentKind::Attendant, -1, false}, Board{CommentKind::DailyDungeon, 123456789, false},
                              Board{CommentKind::Talisman, 6025, true}}) {
        SCOPED_TRACE(formatText("kind %d, id %d", toInt(board.kind), board.id));
        writer.ask(cmd::CommentList, {board.kind, board.id});
        EXPECT_EQ(writer.lastCode() == 0, board.known);
        wait(3);
        writer.ask(cmd::CommentAdd, {board.kind, board.id, "好"});
        EXPECT_EQ(writer.lastCode() == 0, board.known);
    }
    EXPECT_EQ(boards(), before + 1) << "only the talisman's board, written on";
}

}  // namespace
