/*
 * Checks the server's dungeon rules by sending commands straight from a bot, with no screen
 * involved. A test sets the bot's progress inside arrange, asks, and then reads three things: the
 * code of the last reply, the messages pushed to the bot and the server's own state. Pushes pile
 * up over a test, so their number and the last of them show what a command has told the player.
 * Where a rule belongs to a day, the clock is moved past midnight.
 */
#include "protocol/battle.h"
#include "protocol/dungeon.h"
#include "server/features/dungeon.h"
#include "support/Journey.h"

namespace {

constexpr int kQuickFightItem = 10067, kSweepTicket = 10032;
// Names only what is to be counted; it carries no amount, because it is passed to holds and never
// granted or charged.
const AttrTriple kMana{E_ROLE_RECOVER_ATTR::MANA};

/// The main dungeon's rules, asked by a second player whose progress stands at the end of the first chapter.
class DungeonServer : public Journey {
protected:
    // The bot joins the server that the journey already runs, as a player apart from the journey's
    // own.
    DungeonServer() : rival(server) {}

    server::DungeonProgress& progress() { return rival.player().state<server::DungeonProgress>(); }
    // Creates the record if the section has none, so even a reading call leaves one behind.
    // Assigning to the result replaces the whole record, which is why the tests name the id again.
    rec_hard_dup& elite(int section) {
        rec_hard_dup& record = progress().elite[section];
        record.id = section;
        return record;
    }

