#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "Game.h"
#include "config/ConfigCom.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "config/StringTable.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "mystery/DungeonJourney.h"
#include "road/MapSight.h"
#include "server/features/attendant.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "types/MysteryType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/story/CCStoryEffectView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mystery/CCMysteryAttrTrigger.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryImagePuzzle.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/CCMysterySelectAtt.h"
#include "ui/mystery/CCMysterySelectTrigger.h"
#include "ui/mystery/CCMysteryWordTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "util/common_util.h"

namespace {

// Dungeon 8: the stele's number question (90163, question 1) bars 90002, the painting's master (90095) 90003; the
// trial's gate (90169, trial 1001) bars the side nook 90009 off 90005, behind which lies the pearl (item 1) that the
// painting (90132, puzzle 1) wants at 90006.
constexpr int64_t kStele = 90163, kGate = 90169, kPainting = 90132, kChoice = 90183, kBoss = 90095;
constexpr int kSecond = 90002, kThird = 90003, kSide = 90009, kFourth = 90004, kFifth = 90005;
constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0};

/// The mid-game player (dungeons 6 and 7 passed) in dungeon 8.
class MysteryGearViews : public Journey {
protected:
    MysteryInstance* instance() const { return Game.mysteryLogicCom->getCurInstance(); }
    CCMysteryScene& scene() const { return *instance()->getDupScene(); }
    server::MysteryProgress& progress() { return me().state<server::MysteryProgress>(); }
    template <class View>
    View* view() const {
        return Game.uiManager->getLayer<View>();
    }
    /// The story that dungeon 8 plays where its guide waits past the boss, started as the dungeon starts it, up to its
    /// first line.
    static constexpr int kGuideStory = 2001;
    void startTheGuidesStory() {
        arrange([] { Game.storyCom->start(kGuideStory, {}, true); });
        player.waitUntil([] { return Game.uiManager->isOpen<StoryView>(); }, 5).wait(0.5);
    }
    /// From the home city's cave building, the chapter map and the dungeon's detail.
    void enterByTaps(int dungeonId) {
        tapTheHomeCave();
        player.waitUntil([&] { return view<CCMysteryCapterView>() != nullptr; });
        player.wait(0.5).tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(dungeonId));
        player.waitUntil([&] { return view<CCMysteryDetailView>() != nullptr; });
        player.tap("btnEnter");
        player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
        player.waitUntil([&] { return instance()->getDupScene() && instance()->getDupScene()->isShown(); });
        player.wait(1);
    }
    /// Taps the gear or another entity, once the script has placed it, where the screen shows it and nothing covers it.
    void tapGear(int64_t logicId) {
        player.waitUntil([&] { return instance()->getEntityByLogicId(logicId) != nullptr; }, 3);
        tapUncovered(player, *instance()->getEntityByLogicId(logicId));
    }
    /// The painting's master, beaten with three stars before, falls to a tap; the figure steps onto the node that he
    /// barred and on to the fifth, from which the trial's nook leads off.
    void beatTheBoss() {
        tapGear(kBoss);
        player.waitUntil([&] { return instance()->getEntityByLogicId(kBoss) == nullptr; }, 5).wait(1);
        walkTo(kThird);
        walkTo(kFourth);
        walkTo(kFifth);
    }
    /// Drags the map, as a player would, until the node's marker is well inside the screen, and taps it.
    void walkTo(int node) {
        Node& marker = *scene().getMapEnvElement(node);
        const Size screen = director().getVisibleSize();
        const Vec2 middle{screen.width / 2, screen.height / 2};
        for (int drag = 0; drag < 4; ++drag) {
            const Vec2 away = middle - marker.getGlobalFixedBoundingBox().center();
            if (std::abs(away.x) < screen.width / 4 && std::abs(away.y) < screen.height / 4) break;
            const Vec2 step{std::clamp(away.x, -200.0, 200.0), std::clamp(away.y, -200.0, 200.0)};
            const std::optional<Vec2> from = bareGround(scene(), middle - step / 2);
            if (!from) break;
            player.drag(*from, *from + step, 0.4);
            player.wait(0.4);
        }
        player.tap(marker);
        // Back to a node passed before, the player confirms the step that it takes.
        if (player.wait(0.3).sees("再次前往仍会消耗行动步数")) player.tapText("确定");
        player.waitUntil(
            [&] { return instance()->getOwner()->getCurPosId() == node && !instance()->getOwner()->isRunning(); }, 6);
        player.wait(0.5);
    }
    std::string blank(CCMysteryWordTrigger& word, int k) {
        return word.at<Text>("panMain/panAnswer/blank" + std::to_string(k) + "/labTxt").getString();
    }
};

TEST_F(MysteryGearViews, TheStoneByTheEntranceAsksAChoiceAndEitherAnswerClearsItsNook) {
    enterByTaps(8);
    tapGear(kChoice);
    auto* choice = view<CCMysterySelectTrigger>();
    ASSERT_TRUE(choice);
    EXPECT_TRUE(player.sees(mysterySelectQuestionConfig.at(901).question));
    player.tapText("向右，穿过竹林").shot("mystery-choice-stone");
    player.tap(choice->at("panMain/btnSend"));
    player.wait(0.5);
    EXPECT_EQ(view<CCMysterySelectTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kChoice), 2);
    player.waitUntil([&] { return player.sees("竹林深处，风吹竹叶沙沙作响。"); }, 2);
    EXPECT_TRUE(player.sees("竹林深处，风吹竹叶沙沙作响。"));
    player.shot("mystery-choice-remark");
    // The remark's text stands inside its board, which grew from its foot to hold both lines.
    const Node& remark = player.node("panContentTip");
    const Rect text = remark.getGlobalFixedBoundingBox();
    const Rect board = remark.getParent()->at("board").getGlobalFixedBoundingBox();
    EXPECT_GE(text.y, board.y);
    EXPECT_LE(text.top(), board.top());
    player.wait(1.5);
    EXPECT_EQ(instance()->getEntityByLogicId(kChoice), nullptr) << "the stone is gone from the nook";
}

