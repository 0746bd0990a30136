/*
 * Drives a server through its client commands, and at times by writing its world directly, to pile
 * up more of something than it should keep, then checks what it refuses, what it keeps and how
 * large its replies grow. Crowds of bots fill stores of shared players, while smaller tests forge
 * comment ids, marches and a saved world. The largest test fills lists in a fixed order, each
 * relying on members and state left by earlier ones, and measures the replies against one frame.
 * It also checks that each list field of a message is either filled there or named in a table of
 * bounded lists.
 */
#include <climits>

#include "config/LeagueConfig.h"
#include "config/LeagueGiftConfig.h"
#include "config/RequestWaits.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Json.h"
#include "lib/NetCom.h"
#include "protocol/activity.h"
#include "protocol/chat.h"
#include "protocol/comment.h"
#include "protocol/friend.h"
#include "protocol/gm.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/slg.h"
#include "protocol/team.h"
#include "server/Rules.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "support/EngineTest.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/ToolType.h"

namespace {

using enum E_FRIEND_STATE;

/// A crowd of new players, each at its own connection, who pile up what they may in the stores of the others.
struct Bounds : Journey {
    // The first test takes `crowd.at(number)` for up to `room + 3` members, and its largest bound
    // is `kMaxFriends`, so the last index needed is `kMaxFriends + 2`. The bowl's log test takes
    // 60 members. A store with a larger bound needs a larger crowd here, or `at` throws.
    static constexpr size_t kCrowd = kMaxFriends + 3;
    std::vector<std::unique_ptr<Bot>> crowd;

    void SetUp() override {
        for (size_t i = 0; i < kCrowd; ++i) {
            crowd.push_back(std::make_unique<Bot>(server, formatText("crowd%d", i)));
            openTheirFunctions(*crowd.back());
        }
    }

    /// What the crowd does: befriend, join and make guilds, and make teams and apply to them.
    static void openTheirFunctions(Bot& bot) {
        raiseToOpen(bot.player(), {E_SYSTEM_TYPE::FRIEND, E_SYSTEM_TYPE::LEAGUE, E_SYSTEM_TYPE::MK_TEAM});
    }