    Bot rival;
};

TEST_F(DungeonServer, RefusesWhatTheProgressOrTheDayDoesNotAllow) {
    // Section 3 has challenges left but only two stars, and section 6 has three stars but no
    // challenge, so each sweep below fails for one reason alone.
    arrange([&] {
        elite(3) = {.id = 3, .star = 2};
        elite(6) = {.id = 6, .star = 3, .beat_time = 10};
    });
    // Each row should break one rule. The progress stands at 6, so 7 is next and 9 is too far; 2
    // is passed and, being a normal section, cannot be fought again.
    const struct {
        const char* what;
        AnyCommand command;
        Payload payload;
        int code;
    } cases[] = {
        {"a section beyond the next", cmd::DungeonChallenge, {1, 9, 0}, DungeonCode::SectionLocked},
        {"a passed normal section", cmd::DungeonChallenge, {1, 2, 0}, DungeonCode::SectionLocked},
        {"an elite section without challenges", cmd::DungeonChallenge, {1, 6, 0}, DungeonCode::NoChallengeLeft},
        {"no such section", cmd::DungeonChallenge, {1, 404, 0}, DungeonCode::NoSuchSection},
        {"another player's attendant outside a guild",
         cmd::DungeonChallenge,
         {1, 7, 1, 2101, 100001, 1},
         DungeonCode::NoSuchHelper},
        {"a fight of another feature's scene", cmd::DungeonChallenge, {1, 999999, 0}, DungeonCode::NoSuchSection},
        {"a sweep short of three stars", cmd::DungeonWipeOut, {3}, DungeonCode::NotThreeStars},
        {"a sweep without challenges", cmd::DungeonWipeOut, {6}, DungeonCode::NoChallengeLeft},
        {"a sweep of a normal section", cmd::DungeonWipeOut, {2}, DungeonCode::NoSuchSection},
        {"a reset of a normal section", cmd::DungeonReset, {2}, DungeonCode::NoSuchSection},
        {"a quick fight ahead of the progress", cmd::DungeonQuickFight, {8}, DungeonCode::SectionLocked},
        {"a box of an unpassed chapter", cmd::DungeonBox, {2}, DungeonCode::SectionLocked},
    };
    for (const auto& each : cases) {
        // The commands have different reply types; wrapping the id in a command that answers only
        // a code lets one loop send them all.
        rival.ask(Command<CodeReply>(each.command.id), each.payload);
        EXPECT_EQ(rival.lastCode(), each.code) << each.what;
    }
    // A refusal must leave nothing behind: the used challenges and the progress are what they were
    // before the loop.
    EXPECT_EQ(elite(6).beat_time, 10);
    EXPECT_EQ(progress().beat_id, 6);
}

TEST_F(DungeonServer, QuickFightsArePricedByTheirNumberAndFollowedByTheProgress) {
    // One item is just enough for the second fight: it is still there after the free one and gone
    // after the next.
    arrange([&] { rival.player().grant({AttrTriple::item(kQuickFightItem, 1)}); });
    rival.ask(cmd::DungeonQuickFight, {6});
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_EQ(rival.player().holds(AttrTriple::item(kQuickFightItem)), 1) << "the first of the day is free";
    rival.ask(cmd::DungeonQuickFight, {6});
    EXPECT_EQ(rival.player().holds(AttrTriple::item(kQuickFightItem)), 0);
    // Each granted fight is followed by one push of the progress. The refused third one adds none,
    // so midnight's push below is number 3.
    ASSERT_EQ(rival.pushes(cmd::DungeonData).size(), 2u);
    EXPECT_EQ(rival.pushes(cmd::DungeonData).back().q_times, 2);
    rival.ask(cmd::DungeonQuickFight, {6});
    EXPECT_EQ(rival.lastCode(), DungeonCode::NoQuickFightLeft) << "a VIP of level 0 has two";

    arrange([&] {
        // Gives midnight a used count to clear, which the loop at the end finds back at 0.
        elite(6) = {.id = 6, .star = 3, .beat_time = 3};
        passDay();
    });
    EXPECT_EQ(progress().q_times, 0);
    ASSERT_EQ(rival.pushes(cmd::DungeonData).size(), 3u) << "midnight tells a player who stays in the game";
    const s2c_dungeon_data renewed = rival.pushes(cmd::DungeonData).back();
    EXPECT_EQ(renewed.q_times, 0);
    for (const rec_hard_dup& record : renewed.hard_dup_info) EXPECT_EQ(record.beat_time, 0) << record.id;
}

TEST_F(DungeonServer, ResetsAndSweepsChargeAndTellTheEliteRecord) {
    arrange([&] {
        // Nine of the ten challenges are used, so a single sweep is still allowed and brings the
        // count to 10.
        elite(6) = {.id = 6, .star = 3, .beat_time = 9};
        rival.player().grant({AttrTriple::item(kSweepTicket, 2)});
    });
    const int64_t mana = rival.player().holds(kMana), tickets = rival.player().holds(AttrTriple::item(kSweepTicket));
    const auto swept = rival.ask(cmd::DungeonWipeOut, {6});
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_FALSE(swept.awards.empty());
    EXPECT_EQ(rival.player().holds(kMana), mana - 6);
    EXPECT_EQ(rival.player().holds(AttrTriple::item(kSweepTicket)), tickets - 1);
    // The client learns the new count from this push and not from the sweep's own reply.
    ASSERT_FALSE(rival.pushes(cmd::DungeonHardUpdate).empty());
    EXPECT_EQ(rival.pushes(cmd::DungeonHardUpdate).back().hard_dup->beat_time, 10);

    // The reset is paid for in gold, so the bot gets some first.
    arrange([&] { rival.player().grant({{E_CURRENCY_ATTR::GOLD, 100}}); });
    rival.ask(cmd::DungeonReset, {6});
    EXPECT_EQ(rival.lastCode(), 0);
    // A reset clears the used challenges and counts itself, and that second count is what refuses
    // the next reset.
    EXPECT_EQ(rival.pushes(cmd::DungeonHardUpdate).back().hard_dup->beat_time, 0);
    EXPECT_EQ(rival.pushes(cmd::DungeonHardUpdate).back().hard_dup->reset_time, 1);
    rival.ask(cmd::DungeonReset, {6});
    EXPECT_EQ(rival.lastCode(), DungeonCode::NoResetLeft) << "a VIP of level 0 resets once a day";

    arrange([&] { passDay(); });
    // The number of resets belongs to the day as well and starts again at midnight.
    EXPECT_EQ(elite(6).reset_time, 0);
}

TEST_F(DungeonServer, AWinIsToldOnlyOnceTheBattleHasBeenLeft) {
    const int64_t mana = rival.player().holds(kMana);
    rival.ask(cmd::DungeonChallenge, {1, 7, 0});
    EXPECT_EQ(rival.lastCode(), 0);
    // The win counts on the server at once and the mana is spent, but only the fight itself has
    // been pushed so far: telling the pass now would give the result away before the battle is
    // over.
    EXPECT_EQ(progress().beat_id, 7);
    EXPECT_EQ(rival.player().holds(kMana), mana - 6);
    EXPECT_FALSE(rival.pushes(cmd::BattleFight).empty());
    EXPECT_TRUE(rival.pushes(cmd::DungeonPass).empty());
    EXPECT_TRUE(rival.pushes(cmd::DungeonHardUpdate).empty());

    // Leaving the battle releases what was held back: the pass, the elite record with its stars
    // and the new progress.
    rival.ask(cmd::BattleLeave, {0});
    ASSERT_EQ(rival.pushes(cmd::DungeonPass).size(), 1u);
    EXPECT_EQ(rival.pushes(cmd::DungeonPass).back().id, 7);
    EXPECT_GT(rival.pushes(cmd::DungeonHardUpdate).back().hard_dup->star, 0);
    EXPECT_EQ(rival.pushes(cmd::DungeonData).back().beat_id, 7);

    // A replayable clear is kept for the section.
    const auto clears = rival.ask(cmd::DungeonStrategy, {0, 7});
    ASSERT_FALSE(clears.battle.empty());
    EXPECT_NE(clears.battle.front().battle_id, 0);

    // Fighting it again passes nothing.
    rival.ask(cmd::DungeonChallenge, {1, 7, 0});
    rival.ask(cmd::BattleLeave, {0});
    // The push still comes after a repeated win, with id 0 to say that no new section was passed.
    EXPECT_EQ(rival.pushes(cmd::DungeonPass).back().id, 0);
}

TEST_F(DungeonServer, TheIdlePileGrowsByTheMinuteAndEmptiesWhenCollected) {
    // Moves the pile's start back by an hour, so that there is something to collect without
    // waiting.
    arrange([&] { progress().off_time = server.world().now() - 3600; });
    // Asking for the pile only shows it; the silver arrives with the separate command that
    // collects it.
    const auto pile = rival.ask(cmd::DungeonHandup, {0});
    EXPECT_FALSE(pile.info.empty());
    const int64_t silver = rival.player().holds(E_CURRENCY_ATTR::SILVER);
    rival.ask(cmd::DungeonDrawHandup, {0});
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_GT(rival.player().holds(E_CURRENCY_ATTR::SILVER), silver);
    // The collection pushes the emptied pile, so the client need not ask for it again.
    EXPECT_TRUE(rival.pushes(cmd::DungeonHandup).back().info.empty());
    rival.ask(cmd::DungeonDrawHandup, {0});
    // Less than a minute has passed since the pile was emptied, so it holds nothing and the second
    // request is refused.
    EXPECT_EQ(rival.lastCode(), DungeonCode::NothingToCollect);
}

TEST_F(DungeonServer, EverySectionsIdlePileCanBeCollected) {
    for (const int section : {7, 14, 15, 16, 17, 18, 60}) {
        arrange([&] {
            // The section is set directly, since the bot's progress of 6 would not reach these.
            // The start is moved back in each round because the collection before it emptied the
            // pile.
            progress().idle_section = section;
            progress().off_time = server.world().now() - 3600;
        });
        rival.ask(cmd::DungeonDrawHandup, {0});
        EXPECT_EQ(rival.lastCode(), 0) << "section " << section;
    }
}

}  // namespace