/// The story that the dungeon plays where its guide waits: a line, then the vein's light, which a tap ends once it has
/// played, and the story's end reaches the dungeon, whose way on its marker and running arrow then show.
TEST_F(MysteryGearViews, TheGuidesStoryPlaysItsLightAndEndsOnATap) {
    enterByTaps(8);
    Overheard<> ended(GlobalEvent::on_story_finish);
    startTheGuidesStory();
    EXPECT_TRUE(player.sees("引路人立在路旁等候，前方的灵脉忽然亮了起来，顺着它便能走到尽头。"));
    player.tap("panDialog");
    player.waitUntil([] { return Game.uiManager->isOpen<CCStoryEffectView>(); }, 5);
    EXPECT_EQ(Game.storyCom->getCurStepId(), kGuideStory * 100 + 2);
    player.wait(0.5).shot("mystery-guide-story-effect");
    EXPECT_EQ(ended.take(), 0u);
    player.waitUntil(
        [&] {
            if (Game.uiManager->isOpen<CCStoryEffectView>()) player.tap("panMain");
            return Game.storyCom->getCurStoryId() != kGuideStory;
        },
        30);
    EXPECT_FALSE(Game.uiManager->isOpen<CCStoryEffectView>());
    EXPECT_EQ(ended.take(), 1u) << "the dungeon hears of the story's end";
    EXPECT_TRUE(instance()->getDupScene()->isShown());
}

/// A skip from the story's line passes its light too, which cannot be skipped while it plays, since a skip runs to the
/// story's next fight or its end: the dungeon still hears of the end, and nothing of the story is left on the screen.
TEST_F(MysteryGearViews, ASkipOfTheGuidesStoryPassesItsLightAndEndsIt) {
    enterByTaps(8);
    Overheard<> ended(GlobalEvent::on_story_finish);
    startTheGuidesStory();
    ASSERT_TRUE(Game.storyCom->isCurStoryCanSkip());
    player.tap("btnSkip").wait(1);
    EXPECT_EQ(Game.storyCom->getCurStoryId(), 0);
    EXPECT_FALSE(Game.uiManager->isOpen<StoryView>());
    EXPECT_FALSE(Game.uiManager->isOpen<CCStoryEffectView>());
    EXPECT_EQ(ended.take(), 1u) << "the dungeon hears of the story's end";
    EXPECT_TRUE(instance()->getDupScene()->isShown());
}

