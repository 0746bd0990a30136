/*
 * Checks the model behind the battle screen: how it reads a fight record, keeps it for a replay,
 * moves HP and fury, and preloads figures and skills. The tests build a small record, hand it to
 * setReport and then ask the getters, which answer from that record until the next one arrives.
 * Events and callbacks are collected in local lists and counters, and frames are stepped by hand
 * wherever work is spread over time. Most tests run without a logged-in player; those about the
 * player's own part in a fight use the journey fixture at the end.
 */
#include "ui/battle/BattleDB.h"

#include "battle/battle_tables.h"
#include "config/AttendantConfig.h"
#include "config/Settings.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "protocol/codec.h"
#include "protocol/record_text.h"
#include "server/features/battle.h"
#include "support/GameTest.h"
#include "support/Journey.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/dungeon/DungeonCom.h"

namespace {

// One skill a card, so a side built from these has as many heads as cards.
rec_bat_card card(int tid, int skill, int skin = 0) {
    return {.atd_tid = tid, .lv = 10, .skill_id = {skill}, .skin_id = skin};
}

// Side a has won with 45 HP left against 55 lost, a share of 0.45. It starts at 900 of 1000 HP and
// the enemy, a monster, at 800 of 800. Many expected numbers below follow from these values, so
// changing one here moves results in several tests.
BattleReport fight() {
    BattleReport record{.scene_id = 101,
                        .result = 1,
                        .award = {{1, 2, 500}},
                        .param = "old_rank=12;new_rank=9",
                        .a_left_hp = 45,
                        .a_lose_hp = 55,
                        .a_bat_info = {.type = 1, .attend_id = 7, .lead = 12, .hp = 900, .max_hp = 1000, .fury = 30},
                        .b_bat_info = {.type = 2, .attend_id = 10006, .lead = 103, .hp = 800, .max_hp = 800},
                        .a_atd_info = {card(2201, 220100), card(2103, 210300, 0)},
                        .b_atd_info = {card(2108, 310810), card(2111, 1250820)},
                        .a_ts_info = {{.tal_tid = 1, .master = 1}, {.tal_tid = 2, .master = 0}, {.tal_tid = 3}}};
    // The round holds no attacks, so a preload of this record finds figures but no skills.
    record.round_info.push_back({.a_hp = 800, .b_hp = 600});
    return record;
}

std::string replayFile() {
    return files().getWritablePath() + std::string(BattleDB::kReplayFile);
}

/// A record with something in every list, nested lists included.
BattleReport fullRecord() {
    BattleReport record = fight();
    record.id = 77;
    record.use_quick_item = 1;
    record.att_exp_changes = {{.att_id = 2201, .lv = 9, .old_exp = 1000, .add_exp = 250}};
    const rec_bat_buff shield{.buff_tid = 13, .buff_part = 1, .op = 2, .damage_type = 3, .absorb = 80, .last_round = 2};
    rec_bat_attack attack{
        .attend_part = 1, .suffer_part = 2, .atd_id = 2201, .skill_id = 220100, .param = "ex_att_id=3,2201"};
    attack.dam_list = {{.damage_part = 2,
                        .damage = 120,
                        .damage_res = 2,
                        .absorb = 5,
                        .param = "retraint=1",
                        .sin_buff_settle = {shield}}};
    attack.fury_change = {{1, 25}};
    // The nested entry is a copy of the attack as it stands here, with its hit and fury change but
    // with no leader attack and no further nesting. Filling lead_ack first would put it into the
    // copy too.
    attack.double_dam = {attack};
    attack.lead_ack = {{.attend_part = 1, .atd_id = 12, .skill_id = 400100}};
    record.round_info = {{.buff_settle = {shield}, .dam_settle = {attack}, .a_hp = 880, .b_hp = 560}};
    return record;
}

struct BattleModel : GameTest {
    BattleDB& model() { return *Game.battleDB; }
};

// Records are compared by their packed bytes, so a field that is packed but lost on either way
// shows up without a comparison written for it.
TEST_F(BattleModel, TheRecordRoundTripsOnTheWireAndThroughItsFile) {
    const BattleReport record = fullRecord();
    const std::string body = packRecord(record);
    EXPECT_EQ(packRecord(BodyReader(body).read<BattleReport>()), body);
    // This is the way through text: record to value, value to string, and back again.
    const BattleReport fromText =
        fromValue<BattleReport>(common_util::unserialize(common_util::serialize(toValue(record))), Reading::Lenient);
    EXPECT_EQ(packRecord(fromText), body);
    // A record cut short is refused whole.
    EXPECT_THROW(BodyReader(body.substr(0, body.size() / 2)).read<BattleReport>(), DecodeError);
}

TEST_F(BattleModel, ReadsTheRecordWithItsDefaults) {
    model().setReport(fight());
    EXPECT_TRUE(model().getResult());
    EXPECT_EQ(model().getSceneId(), 101);
    EXPECT_EQ(model().getBattleId(), BatSceneID::DFT);
    EXPECT_EQ(model().getRoundCnt(), 1);
    // The map sorts by key, so new_rank comes first although the record names old_rank first.
    EXPECT_EQ(model().getBatParams(), (std::map<std::string, std::string>{{"new_rank", "9"}, {"old_rank", "12"}}));
    ASSERT_EQ(model().getReward().size(), 1u);
    EXPECT_EQ(model().getReward()[0].num, 500);
    // The main talisman is the one with master 0, here the second in the list, not simply the
    // first.
    EXPECT_EQ(model().getMainTalisman(model().getFabaoInfo(EBatSide::ME))->tal_tid, 2);
    EXPECT_EQ(model().getMainTalisman(model().getFabaoInfo(EBatSide::ENEMY)), nullptr);
    EXPECT_EQ(model().getPlayerShow(EBatSide::ENEMY), 103);
    EXPECT_TRUE(model().checkEnemyIsNPC());
    EXPECT_FALSE(model().checkEnemyIsBoss());
    // Neither side carries the id of the player, so the player is a mere onlooker.
    EXPECT_EQ(model().getMyRolePlay(), EBatRolePlay::OTHER);

    BattleReport bare;
    // A leader of 0 falls back to figure 12, as the last check of this test expects.
    bare.a_bat_info.lead = 0;
    model().setReport(bare);
    EXPECT_FALSE(model().getResult());
    EXPECT_EQ(model().getSceneId(), BatSceneID::DFT);
    EXPECT_EQ(model().getRoundCnt(), 0);
    EXPECT_TRUE(model().getBatParams().empty());
    EXPECT_EQ(model().getPlayerShow(EBatSide::ME), 12);
}

TEST_F(BattleModel, StarsFollowTheShareOfHpLeft) {
    replaceRows(SystemParamConfig, "key", {{242, R"({"key": 242, "value": [50, 80]})"}});
    struct Case {
        int64_t left, lost;
        double share;
        int stars;
    };
    // A threshold belongs to the higher rating: 0.5 already earns two stars and 0.8 three. The
    // share is cut to two decimals, not rounded, so 2 of 3 gives 0.66.
    for (const Case& c : {Case{45, 55, 0.45, 1}, {50, 50, 0.5, 2}, {80, 20, 0.8, 3}, {2, 1, 0.66, 2}}) {
        BattleReport record = fight();
        record.a_left_hp = c.left;
        record.a_lose_hp = c.lost;
        model().setReport(record);
        EXPECT_DOUBLE_EQ(model().getAHpPer(), c.share) << c.left;
        EXPECT_EQ(model().getBatStar(), c.stars) << c.left;
    }
}

// The shipped thresholds are 40 and 70 percent. The server keeps the stars that the result screen shows: a share of
// exactly two thirds is 0.66, which is 2 stars and not 3, and one third is 0.33, which is 1 and not 2.
TEST_F(BattleModel, TheServerKeepsTheStarsThatTheResultScreenShows) {
    struct Case {
        int64_t left, lost;
        int stars;
    };
    // The pairs 39 and 40, then 69 and 70, stand on both sides of each threshold. 200 of 300 is
    // cut to 0.66 just as 2 of 3 is, and 7 of 10 must land on 70 percent exactly without slipping
    // below it.
    for (const Case& c : {Case{39, 61, 1}, {40, 60, 2}, {69, 31, 2}, {70, 30, 3}, {2, 1, 2}, {1, 2, 1}, {100, 0, 3},
                          {200, 100, 2}, {7, 3, 3}}) {
        BattleReport record = fight();
        record.a_left_hp = c.left;
        record.a_lose_hp = c.lost;
        model().setReport(record);
        EXPECT_EQ(model().getBatStar(), c.stars) << c.left << " of " << c.left + c.lost;
        EXPECT_EQ(server::fightStars(record), c.stars) << c.left << " of " << c.left + c.lost;
        // The HP left stays as it was, so the zero comes from the result alone.
        record.result = 2;
        EXPECT_EQ(server::fightStars(record), 0) << "a lost fight earns none";
    }
}

TEST_F(BattleModel, HitsAndBuffsMoveTheHpOfTheSideHit) {
    model().setReport(fight());
    std::vector<std::pair<std::string, EBatSide>> heard;
    for (const std::string_view name : {BattleEvent::BATTLE_HP_EVENT, BattleEvent::BATTLE_CRIT_EVENT}) {
        // The name is captured by value because the loop variable is gone by the time an event
        // arrives; the list is captured by reference and outlives the calls below.
        Game.addEventListenerWithFixedPriority(name, {this, [&heard, name](const Event& event) {
                                                          heard.emplace_back(name, event.data.as<BatSideEvent>().side);
                                                      }});
    }
    // The enemy falls from 800 to 500. The damage_res of 2 adds a critical event after the HP
    // event.
    model().onDamage(rec_bat_hit{.damage_part = 2, .damage_type = 1, .damage = 300, .damage_res = 2});
    EXPECT_EQ(model().getCurHP(EBatSide::ENEMY), 500);
    // Part 3 is neither side: an HP event goes out with side NONE, and no HP moves.
    model().onDamage(rec_bat_hit{.damage_part = 3, .damage_type = 1, .damage = 300});
    // Damage type 2 heals: 900 plus 500 gives 1400. The maximum of 1000 does not cap it, so the
    // percentage below exceeds 100.
    model().onDamage(rec_bat_hit{.damage_part = 1, .damage_type = 2, .damage = 500, .damage_res = 5});
    EXPECT_EQ(model().getCurHP(EBatSide::ME), 1400);
    EXPECT_GT(model().getHPPercent(EBatSide::ME), 100);
    // A buff's damage takes the same way as a hit once buildDamInfo has turned it into one. The
    // 9000 exceeds the 500 left, and HP stops at 0 instead of going negative.
    model().onDamage(buildDamInfo(0, EBatSide::ME, {.buff_part = 2, .damage_type = 1, .damage = 9000}));
    EXPECT_EQ(model().getCurHP(EBatSide::ENEMY), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, EBatSide>>{{"BATTLE_HP_EVENT", EBatSide::ENEMY},
                                                                    {"BATTLE_CRIT_EVENT", EBatSide::ENEMY},
                                                                    {"BATTLE_HP_EVENT", EBatSide::NONE},
                                                                    {"BATTLE_HP_EVENT", EBatSide::ME},
                                                                    {"BATTLE_CRIT_EVENT", EBatSide::ME},
                                                                    {"BATTLE_HP_EVENT", EBatSide::ENEMY}}));

