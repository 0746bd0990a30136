#include <set>

#include "config/GuideConfig.h"
#include "data/GameSystemCom.h"
#include "engine/audio/Audio.h"
#include "engine/widget/Panel.h"
#include "protocol/guide.h"
#include "protocol/player.h"
#include "protocol/rank.h"
#include "road/FollowGuide.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/PlayerType.h"
#include "types/SystemFuncType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/LotteryAct.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/roleDh/RoleDhView.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr double kPatience = 20;

/// The groups that `GUIDE_DONE` announces.
struct FinishedGroups : Owner {
    FinishedGroups() {
        eventDispatcher().addListener(GlobalEvent::GUIDE_DONE, {this, [this](const Event& event) {
                                                                    events.push_back(event.data.value().asInt());
                                                                }});
    }
    std::vector<int> events;
};

struct GuideJourney : Journey {
    using Journey::Journey;

    GuideCom& guide() { return *Game.guideCom; }
    GuideMask& mask() { return Game.opCom->mask(); }
    void waitForStep(int stepId) {
        player.waitUntil([&] { return guide().currGuideSubId() == stepId; }, kPatience);
        player.wait(0.3);
    }
    /// The groups and steps that the client sent, in order, as texts.
    std::vector<std::string> sent(int command) const {
        std::vector<std::string> payloads;
        for (const Value& payload : server.received(command)) payloads.push_back(payload.toString());
        return payloads;
    }
    /// The rank guide's first steps, to the claim of the opening's task.
    void toTheOpeningsClaim() {
        waitForStep(10101);
        player.tap("panTaskCore", 0);
        waitForStep(10103);
        player.wait(0.5).tapOutside();
        waitForStep(10104);
    }
    /// From the claim of the opening's task to the attendants' first step: the rank's steps as a player follows
    /// them, with the popups and the rise's scroll between them tapped away.
    void followRankGuide() {
        followGuide(
            player, 5, [](int) {}, [&] { return tapAwayBetween(player); }, 10301);
        ASSERT_EQ(guide().currGuideSubId(), 10301) << player.screenText();
        player.wait(0.3);
    }
    bool voiced(std::string_view path) const {
        return std::ranges::any_of(audio().getHistory(), [&](const auto& played) { return played.path == path; });
    }
};

/// A role made a moment ago, which the guide takes by the hand.
struct NewRoleGuide : GuideJourney {
    NewRoleGuide() : GuideJourney("") {
        {
            Bot maker(server, "guide-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Female, "引路新人"});
            EXPECT_TRUE(maker.passTheOpening());
        }
        login("guide-newcomer");
    }
};

/// A role of the second rank, whose first task of the home city waits to be claimed.
struct NoviceGuide : GuideJourney {
    NoviceGuide() : GuideJourney("novice") {}
};

/// The mid-game player, who has seen every guide, follows a function's navigation guide.
struct NavigationGuide : GuideJourney {
    NavigationGuide() : GuideJourney() {}
};

TEST_F(NewRoleGuide, TheFirstScreenLetsOnlyTheTargetTakeATouchAndTheLastStepFinishesTheGroup) {
    FinishedGroups done;
    waitForStep(10101);
    player.shot("guide-first-finger");
    EXPECT_TRUE(mask().fingerGroup().isVisible());
    EXPECT_TRUE(guide().isForceGuiding());
    const Vec2 target = player.centerOf("panTaskCore");
    EXPECT_NEAR(mask().fingerGroup().getWorldPosition().x, target.x, 1);
    EXPECT_NEAR(mask().fingerGroup().getWorldPosition().y, target.y, 1);

    // Elsewhere the mask takes the touch, and the back key is ignored.
    player.tapAt(player.centerOf("btnBag/btn")).back().wait(0.5);
    EXPECT_TRUE(Game.uiManager->isShow("HudView"));
    EXPECT_EQ(guide().currGuideSubId(), 10101);

    // The rank view opens on its tasks, where the opening's task waits to be claimed: the step that leads there is
    // passed by.
    player.tap("panTaskCore", 0);
    player.waitUntil([&] { return guide().currGuideSubId() == 10103; }).wait(0.25);
    EXPECT_TRUE(sent(cmd::GuideSave).empty()) << "the steps that only lead to the rank's tasks are not saved";
    player.shot("guide-first-highlight");
    EXPECT_TRUE(mask().window().isVisible() && mask().bubble().isVisible());
    EXPECT_FALSE(mask().fingerGroup().isVisible());

    // A tap on the highlight counts once half a second has passed since it was laid out.
    player.tapOutside(0.05);
    EXPECT_EQ(guide().currGuideSubId(), 10103) << "a tap within half a second of the highlight does nothing";
    player.wait(0.5).tapOutside();
    waitForStep(10104);
    EXPECT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TOOL)) << "the bag waits for the first guide";
    // The group goes on to the opening's task, the rise, the new rank's worship and back; the attendants open with
    // the first star, and their group follows on the same mask, which is attached once.
    followRankGuide();
    EXPECT_THAT(sent(cmd::GuideClose), ElementsAre("{101}"));
    const std::vector<std::string> saved = sent(cmd::GuideSave);
    ASSERT_GE(saved.size(), 2u);
    EXPECT_THAT(std::vector(saved.begin(), saved.begin() + 2), ElementsAre("{1,10103}", "{2,10103,10104}"));
    EXPECT_EQ(saved.back(), "{5,10103,10104,10105,10106,10107}")
        << "the last step of a group is not saved, and nothing is left to save once it is finished";
    EXPECT_TRUE(guide().isGuideDone(101));
    // The server's echo of 11022 finishes the group once more.
    EXPECT_THAT(done.events, ElementsAre(101, 101));
    EXPECT_TRUE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TOOL));
    EXPECT_EQ(std::ranges::count_if(stage().getChildren(),
                                    [](const Ref<Node>& child) { return child->getName() == "GuideMask"; }),
              1);
}

