#include <climits>

#include "config/LeagueGiftConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Json.h"
#include "protocol/chat.h"
#include "protocol/comment.h"
#include "protocol/friend.h"
#include "protocol/gm.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/team.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "support/Journey.h"
#include "types/ToolType.h"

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

namespace {

/// 7 characters, the longest name a role may take, of the number.
std::string longestName(size_t number) {
    static const char* const kDigits[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    return formatText("云路道友%s%s%s", kDigits[number / 100 % 10], kDigits[number / 10 % 10], kDigits[number % 10]);
}

/// A text of that many bytes, of that character as far as it goes.
std::string longestText(size_t bytes, std::string_view character = "云") {
    std::string text;
    while (text.size() + character.size() <= bytes) text += character;
    return text + std::string(bytes - text.size(), 'a');
}

/// Players with roles and the longest names, each at its own connection, and one among them whose stores they fill.
struct FullStores : Journey {
    FullStores() : Journey("") {}

    std::vector<std::unique_ptr<Bot>> crowd;
    std::unique_ptr<Bot> popular;

    void SetUp() override { popular = std::make_unique<Bot>(server, named(0)); }

    /// The number's player, made with a role when it is new.
    Bot& member(size_t number) {
        while (crowd.size() <= number) crowd.push_back(std::make_unique<Bot>(server, named(crowd.size() + 1)));
        return *crowd[number];
    }

    std::string named(size_t number) {
        const std::string account = formatText("full%d", number);
        Bot bot(server, account);
        if (nameOf(bot.player()).empty()) {
            bot.ask(cmd::CreateRole, {Gender::Male, longestName(number)});
            EXPECT_EQ(bot.lastCode(), 0) << account;
        }
        return account;
    }

    /// The encoded reply, which must not be refused.
    template <class Reply>
    static size_t bytesOf(Bot& bot, const Command<Reply>& command, const Payload& payload = {}) {
        const Reply reply = bot.ask(command, payload);
        EXPECT_EQ(bot.lastCode(), 0) << command.id << " is refused";
        return packRecord(reply).size();
    }
    template <class Reply>
    static void ok(Bot& bot, const Command<Reply>& command, const Payload& payload) {
        bot.ask(command, payload);
        ASSERT_EQ(bot.lastCode(), 0) << command.id;
    }
    /// The largest message: its text alone, of characters of four bytes, or a text that names a parameter which takes
    /// the rest.
    static void say(Bot& from, E_CHAT_CHANNEL channel, int64_t to, bool withParameters) {
        if (withParameters) {
            from.ask(cmd::Chat, {to, channel, "看这个[1]", E_MSG_TYPE::PERSONAL,
                                 counted(std::vector{ContentParam{E_CONTENT_TYPE::STRING, {longestText(464)}}})});
        } else {
            from.ask(cmd::Chat, {to, channel, longestText(500, "\U00020000"), E_MSG_TYPE::PERSONAL,
                                 counted(std::vector<ContentParam>{})});
        }
        EXPECT_EQ(from.lastCode(), 0);
    }
    static void whisper(Bot& from, Bot& to, bool withParameters) {
        say(from, E_CHAT_CHANNEL::CN_FRIEND, to.uid(), withParameters);
    }
    /// A guild of the longest name, led by the member, which lets players in only by approval when `approving`.
    void found(Bot& leader, size_t number, bool approving) {
        leader.player().grant(systemParam<AttrList>(LeagueRule::kCreateCostParam));
        ok(leader, cmd::LeagueCreate, {longestName(number)});
        ok(leader, cmd::LeagueSetting, {0, 0, approving ? 1 : 0});
    }
    /// Friends with the popular player, who have written to it, and then left as they are.
    void befriend(size_t number) {
        Bot& other = member(number);
        ok(*popular, cmd::FriendAdd, {other.uid()});
        ok(other, cmd::FriendAdd, {popular->uid()});
        whisper(other, *popular, number % 2 == 0);
    }
};

}  // namespace

/// Every reply that carries a whole store of a player, or one that others fill, goes in one frame when the store is
/// full and each of its entries takes the most that the server accepts.
TEST_F(FullStores, EveryListReplyFitsOneFrame) {
    using enum E_FRIEND_STATE;
    struct List {
        const char* what;
        std::function<void()> fill;
        std::function<size_t()> bytes;
    };
    const List lists[] = {
        {"the friend list: those added, those who added the player, those blocked, each with a conversation",
         [&] {
             // Those who added the player without being added back, and those blocked, were friends who wrote.
             for (size_t number = kMaxFriends; number < 2 * kMaxFriends + kMaxBlocked; ++number) {
                 befriend(number);
                 if (number < 2 * kMaxFriends) {
                     ok(*popular, cmd::FriendDelete, {member(number).uid()});
                     ok(member(number), cmd::FriendAdd, {popular->uid()});
                 } else {
                     ok(*popular, cmd::FriendBlock, {member(number).uid(), 0});
                 }
             }
             for (size_t number = 0; number < kMaxFriends; ++number) befriend(number);
             const std::vector<FriendEntry> list = popular->ask(cmd::FriendList).info;
             EXPECT_EQ(std::ranges::count(list, FRIEND_TO_EACH_OTHER, &FriendEntry::state), kMaxFriends);
             EXPECT_EQ(std::ranges::count(list, FRIEND, &FriendEntry::state), kMaxFriends);
             EXPECT_EQ(std::ranges::count(list, BLOCK, &FriendEntry::state), kMaxBlocked);
         },
         [&] { return bytesOf(*popular, cmd::FriendList); }},
        {"the four mail boxes, with the longest titles, names and report parameters",
         [&] {
             const std::string title = longestText(server::kLongestMailTitle);
             const std::string gm =
                 formatText("send_mail %d %s 附件 %d 10032 1", popular->uid(), title, toInt(E_ROLE_ATTR_TYPE::TOOL));
             for (Bot* sender : {popular.get(), &member(1)})
                 server::setValue(sender->player(), {E_BASE_ATTR::DH_ID, systemParam<int>(kMailRankParam)});
             for (int i = 0; i < kMailBoxSize; ++i) {
                 ok(*popular, cmd::MailSend, {counted(std::vector{member(0).uid()}), title, "见字如面"});
                 ok(member(1), cmd::MailSend, {counted(std::vector{popular->uid()}), title, "见字如面"});
                 ok(member(2), cmd::Gm, {gm});
                 server::mailReport(popular->player(), title,
                                    {E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(INT64_MAX), "", "0"}});
             }
         },
         [&] { return bytesOf(*popular, cmd::MailList, {0}); }},
        {"a private conversation",
         [&] {
             for (size_t line = 0; line < 60; ++line) {
                 Bot& writer = line % 2 ? member(0) : *popular;
                 whisper(writer, &writer == popular.get() ? member(0) : *popular, line % 3 == 0);
             }
         },
         [&] {
             return bytesOf(*popular, cmd::ChatHistory, {member(0).uid(), E_CHAT_CHANNEL::CN_FRIEND, 0, 1000});
         }},
        {"the world channel, and a catch-up from its beginning",
         [&] {
             for (size_t line = 0; line < 60; ++line) say(member(line), E_CHAT_CHANNEL::CN_WORLD, 0, line % 2);
         },
         [&] {
             EXPECT_LE(bytesOf(*popular, cmd::ChatCatchUp, {E_CHAT_CHANNEL::CN_WORLD, 0}), size_t(Frame::kMaxBody));
             return bytesOf(*popular, cmd::ChatHistory, {0, E_CHAT_CHANNEL::CN_WORLD, 0, 1000});
         }},
        {"a comment board",
         [&] {
             for (size_t number = 0; number < 60; ++number)
                 ok(member(number), cmd::CommentAdd, {CommentKind::Talisman, 6025, longestText(360)});
         },
         [&] {
             return bytesOf(*popular, cmd::CommentList, {CommentKind::Talisman, 6025});
         }},
        {"a guild's record, with its members, applications and invitations, and its channel and log",
         [&] {
             Bot& leader = member(0);
             found(leader, 0, false);
             const int64_t guild = leader.ask(cmd::LeagueData).id;
             size_t number = 1;
             for (; member(number).ask(cmd::LeagueJoin, {guild}), member(number).lastCode() == 0; ++number) {
                 say(member(number), E_CHAT_CHANNEL::CN_LEAGUE, 0, number % 2);
             }
             EXPECT_EQ(member(number).lastCode(), LeagueCode::LeagueFull);
             // Each promotion and demotion writes a line of the log.
             for (int line = 0; line < 120; ++line) ok(leader, cmd::LeagueAppoint, {member(1).uid(), 1 + line % 2});
             ok(leader, cmd::LeagueSetting, {0, 0, 1});
             for (size_t applying = 0; applying < 50; ++applying) ok(member(++number), cmd::LeagueJoin, {guild});
             for (size_t invited = 0; invited < 50; ++invited)
                 ok(leader, cmd::LeagueInvite, {counted(std::vector{member(++number).uid()})});
             EXPECT_EQ(leader.ask(cmd::LeagueData).invitas.size(), 50u);
         },
         [&] {
             EXPECT_LE(bytesOf(member(0), cmd::LeagueLog), size_t(Frame::kMaxBody));
             EXPECT_LE(bytesOf(member(0), cmd::ChatHistory, {0, E_CHAT_CHANNEL::CN_LEAGUE, 0, 1000}),
                       size_t(Frame::kMaxBody));
             return bytesOf(member(0), cmd::LeagueData);
         }},
        {"the guild list, and the applications and invitations that wait for one player, of more guilds than it shows",
         [&] {
             // Those beyond the one guild's members, applicants and invited lead guilds of their own.
             for (size_t number = 140; number < 140 + LeagueRule::kListSize + 10; ++number) {
                 found(member(number), number, true);
                 member(number).ask(cmd::LeagueInvite, {counted(std::vector{member(139).uid()})});
                 member(139).ask(cmd::LeagueJoin, {member(number).ask(cmd::LeagueMyData).id});
                 EXPECT_EQ(member(139).lastCode(), number < 140 + 20 ? 0 : LeagueCode::TooManyApplications);
             }
         },
         [&] {
             for (const int wanted : {-1, LeagueRule::kListSize, INT_MAX}) {
                 const s2c_league_list guilds = member(139).ask(cmd::LeagueList, {wanted});
                 EXPECT_EQ(guilds.list.size(), size_t(LeagueRule::kListSize)) << wanted;
                 EXPECT_LE(packRecord(guilds).size(), size_t(Frame::kMaxBody));
             }
             const s2c_league_my_data mine = member(139).ask(cmd::LeagueMyData);
             EXPECT_EQ(mine.apply.size(), 20u);
             EXPECT_EQ(mine.invitas.size(), 20u);
             return bytesOf(member(139), cmd::LeagueMyData);
         }},
        {"a world-map team's chat",
         [&] {
             ok(*popular, cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
             for (int line = 0; line < 60; ++line) ok(*popular, cmd::TeamChatSend, {longestText(500)});
             popular->ask(cmd::TeamChatSend, {longestText(501)});
             EXPECT_EQ(popular->lastCode(), ResultCode::TooLong);
         },
         [&] { return bytesOf(*popular, cmd::TeamChat, {0}); }},
        {"the log of guild gifts",
         [&] {
             for (int gift = 0; gift < 2000; ++gift) {
                 server::giveLeagueGift(member(1).player(), LeagueGiftConfig.begin()->id,
                                        {{E_CURRENCY_ATTR::GOLD, INT32_MAX}}, &member(2).player());
                 member(1).ask(cmd::LeagueOpenGift, {0});
             }
         },
         [&] { return bytesOf(member(1), cmd::LeagueGiftLog); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        list.fill();
        const size_t bytes = list.bytes();
        EXPECT_LE(bytes, size_t(Frame::kMaxBody));
        std::printf("%s: %zu bytes of %zu\n", list.what, bytes, size_t(Frame::kMaxBody));
    }
}