    model().setCurHP(EBatSide::ENEMY, -20);
    EXPECT_EQ(model().getCurHP(EBatSide::ENEMY), 0);
    // Fury is reported as a share of 1, whereas HP above is a percentage of 100. Too much fury
    // reads as full.
    model().setCurFury(EBatSide::ME, 150);
    EXPECT_EQ(model().getFuryPercent(EBatSide::ME), 1);
    model().setCurFury(EBatSide::ME, -5);
    EXPECT_EQ(model().getCurFury(EBatSide::ME), 0);
}

// A boss has a single card, yet its head count is the number of its skills: three here, against
// two for the ordinary side with two cards.
TEST_F(BattleModel, ABossFightsAsOneCardWithAHeadForEachSkill) {
    BattleReport record = fight();
    record.b_bat_info.attend_id = 10001;
    record.b_atd_info = {{.atd_tid = 2112, .skill_id = {311210, 340510, 311010}}};
    model().setReport(record);
    EXPECT_TRUE(model().checkEnemyIsBoss());
    EXPECT_EQ(model().getHeadNum(EBatSide::ENEMY), 3);
    EXPECT_EQ(model().getAtdList(EBatSide::ENEMY).size(), 1u);
    EXPECT_EQ(model().getEnemyBossSkillList(), (std::vector<int>{311210, 340510, 311010}));
    EXPECT_EQ(model().getHeadNum(EBatSide::ME), 2);

    // An enemy id that no table knows must not stop the record from loading: the side counts as no
    // boss and the gap is logged. The expectation is set up before setReport, which raises the
    // finding.
    const ExpectedFindings unknown("unresolved table row", {"MonsterConfig 999"});
    record.b_bat_info.attend_id = 999;
    model().setReport(record);
    EXPECT_FALSE(model().checkEnemyIsBoss());
    EXPECT_TRUE(logged("MonsterConfig没有id：999"));
    EXPECT_TRUE(unknown.allNoted());
}

