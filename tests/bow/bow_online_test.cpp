// The arena against the server: the seeded history, the season's match and fight, the ladder's challenge between two
// players over the real protocol, and the refusals that leave the store as it was.
#include "config/BowConfig.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "protocol/shop.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/bow.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/LineUps.h"
#include "types/BattleType.h"
#include "types/DeployType.h"
#include "types/RankType.h"
#include "ui/battle/BattleBaseDataDelegate.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/deploy/deployParams.h"
#include "ui/role/PlayerDB.h"

namespace {

// Fixture for the tests that drive the arena's own client requests and then read the client store.
// Each step is a request, a wait for its answer, and expectations on what that answer left in the
// store or on the server.
class BowOnline : public Journey {
protected:
    BowDB& store() { return *Game.bowDB; }
    // Turns a callback request into a blocking step. The callback writes to a local by reference,
    // so the wait has to outlast the request. It suits only requests whose callback runs: a
    // refused practice fight skips it, which is why that test waits a fixed time instead.
    void ask(FunctionRef<void(Task)> request) {
        bool done = false;
        request({Game.bowCom.get(), [&done] { done = true; }});
        player.waitUntil([&] { return done; });
    }
    /// Leaves only the weakest attendant to defend the rival's ladder place.
    void weaken(const std::string& account) {
        server::Player& rival = server.player(account);
        server::LineUp lineUp;
        // The list runs from strongest to weakest, so its last entry is the weakest; the rival
        // must own at least one attendant. The other slots keep the defaults of a fresh line-up,
        // so a single weak defender stands there.
        lineUp.attendants.at(0) = server::strongestAttendants(rival).back();
        server::placeLineUp(rival, int(E_DEPLOY_TYPE::BOW_SS_DEF), lineUp);
    }
};

TEST_F(BowOnline, TheSeededHistoryHoldsADefenceLossAndLadderRecords) {
    // Counted before the request, because the shop may have been asked for earlier; only the
    // growth by one belongs to the season's handler.
    const size_t shopAsked = server.received(cmd::ShopData.id).size();
    ask([](Task done) { Game.bowCom->reqToGetBowData(done); });
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::ShopData.id).size(), shopAsked + 1);  // the season's handler asks the shop
    ask([](Task done) { Game.bowCom->reqToGetBowRank(done); });
    EXPECT_EQ(store().getBowData().all_combat_times, 35);
    EXPECT_GT(store().getLastRankScore(), 0);
    ask([](Task done) { Game.bowCom->reqBowRecord(done); });
    // Stops the test here unless there is exactly one record, since front() on an empty list is
    // undefined.
    ASSERT_EQ(store().getBowRecord(BowRecordKind::SEASON).size(), 1u);
    const BowRecord loss = store().getBowRecord(BowRecordKind::SEASON).front();
    EXPECT_FALSE(loss.isWin);
    // In a season record new_rank is negative for a loss, while in a ladder record it is a place,
    // such as 12 after a climb from 13.
    EXPECT_LT(loss.new_rank, 0);
    EXPECT_TRUE(store().bowDefLoseRed());
    EXPECT_EQ(store().getBowRecord(BowRecordKind::LADDER).size(), 2u);
    EXPECT_TRUE(store().getBowSsRecordRed());

    ask([](Task done) { Game.bowCom->reqToBowSsList(done); });
    EXPECT_EQ(store().getBowSsMyRank(), 13);
    const std::vector<BowSsData>& list = store().getBowSsList();
    // The 13 entries are the top three, the seven places above the player (6 to 12), the player's
    // own 13, and 14 and 15 below. That puts the own place at index 3 + 7 = 10, and the last entry
    // at 15.
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list.front().rank, 1);
    EXPECT_EQ(list.front().dup_id, 900012);  // no player holds the first place
    EXPECT_EQ(list[10].rank, 13);
    EXPECT_EQ(list[10].player_id, server.player().uid());
    EXPECT_EQ(list.back().rank, 15);  // the two below, which a wipe-out takes
}

