#include "config/StoryConfig.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "protocol/story.h"
#include "server/features/dungeon.h"
#include "server/features/story.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Screenshots.h"
#include "types/GlobalEvent.h"
#include "types/MysteryType.h"
#include "types/PlayerType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/ChapterView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/roleShow/RoleShow.h"

namespace {

constexpr int kTrial = 1002;
constexpr double kPatience = 20;

/// The stories that `on_story_finish` announces.
struct FinishedStories : Owner {
    FinishedStories() {
        eventDispatcher().addListener(
            GlobalEvent::on_story_finish,
            {this, [this](const Event& event) { ids.push_back(event.data.value()["id"].asInt()); }});
    }
    std::vector<int> ids;
};

/// The speaker's name stands on the dialogue plate and nowhere else: not over the heads of the figures, whose panels
/// show their figure alone.
void expectTheSpeakerNamedOnceOnThePlate(ScriptedPlayer& player, const std::string& speaker) {
    Node& dialogue = player.node("pan2");
    EXPECT_EQ(dialogue.at<Text>("panDialog/txtRoleName").getString(), speaker);
    EXPECT_TRUE(dialogue.at("panDialog/txtRoleName").canSeen());
    for (const char* side : {"role1", "role2"}) {
        const Text& name = dialogue.at<Text>(std::string(side) + "/txtName");
        EXPECT_FALSE(name.canSeen()) << side << " names " << name.getString() << " over its figure";
    }
}

/// A role made a moment ago, which has seen no story yet.
struct StoryJourney : Journey {
    StoryJourney() : Journey("") {
        {
            Bot maker(server, "story-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Male, "听书少年"});
        }
        login("story-newcomer");
    }
    /// An account logged in at once, as it stands.
    explicit StoryJourney(const std::string& account) : Journey("") { login(account); }
    StoryCom& story() { return *Game.storyCom; }
    void waitForStep(int stepId) {
        try {
            player.waitUntil([&] { return story().getCurStepId() == stepId && story().isRunning(); }, kPatience);
        } catch (...) {
            ADD_FAILURE() << "step " << stepId << " never ran; at " << story().getCurStepId().value_or(0) << " over "
                          << Game.uiManager->findTopUILayer().className << " in scene " << int(Game.getScenceIdx())
                          << ": " << player.screenText();
            throw;
        }
        player.wait(0.1);
    }
};

/// The mid-game player, for whom the last section of the main dungeon's first chapter is the next to fight, and who
/// has not met the first trial.
struct FirstTrialJourney : StoryJourney {
    FirstTrialJourney() : StoryJourney(server::World::kDemoAccount) {
        arrange([&] {
            me().state<server::DungeonProgress>().beat_id = kFirstChapterEnd - 1;
            me().state<server::StoryProgress>().completed.erase(kTrial);
        });
        relogin();
    }
    static constexpr int kFirstChapterEnd = 6;
    /// A story's fight plays in the battle scene up to its result, which the player leaves.
    void leaveTheFight(const std::string& shot) {
        player.waitUntil([&] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, kPatience);
        player.waitFor("离开", 60).wait(0.5).shot(shot);
        player.tapText("离开");
    }
};

/// The first chapter's last section, fought by taps, announces the first trial; it waits for the main screen, with no
/// window open, and plays its steps, skips to the next fight and is reported at its end.
TEST_F(FirstTrialJourney, PassingTheFirstChapterTellsTheFirstTrialOnceBackOnTheMainScreen) {
    FinishedStories finished;
    player.tap("btnDungeon").wait(1);
    player.tap("panDetail/btn/panel");
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && Game.battleCom->getBattleView(); }, 20);
    player.wait(2);
    if (!Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
    player.tap("btnBattle");
    if (player.sees("确定")) player.tapText("确定");
    player.waitUntil([] { return Game.uiManager->isOpen<BattleResultUI>(); }, 60).wait(3);
    ASSERT_TRUE(Game.battleDB->getResult()) << "the section is won";
    EXPECT_EQ(me().state<server::StoryProgress>().current, kTrial);
    EXPECT_EQ(story().getCurStoryId(), 0) << "the trial waits for the main screen";
    player.tap("btn_close2");
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::PLATEFORM; }, 20).wait(2);
    ASSERT_TRUE(player.finds("CCDupView"));
    EXPECT_FALSE(story().isRunning()) << "nor does it play over the main dungeon's view";
    player.tap("btnClose");
    waitForStep(100201);
    ASSERT_TRUE(Game.uiManager->isOpen<StoryView>());
    EXPECT_TRUE(Game.uiManager->isStorying());
    player.wait(0.6).shot("story-narration");
    // The first tap completes the lines, the second ends the step.
    player.tap("panel/pan1");
    EXPECT_EQ(story().getCurStepId(), 100201);
    player.tap("panel/pan1");
    waitForStep(100202);
    player.wait(0.5).shot("story-dialogue");
    EXPECT_TRUE(player.sees("云瑶"));
    expectTheSpeakerNamedOnceOnThePlate(player, "云瑶");
    player.tap("panDialog");
    waitForStep(100203);
    ASSERT_TRUE(Game.uiManager->isOpen<RoleShow>());
    player.wait(0.6).shot("story-card");
    player.tap("panel");
    waitForStep(100204);
    ASSERT_TRUE(Game.uiManager->isOpen<ChapterView>());
    player.wait(1.5).shot("story-chapter");
    // The chapter card closes by itself after eight seconds, and the fight comes; its result is left by a tap.
    player.wait(8);
    leaveTheFight("story-fight");
    waitForStep(100206);
    EXPECT_EQ(server.received(cmd::StoryFight.id).size(), 1u);
    player.tap("btnSkip");
    player.wait(1);
    ASSERT_EQ(server.received(cmd::StoryFight.id).size(), 2u) << story().getCurStepId().value_or(0);
    EXPECT_EQ(server.received(cmd::StoryFight.id).back().toString(), "{10003}");
    leaveTheFight("story-second-fight");
    waitForStep(100209);
    player.shot("story-last-line");
    // It ends by its timer, and taps don't hasten it.
    player.tap("panDialog");
    EXPECT_EQ(story().getCurStepId(), 100209);
    player.waitUntil([&] { return !server.received(cmd::UpdatePlot.id).empty(); }, kPatience);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::UpdatePlot.id).size(), 1u);
    EXPECT_TRUE(story().isCompleted(kTrial));
    EXPECT_EQ(me().state<server::StoryProgress>().current, 0);
    EXPECT_EQ(finished.ids, std::vector<int>{kTrial});
    EXPECT_FALSE(Game.uiManager->isOpen<StoryView>());
    EXPECT_FALSE(Game.uiManager->isStorying());
}