TEST_F(BattleModel, CardsTakeTheirLookAndTheirPlaceByTheLeadersLayout) {
    BattleReport record = fight();
    // Any skin that the table holds will do, so the last id is taken instead of a fixed one.
    const int skin = AttendantSkinConfig.getIds().back();
    record.a_atd_info[1].skin_id = skin;
    // This card takes part in the fight like the others, although it has no row and therefore no
    // figure.
    record.a_atd_info.push_back(card(9999, 200100));
    const ExpectedFindings unknown("unresolved table row", {"BaseAttendantConfig 9999"});
    model().setReport(record);
    EXPECT_TRUE(unknown.allNoted());

    const BatAttendantData& water = model().getAtdList(EBatSide::ME)[0];
    EXPECT_EQ(water.tid, 2201);
    EXPECT_EQ(water.level, 10);
    EXPECT_EQ(water.card.skill_id, std::vector<int>{220100});
    EXPECT_EQ(water.spine_path, GetBatModelSpinePath(BaseAttendantConfig.at(2201).spine_ani));
    // A skin replaces the figure of the attendant's own row, while the first card, with skin 0,
    // keeps it.
    EXPECT_EQ(model().getAtdList(EBatSide::ME)[1].spine_path,
              GetBatModelSpinePath(AttendantSkinConfig.at(skin).spine_path));
    EXPECT_EQ(model().getAtdList(EBatSide::ME)[2].tid, 9999);
    EXPECT_EQ(model().getAtdList(EBatSide::ME)[2].spine_path, "") << "no table knows its figure";

    EXPECT_EQ(model().getCardLine(EBatSide::ME, 1)->aniName, "1-1");
    EXPECT_EQ(model().getCardLine(EBatSide::ENEMY, 1)->aniName, "1-6");
    EXPECT_EQ(model().getCardLine(EBatSide::ME, 2)->pos.pos, (Vec2{210, 260}));
    EXPECT_TRUE(model().getCardLine(EBatSide::ME, 2)->pos.b);
    EXPECT_FALSE(model().getCardLine(EBatSide::ME, 1)->pos.b);
    EXPECT_EQ(model().getCardLine(EBatSide::ENEMY, 1)->pos.pos.x, 154);
    // A place that the layout does not have gives null, so callers have to check before they read
    // the position.
    EXPECT_EQ(model().getCardLine(EBatSide::ME, 6), nullptr);

    const std::vector<std::string>& paths = model().getAllAtdSpine();
    // The unknown attendant has no figure to load.
    ASSERT_EQ(paths.size(), 6u);
    // The order is side a's cards, its leader, side b's cards, its leader. With the unknown card
    // left out, the leaders stand at 2 and 5.
    EXPECT_EQ(paths[2], GetBatModelSpinePath(12));
    EXPECT_EQ(paths[5], GetBatModelSpinePath(103));
    EXPECT_EQ(model().getAllAtdsPath(), paths);
}

