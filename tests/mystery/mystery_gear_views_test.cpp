#include <algorithm>

#include "Game.h"
#include "engine/scene/Director.h"
#include "engine/input/InputDispatcher.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "server/features/attendant.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mystery/CCMysteryAttrTrigger.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryImagePuzzle.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/CCMysterySelectAtt.h"
#include "ui/mystery/CCMysteryWordTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

// Dungeon 8: the stele's number question (90163, question 1) bars 90002; the trial's gate (90169, trial 1001) bars
// the side node 90009, behind which lies the pearl (item 1) that the painting (90132, puzzle 1) wants at 90006.
constexpr int64_t kStele = 90163, kGate = 90169, kPainting = 90132;
constexpr int kSecond = 90002, kSide = 90009, kFourth = 90004, kFifth = 90005;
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
    /// From the home city's cave building, the chapter map and the dungeon's detail.
    void enterByTaps(int dungeonId) {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        HomeView& home = *Game.uiManager->getLayer<HomeView>();
        home.moveToBuilding(int(E_BUILDING::MYSTERY));
        player.wait(1);
        const Rect building = home.getBuilding(E_BUILDING::MYSTERY)->getContener().getGlobalFixedBoundingBox();
        player.tapAt({building.right() - 14, building.center().y});
        player.waitUntil([&] { return view<CCMysteryCapterView>() != nullptr; });
        player.wait(0.5).tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(dungeonId));
        player.waitUntil([&] { return view<CCMysteryDetailView>() != nullptr; });
        player.tap("btnEnter");
        player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
        player.waitUntil([&] { return instance()->getDupScene() && instance()->getDupScene()->isShown(); });
        player.wait(1);
    }
    /// Taps the gear, once the script has placed it, where the screen shows it and nothing covers it.
    void tapGear(int64_t logicId) {
        player.waitUntil([&] { return instance()->getEntityByLogicId(logicId) != nullptr; }, 3);
        const mysteryEntity& entity = *instance()->getEntityByLogicId(logicId);
        const Rect box = entity.getGlobalFixedBoundingBox();
        for (const Vec2 share : {Vec2{0.5, 0.5}, {0.3, 0.3}, {0.7, 0.3}, {0.3, 0.7}, {0.7, 0.7}, {0.5, 0.15}}) {
            const Vec2 point{box.x + box.width * share.x, box.y + box.height * share.y};
            const Node* hit = inputDispatcher().findTouchTarget(point);
            if (hit && hit->isDescendantOf(entity)) {
                player.tapAt(point);
                return;
            }
        }
        ADD_FAILURE() << "gear " << logicId << " is covered";
    }
    /// A point of the screen where a touch reaches the map itself: no figure, gear or panel above it.
    std::optional<Vec2> bareMap(Vec2 near) const {
        const Size screen = director().getVisibleSize();
        for (double dy = 0; dy < screen.height; dy += 40) {
            for (double dx = 0; dx < screen.width; dx += 40) {
                for (const Vec2 point : {Vec2{near.x + dx, near.y + dy}, Vec2{near.x - dx, near.y - dy}}) {
                    if (point.x < 20 || point.y < 20 || point.x > screen.width - 20 || point.y > screen.height - 20)
                        continue;
                    const Node* hit = inputDispatcher().findTouchTarget(point);
                    if (hit && hit->isDescendantOf(scene()) && !hit->find("../actorLayout") &&
                        hit->getPath().find("actorLayout") == std::string::npos &&
                        hit->getPath().find("bgLayout") == std::string::npos)
                        return point;
                }
            }
        }
        return std::nullopt;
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
            const std::optional<Vec2> from = bareMap(middle - step / 2);
            if (!from) break;
            player.drag(*from, *from + step, 0.4);
            player.wait(0.4);
        }
        player.tap(marker);
        player.waitUntil(
            [&] { return instance()->getOwner()->getCurPosId() == node && !instance()->getOwner()->isRunning(); }, 6);
        player.wait(0.5);
    }
    void key(CCMysteryWordTrigger& word, std::string_view character) {
        for (Node* panel : {&word.at("panMain/panLibrary1"), &word.at("panMain/panLibrary2")}) {
            for (const Ref<Node>& child : panel->getChildren()) {
                Node* button = child->find("btnSelect");
                if (button && button->at<Text>("labTxt").getString() == character) {
                    player.tap(*button, 0.1);
                    return;
                }
            }
        }
        ADD_FAILURE() << "no key " << character;
    }
    std::string blank(CCMysteryWordTrigger& word, int k) {
        return word.at<Text>("panMain/panAnswer/blank" + std::to_string(k) + "/labTxt").getString();
    }
    /// The attendant's cell in the trial's list.
    static Node* cellOf(Node& node, int tid) {
        for (const Ref<Node>& child : node.getChildren()) {
            if (child->getTag() == tid && child->find("itemCard")) return child.get();
            if (Node* found = cellOf(*child, tid)) return found;
        }
        return nullptr;
    }
    /// Drags the item's picture from its cell in the list into a hole.
    void dragIntoHole(CCMysteryImagePuzzle& puzzle, int itemId, int hole) {
        const Vec2 from = puzzle.getToolCell(itemId)->getGlobalFixedBoundingBox().center();
        const Vec2 to = puzzle.getHole(hole)->getGlobalFixedBoundingBox().center();
        player.drag(from, to, 0.4);
        player.wait(0.2);
    }
};

