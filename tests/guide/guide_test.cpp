/*
 * Checks the guide's tables against the layout files that they point into, then runs guides on a
 * live screen. The content tests read the rows as loaded, while the journeys put a few rows of
 * their own in the tables, start a group with addRunningGuide and follow it by the current step's
 * id and the state of the mask. The journeys' rows replace the tables in the fixtures'
 * constructors, before a test body starts a group.
 */
#include <filesystem>
#include <map>
#include <set>

#include "config/GuideConfig.h"
#include "engine/art/ArtSource.h"
#include "engine/audio/Audio.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Widget.h"
#include "lib/TimeEx.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "support/Tour.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/common/GuideKeys.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"

namespace {

using testing::ElementsAre;

/// The layout file of a view's layout name.
std::string layoutPath(const std::string& name) {
    // Walks the whole tree and takes the first file whose stem matches, so res/ui/a/B.xml is
    // returned as ui/a/B, the form that the layout loader is given. A name without a file gives an
    // empty string. Both paths are relative, so the working directory has to be the one that holds
    // res.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/ui")) {
        if (entry.path().stem() == name && entry.path().extension() == ".xml") {
            std::string path = std::filesystem::relative(entry.path(), "res").replace_extension().string();
            return path;
        }
    }
    return {};
}

/// Targets that a view finds itself (`seekGuideWidget`), by a path or the key before a number: the objects of the
/// world map, a rank task's 前往 and 领取, the bag's cell of an item, the line-up editor's next attendant, the
/// progress awards' first claim, and a main-dungeon section's stage and challenge.
const std::set<std::pair<std::string, std::string>> kViewKeys = {
    {"CCSlgMap", "private_monster"}, {"RoleDhView", "task"},
    {"RoleDhView", "claim"},         {"toolUI", "item"},
    {"CCDeployUI", "bench"},         {"CCDupAwardView", "claimable"},
    {"CCDupMain", "section"},        {"CCDupMain", "challenge"}};

bool isViewKey(const std::string& host, const std::string& path) {
    // Without a slash the key is the whole path, while "task/12" gives "task".
    const std::string key = path.substr(0, path.find('/'));
    // A listed key may stand alone or before a number; the key != path test leaves the bare key to
    // the first lookup.
    return kViewKeys.contains({host, path}) ||
           (key != path && guideKeyNumber(path, key) && kViewKeys.contains({host, key}));
}
/// Hosts whose list clones the row template of an embedded layout: a path into the list is one into the template.
const std::map<std::string, std::string> kEmbeddedRows = {{"CCSlgTeamSelectUI", "CCSlgTeamEditUI"}};
/// Hosts that show a page of another layout in a container: a path into the container is one into the page.
const std::map<std::string, std::pair<std::string, std::string>> kEmbeddedPages = {
    {"attendantDetailUI", {"panSubSystem/", "componentInfo"}}};

/// The layouts are loaded as the game loads them, with the pictures of the art recipes.
struct GuideContent : EngineTest {
    GuideContent() { installArt(); }
};

// The groups are the 114 that the game knows, 42 run by the server; the fight's rules are a pause and five
// highlights, so that the fifth finishes the group.
TEST_F(GuideContent, TheGroupsAreTheGamesAndTheFightsRulesEndWithTheirFifthHighlight) {
    ASSERT_EQ(GuideBelongConfig.getIds().size(), 114u);
    size_t servers = 0;
    // Each comparison adds 1 or 0, so this counts the rows whose client_only is 0, which are the
    // groups that the server runs.
    for (const GuideBelongRow& group : GuideBelongConfig) servers += group.client_only == 0;
    EXPECT_EQ(servers, 42u);
    // Group 100 is the one that old saves are moved out of when they load, into group 300.
    EXPECT_FALSE(GuideBelongConfig.contains(100));
    ASSERT_TRUE(GuideConfigMap.find(999));
    EXPECT_THAT(*GuideConfigMap.find(999), ElementsAre(99901, 99902, 99903, 99904, 99905, 99906));
    EXPECT_EQ(GuideConfig.at(99901).type, GuideType::COMMAND);
    EXPECT_EQ(GuideConfig.at(99901).widgetText(1), GuideCommandKey::pause_bat);
    for (int step = 99902; step <= 99906; ++step) EXPECT_EQ(GuideConfig.at(step).type, GuideType::HightLight);
}