TEST_F(BattleModel, ANewcomerTakesTheReplacedCardsPlace) {
    BattleReport record = fight();
    // The replaced card wears a skin so that the check for skin 0 below shows that the newcomer
    // does not inherit it.
    record.a_atd_info[0].skin_id = AttendantSkinConfig.getIds().back();
    model().setReport(record);
    // The two numbers are those that a record carries in a parameter such as ex_att_id=3,2201: the
    // entry that names the newcomer, then the card that leaves.
    model().replaceAttendantData(EBatSide::ME, 3, 2201);
    const BatAttendantData& newcomer = model().getAtdList(EBatSide::ME)[0];
    EXPECT_EQ(newcomer.tid, 5504);
    EXPECT_EQ(newcomer.breach, 13);
    EXPECT_EQ(newcomer.card.skill_id, std::vector<int>{2504000});
    EXPECT_EQ(newcomer.skin_id, 0);
    EXPECT_EQ(newcomer.spine_path, GetBatModelSpinePath(BaseAttendantConfig.at(5504).spine_ani));
    EXPECT_EQ(model().getAtdDetail(EBatSide::ME, 2201), nullptr);
    EXPECT_NE(model().getAtdDetail(EBatSide::ME, 5504), nullptr);
    // The report itself changes too, not just the list of cards built from it.
    EXPECT_EQ(model().getReport().a_atd_info[0].atd_tid, 5504);

    // The enemy has no card 2201, so the call finds nothing to replace and leaves that side alone.
    model().replaceAttendantData(EBatSide::ENEMY, 3, 2201);
    EXPECT_EQ(model().getAtdList(EBatSide::ENEMY)[0].tid, 2108);
}