TEST_F(BowOnline, ASeasonFightMovesTheScoreAndARefusalKeepsTheStore) {
    ask([](Task done) { Game.bowCom->reqToGetBowRank(done); });
    ask([](Task done) { Game.bowCom->reqToGetBowData(done); });
    // Both values are loaded before the refusals, so that there is a filled store for a refused
    // reply to leave alone.
    const int64_t score = store().getLastRankScore();
    const int fights = store().getBowData().all_combat_times;
    refuse(cmd::BowData.id);
    refuse(cmd::BowRank.id);
    ask([](Task done) { Game.bowCom->reqToGetBowData(done); });
    ask([](Task done) { Game.bowCom->reqToGetBowRank(done); });
    EXPECT_EQ(store().getBowData().all_combat_times, fights);
    EXPECT_EQ(store().getLastRankScore(), score);

    // -1 stands for no answer yet. The server's codes are 0 for success and positive for a
    // refusal, so the wait ends on either, and the assertion then tells them apart.
    int code = -1;
    Game.bowCom->reqToMatch(0, {Game.bowCom.get(), [&code](int answer) { code = answer; }});
    player.waitUntil([&] { return code >= 0; });
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(store().getMatchData());
    const int64_t left = Game.playerDB->getBowLeftTimes();
    Game.bowCom->reqToBowBattle();
    // The battle request takes no callback; the store dropping the spent match is the sign that
    // its answer came. The further second lets the player's own values follow before the fights
    // left are read.
    player.waitUntil([&] { return !store().getMatchData(); });
    player.wait(1);
    EXPECT_EQ(Game.playerDB->getBowLeftTimes(), left - 1);
    ask([](Task done) { Game.bowCom->reqToGetBowRank(done); });
    ask([](Task done) { Game.bowCom->reqToGetBowData(done); });
    // Only a change is expected, not a rise, because the fight may be won or lost.
    EXPECT_NE(store().getLastRankScore(), score);
    EXPECT_EQ(store().getBowData().all_combat_times, fights + 1);
    EXPECT_EQ(store().getLastRankAwardState(), int(BowAwardState::CLAIMABLE));
    ask([](Task done) { Game.bowCom->reqToGetBowAward(done); });
    player.wait(1);
    EXPECT_TRUE(store().isLastRankAwardGot());
}

TEST_F(BowOnline, AMonsterMatchIsFoughtAgainstTheMonsterTheServerChose) {
    // With everyone else far above, each section's lowest score and one past the top meet a monster.
    arrange([&] {
        for (server::Player& other : server.world().playersToChange()) {
            // The player is left out here because its score is set anew for each case below.
            if (other.uid() != me().uid()) server::setSeasonScore(other, 100000);
        }
    });
    for (const int64_t score : {int64_t(0), int64_t(200), int64_t(1800), int64_t(3600), int64_t(9000)}) {
        SCOPED_TRACE(score);
        // Set again on every pass, because the fight of the pass before has moved the score, and
        // the monster's dungeon is looked up from it.
        arrange([&] { server::setSeasonScore(me(), score); });
        int code = -1;
        Game.bowCom->reqToMatch(0, {Game.bowCom.get(), [&code](int answer) { code = answer; }});
        player.waitUntil([&] { return code >= 0; });
        ASSERT_EQ(code, 0);
        ASSERT_EQ(store().getMatchData()->is_monster, 1);

        // Builds the fight on the client's side from the stored match. It has to come before the
        // battle request, after which the match is gone from the store.
        BattleBaseDataDelegate builder(
            std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_ATK}));
        const std::optional<BattleReport> preFight = builder.makeBattleData();
        ASSERT_TRUE(preFight) << "the fight can be set up";
        const DungeonRow& dungeon = DungeonConfig.at(bowSeasonMonsterDungeon(score));
        EXPECT_EQ(preFight->b_bat_info.attend_id, dungeon.monster_id);
        EXPECT_EQ(preFight->b_bat_info.force, dungeon.commend_power);

        Game.bowCom->reqToBowBattle();
        player.waitUntil([&] { return !store().getMatchData(); });
        ask([](Task done) { Game.bowCom->reqBowRecord(done); });
        const int64_t battleId = store().getBowRecord(BowRecordKind::SEASON).front().battle_id;
        // The server keeps the fight under the id that the client's newest record carries, so the
        // fight really fought can be laid beside the one the client prepared.
        const BattleReport* kept = server::findReplay(server.world(), battleId);
        ASSERT_NE(kept, nullptr);
        const BattleReport& fought = *kept;
        EXPECT_EQ(fought.scene_id, preFight->scene_id) << "both sides chose the same dungeon";
        EXPECT_EQ(fought.b_bat_info.attend_id, preFight->b_bat_info.attend_id);
        std::vector<int> foughtCards, shownCards;
        for (const rec_bat_card& card : fought.b_atd_info) foughtCards.push_back(card.atd_tid);
        for (const rec_bat_card& card : preFight->b_atd_info) shownCards.push_back(card.atd_tid);
        // Comparing the whole vectors checks the number of cards and their order as well as their
        // ids.
        EXPECT_EQ(shownCards, foughtCards);
    }
}