    // Sends the request, drops its reply and gives the result code, for requests of which only
    // acceptance (0) or the kind of refusal matters.
    template <class Reply>
    static int code(Bot& bot, const Command<Reply>& command, const Payload& payload) {
        bot.ask(command, payload);
        return bot.lastCode();
    }
    // Counts through the reply rather than the stored list, so that what is bounded is what a
    // client is told. Several states may be given because a friendship can show as more than one
    // of them.
    static size_t inState(Bot& bot, std::initializer_list<E_FRIEND_STATE> states) {
        const std::vector<FriendEntry> list = bot.ask(cmd::FriendList).info;
        return size_t(std::ranges::count_if(
            list, [&](const FriendEntry& entry) { return std::ranges::find(states, entry.state) != states.end(); }));
    }
};

/// Each store, filled by more players than it keeps: those beyond are refused with the code (0 for one that is left
/// waiting without a word), and the store, as its reply shows it, holds its bound and no more.
TEST_F(Bounds, NoStoreThatOthersFillGrowsBeyondWhatItsReplyShows) {
    // The account `rival1` is asked for its guild without founding one, so the test relies on the
    // starting world having it lead one.
    Bot popular(server, "popular"), leader(server, "rival1");
    openTheirFunctions(popular);
    const int64_t guild = leader.ask(cmd::LeagueData).id;
    // The third setting of 1 lets players in by approval only. Without it those who join would
    // become members at once and no application would wait.
    leader.ask(cmd::LeagueSetting, {0, 0, 1});
    ASSERT_EQ(leader.lastCode(), 0);
    // What founding a guild costs; the last store grants it to each member, who must lead a guild
    // before it can invite.
    const AttrList guildCost = systemParam<AttrList>(LeagueRule::kCreateCostParam);

    // One bounded store: how a member adds to it, what it answers once full, and how many it holds
    // as seen from outside. The functions capture the test's locals by reference, so a `Store`
    // must not outlive the test's body.
    struct Store {
        const char* what;
        size_t bound;
        // The code expected of each request beyond the bound. With 0 the request itself succeeds,
        // and only the final count shows that nothing was added.
        int refusal;
        /// Gives the code of the request that adds.
        std::function<int(Bot& member, size_t number)> add;
        // Called before the filling, to learn how much room is left, and again after it, so it
        // must give the whole count and not what has changed since.
        std::function<size_t()> held;
    };
    // The same members go through each store in turn, so the order matters. The last one makes its
    // members leaders of their own guilds, and so it comes after those in which they apply to a
    // guild or are invited to one.
    const Store stores[] = {
        {"those who added a player without being added back", kMaxFriends, FriendCode::ListIsFull,
         [&](Bot& member, size_t) { return code(member, cmd::FriendAdd, {popular.uid()}); },
         [&] { return inState(popular, {FRIEND}); }},
        {"the friends of a player who is away, who adds back whoever adds it", kMaxFriends, FriendCode::ListIsFull,
         [&](Bot& member, size_t) { return code(member, cmd::FriendAdd, {server.player("rival8").uid()}); },
         [&] {
             // The bot is a temporary that lives until the end of this statement: it logs in,
             // reads the list and disconnects. A named bot would stay connected, and the adding
             // that follows would no longer be done to a player who is away.
             const size_t friends =
                 inState(*std::make_unique<Bot>(server, "rival8"), {FRIEND_TO_EACH_OTHER, MY_FRIEND});
             // Lets the server take in the closed connection, on which the expectation below
             // depends.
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
        {"the applicants waiting for a team", size_t(kMostTeamApplicants), kTeamApplicantsFull,
         [&](Bot& member, size_t) {
             // The first applicant finds the popular player without a team (id 0) and has it make
             // one; later applicants find that team and apply to it. A new team each time would
             // never fill.
             if (popular.ask(cmd::MyTeam).id == 0) popular.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
             return code(member, cmd::TeamOpt, {E_TEAM_OPT::APPLY, popular.ask(cmd::MyTeam).id});
         },
         [&] {
             // The applicants are added up from the pushes that told the leader of them. The sum
             // equals those waiting because nobody is accepted or rejected meanwhile, so no push
             // takes one away.
             size_t applicants = 0;
             for (const s2c_team_apply& told : popular.pushes(cmd::TeamApplications))
                 applicants += told.apply_list.size();
             return applicants;
         }},
        {"the invitations that wait for a player", 20, 0,
         [&](Bot& member, size_t number) {
             // Each member founds a guild of its own, with the number in its name to keep the
             // names apart, so the popular player is invited by as many guilds as there are
             // members. Beyond 20 the invitation still answers 0.
             member.player().grant(guildCost);
             EXPECT_EQ(code(member, cmd::LeagueCreate, {formatText("新盟%d", number)}), 0);
             return code(member, cmd::LeagueInvite, {counted(std::vector{popular.uid()})});
         },
         [&] { return popular.ask(cmd::LeagueMyData).invitas.size(); }},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.what);
        // The world may already hold some entries, so only the rest is filled. With a bound of 50
        // and 2 held, `room` is 48: numbers 0 to 47 must be accepted and 48 to 50 refused. The
        // subtraction is unsigned, so a store that starts above its bound would give a huge room,
        // and `crowd.at` would throw.
        const size_t room = store.bound - store.held();
        for (size_t number = 0; number < room + 3; ++number)
            EXPECT_EQ(store.add(*crowd.at(number), number), number < room ? 0 : store.refusal) << number;
        // Equality catches both a store that took some of the three extra entries and one that
        // dropped earlier entries to make room for them.
        EXPECT_EQ(store.held(), store.bound);
    }
}

/// A comment board is of something that the game has: one asked for or written on under any other id is refused, and
/// reading a board leaves none behind.
TEST_F(Bounds, CommentBoardsAreOnlyOfWhatTheGameHas) {
    // Counts the boards in the saved world, since a board left behind by a mere reading would not
    // show in any reply.
    const auto boards = [&] { return server.world().save()["world"]["CommentBoards"]["boards"].size(); };
    const size_t before = boards();
    Bot& writer = *crowd.front();
    // `known` tells whether the game has the thing commented on, and so whether both reading and
    // writing must succeed.
    struct Board {
        CommentKind kind;
        int id;
        bool known;
    };
    // The cases take ids far outside the tables, a negative id and a kind cast from a bare number,
    // as a request can carry any number. The talisman 6025 is the one case that must be accepted;
    // without it a server that refused everything would pass.
    for (const Board board :
         {Board{CommentKind::Dungeon, 123456789, false}, Board{CommentKind::Talisman, 123456789, false},
          Board{CommentKind::Tv, 1, false}, Board{CommentKind(9), 1, false}, Board{CommentKind::Attendant, -1, false},
          Board{CommentKind::DailyDungeon, 123456789, false}, Board{CommentKind::Talisman, 6025, true}}) {
        SCOPED_TRACE(formatText("kind %d, id %d", toInt(board.kind), board.id));
        writer.ask(cmd::CommentList, {board.kind, board.id});
        // Compares two truths: the code is 0 exactly when the board is known. Which code refuses
        // is left open, as it may differ from kind to kind.
        EXPECT_EQ(writer.lastCode() == 0, board.known);
        wait(3);
        writer.ask(cmd::CommentAdd, {board.kind, board.id, "好"});
        EXPECT_EQ(writer.lastCode() == 0, board.known);
    }
    // One more board than before, after seven readings and seven attempts to write. This needs a
    // starting world that has no board for talisman 6025 yet.
    EXPECT_EQ(boards(), before + 1) << "only the talisman's board, written on";
}

/// A log of what everyone does keeps its newest lines, and a mark of what a player has read is of the game's own.
TEST_F(Bounds, LogsOfEveryonesDoingsKeepTheirNewestAndReadMarksAreOfTheTables) {
    constexpr int kVipBowlContent = 1000601;
    constexpr size_t kBowlLogKept = 50;
    // Sixty casts into a log that keeps 50, each by another member, so that a line can be told by
    // the name it begins with. A single caster would leave no way to see which lines were dropped.
    for (size_t number = 0; number < kBowlLogKept + 10; ++number) {
        Bot& caster = *crowd.at(number);
        // Granted before each cast, so that a lack of gold cannot be what refuses it.
        caster.player().grant({{E_CURRENCY_ATTR::GOLD, 1000}});
        EXPECT_EQ(code(caster, cmd::VipBowlCast, {kVipBowlContent}), 0) << number;
    }
    const std::vector<std::string> log = crowd.front()->ask(cmd::VipBowlData, {kVipBowlContent}).roll_log;
    ASSERT_EQ(log.size(), kBowlLogKept);
    // The newest line comes first. The last caster is number 50 + 9 = 59, and a log that had
    // stopped taking lines when full would show number 49 here instead.
    EXPECT_THAT(log.front(), testing::StartsWith(server::nameOf(crowd.at(kBowlLogKept + 9)->player())));

    Bot& reader = *crowd.front();
    // The unknown mark is refused and the known one, 10, is taken. The list read back must hold 10
    // alone, which shows that the refused mark left nothing behind.
    EXPECT_EQ(code(reader, cmd::ActivityRead, {123456789}), ActivityCode::NoSuchContent);
    EXPECT_EQ(code(reader, cmd::ActivityRead, {10}), 0);
    EXPECT_EQ(reader.ask(cmd::ActivityReadList, {0}).acts, std::vector{10});
}

}  // namespace

namespace {

/// 7 characters, the longest name a role may take, of the number.
std::string longestName(size_t number) {
    // Four fixed characters and three digits make the seven. Number 205 ends in 丙甲己, for 2, 0 and
    // 5. The names differ only below 1000, since 1000 gives the same digits as 0, so a test that
    // needs more members needs another scheme.
    static const char* const kDigits[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    return formatText("云路道友%s%s%s", kDigits[number / 100 % 10], kDigits[number / 10 % 10], kDigits[number % 10]);
}

/// A text of that many bytes, of that character as far as it goes.
std::string longestText(size_t bytes, std::string_view character = "云") {
    // Adds whole characters while they fit, then pads with single-byte letters to reach the exact
    // size without cutting a character. For 464 bytes of the three-byte default that is 154
    // characters, 462 bytes, and two letters. `character` must not be empty, or the loop would not
    // end.
    std::string text;
    while (text.size() + character.size() <= bytes) text += character;
    return text + std::string(bytes - text.size(), 'a');
}

/// The lists that a record holds, each as its path of fields: a list's own bound covers what each of its entries holds,
/// so the walk does not go into one.
void collectLists(const TypeInfo& type, const std::string& path, std::vector<std::string>& lists) {
    using Kind = TypeInfo::Kind;
    // Each field adds a dot and its name to the path, which starts empty, so a list at the top
    // reads ".info" and one within a record ".task_daily.accept_task". An optional adds nothing to
    // the path. Maps count as lists, since they too can grow.
    if (type.kind == Kind::Record) {
        for (const FieldInfo& field : type.fields) collectLists(field.type(), path + "." + field.name, lists);
    } else if (type.kind == Kind::Optional) {
        collectLists(type.element(), path, lists);
    } else if (type.kind == Kind::List || type.kind == Kind::Map) {
        lists.push_back(path);
    }
}

/// Every list of every reply that the server gives, and of every push that the client hears and no request answers,
/// as "command path".
std::set<std::string> listsOfEveryMessage(const server::Rules& rules, const std::vector<AnyCommand>& heard) {
    // A set, because one command can be met more than once and its lists should be named only
    // once.
    std::set<std::string> all;
    const auto add = [&](const AnyCommand& command) {
        // A command whose reply has no record type has no lists to name.
        if (!command.reply.info) return;
        std::vector<std::string> lists;
        collectLists(command.reply.info(), "", lists);
        for (const std::string& path : lists) all.insert(formatText("%d %s", command.id, path));
    };
    // First the commands that the server handles, by the reply each handler declares. Then, of
    // those the client listens for, the ones without a handler, which are pushes. The two together
    // leave out neither side of the protocol.
    for (const int command : rules.commands()) add(rules.findHandler(command)->command);
    for (const AnyCommand& command : heard) {
        if (!rules.findHandler(command.id)) add(command);
    }
    return all;
}

/// Lists that the game's tables hold, or the server's own bound of a kind that no player can push: what holds each.
/// None of them grows with the number of accounts.
struct HeldList {
    // Why the lists cannot grow without limit, in words. It is used as the text of the bound and
    // is not itself checked.
    const char* bound;
    // Paths as `listsOfEveryMessage` writes them: the command's number, a space, then the path
    // with its leading dot. They are compared as text, so the spelling must match exactly.
    std::vector<std::string> lists;
};
// The frame test requires each path to be here or among the lists it fills. A new list field in a
// message fails that test until it is put in one of the two, and a path whose field has gone fails
// it until it is removed. Naming a list here is a claim that nothing measures, so a list that
// players can make longer belongs among the filled ones.
const HeldList kHeldLists[] = {
    {"one entry for each row of a table, or of the rows that a player has, has claimed or has passed",
     {"11016 .value",
      "11020 .value",
      "11020 .can_tri",
      "11020 .finished",
      "11022 .finished",
      "11040 .func_list",
      "11041 .func_list",
      "11051 .completed",
      "11093 .award_list",
      "11102 .log",
      "13060 .equip_queue",
      "14001 .info",
      "14002 .stery_info",
      "14002 .select",
      "15001 .info",
      "15001 .recharged",
      "15003 .r_accu_info",
      "15004 .r_accu_info",
      "18000 .atts",
      "18004 .deploy_info",
      "18007 .skin_list",
      "18010 .pellet_attr",
      "18012 .pellet_attr",
      "18020 .att_soldier_info",
      "18050 .att",
      "20100 .free_refresh_time",
      "20100 .ld_num",
      "20100 .single_atlas",
      "20100 .atlas",
      "21000 .task_daily.accept_task",
      "21000 .task_daily.sumbit_list",
      "21000 .task_ach.accept_task",
      "21000 .task_ach.sumbit_list",
      "21000 .task_world_area.accept_task",
      "21000 .task_world_area.sumbit_list",
      "21004 .info",
      "21007 .info",
      "21020 .task",
      "21024 .list1",
      "21024 .list2",
      "21024 .list3",
      "21050 .info",
      "21051 .info",
      "21054 .acts",
      "21056 .got_awards",
      "21080 .got_award",
      "21085 .got_award",
      "21090 .got_list",
      "21100 .got_list",
      "21200 .info",
      "22000 .hard_dup_info",
      "22020 .daily_dup_info",
      "22020 .dup_ids_tmr",
      "22110 .bat_queue",
      "22110 .got_ids",
      "22114 .ids",
      "22115 .ids",
      "22116 .own_atts",
      "22116 .own_tals",
      "27010 .task",
      "27018 .task",
      "27030 .skills",
      "27130 .pick_token_list",
      "27130 .league_tasklist",
      "27130 .league_self_tasklist",
      "30000 .tals",
      "30000 .owned_tids",
      "31000 .building",
      "31000 .resource",
      "31000 .tech_info",
      "31000 .upgrade_queue",
      "31000 .tech_queue",
      "31000 .conveger",
      "31003 .upgrade_queue",
      "31003 .building",
      "31004 .tech_info",
      "31004 .tech_queue",
      "31025 .collect_speed",
      "31025 .res_per_hour",
      "31025 .res_max",
      "31051 .culti_chest",
      "31100 .queue",
      "31107 .kill_ids",
      "31108 .fairy_land_info",
      "31151 .area_award_got",
      "31221 .spec_monster",
      "31221 .spec_mine",
      "31221 .monster_list",
      "31300 .open_list",
      "31301 .fairy_land_info",
      "31303 .fairy_land_info",
      "31321 .supply_list",
      "31350 .fairy_land_player",
      "32001 .list",
      "32002 .got_list",
      "11008 .info",
      "18005 .att",
      "18005 .equips",
      "11000 .player_info.attr",
      "11000 .player_info.avatar",
      "11000 .player_info.bust",
      "11000 .player_info.fish_skin",
      "11000 .player_info.open_system_list",
      "11000 .player_info.pendant",
      "11000 .player_info.title",
      "11001 .attr_list",
      "11023 .can_tri",
      "11103 .value",
      "18008 .skin_list",
      "18023 .changed_list",
      "20004 .ids",
      "20004 .sids",
      "20005 .att",
      "21002 .task.accept_task",
      "21002 .task.sumbit_list",
      "21021 .del_list",
      "21021 .task",
      "21022 .task",
      "27015 .id",
      "27016 .id",
      "27132 .task.picked_lv_list",
      "30003 .tals",
      "30009 .del_ids",
      "30009 .tals",
      "31002 .resource",
      "31005 .info",
      "31008 .conveger",
      "31120 .queue",
      "31264 .queue"}},
    {"what one table row gives or costs, or one fight's or sweep's drops",
     {"19002 .attach",          "20101 .luck_award",      "20101 .award",      "21071 .awards",     "22005 .info",
      "22014 .awards",          "22024 .awards",          "22113 .award_list", "22117 .award_list", "22156 .awards",
      "26026 .awards",          "26044 .ttl_awards",      "31026 .cost",       "31111 .awards",     "31131 .awards",
      "31161 .awards",          "31162 .awards",          "31351 .awards",     "11111 .gain_list",  "17001 .award",
      "17001 .att_exp_changes", "19005 .mail_info.attach"}},
    {"the parameters that one text names",
     {"19002 .param", "19005 .mail_info.param", "19100 .param", "27020 .log.param", "31323 .content_list"}},
    {"a player's bag: one stack of each item of the item table, and the equipment bag's capacity at its largest",
     {"13000 .item_list", "13050 .item_list", "13004 .del_items", "13004 .update_items", "13052 .add_equip",
      "13052 .del_equip", "13065 .equips"}},
    {"one fight, of the battle rules' units and rounds",
     {"17000 .battle", "17001 .a_atd_info", "17001 .a_ts_info", "17001 .b_atd_info", "17001 .b_ts_info",
      "17001 .round_info"}},
    {"a section's 5 kept clears", {"17100 .battle"}},
    {"the arena's 30 records of a player's fights", {"26005 .battle_rec_list"}},
    {"the one round of a debate under way", {"26040 .battle_info"}},
    {"a war report's one fight, with each side's troop", {"31111 .battle_list"}},
    {"one troop: its line-up's places and its talismans",
     {"16017 .att_queue", "16017 .tal_info", "26003 .match.att_queue", "26003 .match.tal_info",
      "26023 .opp_bat_info.att_queue", "26023 .opp_bat_info.tal_info", "26043 .opp_bat_info.att_queue",
      "26043 .opp_bat_info.tal_info"}},
    {"a castle's defence and its resources, as the spy report keeps them",
     {"31110 .def_queue", "31110 .resource_info"}},
    {"a team's three seats", {"16001 .mate_list"}},
    {"the one message that is sent", {"12000 .content"}},
    {"a comment board's 50 comments", {"12104 .content", "12105 .content"}},
    {"a rank board's page: at most 300 places of the places that its RankConfig row keeps, and the asker's own",
     {"23000 .info", "23000 .self_info"}},
    {"the recommendations: 5", {"24014 .list_info"}},
    {"the ladder's top three and the ten places about the asker", {"26020 .ss_opp_info"}},
    {"a guild's members at the size of its LeagueConfig level: their castles, garrisons, help lines, helpers, "
     "defences and ranks",
     {"27100 .my_att", "27100 .league_atts", "27131 .rank_list", "31108 .castle_info", "31113 .info", "31114 .add_info",
      "31114 .del_info", "31400 .member_list", "31401 .rank_info", "31402 .log_info"}},
    {"a member's unopened gifts: the limit of parameter LeagueRule::kGiftLimitParam",
     {"27120 .gift_list", "27121 .gift_list", "27121 .del_list"}},
    {"a player's favourite places: the limit of their SystemParamConfig row",
     {"31140 .list", "31142 .list", "31142 .del"}},
    {"the units of one player that can be attacked: its castle and its troops", {"31123 .info"}},
    {"the 50 soonest marches on one of them, and the monsters of the world's tables",
     {"31124 .info", "31124 .monster_info"}},
    {"the objects of at most 256 big grids of 25 tiles, one on a tile, and the 100 march lines shown, the asker's "
     "own first",
     {"31200 .mine_info", "31200 .monster_info", "31200 .collect_info", "31200 .castle_info", "31200 .line_info",
      "31200 .fairy_land_info"}},
    {"a bowl's log: the newest 50 casts; a push of a log tells the one cast",
     {"21070 .roll_log", "21080 .roll_log", "21085 .roll_log", "21072 .roll_log", "21082 .roll_log",
      "21087 .roll_log"}},
    {"one object of the world map that has changed, pushed to those who watch its grid",
     {"31201 .bat_del_monster", "31201 .del_monster", "31201 .monster_info", "31202 .collect_info",
      "31202 .del_collect", "31203 .castle_info", "31203 .del_castle", "31204 .bat_del_line", "31204 .del_line",
      "31204 .line_info", "31205 .fairy_land_info", "31206 .del_mine", "31206 .mine_info"}},
    {"a new player's own objects and marches, as the guide's tables place them",
     {"31260 .castle_info", "31260 .collect_info", "31260 .line_info", "31260 .mine_info", "31260 .monster_info",
      "31265 .bat_line_info", "31265 .castle_info", "31265 .collect_info", "31265 .line_info", "31265 .mine_info",
      "31265 .monster_info"}},
    {"what the server never sends", {"11202 .info"}},
    {"an exploration run: its dungeon's nodes, instructions, processes, entities and items",
     {"32102 .passed_pos", "32102 .key_ins_list", "32102 .got_award", "32102 .killed_monster", "32102 .entity_list",
      "32102 .block_list", "32102 .ins_res_list", "32102 .players", "32102 .runed_logic", "32102 .runed_logic_his",
      "32102 .running_logic", "32102 .items", "32105 .info", "32106 .del_list", "32106 .new_list"}},
};

/// Players with roles and the longest names, each at its own connection, and one among them whose stores they fill.
struct FullStores : Journey {
    FullStores() : Journey("") {}

    // Grown by `member` as numbers are asked for: member 0 is account "full1", and asking for
    // member 600 first makes all those before it. The bots are held by pointer so that a `Bot&`
    // taken earlier stays valid when the vector grows, which the fillings depend on, as they hold
    // a leader while making more members.
    std::vector<std::unique_ptr<Bot>> crowd;
    // Account "full0", outside the crowd's numbering, so no member number ever stands for it.
    std::unique_ptr<Bot> popular;

    void SetUp() override { popular = std::make_unique<Bot>(server, named(0)); }

    /// The number's player, made with a role when it is new.
    Bot& member(size_t number) {
        while (crowd.size() <= number) crowd.push_back(std::make_unique<Bot>(server, named(crowd.size() + 1)));
        return *crowd[number];
    }

    // Prepares the account over a connection of its own, which closes on return, and gives back
    // the name for the caller's lasting connection. An argument is evaluated before the bot is
    // constructed, so the two connections do not overlap.
    std::string named(size_t number) {
        const std::string account = formatText("full%d", number);
        Bot bot(server, account);
        // An empty name means that no role was made yet. An account that has one is left as it is,
        // since a second creation would not be expected to succeed.
        if (nameOf(bot.player()).empty()) {
            bot.ask(cmd::CreateRole, {Gender::Male, longestName(number)});
            EXPECT_EQ(bot.lastCode(), 0) << account;
        }
        // Their guilds, teams, words in chat and the world map are theirs once they have risen to them.
        raiseToOpen(bot.player(), {E_SYSTEM_TYPE::LEAGUE, E_SYSTEM_TYPE::MK_TEAM, E_SYSTEM_TYPE::CHAT,
                                   E_SYSTEM_ID::CHAT_INPUT, E_SYSTEM_ID::SLG_MAP});
        return account;
    }

    /// The encoded reply, which must not be refused.
    template <class Reply>
    static size_t bytesOf(Bot& bot, const Command<Reply>& command, const Payload& payload = {}) {
        // Packs the reply's record again to learn its size, which is then comparable with the
        // limit on a frame's body. A refusal is reported here, because a refused request would
        // give an empty record that fits any frame.
        const Reply reply = bot.ask(command, payload);
        EXPECT_EQ(bot.lastCode(), 0) << command.id << " is refused";
        return packRecord(reply).size();
    }
    template <class Reply>
    static void ok(Bot& bot, const Command<Reply>& command, const Payload& payload) {
        // The assertion ends this helper only, not the filling that called it. The filling goes on
        // after a failure, and the checks that follow may then fail as well.
        bot.ask(command, payload);
        ASSERT_EQ(bot.lastCode(), 0) << command.id;
    }
    /// The longest line that a player may write, as a chat line's length counts: as many characters of four bytes as
    /// it may hold, then brackets, which count nothing, up to `bytes`.
    static std::string longestLine(size_t bytes) {
        // The first part takes exactly three times `kLongestText` in bytes, so `bytes` must be at
        // least that. With less, the unsigned subtraction below wraps and the string's constructor
        // throws.
        std::string text = longestText(size_t(ChatText::kLongestText) * 3, "\U00020000");
        return text + std::string(bytes - text.size(), ']');
    }
    /// The largest message: its text alone, the longest line, or a text that names a parameter which takes the rest.
    static void say(Bot& from, E_CHAT_CHANNEL channel, int64_t to, bool withParameters) {
        // The callers alternate the two forms so that a list holds both, since either may be the
        // larger once it is encoded with its sender.
        if (withParameters) {
            from.ask(cmd::Chat, {to, channel, "看这个[1]", E_MSG_TYPE::PERSONAL,
                                 counted(std::vector{ContentParam{E_CONTENT_TYPE::STRING, {longestText(464)}}})});
        } else {
            // 500 bytes in all. The team chat's filling below shows a line of 501 being refused
            // there as too long.
            from.ask(cmd::Chat, {to, channel, longestLine(500), E_MSG_TYPE::PERSONAL,
                                 counted(std::vector<ContentParam>{})});
        }
        EXPECT_EQ(from.lastCode(), 0);
    }
    static void whisper(Bot& from, Bot& to, bool withParameters) {
        say(from, E_CHAT_CHANNEL::CN_FRIEND, to.uid(), withParameters);
    }
    /// A guild of the longest name, led by the member, which lets players in only by approval when `approving`.
    void found(Bot& leader, size_t number, bool approving) {
        // The cost is granted first, as a new player need not have it. The setting is written in
        // both cases, so the guild does not depend on what a new one starts with.
        leader.player().grant(systemParam<AttrList>(LeagueRule::kCreateCostParam));
        ok(leader, cmd::LeagueCreate, {longestName(number)});
        ok(leader, cmd::LeagueSetting, {0, 0, approving ? 1 : 0});
    }
    /// Friends with the popular player, who have written to it, and then left as they are.
    void befriend(size_t number) {
        // Both sides add each other before the other one writes, so the entry is a mutual
        // friendship with a conversation. Even numbers write with a parameter and odd ones with a
        // plain line.
        Bot& other = member(number);
        ok(*popular, cmd::FriendAdd, {other.uid()});
        ok(other, cmd::FriendAdd, {popular->uid()});
        whisper(other, *popular, number % 2 == 0);
    }
};

}  // namespace

/// Every reply that carries a whole store of a player, or one that others fill, goes in one frame when the store is
/// full and each of its entries takes the most that the server accepts. Every list of every reply that the server
/// gives is one of these, filled below, or one that the game's tables hold (`kHeldLists`), so that a list that
/// grows with the number of players cannot go unseen.
TEST_F(FullStores, EveryListReplyFitsOneFrame) {
    using enum E_FRIEND_STATE;
    // Members beyond those that the lists before take.
    constexpr size_t kTeamApplicants = 500, kGarrisoned = 600;
    constexpr int kPlaceCastle = 2;
    // The member limit of the largest guild level, used to reckon how long the garrison lists
    // could become, as the guild made here has only the limit of its own level.
    int largestGuild = 0;
    for (const LeagueLevelRow& row : LeagueConfig) largestGuild = std::max(largestGuild, row.member_limit);
    // Set while the castle is filled and read when its replies are measured. It points into
    // `crowd`, whose bots do not move.
    Bot* spy = nullptr;
    // How many garrisons were sent, counted apart from the castle's own list, so that the reply
    // can be checked against it.
    size_t garrisons = 0;
    struct List {
        const char* what;
        /// The lists of replies that the filling brings to their bound, as "command path".
        std::vector<std::string> lists;
        // Brings the store to its bound through requests or the server's functions; it may rely on
        // what the entries above it have left.
        std::function<void()> fill;
        // Gives the size of the largest reply of the entry. Where an entry has more than one
        // reply, the others are checked inside it.
        std::function<size_t()> bytes;
    };
    // The entries share one server and run in this order, which must be kept. The gifts go to a
    // member of the guild filled earlier, the popular player's team from the chat entry counts as
    // the first of the teams, and the same team later receives the applicants. Moving an entry
    // means checking the member numbers it takes too.
    const List lists[] = {
        {"the friend list: those added, those who added the player, those blocked, each with a conversation",
         // A change tells some of the same entries.
         {"24000 .info", "24000 .update_id", "24001 .info"},
         [&] {
             // Those who added the player without being added back, and those blocked, were friends who wrote.
             for (size_t number = kMaxFriends; number < 2 * kMaxFriends + kMaxBlocked; ++number) {
                 // These are befriended for a moment only, so that each has a conversation, and
                 // then deleted or blocked. It has to happen before the lasting friends are made:
                 // a full list of friends would leave no room to add them.
                 befriend(number);
                 if (number < 2 * kMaxFriends) {
                     ok(*popular, cmd::FriendDelete, {member(number).uid()});
                     // After the deletion the other player adds the popular one again and is not
                     // added back, which is the state `FRIEND` counted below.
                     ok(member(number), cmd::FriendAdd, {popular->uid()});
                 } else {
                     ok(*popular, cmd::FriendBlock, {member(number).uid(), 0});
                 }
             }
             for (size_t number = 0; number < kMaxFriends; ++number) befriend(number);
             const std::vector<FriendEntry> list = popular->ask(cmd::FriendList).info;
             // Each of the three parts must stand at its bound, or the size measured would be that
             // of a shorter list.
             EXPECT_EQ(std::ranges::count(list, FRIEND_TO_EACH_OTHER, &FriendEntry::state), kMaxFriends);
             EXPECT_EQ(std::ranges::count(list, FRIEND, &FriendEntry::state), kMaxFriends);
             EXPECT_EQ(std::ranges::count(list, BLOCK, &FriendEntry::state), kMaxBlocked);
         },
         [&] { return bytesOf(*popular, cmd::FriendList); }},
        {"the four mail boxes, with the longest titles, names and report parameters",
         {"19000 .mail_list"},
         [&] {
             const std::string title = longestText(server::kLongestMailTitle);
             const std::string gm =
                 formatText("send_mail %d %s 附件 %d 10032 1", popular->uid(), title, toInt(E_ROLE_ATTR_TYPE::TOOL));
             // Both who write letters get the value that the mail parameter names before they send
             // any, as `ok` treats a refused letter as a failure.
             for (Bot* sender : {popular.get(), &member(1)})
                 server::setValue(sender->player(), {E_BASE_ATTR::DH_ID, systemParam<int>(kMailRankParam)});
             // Each round puts one mail in each of the four boxes: a letter the popular player
             // sends, one it receives, one from the `send_mail` command and a report. After
             // `kMailBoxSize` rounds all four are full.
             for (int i = 0; i < kMailBoxSize; ++i) {
                 ok(*popular, cmd::MailSend, {counted(std::vector{member(0).uid()}), title, "见字如面"});
                 ok(member(1), cmd::MailSend, {counted(std::vector{popular->uid()}), title, "见字如面"});
                 ok(member(2), cmd::Gm, {gm});
                 // `INT64_MAX` takes 19 digits, the most a positive number of that type can have,
                 // so the report's parameter is as long as such a number can make it.
                 server::mailReport(popular->player(), title,
                                    {E_CONTENT_TYPE::SLG_BAT_ID, {std::to_string(INT64_MAX), "", "0"}});
                 // Each writes again once the wait between two letters is over.
                 passTime(RequestWaits::kLetter.seconds);
             }
         },
         [&] { return bytesOf(*popular, cmd::MailList, {0}); }},
        {"a private conversation",
         {"12001 .content"},
         [&] {
             for (size_t line = 0; line < 60; ++line) {
                 Bot& writer = line % 2 ? member(0) : *popular;
                 whisper(writer, &writer == popular.get() ? member(0) : *popular, line % 3 == 0);
             }
         },
         [&] {
             // Asks for 1000 lines, far more than were written, so that the request's own count
             // does not keep the reply small.
             return bytesOf(*popular, cmd::ChatHistory, {member(0).uid(), E_CHAT_CHANNEL::CN_FRIEND, 0, 1000});
         }},
        {"the world channel, and a catch-up from its beginning",
         {"12003 .content"},
         [&] {
             for (size_t line = 0; line < 60; ++line) say(member(line), E_CHAT_CHANNEL::CN_WORLD, 0, line % 2);
         },
         [&] {
             // The catch-up from 0 is a reply of its own and has its own check, since the entry
             // gives back only the history's size.
             EXPECT_LE(bytesOf(*popular, cmd::ChatCatchUp, {E_CHAT_CHANNEL::CN_WORLD, 0}), size_t(Frame::kMaxBody));
             return bytesOf(*popular, cmd::ChatHistory, {0, E_CHAT_CHANNEL::CN_WORLD, 0, 1000});
         }},
        {"a comment board",
         {"12100 .content", "12100 .ids"},
         [&] {
             for (size_t number = 0; number < 60; ++number)
                 ok(member(number), cmd::CommentAdd, {CommentKind::Talisman, 6025, longestText(360)});
         },
         [&] {
             return bytesOf(*popular, cmd::CommentList, {CommentKind::Talisman, 6025});
         }},
        {"a guild's record, with its members, applications and invitations, and its channel and log",
         {"27000 .member", "27000 .apply", "27000 .invitas", "27017 .member", "27017 .apply", "27017 .invitas",
          "27019 .log"},
         [&] {
             Bot& leader = member(0);
             found(leader, 0, false);
             const int64_t guild = leader.ask(cmd::LeagueData).id;
             size_t number = 1;
             // The comma makes each turn ask to join and then test the answer, so the loop ends at
             // the first refusal with `number` at the player who was refused. With a limit of 30,
             // members 1 to 29 join beside the leader and 30 is refused.
             for (; member(number).ask(cmd::LeagueJoin, {guild}), member(number).lastCode() == 0; ++number) {
                 say(member(number), E_CHAT_CHANNEL::CN_LEAGUE, 0, number % 2);
             }
             EXPECT_EQ(member(number).lastCode(), LeagueCode::LeagueFull);
             // Each promotion and demotion writes a line of the log.
             for (int line = 0; line < 120; ++line) ok(leader, cmd::LeagueAppoint, {member(1).uid(), 1 + line % 2});
             // Approval is switched on only once the guild is full; earlier, the joins above would
             // have waited as applications.
             ok(leader, cmd::LeagueSetting, {0, 0, 1});
             // The increment comes first, which skips the refused player. With that limit of 30,
             // members 31 to 80 apply and 81 to 130 are invited. The next entry needs member 139
             // to be untouched by this guild, so the starting limit may be at most 38.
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
         {"27011 .list", "27010 .apply", "27010 .invitas", "27018 .apply", "27018 .invitas"},
         [&] {
             // Those beyond the one guild's members, applicants and invited lead guilds of their own.
             for (size_t number = 140; number < 140 + LeagueRule::kListSize + 10; ++number) {
                 // Ten more guilds than the list shows, each letting players in by approval, so
                 // that member 139 stays outside and can apply to one after another. The first 20
                 // applications, to the guilds of 140 to 159, wait; the rest are refused. The
                 // invitations' codes go unchecked, and their number is checked below.
                 found(member(number), number, true);
                 member(number).ask(cmd::LeagueInvite, {counted(std::vector{member(139).uid()})});
                 member(139).ask(cmd::LeagueJoin, {member(number).ask(cmd::LeagueMyData).id});
                 EXPECT_EQ(member(139).lastCode(), number < 140 + 20 ? 0 : LeagueCode::TooManyApplications);
             }
         },
         [&] {
             // The count comes from the client, so a negative one and the largest possible one
             // must both give the same bounded list as the ordinary count.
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
         {"16051 .info"},
         [&] {
             // This team stays for the rest of the test: it is the first of those counted in the
             // team list, and the one the applicants apply to.
             ok(*popular, cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
             for (int line = 0; line < 60; ++line) ok(*popular, cmd::TeamChatSend, {longestLine(500)});
             // Shows that 500 bytes is indeed the longest line taken, so the log was filled with
             // the largest entries it can have.
             popular->ask(cmd::TeamChatSend, {longestLine(501)});
             EXPECT_EQ(popular->lastCode(), ResultCode::TooLong);
         },
         [&] { return bytesOf(*popular, cmd::TeamChat, {0}); }},
        {"the log of guild gifts",
         {"27123 .gift_log"},
         [&] {
             // Each gift is opened as soon as it is given, since a member's unopened gifts are
             // limited too and would stop the log from filling. The amount, `INT32_MAX`, is the
             // largest its type holds.
             for (int gift = 0; gift < 2000; ++gift) {
                 server::giveLeagueGift(member(1).player(), LeagueGiftConfig.begin()->id,
                                        {{E_CURRENCY_ATTR::GOLD, INT32_MAX}}, &member(2).player());
                 member(1).ask(cmd::LeagueOpenGift, {0});
             }
         },
         [&] { return bytesOf(member(1), cmd::LeagueGiftLog); }},
        {"the world-map teams, as many as may stand, each of three, led by the longest names, beyond which none is "
         "made",
         {"16000 .list"},
         [&] {
             // The popular player leads one already; each other team takes in two who apply.
             size_t number = 0;
             // Starts at 1 for the popular player's team. Each turn uses three members in a row:
             // team 1 takes 0, 1 and 2, team 2 takes 3, 4 and 5. The numbers reached must stay
             // below `kTeamApplicants`, so that those who apply later are in no team.
             for (int team = 1; team < kMostTeams; ++team) {
                 Bot& leader = member(number++);
                 ok(leader, cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
                 const int64_t id = leader.ask(cmd::MyTeam).id;
                 for (int mate = 0; mate < 2; ++mate) {
                     Bot& applicant = member(number++);
                     ok(applicant, cmd::TeamOpt, {E_TEAM_OPT::APPLY, id});
                     ok(leader, cmd::TeamAgree, {applicant.uid()});
                 }
             }
             // The next free member, in no team, so that its refusal can come only from the number
             // of teams.
             member(number).ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
             EXPECT_EQ(member(number).lastCode(), kTooManyTeams);
         },
         [&] {
             const s2c_team_list teams = popular->ask(cmd::TeamList, {0});
             EXPECT_EQ(teams.list.size(), size_t(kMostTeams));
             return packRecord(teams).size();
         }},
        {"the applicants for a team, told one by one and rejected all at once",
         {"16002 .apply_list", "16002 .del_list"},
         [&] {
             const int64_t team = popular->ask(cmd::MyTeam).id;
             for (size_t number = kTeamApplicants; number < kTeamApplicants + kMostTeamApplicants; ++number)
                 ok(member(number), cmd::TeamOpt, {E_TEAM_OPT::APPLY, team});
             // With 0 in place of a player's id, the one request rejects all who wait, and the
             // leader is told in a single push that names every one of them.
             ok(*popular, cmd::TeamReject, {0});
         },
         [&] {
             const std::vector<s2c_team_apply> told = popular->pushes(cmd::TeamApplications);
             EXPECT_EQ(told.back().del_list.size(), size_t(kMostTeamApplicants));
             // Applicants arrive in many small pushes and leave in one large one, so the largest
             // of them is what must fit.
             size_t largest = 0;
             for (const s2c_team_apply& each : told) largest = std::max(largest, packRecord(each).size());
             return largest;
         }},
        {"a castle garrisoned by as many of its guild as it holds, each garrison a full troop, and a spy's report of it",
         {"31100 .helpers", "31122 .helpers", "31110 .guider_info"},
         [&] {
             // A new guild that lets players in at once, with members from a range that the
             // earlier entries leave alone.
             Bot& owner = member(kGarrisoned);
             found(owner, kGarrisoned, false);
             const int64_t guild = owner.ask(cmd::LeagueData).id;
             ok(owner, cmd::SlgWorldPosState, {kPlaceCastle});
             // Read after the request that puts the castle on the map, since it is the target of
             // both the garrisons and the spy.
             const int castle = server::readSide(owner.player()).pos;
             size_t number = kGarrisoned + 1;
             for (; member(number).ask(cmd::LeagueJoin, {guild}), member(number).lastCode() == 0; ++number) {
                 // Once the castle is full of garrisons the rest still join, because the loop must
                 // run until the guild refuses someone: that player is the outsider who spies.
                 if (std::ssize(server::readSide(owner.player()).helpers) >= mostGarrisons()) continue;
                 Bot& guard = member(number);
                 ok(guard, cmd::SlgWorldPosState, {kPlaceCastle});
                 // Gives the guard a troop to send: an attendant, the opened defence troop, a
                 // line-up with its strongest attendant, then the soldiers. The grant comes first
                 // so that there is at least one attendant for `at(0)`, and the line-up is stored
                 // before the soldiers are filled into it.
                 arrange([&] {
                     guard.player().grant({{E_ROLE_ATTR_TYPE::ATTENDANT, 2209, 1}});
                     openTroops(guard.player(), {server::kDefenceTroop});
                     server::LineUp defence;
                     defence.attendants.at(0) = server::strongestAttendants(guard.player(), 1).at(0);
                     guard.player().state<server::LineUps>().troops[server::kDefenceTroop] = defence;
                     fillTroopSoldiers(guard.player(), server::kDefenceTroop);
                 });
                 ok(guard, cmd::SlgHelpLeague, {castle, owner.uid()});
                 ++garrisons;
             }
             ASSERT_EQ(std::ssize(server::readSide(owner.player()).helpers), mostGarrisons());
             EXPECT_EQ(member(number).lastCode(), LeagueCode::LeagueFull);
             // Each garrison as large as a troop goes: the mid-game account's first, of a full line-up.
             arrange([&] {
                 // Replaces each garrison's troop with that of the demo account's first, because a
                 // new guard's own has a single attendant and would make a far smaller entry.
                 const SlgTeamInfo fullest = server::troopOf(server.player(server::World::kDemoAccount), 1).info;
                 for (SlgHelper& helper : server::sideOf(owner.player()).helpers) helper.queue = fullest;
             });
             // The player whom the guild refused, and so no guildmate of the castle's owner.
             spy = &member(number);
             arrange([&] { spy->player().grant(spyPrice()); });
             ok(*spy, cmd::SlgSpy, {castle});
         },
         [&] {
             Bot& owner = member(kGarrisoned);
             const s2c_slg_my_map_info castle = owner.ask(cmd::SlgMyMapInfo);
             EXPECT_EQ(castle.helpers.size(), garrisons);
             // The guild took in as many as its level lets in; at the largest level the lists hold more of the same.
             const auto atTheLargestLevel = [&](size_t bytes, size_t entries, size_t entryBytes) {
                 // Adds the entries that a guild of the largest level could still bring, each at
                 // the size of one already there; the 1 is the owner, who does not garrison its
                 // own castle. With a largest guild of 100, 29 entries and 400 bytes each, it adds
                 // 70 * 400 = 28,000 bytes. `entries` must not exceed `largestGuild - 1`, as the
                 // numbers are unsigned.
                 return bytes + (size_t(largestGuild) - 1 - entries) * entryBytes;
             };
             // The report is reached as a client would reach it: the newest mail pushed to the spy
             // carries the report's id as the first value of its first parameter.
             const std::string reportId = spy->pushes(cmd::MailNew).back().mail_info.param.at(0).value.at(0);
             const s2c_slg_spy_report report = spy->ask(cmd::SlgSpyReport, {std::stoll(reportId), 0});
             EXPECT_EQ(report.guider_info.size(), castle.helpers.size() + 1);
             // The owner is told of a change with the list as the reply gives it.
             EXPECT_EQ(owner.pushes(cmd::SlgHelpUpdate).back().helpers.size(), garrisons);
             const s2c_slg_help_update told{.help_info = castle.help_info, .helpers = castle.helpers};
             EXPECT_LE(atTheLargestLevel(packRecord(told).size(), garrisons, packRecord(told.helpers.back()).size()),
                       size_t(Frame::kMaxBody));
             EXPECT_LE(atTheLargestLevel(packRecord(report).size(), castle.helpers.size(),
                                         packRecord(report.guider_info.back()).size()),
                       size_t(Frame::kMaxBody));
             return atTheLargestLevel(packRecord(castle).size(), castle.helpers.size(),
                                      packRecord(castle.helpers.back()).size());
         }},
    };

    // Every list that the replies and pushes hold is filled here or held by the tables, and each named one is theirs.
    const std::set<std::string> replied = listsOfEveryMessage(server.rules(), netCom().handledCommands());
    // From each path to what bounds it. Paths of the filled lists go in first, so a held path that
    // repeats one of them fails to be inserted and is reported, as is one that `kHeldLists` names
    // twice.
    std::map<std::string, std::string> boundOf;
    for (const List& list : lists) {
        for (const std::string& path : list.lists) boundOf.emplace(path, list.what);
    }
    for (const HeldList& held : kHeldLists) {
        for (const std::string& path : held.lists) {
            EXPECT_TRUE(boundOf.emplace(path, held.bound).second) << path << " is named twice";
        }
    }
    for (const std::string& path : replied) {
        EXPECT_TRUE(boundOf.contains(path)) << path << ": fill it to its bound below, or name the tables' bound";
    }
    // The check in the other direction: a path that no message has, because its field was renamed
    // or removed or it is misspelt, must not linger as if it still covered something.
    for (const auto& [path, bound] : boundOf) EXPECT_TRUE(replied.contains(path)) << path << " is no message's list";

    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        // Each entry is measured right after its own filling, before a later one can change what
        // it filled.
        list.fill();
        const size_t bytes = list.bytes();
        EXPECT_LE(bytes, size_t(Frame::kMaxBody));
        // Prints the sizes even when they pass, so that one can see how much room each reply has
        // left before its limit.
        std::printf("%s: %zu bytes of %zu\n", list.what, bytes, size_t(Frame::kMaxBody));
    }
}

namespace {

struct MarchesOnOnePlace : Journey {
    MarchesOnOnePlace() : Journey("") {}
};

/// However many march on one castle, the record of its area carries a bounded number of the lines, the asker's own
/// first, and the detail of the attacks on it the soonest of them.
TEST_F(MarchesOnOnePlace, GoInOneReplyTheAskersOwnLinesAndTheSoonestAttacksFirst) {
    // More marches than either reply shows: of 150 lines the area's record gives 100, and of 150
    // attacks the detail gives 50.
    constexpr size_t kMarches = 150, kLinesShown = 100, kAttackersShown = 50;
    Bot defender(server, "rival4");
    const int castle = server::readSide(defender.player()).pos;
    // The map is asked for by big grid and not by tile, so the castle's position is turned into
    // the key of the grid that holds it.
    const int grid = converGridKeyToBigGrid(castle);
    int64_t own = 0;
    arrange([&] {
        server::WorldObjects& objects = server::objectsOf(server.world());
        // Writes a march straight into the world's stores. Three of them must agree: the line
        // itself, who owns it, and the index of the grid through which an area's lines are found.
        // A line missing from the index would not belong to the area asked for.
        const auto march = [&](server::Player& from, double arrival, int target) {
            const int64_t id = server.world().newId();
            // A line's ends are positions times ten plus 2, so a castle at 1234 gives 12342.
            objects.lines.set(id, {.id = id,
                                   .start_pos = server::readSide(from).pos * 10 + 2,
                                   .end_pos = target * 10 + 2,
                                   .start_time = double(server.world().now()),
                                   .end_time = arrival,
                                   .player_id = from.uid()});
            objects.owners.set(id, {.uid = from.uid(), .team = 1});
            objects.linesByGrid.change(grid).insert(id);
            return id;
        };
        // The later ones arrive sooner.
        const double far = double(server.world().now()) + 10'000;
        // Number 0 arrives last, at 10,000 seconds from now, and number 149 soonest, at 9,851. As
        // they are stored in the opposite order, a reply that took the first 50 as stored would
        // fail.
        for (size_t number = 0; number < kMarches; ++number)
            march(server.player(formatText("rival%d", 1 + number % 3)), far - double(number), castle);
        // The asker's own march is stored last and arrives no sooner than any other, so neither
        // order would bring it among the 100 lines; it is there only if own lines go first. It
        // ends beside the castle, not on it, so it is no attack.
        own = march(defender.player(), far, castle + 5);
    });

    const s2c_slg_map_info area = defender.ask(cmd::SlgMapInfo, {counted(std::vector{grid})});
    ASSERT_EQ(defender.lastCode(), 0);
    EXPECT_EQ(area.line_info.size(), kLinesShown);
    EXPECT_THAT(area.line_info, testing::Contains(testing::Field(&WorldLineRecord::id, own)));

    const s2c_slg_be_ack_detail detail = defender.ask(cmd::SlgBeAckDetail, {0});
    ASSERT_EQ(detail.info.size(), kAttackersShown);
    // The arrival of number 149, reckoned from the clock again. The exact comparison holds only if
    // the clock has not moved since the marches were stored.
    const double soonest = double(server.world().now()) + 10'000 - double(kMarches - 1);
    EXPECT_EQ(detail.info.front().ack_time, soonest);
    // Starting from the soonest and rising; with the front checked above, the reply begins where
    // it should.
    EXPECT_TRUE(std::ranges::is_sorted(detail.info, {}, &SlgEnemyPlayer::ack_time));
}

struct SavedTeams : EngineTest {};

/// A world saved with more teams than may stand, or more applicants to one than may wait, keeps the oldest that it
/// allows.
TEST_F(SavedTeams, BeyondTheMostThatMayStandAreDismissedAsTheWorldLoads) {
    Value world = server::Server().world().save();
    const int64_t leader = world["players"][0]["Account"]["uid"].asInt64();
    Value applicants = Value::list();
    // Ten more applicants than may wait, with ids counted up from the leader's in the order they
    // applied, so that the ids tell which end of the list was cut.
    for (int64_t uid = 1; uid <= kMostTeamApplicants + 10; ++uid) applicants.push(leader + uid);
    Value teams = Value::map();
    // Twenty more teams than may stand, numbered from 1 so that a lower id is an older team. All
    // have the same leader and applicants, as only the counts matter here.
    for (int64_t id = 1; id <= kMostTeams + 20; ++id) {
        teams.set(std::to_string(id),
                  Value::map({{"id", id},
                              {"targetLv", 1},
                              {"seats", Value::map({{"1", Value::map({{"uid", leader}, {"state", 1}})}})},
                              {"applicants", applicants}}));
    }
    // The part is copied out, changed and set back, since setting a key in the copy does not alter
    // `world`.
    Value saved = world["world"];
    saved.set("GroupTeams", Value::map({{"teams", teams}}));
    world.set("world", saved);
    // Through text and back, so that the server loads what a stored world would give it, with the
    // map's keys as text.
    world = parseJson(toJson(world));

    server::Server loaded({.world = &world});
    // Saved again after loading, which shows what the server kept and not what it was given.
    const Value kept = loaded.world().save()["world"]["GroupTeams"]["teams"];
    ASSERT_EQ(kept.size(), size_t(kMostTeams));
    // The size alone would not tell which teams stayed: ids 1 to `kMostTeams` must all be there,
    // so the 20 dismissed are the newest.
    for (int64_t id = 1; id <= kMostTeams; ++id) EXPECT_FALSE(kept[id].isNil()) << id;
    const Value waiting = kept[1]["applicants"];
    ASSERT_EQ(waiting.size(), size_t(kMostTeamApplicants));
    EXPECT_EQ(waiting[0].asInt64(), leader + 1) << "the oldest stay";
}

}  // namespace