/// Line n of a narration, counted from 1, waits n half-seconds and fades in over half a second, and the step ends 1.5 s
/// after the last line is in: the trial's three lines end 3.5 s after they are drawn.
TEST_F(StoryJourney, ANarrationsLinesComeHalfASecondApartAndItEndsByItself) {
    story().start(kTrial, {}, true);
    const auto lines = [&] {
        StoryView* view = Game.uiManager->getLayer<StoryView>();
        return view ? view->at<ListView>("panel/pan1/lv").getItems() : std::vector<Ref<Widget>>{};
    };
    player.waitUntil([&] { return lines().size() == 3; }, kPatience);
    player.wait(0.4);
    for (const Ref<Widget>& line : lines()) EXPECT_EQ(line->getOpacity(), 0) << "no line before half a second";
    player.wait(0.7);
    EXPECT_EQ(lines()[0]->getOpacity(), 255);
    EXPECT_LT(lines()[1]->getOpacity(), 255) << "the second line is still fading in";
    {
        // The lines stand over a backdrop of their own: nothing of the screen under the story shows through them, so
        // that no label of the city lies under a line. Hiding all that lies under the story leaves the screen as it was.
        const Screenshot over;
        // What the scene holds beside the story, at every level down to the story's own view.
        std::vector<Node*> under;
        Node& story = Game.uiManager->getLayer<StoryView>()->getRoot();
        for (Node* level = director().getRunningScene(); level && level != &story;) {
            Node* next = nullptr;
            for (const Ref<Node>& child : level->getChildren()) {
                if (&story == child.get() || story.isDescendantOf(*child)) {
                    next = child.get();
                } else if (child->isVisible()) {
                    under.push_back(child.get());
                }
            }
            level = next;
        }
        ASSERT_FALSE(under.empty());
        for (Node* node : under) node->setVisible(false);
        const Screenshot alone;
        for (Node* node : under) node->setVisible(true);
        int differing = 0;
        for (int y = 0; y < over.image().height; ++y) {
            for (int x = 0; x < over.image().width; ++x) differing += over.image().at(x, y) != alone.image().at(x, y);
        }
        EXPECT_EQ(differing, 0) << "pixels of the narration that show what lies under it";
    }
    player.wait(2.2);
    EXPECT_EQ(story().getCurStepId(), 100201) << "the step holds 1.5 s after its last line";
    player.wait(0.4);
    EXPECT_NE(story().getCurStepId(), 100201);
}