TEST_F(GuideContent, EveryStepBelongsToAGroupAndPointsAtAWidgetOfItsLayout) {
    for (const GuideRow& row : GuideConfig) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(GuideBelongConfig.contains(row.belong));
        // The division drops the step's place within its group: 99905 / 100 is 999. A new step's
        // id therefore has to start with the number of its group.
        EXPECT_EQ(row.id / 100, row.belong);
        // A command with a single entry names just its command key, so there is no layout to look
        // for. One with two entries names a view first, and that layout must exist.
        const bool command = row.type == GuideType::COMMAND && row.widget.size() == 1;
        if (command) continue;
        const std::string file = layoutPath(row.widgetText(0));
        ASSERT_FALSE(file.empty()) << row.widgetText(0);
        // For the remaining types the check ends with the layout's existence, because their second
        // entry need not be a path: in the rows of GuideRules below it is the number 2 for a delay
        // and plain words for a content step.
        if (row.type != GuideType::Normal && row.type != GuideType::HightLight) continue;
        // The view finds these targets itself while it runs, so a search of its bare layout would
        // prove nothing.
        if (isViewKey(row.widgetText(0), row.widgetText(1))) continue;
        std::string path = row.widgetText(1);
        std::string source = file;
        if (const auto embedded = kEmbeddedRows.find(row.widgetText(0)); embedded != kEmbeddedRows.end()) {
            constexpr std::string_view kList = "listView/";
            ASSERT_TRUE(path.starts_with(kList)) << path;
            // The list's rows are clones of panItem in the other layout, so "listView/btn" is
            // looked up there as "panItem/btn". A path outside the list fails the assertion above.
            path = "panItem/" + path.substr(kList.size());
            source = layoutPath(embedded->second);
        }
        if (const auto page = kEmbeddedPages.find(row.widgetText(0));
            page != kEmbeddedPages.end() && path.starts_with(page->second.first)) {
            // The container's name is cut off, so "panSubSystem/a/b" is looked up as "a/b" in
            // componentInfo. Unlike the list rows above, a path that starts elsewhere is still
            // valid and stays with the host's own layout.
            path = path.substr(page->second.first.size());
            source = layoutPath(page->second.second);
        }
        const Ref<Node> layout = layoutLoader().load(source);
        // As a view's root: a path may begin with the root's own name.
        const Ref<Node> view = make<Node>();
        view->add(layout);
        EXPECT_NE(view->find<Node>(path), nullptr) << source << " " << path;
    }
}

TEST_F(GuideContent, TheBoardStandsByTheDirectionAndOnlyAFingerStepTurns) {
    const Size board{100, 40};
    // Directions run clockwise from 1, straight up, in steps of 45 degrees. The offsets fit an arm
    // of 110 plus half the board: up is 110 + 20 = 130 and right is 110 + 50 = 160. On a diagonal
    // the arm gives 110 / √2 = 77.78 on both axes, and just the half height is added, which makes
    // 97.78 for y.
    const struct {
        int dir;
        Vec2 offset;
        // The turn is 90 + 45 * (dir - 1), taken modulo 360: direction 4 gives 225, and direction
        // 7 comes round to 0.
        double turn;
    } cases[] = {
        {1, {0, 130}, 90},   {2, {77.78, 97.78}, 135},   {3, {160, 0}, 180}, {4, {77.78, -97.78}, 225},
        {5, {0, -130}, 270}, {6, {-77.78, -97.78}, 315}, {7, {-160, 0}, 0},  {8, {-77.78, 97.78}, 45},
    };
    for (const auto& [dir, offset, turn] : cases) {
        const Vec2 got = GuideMask::boardOffset(dir, board);
        EXPECT_NEAR(got.x, offset.x, 0.01) << dir;
        EXPECT_NEAR(got.y, offset.y, 0.01) << dir;
        EXPECT_EQ(GuideMask::calcAngle(dir, GuideType::Normal), turn) << dir;
        EXPECT_EQ(GuideMask::calcAngle(dir, GuideType::DoubleWidget), 0) << dir;
    }
}