TEST_F(MysteryGearViews, TheSteleTheTrialAndThePaintingOpenTheWayByTaps) {
    enterByTaps(8);
    player.shot("mystery-gears-dungeon");

    // The stele's number question: a digit pad, a wrong answer marked blank by blank, then the right one.
    tapGear(kStele);
    CCMysteryWordTrigger* word = view<CCMysteryWordTrigger>();
    ASSERT_TRUE(word);
    EXPECT_TRUE(player.sees(mysteryWordTriggerConfig.at(1).ques_desc));
    EXPECT_TRUE(word->at("panMain/panLibrary2").isVisible());
    EXPECT_FALSE(word->at<Button>("panMain/btnSend").isEnabled());
    key(*word, "3");
    key(*word, "9");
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
    key(*word, "3");
    key(*word, "6");
    player.tap(word->at("panMain/btnSend"));
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryWordTrigger>(), nullptr) << "a right answer closes the question";
    EXPECT_EQ(instance()->getInstructExcResult(kStele), 1);
    player.wait(1.5);
    EXPECT_EQ(instance()->getEntityByLogicId(kStele), nullptr) << "the stele sinks and frees the way";

    // The gate's trial: one demon wanted, and the player's own attendants to choose from.
    walkTo(kSecond);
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
    player.tap(*cellOf(*list, first), 0.1);
    player.waitUntil([&] { return view<CCMysterySelectAtt>() == nullptr; }, 2);
    EXPECT_EQ(trial->getChoice(), std::vector<int>{first}) << "one slot: the list closes at the first pick";
    EXPECT_EQ(trial->at<Text>("panMain/labRes").getString(),
              stringCfgCom.contentfmt("mystery_dup_tips2", std::string("开启成功")));
    player.shot("mystery-trial-chosen");
    player.tap("btnSend");
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryAttrTrigger>(), nullptr);
    EXPECT_EQ(instance()->getInstructExcResult(kGate), 1);
    player.waitUntil([&] { return Game.mysteryLogicCom->getCurMysteryItemCount(1) == 1; }, 3);
    tapGear(kGate);
    EXPECT_EQ(view<CCMysteryAttrTrigger>(), nullptr) << "a trial is answered once";

    // The painting at the fifth node: the pearl into its hole; a wrong item first, which flies back.
    player.wait(1.5);
    walkTo(kSide);
    walkTo(kFourth);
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
    dragIntoHole(*puzzle, 2, 1);
    ASSERT_TRUE(puzzle->getPlaced(1));
    EXPECT_EQ(puzzle->getToolCount(2), 0);
    EXPECT_FALSE(puzzle->getToolCell(2)->at("imgIcon").isVisible()) << "an empty cell hides its picture";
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
    dragIntoHole(*puzzle, 1, 1);
    player.shot("mystery-puzzle-placed");
    EXPECT_EQ(puzzle->getAnswer(), std::vector<int64_t>{1});
    player.tap("btnSend");
    player.wait(0.5);
    EXPECT_EQ(view<CCMysteryImagePuzzle>(), nullptr) << "a right answer closes the puzzle";
    EXPECT_EQ(instance()->getInstructExcResult(kPainting), 1);
    EXPECT_EQ(progress().run.ins_res_list.size(), 3u);
}

}  // namespace