TEST_F(MysteryGearViews, TheSteleTheTrialAndThePaintingOpenTheWayByTaps) {
    arrange([&] { progress().kill_stars[8][kBoss] = 3; });
    enterByTaps(8);
    player.shot("mystery-gears-dungeon");
    {
        // The boss's three stars stand above its name, not over it.
        auto* boss = dynamic_cast<mysteryMonster*>(instance()->getEntityByLogicId(kBoss));
        ASSERT_TRUE(boss && boss->getStarComponent() && boss->getNameLabel());
        const Label& name = *boss->getNameLabel();
        const Rect named = name.getNodeToWorldTransform().bounds(name.getTextBounds());
        int shown = 0;
        for (int i = 1; i <= 3; ++i) {
            Node& star = boss->getStarComponent()->at(formatText("img%d", i));
            if (!star.isVisible()) continue;
            ++shown;
            const Rect drawn = star.getGlobalFixedBoundingBox();
            EXPECT_FALSE(drawn.intersects(named)) << "star " << i << " at " << drawn.y << ".." << drawn.top()
                                                  << ", the name at " << named.y << ".." << named.top();
            EXPECT_GE(drawn.y, named.top()) << "star " << i;
        }
        EXPECT_EQ(shown, 3);
    }

    // The stele's number question: a digit pad, a wrong answer marked blank by blank, then the right one.
    tapGear(kStele);
    CCMysteryWordTrigger* word = view<CCMysteryWordTrigger>();
    ASSERT_TRUE(word);
    EXPECT_TRUE(player.sees(mysteryWordTriggerConfig.at(1).ques_desc));
    EXPECT_TRUE(word->at("panMain/panLibrary2").isVisible());
    EXPECT_FALSE(word->at<Button>("panMain/btnSend").isEnabled());
    typeOnTheKeyboard(player, *word, "3");
    typeOnTheKeyboard(player, *word, "9");
    player.shot("mystery-word-question");
    EXPECT_TRUE(word->at<Button>("panMain/btnSend").isEnabled());
    const size_t sent = server.received(cmd::MysteryGearOpen).size();
    Node& send = word->at("panMain/btnSend");
    player.tap(send, 0);
    player.tap(send, 0);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).size(), sent + 1) << "one send per reply";
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).back().toString(), "{90163,1,0}") << "wrong";
    EXPECT_EQ(instance()->getInstructExcResult(kStele), 0);
    player.shot("mystery-word-wrong");
    EXPECT_EQ(word->at<Text>("panMain/panAnswer/blank1/labTxt").getTextColor(), kGreen);
    EXPECT_EQ(word->at<Text>("panMain/panAnswer/blank2/labTxt").getTextColor(), kRed);
    EXPECT_TRUE(player.sees(mysteryWordTriggerConfig.at(1).wrong_tips));
    EXPECT_FALSE(word->at("panMain/btnSend").isVisible());
    EXPECT_FALSE(word->at("panMain/panLibrary2").isVisible());
    player.tap("btnReSet");
    EXPECT_EQ(blank(*word, 1), "");
    EXPECT_TRUE(word->at("panMain/panAnswer/blank1/imgSelect").isVisible());
    typeOnTheKeyboard(player, *word, "3");
    typeOnTheKeyboard(player, *word, "6");
    player.tap(word->at("panMain/btnSend"));
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryWordTrigger>(), nullptr) << "a right answer closes the question";
    EXPECT_EQ(instance()->getInstructExcResult(kStele), 1);
    player.wait(1.5);
    EXPECT_EQ(instance()->getEntityByLogicId(kStele), nullptr) << "the stele sinks and frees the way";

    // The gate's trial: one demon wanted, and the player's own attendants to choose from.
    walkTo(kSecond);
    beatTheBoss();
    // He leaves a pearl; the gate hides another.
    const int pearls = Game.mysteryLogicCom->getCurMysteryItemCount(1).value_or(0);
    tapGear(kGate);
    CCMysteryAttrTrigger* trial = view<CCMysteryAttrTrigger>();
    ASSERT_TRUE(trial);
    EXPECT_TRUE(player.sees(mysteryAttTriggerConfig.at(1001).name));
    EXPECT_TRUE(player.sees("妖族侍从")) << "the recommended type";
    EXPECT_EQ(trial->at<Text>("panMain/labRes").getString(), "");
    player.shot("mystery-trial");
    player.tap("btnSend");
    EXPECT_TRUE(player.sees(stringCfgCom.content("mystery_dup_tips3"))) << "nobody chosen";
    player.wait(1).tap(trial->at("panMain/panAttList/slot1"));
    CCMysterySelectAtt* list = view<CCMysterySelectAtt>();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->getSortedList().empty());
    const int first = list->getSortedList().front().tid;
    EXPECT_TRUE(list->isRecommend(first)) << "demons first";
    player.shot("mystery-trial-list");
    player.tap(*attendantCell(*list, first), 0.1);
    player.waitUntil([&] { return view<CCMysterySelectAtt>() == nullptr; }, 2);
    EXPECT_EQ(trial->getChoice(), std::vector<int>{first}) << "one slot: the list closes at the first pick";
    EXPECT_EQ(trial->at<Text>("panMain/labRes").getString(),
              stringCfgCom.contentfmt("mystery_dup_tips2", std::string("开启成功")));
    player.shot("mystery-trial-chosen");
    player.tap("btnSend");
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryAttrTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kGate), 1);
    player.waitUntil([&] { return Game.mysteryLogicCom->getCurMysteryItemCount(1) == pearls + 1; }, 3);
    tapGear(kGate);
    EXPECT_EQ(view<CCMysteryAttrTrigger>(), nullptr) << "a trial is answered once";

    // The painting at the fifth node: the pearl into its hole; a wrong item first, which flies back.
    player.wait(1.5);
    walkTo(kSide);
    walkTo(kFifth);
    arrange([&] {
        progress().run.items.push_back({.id = 2, .num = 1});
        me().push(cmd::MysteryUpdateItem, {.new_list = {{.id = 2, .num = 1}}});
    });
    tapGear(kPainting);
    CCMysteryImagePuzzle* puzzle = view<CCMysteryImagePuzzle>();
    ASSERT_TRUE(puzzle);
    EXPECT_FALSE(puzzle->at<Button>("panMain/btnSend").isEnabled());
    player.shot("mystery-puzzle");
    dragIntoHole(player, *puzzle, 2, 1);
    ASSERT_TRUE(puzzle->getPlaced(1));
    EXPECT_EQ(puzzle->getToolCount(2), 0);
    EXPECT_FALSE(puzzle->getToolCell(2)->at("imgIcon").isVisible()) << "an empty cell hides its picture";
    Overheard<Value> screenEffects(GlobalEvent::MYSTERY_ADD_SCREEN_EFT);
    player.tap("btnSend", 0);
    // The wrong hole's mark grows in, then the item shakes and flies back to its cell.
    Node& error = puzzle->getHole(1)->at("imgError");
    player.waitUntil([&] { return error.isVisible(); }, 2);
    player.wait(0.15).shot("mystery-puzzle-wrong");
    EXPECT_TRUE(error.isVisible());
    player.wait(1);
    EXPECT_EQ(puzzle->getPlaced(1), nullptr) << "the wrong item flew back";
    EXPECT_EQ(puzzle->getToolCount(2), 1);
    EXPECT_FALSE(puzzle->getToolCell(2)->at("labNum").isVisible()) << "no count for one";
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 0);
    // The script answers any result of the painting with a burst in two animations.
    ASSERT_EQ(screenEffects.events.size(), 1u);
    EXPECT_EQ(screenEffects.events[0]["actList"], Value::list({"bao1", "bao2"}));
    dragIntoHole(player, *puzzle, 1, 1);
    player.shot("mystery-puzzle-placed");
    EXPECT_EQ(puzzle->getAnswer(), std::vector<int64_t>{1});
    player.tap("btnSend");
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryImagePuzzle>(), nullptr) << "a right answer closes the puzzle";
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 1);
    EXPECT_EQ(progress().run.ins_res_list.size(), 3u);
}

/// A refused answer rebuilds the dungeon, which closes the waiting screen; the rebuilt gear opens it again at a tap.
class MysteryRefusedGears : public MysteryGearViews {
protected:
    /// Sends from the open screen with the answer refused, and waits for the rebuilt dungeon.
    template <class Screen>
    void sendRefused(std::string_view send) {
        ASSERT_TRUE(view<Screen>());
        const size_t loads = server.received(cmd::MysteryLoadData).size();
        refuse(cmd::MysteryGearOpen.id);
        player.tap(view<Screen>()->at(send));
        player.waitUntil([&] { return view<Screen>() == nullptr; }, 3);
        EXPECT_EQ(view<Screen>(), nullptr) << "the refusal's rebuild closes the screen";
        EXPECT_EQ(server.received(cmd::MysteryLoadData).size(), loads + 1);
        // The refused instance stops; the rebuilt one runs.
        player.waitUntil([&] { return instance() && instance()->isRuning() && instance()->getDupScene(); }, 3);
        player.wait(1.5);
    }
};