TEST_F(BattleModel, TheLineUpRulesOutlastTheServersRecordOfTheFight) {
    BattleReport prefight = fight();
    prefight.deployData = std::make_shared<BattleDeployData>();
    // A second pointer to the same rules lets the test check identity after the report has given
    // up its own.
    const auto kept = prefight.deployData;
    model().setReport(prefight);
    EXPECT_EQ(model().getReport().deployData, nullptr);
    // This record has no rules of its own. It must not wipe those kept from the one before.
    model().setReport(fight());
    EXPECT_EQ(model().getDeployData(), kept);

    // A missing file becomes an empty string here, so the scene check below fails instead of the
    // read.
    const Value written = common_util::unserialize(files().read(replayFile()).value_or(""));
    EXPECT_EQ(written["scene_id"].asInt(), 101);
    EXPECT_TRUE(written["deployData"].isNil());
}

TEST_F(BattleModel, ReplayPlaysTheLastRecordEvenWhenItsFileCouldNotBeWritten) {
    BattleReport first = fight();
    first.scene_id = 201;
    model().setReport(first);
    // The restart drops the record held in memory, so this replay can come only from the file.
    restart();
    model().regetReport();
    EXPECT_EQ(model().getSceneId(), 201);

    // A folder in the file's place makes the next write fail.
    ASSERT_TRUE(files().removeFile(replayFile()));
    // Creating a subfolder turns the replay path into a directory, and a file can no longer be
    // written under that name.
    ASSERT_TRUE(files().createDirectory(replayFile() + "/blocked"));
    BattleReport second = fight();
    second.scene_id = 202;
    model().setReport(second);
    EXPECT_TRUE(logged("could not write the replay file"));
    model().regetReport();
    EXPECT_EQ(model().getSceneId(), 202);
    // The write still fails here, and the replay follows the newest record again rather than
    // staying with scene 202.
    model().setReport(first);
    model().regetReport();
    EXPECT_EQ(model().getSceneId(), 201);

    // A damaged file replays nothing after a restart.
    ASSERT_TRUE(files().removeDirectory(replayFile()));
    // The restart after this matters: without it the record still in memory would be replayed and
    // the damaged text not be read.
    ASSERT_TRUE(files().write(replayFile(), "{[scene_id]={{{"));
    restart();
    model().regetReport();
    EXPECT_EQ(model().getSceneId(), BatSceneID::DFT);
}