TEST_F(BowOnline, BothPlayersSeeTheirLadderPlacesSwapAndTheDefendersRecord) {
    weaken("rival1");
    raiseToOpen(server.player("rival1"), {E_SYSTEM_TYPE::BOW_SS});
    Bot rival(server, "rival1");
    ASSERT_EQ(rival.ask(cmd::BowSsList, {0}).my_rank, 12);
    // Records pushed before the challenge are counted, so that a later push can be told from an
    // old one.
    const size_t heard = rival.pushes(cmd::BowRecord).size();

    ask([](Task done) { Game.bowCom->reqToBowSsList(done); });
    const int64_t rivalId = server.player("rival1").uid();
    ASSERT_EQ(store().getBowSsDataByPlayerId(rivalId)->rank, 12);
    int code = -1;
    Game.bowCom->reqToGoBowSsBattle(12, rivalId, {Game.bowCom.get(), [&code](int answer) { code = answer; }});
    player.waitUntil([&] { return code >= 0; });
    ASSERT_EQ(code, 0);
    player.wait(1);

    ask([](Task done) { Game.bowCom->reqToBowSsList(done); });
    ask([](Task done) { Game.bowCom->reqBowRecord(done); });
    const BowRecord climb = store().getBowRecord(BowRecordKind::LADDER).front();
    ASSERT_EQ(climb.result, 1) << "the weakened defence should have fallen";
    EXPECT_EQ(store().getBowSsMyRank(), 12);
    EXPECT_EQ(climb.old_rank, 13);
    EXPECT_EQ(climb.new_rank, 12);

    EXPECT_EQ(rival.ask(cmd::BowSsList, {0}).my_rank, 13);
    const std::vector<s2c_bow_record> pushed = rival.pushes(cmd::BowRecord);
    ASSERT_GT(pushed.size(), heard);
    const rec_bow_record& defended = pushed.back().battle_rec_list.front();
    EXPECT_EQ(defended.battle_type, 2);
    // The b side is the defender: attend_id holds the rival's player id here, where a monster
    // match holds the monster's id. The a side is the challenger, whose new place is 12.
    EXPECT_EQ(defended.battle_data.b_bat_info.attend_id, rivalId);
    EXPECT_EQ(defended.a_new_rank, 12);

    // The rival's place is now below, and the ladder view challenges it as it does any other: the fight is fought and
    // recorded, its win scores, and both places stay.
    const size_t records = store().getBowRecord(BowRecordKind::LADDER).size();
    const int64_t score = server::boardScore(me(), toInt(E_RANK_TYPE::BOW_SS_DAILY));
    // Without this reset the 0 left by the first challenge would end the next wait at once.
    code = -1;
    Game.bowCom->reqToGoBowSsBattle(13, rivalId, {Game.bowCom.get(), [&code](int answer) { code = answer; }});
    player.waitUntil([&] { return code >= 0; });
    EXPECT_EQ(code, 0);
    player.wait(1);
    ask([](Task done) { Game.bowCom->reqToBowSsList(done); });
    ask([](Task done) { Game.bowCom->reqBowRecord(done); });
    EXPECT_EQ(store().getBowSsMyRank(), 12);
    EXPECT_EQ(rival.ask(cmd::BowSsList, {0}).my_rank, 13);
    ASSERT_EQ(store().getBowRecord(BowRecordKind::LADDER).size(), records + 1);
    const BowRecord below = store().getBowRecord(BowRecordKind::LADDER).front();
    EXPECT_EQ(std::pair(below.old_rank, below.new_rank), std::pair(12, 12));
    // The result of this second fight is not fixed, so the daily score is checked for both
    // outcomes: 10 more for a win, unchanged otherwise.
    EXPECT_EQ(server::boardScore(me(), toInt(E_RANK_TYPE::BOW_SS_DAILY)), score + (below.result == 1 ? 10 : 0));
    // From 13 the places 6 to 12 are in view, so 11 is among them. The request carries 0 where the
    // client sends the holder's id, and gets the same code as a place out of view.
    EXPECT_EQ(rival.ask(cmd::BowSsBattle, {11, 0}).code, 26024001);
}