TEST_F(MysteryRefusedGears, TheChoiceAndTheWordQuestionOpenAgainAfterARefusal) {
    enterByTaps(8);
    tapGear(kChoice);
    player.tapText("向右，穿过竹林");
    sendRefused<CCMysterySelectTrigger>("panMain/btnSend");
    EXPECT_EQ(instance()->getInstructExcResult(kChoice), std::nullopt);
    tapGear(kChoice);
    ASSERT_TRUE(view<CCMysterySelectTrigger>()) << "the rebuilt stone asks again";
    player.tapText("向右，穿过竹林").tap(view<CCMysterySelectTrigger>()->at("panMain/btnSend"));
    player.wait(0.5);
    EXPECT_EQ(view<CCMysterySelectTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kChoice), 2);

    player.wait(1.5);
    tapGear(kStele);
    ASSERT_TRUE(view<CCMysteryWordTrigger>());
    typeOnTheKeyboard(player, *view<CCMysteryWordTrigger>(), "3");
    typeOnTheKeyboard(player, *view<CCMysteryWordTrigger>(), "6");
    sendRefused<CCMysteryWordTrigger>("panMain/btnSend");
    tapGear(kStele);
    CCMysteryWordTrigger* word = view<CCMysteryWordTrigger>();
    ASSERT_TRUE(word) << "the rebuilt stele asks again";
    player.shot("mystery-word-after-refusal");
    EXPECT_EQ(blank(*word, 1), "");
    typeOnTheKeyboard(player, *word, "3");
    typeOnTheKeyboard(player, *word, "6");
    player.tap(word->at("panMain/btnSend")).wait(0.5);
    EXPECT_EQ(view<CCMysteryWordTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kStele), 1);
}

TEST_F(MysteryRefusedGears, TheTrialAndThePaintingOpenAgainAfterARefusal) {
    arrange([&] { progress().kill_stars[8][kBoss] = 3; });
    enterByTaps(8);
    tapGear(kStele);
    typeOnTheKeyboard(player, *view<CCMysteryWordTrigger>(), "3");
    typeOnTheKeyboard(player, *view<CCMysteryWordTrigger>(), "6");
    player.tap(view<CCMysteryWordTrigger>()->at("panMain/btnSend")).wait(2);
    walkTo(kSecond);
    beatTheBoss();
    const int pearls = Game.mysteryLogicCom->getCurMysteryItemCount(1).value_or(0);

    const auto chooseTheFirst = [&] {
        player.tap(view<CCMysteryAttrTrigger>()->at("panMain/panAttList/slot1"));
        CCMysterySelectAtt* list = view<CCMysterySelectAtt>();
        ASSERT_TRUE(list);
        player.tap(*attendantCell(*list, list->getSortedList().front().tid), 0.1);
        player.waitUntil([&] { return view<CCMysterySelectAtt>() == nullptr; }, 2);
    };
    tapGear(kGate);
    chooseTheFirst();
    sendRefused<CCMysteryAttrTrigger>("panMain/btnSend");
    EXPECT_EQ(instance()->getInstructExcResult(kGate), std::nullopt) << "a refused trial has no result";
    tapGear(kGate);
    ASSERT_TRUE(view<CCMysteryAttrTrigger>()) << "the rebuilt gate asks again";
    chooseTheFirst();
    player.tap(view<CCMysteryAttrTrigger>()->at("panMain/btnSend")).wait(0.5);
    EXPECT_EQ(view<CCMysteryAttrTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kGate), 1);
    player.waitUntil([&] { return Game.mysteryLogicCom->getCurMysteryItemCount(1) == pearls + 1; }, 3);

    player.wait(1.5);
    walkTo(kSide);
    walkTo(kFifth);
    tapGear(kPainting);
    ASSERT_TRUE(view<CCMysteryImagePuzzle>());
    dragIntoHole(player, *view<CCMysteryImagePuzzle>(), 1, 1);
    sendRefused<CCMysteryImagePuzzle>("panMain/btnSend");
    tapGear(kPainting);
    CCMysteryImagePuzzle* puzzle = view<CCMysteryImagePuzzle>();
    ASSERT_TRUE(puzzle) << "the rebuilt painting asks again";
    player.shot("mystery-puzzle-after-refusal");
    EXPECT_EQ(puzzle->getToolCount(1), pearls + 1) << "the pearls are still held";
    dragIntoHole(player, *puzzle, 1, 1);
    player.tap(puzzle->at("panMain/btnSend")).wait(0.5);
    EXPECT_EQ(view<CCMysteryImagePuzzle>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 1);
}

/// Where steps count, an answer takes one, as the toast says, and the HUD rolls down to it.
TEST_F(MysteryGearViews, AnAnswerInADungeonThatCostsStepsTakesAStep) {
    enterByTaps(8);
    const int left = instance()->getLeftCount();
    tapGear(kChoice);
    player.tapText("向右，穿过竹林").tap(view<CCMysterySelectTrigger>()->at("panMain/btnSend"));
    player.wait(0.5);
    EXPECT_THAT(toasts(), testing::Contains("消耗1点行动步数"));
    EXPECT_EQ(instance()->getLeftCount(), left - 1);
    EXPECT_EQ(progress().run.left_count, left - 1);
    player.wait(1).shot("mystery-gear-step-taken");
    EXPECT_EQ(player.textOf("panLeftCount/panNum"), std::to_string(left - 1));
}