/// Steps of groups of its own on the mid-game player's HUD.
struct GuideRules : Journey {
    GuideRules() {
        // With client_only at 1 these groups are not among those that the server runs.
        GuideBelongConfig.substitute(R"({"id": 91, "client_only": 1}
{"id": 92, "client_only": 1}
{"id": 93, "client_only": 1})");
        // The types used here are 1 for a finger step, 2 for a highlight, 4 for a command, 5 for a
        // delay in seconds and 6 for a content step. Ids keep the rule of the real table, group *
        // 100 + place.
        GuideConfig.substitute(R"({"id": 9101, "belong": 91, "type": 5, "widget": ["HudView", 2]}
{"id": 9102, "belong": 91, "type": 6, "widget": ["HudView", "a while"], "text": "稍等片刻"}
{"id": 9103, "belong": 91, "type": 1, "widget": ["HudView", "panBottom/btnBag/btn"], "text": "背包"}
{"id": 9104, "belong": 91, "type": 4, "widget": ["myster_entry"]}
{"id": 9201, "belong": 92, "type": 1, "widget": ["HudView", "panTaskCore"], "next_view": "HudView"}
{"id": 9202, "belong": 92, "type": 4, "widget": ["HudView", "myster_entry"]}
{"id": 9301, "belong": 93, "type": 2, "widget": ["HudView", "panTaskCore"], "sound": "guide_1", "windows": [200, 80]})");
    }
    GuideCom& guide() { return *Game.guideCom; }
    GuideMask& mask() { return Game.opCom->mask(); }
};

TEST_F(GuideRules, DelayAndContentStepsHoldTheScreenForTheirTimeAndCommandsEndAtOnce) {
    // Listening starts before the group does, so a command sent too early would be counted as
    // well.
    Overheard<GuideCommand> commands(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND);
    guide().addRunningGuide(91, true);
    player.waitUntil([&] { return guide().currGuideSubId() == 9101; });
    const double delayed = TimeUtil.getCurTimeStamp();
    EXPECT_TRUE(guide().isForceGuiding()) << "a delay blocks whatever its force";
    // Tries a tap on the bag and the back key during the delay; the HUD must still be showing
    // after both.
    player.tapAt(player.centerOf("btnBag/btn"), 0.1).back(0.1);
    EXPECT_TRUE(Game.uiManager->isShow("HudView"));

    player.waitUntil([&] { return guide().currGuideSubId() == 9102; });
    const double shown = TimeUtil.getCurTimeStamp();
    EXPECT_NEAR(shown - delayed, 2, 0.15);
    player.wait(0.7);
    EXPECT_TRUE(mask().contentPanel().isVisible());
    EXPECT_TRUE(player.sees("稍等片刻"));
    // A text that is not a number holds the words for a second, between two fades.
    player.waitUntil([&] { return guide().currGuideSubId() == 9103; });
    // One second of words leaves 1.2 s of the 2.2 s for the two fades together.
    EXPECT_NEAR(TimeUtil.getCurTimeStamp() - shown, 2.2, 0.15);

    // The tap ends finger step 9103. Command step 9104 then runs and ends without any input, which
    // finishes the group within the half second.
    player.tap("btnBag/btn").wait(0.5);
    EXPECT_FALSE(guide().isGuiding());
    ASSERT_EQ(commands.events.size(), 1u);
    EXPECT_EQ(commands.events[0].cmdKey, "myster_entry");
    EXPECT_EQ(commands.events[0].guideId, 9104);
}

TEST_F(GuideRules, PausesCountAndAShownNextViewSkipsTheStep) {
    guide().pauseGuideUpdate();
    guide().pauseGuideUpdate();
    guide().addRunningGuide(92, true);
    // Two pauses need two resumes. This first one takes the count from 2 to 1, so group 92 has
    // been added but must not start yet.
    guide().resumeGuideUpdate();
    player.wait(0.3);
    EXPECT_TRUE(guide().isGuidePausedUpdate());
    EXPECT_FALSE(guide().isGuiding());
    Overheard<GuideCommand> commands(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND);
    guide().resumeGuideUpdate();
    player.wait(0.3);
    // The HUD is its next view: its first step is done unseen, and its command step at once.
    EXPECT_EQ(commands.events.size(), 1u);
    EXPECT_FALSE(guide().isGuiding());
    // The count is already at zero and must stay there: if it fell to -1, the next pause would
    // only bring it back to zero and hold nothing.
    guide().resumeGuideUpdate();
    EXPECT_FALSE(guide().isGuidePausedUpdate()) << "a resume without a pause changes nothing";
}