/// The ladder takes a challenge or a wipe-out only of a place that the player's list shows, and the top three only from
/// place 13 or better, or unranked: the refusals of the ladder view; and a slogan of own words only within the top 20
/// or unranked, as the figure view allows. The seeded ladder has the rivals at 5 to 12 and the mid-game player at 13;
/// the novice is unranked until it wins the last place.
class LadderRequests : public Journey {
public:
    LadderRequests() : Journey("") {}
};

// The cases form one story and depend on their order: the novice's own words are accepted while it
// is unranked, it then wins place 3000, and the same words are refused. Moving a row changes the
// place from which later rows are judged.
TEST_F(LadderRequests, OnlyAPlaceTheListShowsIsTakenAndTheTopThreeFromThirteenOrBetter) {
    server::Player& novice = server.player(server::World::kNoviceAccount);
    // The ladder opens with the cultivation that its function names, for the novice and the rival who climbs.
    raiseToOpen(novice, {E_SYSTEM_TYPE::BOW_SS});
    raiseToOpen(server.player("rival1"), {E_SYSTEM_TYPE::BOW_SS});
    // It fights with the mid-game player's five strongest attendants, enough for the last place's defender.
    for (const int tid : server::strongestAttendants(server.player("demo"), 5)) {
        const server::Attendant& theirs = server::attendantOf(server.player("demo"), tid);
        server::placeAttendant(novice, tid, theirs.level, theirs.breach);
    }
    placeStrongestOrWeakest(novice, E_DEPLOY_TYPE::BOW_SS_ATK, false);
    Bot newcomer(server, server::World::kNoviceAccount), climber(server, "rival1"), demo(server, "demo");
    demo.player().grant({AttrTriple::item(10032, 2)});
    // These tags only choose the request in the loop below; they are never sent.
    constexpr int kChallenge = 0, kWipeOut = 1, kOwnWords = 2;
    const struct {
        // A reference, so that every row for one player speaks through the same connection.
        Bot& who;
        int request;
        int place;
        int code;
        const char* why;
    } cases[] = {
        {climber, kChallenge, 4, 26024001, "place 12 shows 5 to 11 above it, not 4"},
        {newcomer, kChallenge, 100, 26024001, "unranked, the list shows the top three and the last seven"},
        {newcomer, kOwnWords, 0, 0, "unranked, own words are shown"},
        {newcomer, kChallenge, 3000, 0, "the last place is shown to the unranked"},
        {newcomer, kOwnWords, 0, 26022001, "at place 3000 own words would not be shown"},
        {demo, kOwnWords, 0, 0, "place 13 is within the top 20"},
        {newcomer, kChallenge, 1, 26024002, "from place 3000 the top three are out of reach"},
        {newcomer, kChallenge, 2000, 26024001, "place 3000 shows 2993 to 2999 above it"},
        {demo, kWipeOut, 20, 26024001, "place 13 shows 14 and 15 below it"},
        {demo, kWipeOut, 15, 0, "a place shown below"},
        {demo, kChallenge, 1, 0, "place 13 reaches the top three"},
    };
    for (const auto& [who, request, place, code, why] : cases) {
        if (request == kOwnWords) {
            who.ask(cmd::BowSsSetSlogan, {kOwnWordsSlogan, "来战"});
        } else if (request == kChallenge) {
            who.ask(cmd::BowSsBattle, {place, 0});
        } else {
            who.ask(cmd::BowSsWipe, {place, 0});
        }
        EXPECT_EQ(who.lastCode(), code) << place << ": " << why;
        if (request == kChallenge && place == 3000) {
            // Code 0 says only that the challenge was accepted, not that it was won. The rows
            // after this one need the novice at 3000, so a lost fight ends the test here.
            ASSERT_EQ(who.ask(cmd::BowSsList, {0}).my_rank, 3000) << "the novice took the last place";
        }
    }
}