/// A recorded story whose end the server refuses, or whose reply is lost, is not counted as completed, and its end is
/// not announced; its caller goes on all the same.
TEST_F(StoryJourney, AStoryWhoseEndIsNotConfirmedIsNotAnnounced) {
    constexpr int kWaking = 1001;
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "refused");
        FinishedStories finished;
        int called = 0;
        if (lost) {
            server.mishaps.drop(cmd::UpdatePlot.id);
        } else {
            refuse(cmd::UpdatePlot.id);
        }
        const size_t sent = server.received(cmd::UpdatePlot.id).size();
        story().start(kWaking, {this, [&] { ++called; }}, true);
        waitForStep(100101);
        player.tap("panDialog");
        waitForStep(100102);
        player.tap("panDialog");
        waitForStep(100103);
        ASSERT_TRUE(Game.uiManager->isOpen<RoleShow>());
        player.wait(0.6).tap("panel");
        player.waitUntil([&] { return story().getCurStoryId() == 0; }, kPatience);
        EXPECT_EQ(server.received(cmd::UpdatePlot.id).size(), sent + 1);
        EXPECT_FALSE(story().isCompleted(kWaking));
        EXPECT_TRUE(finished.ids.empty());
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(Game.uiManager->isOpen<StoryView>());
    }
}

/// A new account, which begins in the opening dungeon with its prologue.
struct OpeningStory : StoryJourney {
    OpeningStory() : StoryJourney(kNewcomer) {}
    static constexpr const char* kNewcomer = "opening-newcomer";
    /// The prologue's lines, tapped through; its chapter card closes by itself.
    void playThePrologue() {
        player.waitUntil([&] { return story().getCurStoryId() == NEW_PLAYER_PROLOGUE_STORY && story().isRunning(); },
                         kPatience);
        player.wait(0.6).tap("panel/pan1").tap("panel/pan1");
        player.waitUntil([&] { return story().getCurStoryId() != NEW_PLAYER_PROLOGUE_STORY; }, kPatience);
    }
};

/// The opening waits for the end of its prologue. A refused end leaves it waiting, with the story still to be
/// played; once the dungeon is built again, at the next login, the prologue plays again and the opening goes on.
TEST_F(OpeningStory, ARefusedPrologueIsPlayedAgainOnTheDungeonsRebuildAndTheOpeningGoesOn) {
    FinishedStories finished;
    refuse(cmd::UpdatePlot.id);
    playThePrologue();
    player.wait(5).shot("opening-prologue-refused");
    EXPECT_TRUE(finished.ids.empty());
    EXPECT_FALSE(story().isCompleted(NEW_PLAYER_PROLOGUE_STORY));
    EXPECT_EQ(story().getCurStoryId(), 0) << "the opening's talk waits for the prologue's end";

    relogin();
    playThePrologue();
    EXPECT_EQ(finished.ids, std::vector<int>{NEW_PLAYER_PROLOGUE_STORY});
    EXPECT_TRUE(story().isCompleted(NEW_PLAYER_PROLOGUE_STORY));
    player.waitUntil([&] { return story().getCurStoryId() == NEW_PLAYER_PROLOGUE_STORY + 1; }, kPatience);
    player.wait(0.6).shot("opening-talk-after-refusal");
    EXPECT_EQ(story().getCurStoryId(), NEW_PLAYER_PROLOGUE_STORY + 1) << "the characters' talk begins";
}

/// The story's fight, whose reply cannot be read: once it is lost, the story goes on from the step after the fight.
TEST_F(StoryJourney, AFightWhoseReplyIsLostDoesNotHoldTheStory) {
    server.mishaps.garble(cmd::StoryFight.id);
    arrange([&] { server::pushNewStory(me(), kTrial); });
    waitForStep(100201);
    player.tap("panel/pan1").tap("panel/pan1");
    waitForStep(100202);
    player.tap("panDialog");
    waitForStep(100203);
    player.tap("panel");
    waitForStep(100204);
    player.wait(8);
    waitForStep(100206);
}

}  // namespace