TEST_F(GuideRules, AStepShownAgainAfterAStopKeepsItsVoiceAndItsWindowHasTheRowsSize) {
    // The row's sound "guide_1" is played as sound/guide_1.mp3, and the history tells how many
    // times that happened.
    const auto voices = [] {
        return std::ranges::count(audio().getHistory(), std::string("sound/guide_1.mp3"), &Audio::Played::path);
    };
    guide().addRunningGuide(93, true);
    player.waitUntil([&] { return guide().currGuideSubId() == 9301 && mask().isLocked(); });
    // A change of view stops the step at once. Nothing adds the group again, so the second wait
    // below also proves that the step restarts by itself.
    guide().onViewChanged("", "", true);
    EXPECT_FALSE(guide().isGuiding());
    player.waitUntil([&] { return guide().currGuideSubId() == 9301 && mask().isLocked(); });
    EXPECT_EQ(voices(), 1);
    // The row asks for a window of 200 by 80, and the node is 18 wider and 20 taller than that.
    EXPECT_NEAR(mask().window().getContentSize().width, 218, 0.01);
    EXPECT_NEAR(mask().window().getContentSize().height, 100, 0.01);
    const Rect target = player.node("panTaskCore").getGlobalFixedBoundingBox();
    // A node's position is given in its parent's space, so it is the parent that converts it for
    // comparison with the target's global box. Half of 200 by 80 gives the 100 and 40 expected
    // below.
    const Vec2 centre = mask().window().getParent()->convertToWorldSpace(mask().window().getPosition());
    EXPECT_NEAR(centre.x, target.x + 100, 0.5) << "the hole starts at the target's lower left corner";
    EXPECT_NEAR(centre.y, target.y + 40, 0.5);
}

TEST_F(GuideRules, ATargetThatGoesStopsTheStepUntilItComesBack) {
    guide().addRunningGuide(91, true);
    player.waitUntil([&] { return guide().currGuideSubId() == 9103; });
    Node& bag = player.node("btnBag");
    // This reference keeps the button alive while it has no parent, so that the same node can be
    // put back.
    const Ref<Node> kept = &bag;
    Node* parent = bag.getParent();
    bag.removeFromParent(false);
    player.wait(0.3);
    EXPECT_FALSE(guide().isGuiding()) << "the step stopped and waits for its widget";
    parent->add(kept);
    // Emptying the view's cache makes the next search go through the tree, where the button now is
    // again.
    Game.uiManager->getViewByLayout("HudView")->clearWidgetCache();
    player.wait(0.3);
    EXPECT_EQ(guide().currGuideSubId(), 9103);
    // The step has been shown twice by now, and the stage must still hold a single mask.
    EXPECT_EQ(std::ranges::count_if(stage().getChildren(),
                                    [](const Ref<Node>& child) { return child->getName() == "GuideMask"; }),
              1);
}

/// The window shape that the next journey starts with, put back after it.
struct ShapedScreen {
    // tourShape gives a reference, so the old value has to be copied before the body overwrites
    // it.
    explicit ShapedScreen(Size shape) : kept(tourShape()) { tourShape() = shape; }
    ~ShapedScreen() { tourShape() = kept; }
    Size kept;
};