/// Dungeon 9's ferry: the phantom by the water, put out with the snow found on the third node, gives way; the ferry
/// comes as the figure reaches the water, and carries it across as a fox, aboard, moved by the ferry's own move; the
/// figure then stands on the far bank in the role's own body, where the mountain spirit comes to bar the way on.
TEST_F(MysteryGearViews, TheFigureCrossesTheFerryAsAFox) {
    constexpr int64_t kSpirit = 100421, kFerryGear = 100133, kFerry = 100439;
    constexpr int kFarBank = 100007, kBarred = 100008;
    constexpr int kSnow = 8;
    constexpr std::string_view kFox = "battle/model/133/skeleton";
    arrange([&] {
        progress().records[8] = {.score = 1, .thru = 1};
        // The mountain spirit that bars the far bank was beaten with three stars before, and falls to a tap.
        progress().kill_stars[9][kSpirit] = 3;
    });
    Game.mysteryLogicCom->reqEnterMysteryDup(9);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.waitUntil([&] { return instance()->getDupScene() && instance()->getDupScene()->isShown(); }).wait(1);
    mysteryPlayer& figure = *instance()->getOwner();
    const std::string body = figure.getSpine()->getFile();
    walkTo(100002);
    walkTo(100003);
    player.waitUntil([&] { return Game.mysteryLogicCom->getCurMysteryItemCount(kSnow) == 1; }, 3);
    walkTo(100004);
    tapGear(kFerryGear);
    player.waitUntil([&] { return instance()->getInstructExcResult(kFerryGear) == 1; }, 6).wait(1);
    player.shot("mystery-phantom-out");
    walkTo(100005);
    player.tap(*scene().getMapEnvElement(100006));
    player.waitUntil([&] { return figure.isInCarry(); }, 5);
    mysteryEntity* ferry = instance()->getEntityByLogicId(kFerry);
    ASSERT_TRUE(ferry && ferry->isCarryEntity());
    const Vec2 boarded = ferry->getPosition();
    player.wait(0.5).shot("mystery-ferry-fox");
    EXPECT_EQ(figure.getSpine()->getFile(), kFox) << "the figure crosses as a fox";
    EXPECT_TRUE(figure.isInCarry()) << "in mid-crossing the fox rides";
    EXPECT_EQ(figure.getParent(), ferry) << "aboard the ferry";
    EXPECT_NE(ferry->getPosition(), boarded) << "which its own move carries";
    player.waitUntil([&] { return figure.getCurPosId() == 100007 && figure.getSpine()->getFile() != kFox; }, 5);
    player.wait(0.5).shot("mystery-ferry-far-bank");
    EXPECT_EQ(figure.getCurPosId(), kFarBank);
    EXPECT_EQ(figure.getSpine()->getFile(), body) << "and lands in the role's own body";
    player.waitUntil([&] { return instance()->getEntityByLogicId(kSpirit) != nullptr; }, 3);
    ASSERT_TRUE(instance()->getEntityByLogicId(kSpirit)) << "the mountain spirit comes as the figure lands";
    EXPECT_TRUE(instance()->checkNodeIsBlock(kBarred));
    tapGear(kSpirit);
    player.waitUntil([&] { return instance()->getEntityByLogicId(kSpirit) == nullptr; }, 5).wait(1);
    EXPECT_FALSE(instance()->checkNodeIsBlock(kBarred));
}

/// A move that the last steps cannot pay loses the run at once: no refusal, no rebuild, and the loss leaves it.
TEST_F(MysteryGearViews, AMoveWithoutStepsOpensTheLossWithoutARefusal) {
    enterByTaps(7);
    arrange([&] {
        progress().run.left_count = 0;
        me().push(cmd::MysteryLeftCount, {.left_count = 0});
    });
    player.wait(0.5);
    ASSERT_TRUE(instance()->isRuning()) << "a count of 0 is no loss yet";
    const size_t loads = server.received(cmd::MysteryLoadData).size();
    player.tap(*scene().getMapEnvElement(80002));
    player.waitUntil([&] { return view<CCMysteryDupResultUI>() != nullptr; }, 3);
    ASSERT_TRUE(view<CCMysteryDupResultUI>());
    EXPECT_TRUE(player.sees("行动步数已经用完，探索失败"));
    EXPECT_THAT(toasts(), testing::Not(testing::Contains("行动步数不足")));
    EXPECT_EQ(server.received(cmd::MysteryLoadData).size(), loads) << "no rebuild";
    player.wait(2).shot("mystery-steps-run-out");
    const size_t quits = server.received(cmd::MysteryQuit).size();
    player.tapAt({display::cx(), display::cy()});
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() == nullptr; }, 3);
    EXPECT_EQ(server.received(cmd::MysteryQuit).size(), quits + 1);
    EXPECT_EQ(progress().runing_id, 0);
}

/// The trial's hint and the text keyboard, from the tables alone.
class MysteryGearRules : public GameTest {};