TEST_F(NewRoleGuide, AfterANewLoginTheGroupStartsAgainFromTheHudAndKeepsWhatItSaved) {
    toTheOpeningsClaim();
    player.tapAt(mask().fingerGroup().getWorldPosition()).wait(1);
    EXPECT_EQ(sent(cmd::GuideSave).back(), "{2,10103,10104}");
    relogin();
    // The way to the rank's tasks is shown again, and then the rise, past the claim and the words that were saved.
    waitForStep(10101);
    followGuide(
        player, 5, [](int) {}, [&] { return tapAwayBetween(player); }, 10105);
    EXPECT_EQ(guide().currGuideSubId(), 10105) << player.screenText();
}

TEST_F(NewRoleGuide, AForcedStepWhoseWidgetAWindowCoversWaitsAndTheBackKeyClosesTheWindow) {
    toTheOpeningsClaim();
    followRankGuide();
    player.tap("btnAttendant/btn");
    waitForStep(10302);
    player.wait(0.5).tapOutside();
    waitForStep(10303);
    // The lucky wheel that the player asked for before comes over the attendant's detail, and over the step's button.
    Game.actCom->openLotteryView();
    // The detail's timed words play first, over the wheel as well; then the finger would point under the wheel.
    player.waitUntil([] { return Game.uiManager->isOpen<LotteryAct>(); }, kPatience).wait(6);
    EXPECT_FALSE(guide().isForceGuiding()) << "a finger on a covered button holds every touch";
    EXPECT_TRUE(guide().isGuideDone(998));
    player.shot("guide-step-under-a-window");
    player.back().wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<LotteryAct>());
    waitForStep(10303);
    EXPECT_TRUE(guide().isForceGuiding());
    player.tap("btnClose").wait(0.5);
    EXPECT_TRUE(guide().isGuideDone(103));
}

/// A new role's fight, which the server sends as a main-dungeon section's would be.
void pushAFight(server::Player& p) {
    server::FightSide own = server::playerSide(p, server::strongestAttendants(p, 2), {});
    server::pushFight(p, server::simulateFight(own, server::monsterSide(10006), {.scene = 6, .seed = 4}));
}

TEST_F(NewRoleGuide, TheFirstFightPausesForItsRulesAndGoesOnAfterTheLast) {
    FinishedGroups done;
    // The first screen's step waits on the HUD while the fight has the screen.
    waitForStep(10101);
    arrange([&] { pushAFight(me()); });
    player.waitUntil([&] { return guide().currGuideSubId() == 99902; }, 60);
    EXPECT_TRUE(Game.battleCom->getOuterPauseBat());
    for (int step = 99902; step <= 99906; ++step) {
        player.waitUntil([&] { return guide().currGuideSubId() == step && mask().isLocked(); }, kPatience);
        EXPECT_TRUE(voiced(formatText("sound/guide_%d.mp3", step - 99901))) << step;
        EXPECT_TRUE(mask().window().isVisible()) << step;
        player.shot(formatText("guide-battle-rule-%d", step - 99901));
        player.tapOutside(0.05);
        EXPECT_EQ(guide().currGuideSubId(), step) << "within half a second a tap does nothing";
        player.waitUntil([&] { return !mask().isLocked(); }).tapOutside(0);
    }
    // The last rule finishes the group, and the server answers with the story that lets the fight go on: a line, and
    // then the fight plays again.
    player.wait(0.1);
    EXPECT_TRUE(guide().isGuideDone(999));
    EXPECT_THAT(done.events, Contains(999));
    EXPECT_THAT(sent(cmd::GuideClose), Contains("{999}"));
    EXPECT_TRUE(Game.battleCom->getOuterPauseBat()) << "the rules alone do not let the fight go on";
    player.waitUntil([&] { return player.sees("斗法的规矩都记住了？那就放手一战吧！"); }, kPatience);
    player.wait(0.5).shot("guide-battle-rules-done");
    EXPECT_TRUE(Game.battleCom->getOuterPauseBat());
    player.waitUntil([&] { return !Game.battleCom->getOuterPauseBat(); }, kPatience).wait(0.5);
    EXPECT_TRUE(Game.storyCom->isCompleted(1005));
    player.waitUntil([&] { return player.sees("离开"); }, 120);
}