/// Finger steps whose row's direction sends the finger or its board past the edge it stands by.
struct GuideOnTheEdge : ShapedScreen, Journey, testing::WithParamInterface<Size> {
    // ShapedScreen is the first base, so the shape is set before Journey starts its screen and is
    // put back after Journey has been destroyed. Swapping the bases would start the journey in the
    // old shape.
    GuideOnTheEdge() : ShapedScreen(GetParam()) {
        GuideBelongConfig.substitute(R"({"id": 94, "client_only": 1})");
        // By the offsets tested above, direction 1 moves the board up and direction 7 moves it
        // left, so the rows for the top panel and for the task on the left lead straight towards
        // their own edge.
        GuideConfig.substitute(
            R"({"id": 9401, "belong": 94, "type": 1, "widget": ["HudView", "btnMail"], "force": 1, "dir": 6, "finger_spine": "zhiyin", "text": "右边的按钮，文字长一些看看是否出界"}
{"id": 9402, "belong": 94, "type": 1, "widget": ["HudView", "btnSwitch/btn"], "force": 1, "dir": 1, "finger_spine": "zhiyin", "text": "左下角的按钮"}
{"id": 9403, "belong": 94, "type": 1, "widget": ["HudView", "panTaskCore"], "force": 1, "dir": 7, "finger_spine": "zhiyin", "text": "左边的任务"}
{"id": 9404, "belong": 94, "type": 1, "widget": ["HudView", "panTop"], "force": 1, "dir": 1, "finger_spine": "zhiyin", "text": "顶上"}
{"id": 9405, "belong": 94, "type": 1, "widget": ["HudView", "panBottom/btnBag/btn"], "force": 1, "dir": 5, "finger_spine": "zhiyin", "text": "背包"})");
    }
};

TEST_P(GuideOnTheEdge, TheFingerAndItsBoardTurnToStayOnTheScreenWithTheTipOnTheTarget) {
    GuideMask& mask = Game.opCom->mask();
    const Size screen = display::size();
    // The bounds are half a unit wider on each side, so that rounding at an edge does not fail the
    // test.
    const Rect inside{-0.5, -0.5, screen.width + 1, screen.height + 1};
    const auto within = [&](const Rect& part) {
        return part.x >= inside.x && part.y >= inside.y && part.x + part.width <= inside.x + inside.width &&
               part.y + part.height <= inside.y + inside.height;
    };
    Game.guideCom->addRunningGuide(94, true);
    const std::pair<int, std::string> steps[] = {
        {9401, "btnMail"}, {9402, "btnSwitch/btn"}, {9403, "panTaskCore"}, {9404, "panTop"}, {9405, "btnBag/btn"}};
    for (const auto& [id, widget] : steps) {
        // The step's id is not enough: the finger is measured only once the mask takes touches
        // too.
        player.waitUntil([&] { return Game.guideCom->currGuideSubId() == id && mask.takesTouches(); });
        const Rect finger = mask.fingerRect();
        // An empty rectangle at the origin would pass the bounds check below without a finger
        // being shown.
        ASSERT_GT(finger.width, 0) << id;
        EXPECT_TRUE(within(finger)) << id << " finger " << finger.x << "," << finger.y << " " << finger.width << "x"
                                    << finger.height << " turned to " << mask.fittedDir() << " on " << screen.width
                                    << "x" << screen.height;
        const Rect board = mask.fingerGroup().at("board").getGlobalFixedBoundingBox();
        EXPECT_TRUE(within(board)) << id << " board " << board.x << "," << board.y;
        const Rect target = player.node(widget).getGlobalFixedBoundingBox();
        // The finger group's origin is its tip, which must lie on the target whichever way the
        // finger was turned to fit.
        const Vec2 tip = mask.fingerGroup().getWorldPosition();
        EXPECT_TRUE(target.contains(tip)) << id;
        EXPECT_FALSE(board.intersects(target)) << id << " the board stands beside its widget";
        EXPECT_FALSE(board.intersects(finger))
            << id << " the finger covers none of the words: board " << board.x << "," << board.y << " " << board.width
            << "x" << board.height << ", finger " << finger.x << "," << finger.y << " " << finger.width << "x"
            << finger.height << ", target " << target.x << "," << target.y << " " << target.width << "x"
            << target.height;
        // Ends the step without tapping its widget, whose own action could cover the HUD that the
        // next step points into.
        mask.doneCurrentSubGuide();
    }
}

// The whole test runs once for each shape. The width is about 0.46 of the height at 540 by 1170
// and 0.75 at 768 by 1024, so the side edges and the top and bottom crowd the finger differently.
INSTANTIATE_TEST_SUITE_P(Shapes, GuideOnTheEdge, testing::Values(Size{}, Size{540, 1170}, Size{768, 1024}));

}  // namespace