TEST_F(MysteryGearRules, TheTrialsHintNamesTheResultsThatTheChosenMakeLikely) {
    // 2102 has an animal's name (type 15) and is a demon (type 1); 2101 is neither.
    const struct {
        int trial;
        std::vector<MysteryTrialAttendant> sent;
        std::vector<int> likely;
    } cases[] = {
        {1003, {}, {}},
        {1003, {{2102, 500}}, {1}},
        {1003, {{2101, 90000}}, {}},
        {1003, {{2101, 900}, {2102, 1}}, {1}},
        {1001, {{2102, 0}}, {}},
        {1001, {{2102, 1}}, {1}},
        {1, {{2101, 90000}}, {}},
    };
    for (const auto& [trial, sent, likely] : cases) {
        EXPECT_EQ(mysteryAttTriggerConfig.at(trial).likelyResults(sent), likely) << trial << " " << sent.size();
    }
    // One of three slots filled by a full-strength member: a third of the power weight; the remainder row the rest.
    const std::vector<double> weights = mysteryAttTriggerConfig.at(1003).weigh({{2102, 500}});
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_NEAR(weights[0], 10000.0 / 3, 1e-6);
    EXPECT_NEAR(weights[1], 10000.0 * 2 / 3, 1e-6);
    // Trial 1 has one row, of a type listed twice (demons: 2101, 2105, 2204); a member counts fully, an outsider (2102)
    // by the row's factor, and the row weighs its base weight at least.
    const MysteryAttTriggerRow& chest = mysteryAttTriggerConfig.at(1);
    EXPECT_NEAR(chest.weigh({{2101, 3000}, {2105, 6000}, {2204, 3000}})[0], 10000, 1e-6);
    EXPECT_NEAR(chest.weigh({{2101, 3000}, {2105, 3000}, {2102, 3000}})[0], 10000.0 * 2.5 / 3, 1e-6);
    EXPECT_NEAR(chest.weigh({{2101, 1500}})[0], 5000, 1e-6) << "the base weight at least";
    EXPECT_EQ(mysteryAttTriggerConfig.at(1).results().size(), 1u) << "an empty row ends them";
}

TEST_F(MysteryGearRules, TheTextKeyboardHoldsEachAnswerCharacterOnceAndSixteenInAll) {
    for (const std::vector<std::string>& answer :
         {std::vector<std::string>{"女", "娲"}, {"天", "天"}, {"伏", "卦", "伏"}}) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<std::string> keys = CCMysteryWordTrigger::calcRandomLiraryText(answer, 16);
            ASSERT_EQ(keys.size(), 16u);
            EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 16u);
            for (const std::string& character : answer) EXPECT_EQ(std::ranges::count(keys, character), 1);
        }
    }
    EXPECT_FALSE(WordTriggerLibrary->empty());
    EXPECT_LT(WordTriggerLibrary->size(), 500u);
}

TEST_F(MysteryGearRules, EveryPlacedGearNamesARowOfItsKindsTableAndTheQuestionsHoldTogether) {
    using K = MS_COM_TRIGGER_TYPE;
    int placed = 0;
    for (int areaId = 1; areaId <= 13; ++areaId) {
        const std::optional<MysteryAreaConfig> area = loadDupAreaConfig(areaId);
        if (!area) continue;
        for (const auto& [id, node] : area->tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& instruct : process.inss) {
                    if (instruct.type != int(MS_INSTRUCT_TYPE::eGen_Com_Trigger)) continue;
                    ++placed;
                    const int parameter = instruct.intParam(5);
                    EXPECT_TRUE(mysteryComTriggerConfig.find(instruct.intParam(0))) << instruct.logicId;
                    switch (K(instruct.intParam(4))) {
                        case K::ePicture:
                            EXPECT_TRUE(MysteryImagePuzzleConfig.find(parameter)) << instruct.logicId;
                            break;
                        case K::eWordQues:
                            EXPECT_TRUE(mysteryWordTriggerConfig.find(parameter)) << instruct.logicId;
                            break;
                        case K::eAttandant:
                            EXPECT_TRUE(mysteryAttTriggerConfig.find(parameter)) << instruct.logicId;
                            break;
                        case K::eSelectQestion:
                            EXPECT_TRUE(mysterySelectQuestionConfig.find(parameter)) << instruct.logicId;
                            break;
                        case K::eLoading:
                            if (parameter != 0) EXPECT_TRUE(MysteryItemConfig.find(parameter)) << instruct.logicId;
                            break;
                    }
                }
            }
        }
    }
    EXPECT_GE(placed, 3);
    for (const MysteryWordTriggerRow& row : mysteryWordTriggerConfig) {
        const std::vector<std::string> answer = common_util::stringSplitToTable(row.answer);
        const std::vector<std::string> line = common_util::stringSplitToTable(row.ques);
        ASSERT_FALSE(answer.empty()) << row.id;
        EXPECT_EQ(size_t(std::ranges::count(line, "_")), answer.size()) << row.id;
        if (row.type == 1) {
            EXPECT_LT(std::set<std::string>(answer.begin(), answer.end()).size(), 16u) << row.id;
        } else {
            for (const std::string& digit : answer) EXPECT_TRUE(digit.size() == 1 && std::isdigit(digit[0])) << row.id;
        }
    }
    for (const MysteryImagePuzzleRow& row : MysteryImagePuzzleConfig) {
        EXPECT_EQ(row.answers.size(), row.answer_pos.size()) << row.id;
        for (int item : row.answers) EXPECT_TRUE(MysteryItemConfig.find(item)) << row.id;
    }
    for (const MysteryAttTriggerRow& row : mysteryAttTriggerConfig) {
        EXPECT_GE(row.max_att_count, 1) << row.id;
        EXPECT_FALSE(row.results().empty()) << row.id;
    }
}

/// The mid-game player in dungeon 8, whose screens are opened for a gear that the server does not know.
class MysteryGearScreens : public MysteryGearViews {
protected:
    static constexpr int64_t kNoGear = 424242;
    void SetUp() override {
        MysteryGearViews::SetUp();
        Game.mysteryLogicCom->reqEnterMysteryDup(8);
        player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
        player.wait(1);
    }
    Owner owner;
    int heard = -1;
};