TEST_F(BattleModel, ModelsLoadOneAFrameAndReportTheirProgress) {
    model().setReport(fight());
    std::vector<double> percents;
    Game.addEventListenerWithFixedPriority(
        BattleEvent::LOADING_PERCENT_EVENT,
        {this, [&percents](const Event& event) { percents.push_back(event.data.as<BatLoadingEvent>().percent); }});
    int done = 0;
    model().doPreLoad({this, [&done] { ++done; }});
    // Two cards a side make four figures. Leaders are not counted, and the empty round adds no
    // skills.
    EXPECT_EQ(model().getPreloadNum(), 4);
    step();
    EXPECT_FALSE(model().getIsFinishPreload());
    for (int frame = 0; frame < 5; ++frame) step();
    EXPECT_TRUE(model().getIsFinishPreload());
    // Progress is reported after each model, a quarter at a time for four.
    EXPECT_EQ(percents, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_EQ(done, 1);
    EXPECT_NE(model().getPreloadModel(EBatSide::ME, 2201), nullptr);
    // Models are kept by side: 2108 belongs to the enemy and is not found under the player's side.
    EXPECT_EQ(model().getPreloadModel(EBatSide::ME, 2108), nullptr);
    model().clearAllPreloadModel();
    EXPECT_EQ(model().getPreloadModel(EBatSide::ME, 2201), nullptr);

    // With nothing to load the callback must still come, or whoever waits for the preload would
    // wait for ever. The counter runs on from the first preload, hence 2.
    model().setReport(BattleReport{});
    model().doPreLoad({this, [&done] { ++done; }});
    step();
    step();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(model().getIsFinishPreload());
}

TEST_F(BattleModel, ThePreloadReadiesTheFiguresAndSkillsThatTheFightPlays) {
    BattleReport record = fight();
    // Skill 220100 stands both in the attack and in its multi_skill and counts once. Skill 0
    // counts for nothing, but the leader attack nested under it adds 1250820. That makes two
    // skills.
    record.round_info[0].dam_settle = {
        {.atd_id = 2201, .skill_id = 220100, .multi_skill = {{.atd_id = 2201, .skill_id = 220100}}},
        {.atd_id = 2108, .skill_id = 0, .lead_ack = {{.skill_id = 1250820}}}};
    model().setReport(record);
    int done = 0;
    model().doPreLoad({this, [&done] { ++done; }});
    // Four figures, then each skill once.
    EXPECT_EQ(model().getPreloadNum(), 6);
    // At one item a frame, five frames cannot finish six items.
    for (int frame = 0; frame < 5; ++frame) step();
    EXPECT_FALSE(model().getIsFinishPreload());
    for (int frame = 0; frame < 3; ++frame) step();
    EXPECT_TRUE(model().getIsFinishPreload());
    EXPECT_EQ(done, 1);
    // A skill brings on a preloaded figure only if it is a battle figure.
    EXPECT_NE(dynamic_cast<BattleActor*>(model().getPreloadModel(EBatSide::ME, 2201)), nullptr);
    EXPECT_NE(dynamic_cast<BattleActor*>(model().getPreloadModel(EBatSide::ENEMY, 2108)), nullptr);
}

TEST_F(BattleModel, TheSkillPreviewShowsOneFullCardASide) {
    // In this mode enemy 10001, a boss elsewhere, counts as none, and both sides are cut down to
    // one head although the record has two cards each.
    settings().DebugCfg.USE_SKILL_TEST = true;
    BattleReport record = fight();
    record.b_bat_info.attend_id = 10001;
    model().setReport(record);
    EXPECT_FALSE(model().checkEnemyIsBoss());
    EXPECT_EQ(model().getHeadNum(EBatSide::ME), 1);
    EXPECT_EQ(model().getHPPercent(EBatSide::ENEMY), 100);
    EXPECT_EQ(model().getPlayerShow(EBatSide::ENEMY), 12);
    int done = 0;
    model().doPreLoad({this, [&done] { ++done; }});
    // The callback has already run, without a single frame stepped, because the preview has
    // nothing to wait for.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(model().getIsFinishPreload());
    // The flag is put back so that the preview mode does not carry over to whatever reads the
    // settings next.
    settings().DebugCfg.USE_SKILL_TEST = false;
}

TEST_F(BattleModel, CommentsAreReadOneAfterAnother) {
    model().onRecvCommentShorts({{.id = 5}, {.id = 9}});
    // Passing false peeks: the same id comes again on the next call, which then moves on.
    EXPECT_EQ(model().getNextCid(false), 5);
    EXPECT_EQ(model().getNextCid(), 5);
    EXPECT_EQ(model().getNextCid(), 9);
    EXPECT_EQ(model().getNextCid(), std::nullopt);
    // Resetting goes back to the first comment and keeps the list, whereas clearing empties it.
    model().resetCommentIdx();
    EXPECT_EQ(model().getNextCid(), 5);
    model().clearCommentShorts();
    EXPECT_EQ(model().getNextCid(), std::nullopt);
    model().onRecvCommentDetail({{.id = 9, .content = "好"}});
    EXPECT_EQ(model().getCommentDetail()->content, "好");
}

TEST(BattleUtil, HueRotationKeepsGreyAndTurnsRedIntoGreen) {
    const HueMatrix identity = g_buildHMat(0);
    for (size_t row = 0; row < 4; ++row) {
        // The comparison gives 1 on the diagonal and 0 elsewhere, which is the identity matrix.
        for (size_t column = 0; column < 4; ++column) EXPECT_NEAR(identity[row][column], row == column, 1e-9);
    }
    // A third of a full turn, 120 degrees, carries red to green.
    const HueMatrix turned = g_buildHMat(2 * 3.1415926 / 3);
    for (size_t column = 0; column < 4; ++column) {
        double grey = 0;
        for (size_t row = 0; row < 4; ++row) grey += turned[row][column];
        // When the weights of a column add up to 1, equal red, green and blue come out unchanged.
        EXPECT_NEAR(grey, 1, 1e-6);
    }
    // Rows are the input channels and columns the output, so this entry is how much red ends up in
    // green.
    EXPECT_NEAR(turned[0][1], 1, 1e-6);
    HueMatrix scaled = g_buildHMat(1);
    EXPECT_NEAR(g_setHMatAlpha(scaled, 2)[3][3], 2, 1e-9);
    EXPECT_EQ(g_hMatToSix(identity)[5], 1.0f);
    EXPECT_EQ(GetBatModelSpinePath(2101), "battle/model/2101/skeleton");
}

TEST(BattleUtil, ParametersSplitIntoPairs) {
    // Pairs are parted by semicolons. A second equals sign ends the value, so retraint is 1; the
    // empty piece and the one without a name are dropped; a name without a value maps to an empty
    // string.
    EXPECT_EQ(paramSplit("ex_att_id=3,2201;retraint=1=x;;=7;flag"),
              (std::map<std::string, std::string>{{"ex_att_id", "3,2201"}, {"flag", ""}, {"retraint", "1"}}));
    EXPECT_TRUE(paramSplit("").empty());
    const rec_bat_buff entry{.buff_tid = 13, .buff_part = 2, .damage = 40};
    const BatBuffDamage damage = buildDamInfo(40, EBatSide::ME, entry);
    EXPECT_EQ(damage.side, 1);
    // The part hit comes from the buff's own buff_part, independent of the side passed in.
    EXPECT_EQ(damage.damage_part, 2);
    EXPECT_EQ(damage.buff_tid, 13);
    EXPECT_EQ(entry.buff_part, 2);
}

}  // namespace