TEST_F(BowOnline, AWipeOutCostsAFightAndTheItem) {
    ask([](Task done) { Game.bowCom->reqToBowSsList(done); });
    // Two items, so that one remains after the first wipe-out and the later refusal of place 5
    // cannot come from an empty bag.
    grant({AttrTriple::item(10032, 2)});
    const int64_t left = Game.playerDB->getBowSsLeftTimes();
    const int64_t items = holds(10032);
    Game.bowCom->reqBowssWipeOut(15, 0);
    player.wait(1);
    EXPECT_EQ(holds(10032), items - 1);
    EXPECT_EQ(Game.playerDB->getBowSsLeftTimes(), left - 1);
    // Place 5 lies above the player's 13, and a wipe-out takes only places below; the item count
    // must stay where the first one left it.
    Game.bowCom->reqBowssWipeOut(5, 0);
    player.wait(1);
    EXPECT_EQ(holds(10032), items - 1);
}

}  // namespace

namespace {

TEST_F(BowOnline, APracticeFightSendsTheFirstTalismanApartAndARefusalSkipsTheCallback) {
    const int64_t rivalId = server.player("rival2").uid();
    bool done = false;
    refuse(cmd::BowSsSimulate.id);
    Game.bowCom->reqToSimulateBowSsBattle(rivalId, {2101, 0}, {11, 12, 13}, {Game.bowCom.get(), [&] { done = true; }});
    // A fixed wait, since the point is that the callback does not run and there is no event to
    // wait for.
    player.wait(1);
    EXPECT_FALSE(done);
    const std::vector<Value> sent = server.received(cmd::BowSsSimulate.id);
    // Traced by parts: 2 attendants, 2101 and 0; 1 first talisman, 11; 2 further ones, 12 and 13;
    // then the rival's id. The empty slot 0 is sent and counted too.
    ASSERT_EQ(sent.size(), 1u);
    // Each list goes as its count and its items.
    EXPECT_EQ(sent.front(), Value::list({2, 2101, 0, 1, 11, 2, 12, 13, rivalId}));

    const std::vector<int> mine = server::strongestAttendants(me(), 3);
    // The refusal covered one request, so this one goes through, here with no talismans at all.
    // The flag is still false from the first part, so only this callback can end the wait.
    Game.bowCom->reqToSimulateBowSsBattle(rivalId, mine, {}, {Game.bowCom.get(), [&] { done = true; }});
    player.waitUntil([&] { return done; });
}

}  // namespace