TEST_F(MysteryGearScreens, AWordIsEnteredACharacterABlankAndDeletedFromTheEnd) {
    Game.mysteryLogicCom->openWordTrigger(kNoGear, 3, {&owner, [this](int result) { heard = result; }});
    CCMysteryWordTrigger* word = view<CCMysteryWordTrigger>();
    ASSERT_TRUE(word);
    EXPECT_TRUE(word->at("panMain/panLibrary1").isVisible());
    EXPECT_FALSE(word->at("panMain/panLibrary2").isVisible());
    EXPECT_TRUE(word->find("panMain/panLibrary1/ques_anwser1")) << "the key of 伏, the answer's first";
    EXPECT_EQ(word->at<Text>("panMain/panLibrary1/ques_anwser2/btnSelect/labTxt").getString(), "卦");
    EXPECT_TRUE(player.sees("羲")) << "the fixed characters stand between the blanks";
    player.shot("mystery-word-text");

    std::vector<std::string> decoys;
    for (const Ref<Node>& child : word->at("panMain/panLibrary1").getChildren()) {
        if (child->getName().rfind("ques_anwser", 0) != 0)
            decoys.push_back(child->at<Text>("btnSelect/labTxt").getString());
    }
    ASSERT_GE(decoys.size(), 2u);
    typeOnTheKeyboard(player, *word, "伏");
    EXPECT_EQ(blank(*word, 1), "伏");
    EXPECT_TRUE(word->at("panMain/panAnswer/blank2/imgSelect").isVisible());
    typeOnTheKeyboard(player, *word, decoys[0]);
    typeOnTheKeyboard(player, *word, decoys[1]);
    EXPECT_EQ(word->getEntries(), (std::vector<std::string>{"伏", decoys[1]})) << "a full line replaces its last";
    EXPECT_EQ(blank(*word, 2), decoys[1]);
    EXPECT_TRUE(word->at("panMain/panAnswer/blank2/imgSelect").isVisible());
    EXPECT_TRUE(word->at<Button>("panMain/btnSend").isEnabled());

    Node& del = word->at("panMain/panAnswer/btnDel");
    player.tap(del);
    EXPECT_EQ(blank(*word, 2), "");
    EXPECT_TRUE(word->at("panMain/panAnswer/blank2/imgSelect").isVisible());
    EXPECT_FALSE(word->at<Button>("panMain/btnSend").isEnabled());
    player.tap(del);
    player.tap(del);
    EXPECT_TRUE(word->getEntries().empty()) << "deleting from an empty line does nothing";
    EXPECT_TRUE(word->at("panMain/panAnswer/blank1/imgSelect").isVisible());
    EXPECT_FALSE(word->at("panMain/panAnswer/blank2/imgSelect").isVisible());

    // While the dungeon is paused nothing goes; the delete button waits, the keys and the send button do not.
    typeOnTheKeyboard(player, *word, "伏");
    typeOnTheKeyboard(player, *word, "卦");
    const size_t before = server.received(cmd::MysteryGearOpen).size();
    instance()->pause();
    player.tap("btnSend").wait(0.5);
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).size(), before);
    EXPECT_FALSE(word->at<Button>("panMain/panAnswer/btnDel").isEnabled());
    instance()->resume();

    // No gear stands under that id: the server refuses, and no verdict is heard.
    player.tap("btnSend").wait(0.5);
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).back().toString(), "{424242,1,1}");
    EXPECT_EQ(heard, -1);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 1);
    EXPECT_EQ(view<CCMysteryWordTrigger>(), nullptr) << "the refusal rebuilds the dungeon, closing its screens";
}

TEST_F(MysteryGearScreens, TheTrialsListPicksAndDropsAndTellsTheTrialHowEverItCloses) {
    Game.mysteryLogicCom->openAttTriggerUI(kNoGear, 1003, {&owner, [this](int result) { heard = result; }});
    CCMysteryAttrTrigger* trial = view<CCMysteryAttrTrigger>();
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->at("panMain/panAttList").getChildren().size(), 3u) << "three slots";
    player.tap(trial->at("panMain/panAttList/slot2"));
    CCMysterySelectAtt* list = view<CCMysterySelectAtt>();
    ASSERT_TRUE(list);
    const AttendantList& sorted = list->getSortedList();
    ASSERT_GE(sorted.size(), 3u);
    for (size_t i = 1; i < sorted.size(); ++i) {
        const bool before = list->isRecommend(sorted[i - 1].tid), here = list->isRecommend(sorted[i].tid);
        EXPECT_TRUE(before > here || (before == here && sorted[i - 1].power >= sorted[i].power)) << i;
    }
    const int first = sorted[0].tid;
    player.tap(*attendantCell(*list, first), 0.1);
    ASSERT_EQ(view<CCMysterySelectAtt>(), list) << "two slots left: the list stays";
    EXPECT_TRUE(attendantCell(*list, first)->at("panSelect").isVisible());
    player.tap(*attendantCell(*list, first), 0.1);
    EXPECT_EQ(list->getSelectList(), 0) << "a chosen one is dropped again";
    EXPECT_FALSE(attendantCell(*list, first)->at("panSelect").isVisible());
    player.tap(*attendantCell(*list, first), 0.1);
    player.tap("btnClose");
    EXPECT_EQ(view<CCMysterySelectAtt>(), nullptr);
    EXPECT_EQ(trial->getChoice(), std::vector<int>{first}) << "the back button tells the trial too";
    EXPECT_TRUE(trial->at("panMain/panAttList/slot1/panHead").isVisible());
    EXPECT_TRUE(trial->at("panMain/panAttList/slot2/panAdd").isVisible());
    EXPECT_EQ(trial->at<Text>("panMain/labRes").getString(),
              stringCfgCom.contentfmt("mystery_dup_tips2", std::string("上路开启")));
}