// The story that lets the first fight go on belongs to it: a fight left before the story could play takes the story
// along, and the next fight is not paused by it.
TEST_F(NewRoleGuide, AFightLeftBeforeItsStoryPlayedTakesTheStoryAlong) {
    waitForStep(10101);
    arrange([&] { pushAFight(me()); });
    for (int step = 99902; step <= 99906; ++step) {
        player.waitUntil([&] { return guide().currGuideSubId() == step && mask().isLocked(); }, 60);
        player.waitUntil([&] { return !mask().isLocked(); }).tapOutside(0);
    }
    Game.battleCom->exitBat();
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::PLATEFORM; }, kPatience).wait(2);
    EXPECT_TRUE(Game.storyCom->isCompleted(1005));
    EXPECT_EQ(Game.storyCom->getCurStoryId(), 0);
    arrange([&] { pushAFight(me()); });
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, kPatience).wait(4);
    EXPECT_FALSE(Game.battleCom->getOuterPauseBat());
    EXPECT_EQ(Game.storyCom->getCurStoryId(), 0);
    player.waitUntil([&] { return player.sees("离开"); }, 120);
}

TEST_F(NewRoleGuide, TheFightsRulesWaitOnItsLineUpAndAreTappedAwayOnceItPlays) {
    waitForStep(10101);
    // The main dungeon's fight waits for the dungeon's function, which the guide's later steps would open.
    arrange([&] { raiseToOpen(me(), {E_SYSTEM_TYPE::DUP}); });
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    params->dup_id = 1;
    Game.deployCom->openBattleFightDelayDeploy(params);
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && Game.battleCom->getBattleView(); }, 20);
    player.waitUntil([&] { return player.finds("btnBattle"); }).wait(2);
    // The rules' panels stand hidden on the line-up: no step is laid out over it, and its button takes the tap.
    EXPECT_FALSE(mask().isRunning());
    player.shot("guide-rules-wait-on-lineup").tap("btnBattle");
    if (player.sees("确定")) player.tapText("确定");
    for (int step = 99902; step <= 99906; ++step) {
        player.waitUntil([&] { return guide().currGuideSubId() == step && mask().isLocked(); }, 60);
        player.waitUntil([&] { return !mask().isLocked(); }).tapOutside(0);
        player.wait(0.2);
        EXPECT_NE(guide().currGuideSubId(), step) << "a tap ends the rule once it takes taps";
    }
    player.wait(0.5);
    EXPECT_TRUE(guide().isGuideDone(999));
}

TEST_F(NewRoleGuide, ARankTasksStepsThatThePlayerHasNoMoreToTapPassBy) {
    GuideBelongConfig.substitute(R"({"id": 91, "client_only": 1})");
    GuideConfig.substitute(R"({"id": 9101, "belong": 91, "type": 1, "widget": ["RoleDhView", "task/100101"], "force": 1}
{"id": 9102, "belong": 91, "type": 1, "widget": ["RoleDhView", "claim/100101"], "force": 1}
{"id": 9103, "belong": 91, "type": 1, "widget": ["RoleDhView", "btnClose"], "force": 1})");
    Game.dhCom->openRoleDhView();
    player.waitUntil([] { return Game.uiManager->isShow("RoleDhView"); }).wait(1);
    if (player.finds("panCurDh/panBottom")) player.tap("panCurDh/panBottom", 1);
    std::set<int> shown;
    const auto watch = [&] {
        if (guide().currGuideSubId() != 0) shown.insert(guide().currGuideSubId());
        return guide().currGuideSubId();
    };
    // The opening's task is done, so its 前往 is gone: the guide goes on to its 领取.
    guide().addRunningGuide(91, true);
    player.waitUntil([&] { return watch() == 9102; }, kPatience).wait(0.5);
    EXPECT_FALSE(shown.contains(9101));
    // The player claims it by another way: the finger's button leaves, and the claim passes by.
    Game.dhCom->reqSubmitDhTask(100101);
    for (double waited = 0; watch() != 9103 && waited < kPatience; waited += 0.5) {
        if (!tapAwayBetween(player)) player.wait(0.5);
    }
    EXPECT_EQ(guide().currGuideSubId(), 9103) << player.screenText();
    player.tap("btnClose").wait(0.5);
    EXPECT_FALSE(guide().isGuiding());
}