namespace {

// These tests need a logged-in player, whose uid decides which side of the record is theirs.
struct BattleModelOfPlayer : Journey {};

TEST_F(BattleModelOfPlayer, AWinAsTheAttackerTellsTheDungeonItsSection) {
    BattleReport record = fight();
    record.a_bat_info.attend_id = me().uid();
    Game.battleDB->setReport(record);
    EXPECT_EQ(Game.battleDB->getMyRolePlay(), EBatRolePlay::ATK);
    // The dungeon learns the scene id, 101, because the player attacked and won; the next record,
    // a loss, sets it back to -1.
    EXPECT_EQ(Game.dungeonCom->getDupIdFinishClose(), 101);

    record.result = 0;
    Game.battleDB->setReport(record);
    EXPECT_EQ(Game.dungeonCom->getDupIdFinishClose(), -1);

    relogin("rival1");
    // The replay belongs to the player who saw the fight, so another account finds none and reads
    // the default scene.
    Game.battleDB->regetReport();
    EXPECT_EQ(Game.battleDB->getSceneId(), BatSceneID::DFT);

    record.a_bat_info.attend_id = 1;
    // After the relogin me() is the rival, now on side b. Result 1 is a win for side a, so the
    // defender has no section to report.
    record.b_bat_info = {.type = 1, .attend_id = me().uid()};
    record.result = 1;
    Game.battleDB->setReport(record);
    EXPECT_EQ(Game.battleDB->getMyRolePlay(), EBatRolePlay::DEF);
    EXPECT_EQ(Game.dungeonCom->getDupIdFinishClose(), -1);
}

}  // namespace