TEST_F(MysteryGearScreens, PicturesMoveBetweenTheListAndTheHoles) {
    arrange([&] { me().push(cmd::MysteryUpdateItem, {.new_list = {{.id = 3, .num = 1}, {.id = 4, .num = 2}}}); });
    Overheard<int> drags(GlobalEvent::CMD_DRAG_EVENT);
    Game.mysteryLogicCom->openImgPuzzleUi(kNoGear, 2, {&owner, [this](int result) { heard = result; }});
    CCMysteryImagePuzzle* puzzle = view<CCMysteryImagePuzzle>();
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->at<ListView>("panMain/panTool/toolList").getItems().size(),
              size_t(CCMysteryImagePuzzle::kLeastCells));
    EXPECT_TRUE(puzzle->getToolCell(4)->at("labNum").isVisible()) << "a count above 1";
    const auto centre = [](Node& node) { return node.getGlobalFixedBoundingBox().center(); };
    const Rect map = puzzle->at("panMain/panMap").getGlobalFixedBoundingBox();
    const Vec2 bare{map.right() - 30, map.y + 30};
    Node& send = puzzle->at("panMain/btnSend");

    dragIntoHole(player, *puzzle, 4, 1);
    EXPECT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{4, 0}));
    EXPECT_EQ(drags.take(), 1u) << "a drop from the list into a hole";
    EXPECT_FALSE(static_cast<Widget&>(send).isEnabled()) << "one of two holes";
    EXPECT_EQ(puzzle->getToolCount(4), 1);
    EXPECT_FALSE(puzzle->getToolCell(4)->at("labNum").isVisible());

    // A picture dropped on a filled hole sends the old one to the list.
    dragIntoHole(player, *puzzle, 3, 1);
    EXPECT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{3, 0}));
    EXPECT_EQ(puzzle->getToolCount(4), 2);
    EXPECT_EQ(puzzle->getToolCount(3), 0);
    // From hole to hole, the first emptying.
    player.drag(centre(*puzzle->getPlaced(1)), centre(*puzzle->getHole(2)), 0.4).wait(0.2);
    EXPECT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{0, 3}));
    EXPECT_EQ(drags.take(), 1u) << "only drops from the list are announced";
    dragIntoHole(player, *puzzle, 4, 1);
    EXPECT_TRUE(static_cast<Widget&>(send).isEnabled());
    player.shot("mystery-puzzle-two");

    // Released on bare picture, a placed one goes back where it stood, and one from the list to its cell.
    const Vec2 stood = puzzle->getPlaced(2)->getPosition();
    player.drag(centre(*puzzle->getPlaced(2)), bare, 0.4).wait(0.2);
    ASSERT_TRUE(puzzle->getPlaced(2));
    EXPECT_EQ(puzzle->getPlaced(2)->getPosition(), stood);
    player.drag(centre(*puzzle->getToolCell(4)), bare, 0.4).wait(0.2);
    EXPECT_EQ(puzzle->getToolCount(4), 1);
    EXPECT_EQ(puzzle->getDragItem(), nullptr);
    // Onto the item panel, a placed one leaves its hole for its cell.
    player.drag(centre(*puzzle->getPlaced(2)), centre(puzzle->at("panMain/panTool")), 0.4).wait(0.2);
    EXPECT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{4, 0}));
    EXPECT_EQ(puzzle->getToolCount(3), 1);
    EXPECT_FALSE(static_cast<Widget&>(send).isEnabled());

    // A tap beside the panel closes nothing.
    player.tapAt({5, 5});
    EXPECT_EQ(view<CCMysteryImagePuzzle>(), puzzle);
}

/// Dungeon 8 cut down to its entry, where a painting of two holes (puzzle 2: item 4, then item 3) stands.
class MysteryTwoHolePainting : public MysteryGearViews {
protected:
    void SetUp() override {
        ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig9"), R"({"tNodeList": {
            "90001": {"logicId": 90001, "x": 300, "y": 700, "nexts": [90002], "process": [
                {"logicId": 90010, "posNode": 90001, "type": 2, "cdns": [], "inss": [
                    {"logicId": 90132, "proId": 90010, "posNode": 90001, "type": 29,
                     "params": [101, 420, 760, 0, 2, 2, 0, 0], "time": 0, "skip": 0}]}]},
            "90002": {"logicId": 90002, "x": 700, "y": 700, "lasts": [90001]}}})");
        MysteryGearViews::SetUp();
    }
};

TEST_F(MysteryTwoHolePainting, SwappedItemsAreBothMarkedAndBothFlyBack) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(1);
    arrange([&] {
        progress().run.items = {{.id = 3, .num = 1}, {.id = 4, .num = 1}};
        me().push(cmd::MysteryUpdateItem, {.new_list = {{.id = 3, .num = 1}, {.id = 4, .num = 1}}});
    });
    tapGear(kPainting);
    CCMysteryImagePuzzle* puzzle = view<CCMysteryImagePuzzle>();
    ASSERT_TRUE(puzzle);
    dragIntoHole(player, *puzzle, 3, 1);
    dragIntoHole(player, *puzzle, 4, 2);
    ASSERT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{3, 4}));
    player.tap("btnSend", 0);
    Node& first = puzzle->getHole(1)->at("imgError");
    Node& second = puzzle->getHole(2)->at("imgError");
    player.waitUntil([&] { return first.isVisible(); }, 2);
    EXPECT_TRUE(second.isVisible()) << "both at once";
    // Each mark closes in on its hole from five times its size; the picture shows them closed in.
    player.waitUntil([&] { return first.getScale() <= 1.25 || !first.isVisible(); }, 1).shot("mystery-puzzle-swapped");
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 0);
    player.wait(1.2);
    EXPECT_EQ(puzzle->getAnswer(), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(puzzle->getToolCount(3), 1);
    EXPECT_EQ(puzzle->getToolCount(4), 1);
    EXPECT_FALSE(static_cast<Widget&>(puzzle->at("panMain/btnSend")).isEnabled()) << "until the next drop";

    // In their right holes the painting is solved.
    dragIntoHole(player, *puzzle, 4, 1);
    dragIntoHole(player, *puzzle, 3, 2);
    player.tap("btnSend").wait(0.5);
    EXPECT_EQ(view<CCMysteryImagePuzzle>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 1);
}

}  // namespace