TEST_F(NoviceGuide, AStepOnTheRankListAfterAClaimWaitsForTheClaimToPlayOutWhenItsReplyIsLate) {
    GuideBelongConfig.substitute(R"({"id": 92, "client_only": 1})");
    GuideConfig.substitute(
        R"({"id": 9201, "belong": 92, "type": 1, "widget": ["RoleDhView", "claim/100201"], "force": 1}
{"id": 9202, "belong": 92, "type": 1, "widget": ["RoleDhView", "task/100202"], "force": 1})");
    Game.dhCom->openRoleDhView(RoleDhView::nextDh);
    player.wait(1);
    guide().addRunningGuide(92, true);
    waitForStep(9201);
    // Over a network the claim's answer comes frames after the tap, and the guide tries its next step in the very
    // next frame, on the list that the claim is about to change.
    delay(cmd::DhSubmitTask, 0.3);
    player.tapAt(mask().fingerGroup().getWorldPosition());
    for (double waited = 0; guide().currGuideSubId() != 9202 && waited < kPatience; waited += 0.5) {
        if (!tapAwayBetween(player)) player.wait(0.5);
    }
    ASSERT_EQ(guide().currGuideSubId(), 9202) << "the claim let go of the guide: " << player.screenText();
    player.wait(0.5);
    // The finger stands on the next task's 前往 in the list drawn anew, without the claimed task.
    std::set<int> rows;
    const Node* next = nullptr;
    for (Node* row : player.matches("panTaskItem")) {
        if (!row->canSeen()) continue;
        rows.insert(row->getTag());
        if (row->getTag() == 100202) next = &row->at("btnGoto");
    }
    EXPECT_FALSE(rows.contains(100201)) << "the claimed task's row is gone";
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->getGlobalFixedBoundingBox().contains(mask().fingerGroup().getWorldPosition()));
}

TEST_F(GuideJourney, AFightLetsGoOfItsOwnPauseOfTheGuideAndOfNoOtherHolders) {
    // Another holder, as a story that fights holds it, keeps its pause through the fight.
    guide().pauseGuideUpdate();
    arrange([&] {
        server::Player& p = me();
        server::FightSide own = server::playerSide(p, server::strongestAttendants(p, 2), {});
        server::pushFight(p, server::simulateFight(own, server::monsterSide(10006), {.scene = 6, .seed = 4}));
    });
    player.waitUntil([&] { return player.sees("离开"); }, 120);
    EXPECT_TRUE(guide().isGuidePausedUpdate()) << "the fight let go of a pause that was not its own";
    guide().resumeGuideUpdate();
    EXPECT_FALSE(guide().isGuidePausedUpdate());
}

TEST_F(NavigationGuide, AFunctionsGuidesRunInTurnAndAClickElsewhereAbandonsThem) {
    FinishedGroups done;
    Game.gameSystemCom->Goto({8});
    waitForStep(200001);
    player.shot("guide-navigation-finger");
    EXPECT_FALSE(guide().isForceGuiding());
    player.tap("btnAttendant/btn");
    waitForStep(200002);
    player.tap("btnClose");
    waitForStep(204001);
    player.tap("panTaskCore").wait(0.5);
    EXPECT_THAT(done.events, ElementsAre(2000, 2040));
    EXPECT_FALSE(guide().isGuideDone(2000) || guide().isGuideDone(2040));
    EXPECT_TRUE(sent(cmd::GuideSave).empty() && sent(cmd::GuideClose).empty());
    Game.uiManager->closeAllView();
    player.wait(0.5);

    // Again, and the player goes elsewhere: a soft step lets the touch through and drops the whole queue.
    Game.gameSystemCom->Goto({8});
    waitForStep(200001);
    player.tap("btnBag/btn").wait(1);
    EXPECT_FALSE(guide().isGuiding());
    EXPECT_FALSE(Game.uiManager->isShow("HudView")) << "the bag has opened";
    Game.uiManager->closeAllView();
    player.wait(1);
    EXPECT_FALSE(guide().isGuiding());
}

}  // namespace
