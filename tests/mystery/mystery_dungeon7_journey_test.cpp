// Dungeon 7 (女娲秘境·下) played by touch on the phone, the tall phone and the tablet: from the chapter map's entry to
// its success with three moons, fighting each monster that bars the way, whose fight shows the monster that the map
// showed.
#include <set>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "engine/text/Label.h"
#include "engine/widget/Text.h"
#include "road/MapSight.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/CommType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

constexpr int kDungeon = 7;
/// The boss 黄风怪, whom the first moon names, bars 80003; his vanguard comes to bar 80005 as the figure nears, and a
/// mountain spirit bars 80007 beyond the gate. The dungeon passes at 80008.
constexpr int64_t kBoss = 80248, kVanguard = 80282, kMountainSpirit = 80284;

/// The mid-game player, whose pass of the dungeon won its first and third moons, on one of the three shapes of screen.
class Dungeon7OnEveryShape : public Journey, public testing::WithParamInterface<std::pair<const char*, Size>> {
protected:
    Dungeon7OnEveryShape() : Journey("") {
        director().setFrameSize(GetParam().second);
        login();
    }

    MysteryInstance& instance() const { return *Game.mysteryLogicCom->getCurInstance(); }
    mysteryPlayer& figure() const { return *instance().getOwner(); }
    template <class View>
    static View* view() {
        return Game.uiManager->getLayer<View>();
    }
    void shot(const std::string& name) { player.shot(formatText("dungeon7-%s-%d-%s", GetParam().first, ++shots_, name)); }

    /// From the home city's cave, the chapter map's stage of the dungeon and its detail's entry.
    void enterByTaps() {
        tapTheHomeCave();
        player.waitUntil([] { return view<CCMysteryCapterView>() != nullptr; }).wait(0.5);
        shot("chapter");
        player.tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(kDungeon));
        player.waitUntil([] { return view<CCMysteryDetailView>() != nullptr; }).wait(0.5);
        shot("detail");
        player.tap("btnEnter");
        player.waitUntil([] {
            const MysteryInstance* running = Game.mysteryLogicCom->getCurInstance();
            return running && running->getOwner() && running->getDupScene() && running->getDupScene()->isShown();
        });
        player.wait(1.5);
        shot("entry");
        // The HUD's buttons draw where they take touches, on every shape.
        ASSERT_TRUE(view<CCHudMysteryView>());
        expectHudFiguresOnTheirControls(*view<CCHudMysteryView>());
    }

    /// Whether the script holds the screen, as while a character speaks or the camera shows what lies ahead.
    bool screenHeld() const { return !locks_.events.empty() && locks_.events.back().bLock; }
    /// Waits, as a player watches, until the script gives the screen back.
    void watchTheScript() {
        player.wait(0.3);
        player.waitUntil([&] { return !screenHeld() && !figure().isRunning(); }, 10).wait(0.8);
    }

    /// Touches the node's marker where it shows, once it shows clear of the HUD, and waits for the figure there.
    void walk(std::initializer_list<int> nodes) {
        for (const int node : nodes) {
            const std::string marker = formatText("node%d", node);
            player.waitUntil(
                [&] { return player.finds(marker) && player.node(marker).canSeen() && !figure().isRunning(); }, 5);
            watchTheScript();
            const Rect box = player.node(marker).getGlobalFixedBoundingBox();
            expectInSight(player, box, marker);
            if (HasFatalFailure()) return;
            player.tapAt(box.center());
            player.waitUntil([&] { return figure().getCurPosId() == node && !figure().isRunning(); }, 6).wait(0.5);
            ASSERT_EQ(figure().getCurPosId(), node) << player.screenText();
        }
    }

    /// Touches the monster where the map shows it and fights it from its line-up; the fight is led by the monster's
    /// figure under its name, and back on the map it falls, freeing the node that it barred.
    void fight(int64_t logicId, int barred) {
        player.waitUntil([&] { return instance().getEntityByLogicId(logicId) != nullptr; }, 5);
        watchTheScript();
        auto* monster = dynamic_cast<mysteryMonster*>(instance().getEntityByLogicId(logicId));
        ASSERT_TRUE(monster && monster->getSpine()) << "no monster " << logicId << " bars " << barred;
        const std::string name = monster->getConfig().name;
        const std::string mapFigure(monster->getSpine()->getFile());
        const Rect box = monster->getGlobalFixedBoundingBox();
        expectInSight(player, box, name);
        if (HasFatalFailure()) return;
        expectOnScreen(drawnBox(*monster->getSpine()), name + "'s figure");
        shot(formatText("monster-%d", logicId));
        player.tapAt(box.center(), 1);
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && view<BattleView>(); }, 10);
        ASSERT_EQ(Game.getScenceIdx(), SCENCE_ID::BATTLE) << player.screenText();
        player.waitUntil([&] { return player.finds("btnBattle"); }, 10).wait(0.5);

        // The fight waits for the player under the monster's name, its figure leading the enemy's side.
        shot(formatText("prefight-%d", logicId));
        const BattleView& battle = *view<BattleView>();
        EXPECT_EQ(battle.sideWidget(EBatSide::ENEMY, "_name").as<Text>().getString(), name);
        EXPECT_TRUE(player.sees(name)) << player.screenText();
        const BattleActor* leader = battle.getShowPlayer(EBatSide::ENEMY);
        ASSERT_TRUE(leader);
        EXPECT_EQ(leader->getFile(), mapFigure) << name << "'s fight is led by another figure";
        player.tap("btnBattle");
        // The mid-game line-up leaves a place open, which the fight asks about.
        if (player.wait(0.5).sees("阵容中还有空位，确定直接开战吗？")) player.tapText("确定");
        fought_.insert(Game.battleDB->getReport().b_bat_info.attend_id);

        player.waitUntil([&] { return player.sees("离开"); }, 120);
        expectExplorationResult(player, name);
        shot(formatText("won-%d", logicId));
        player.tapText("离开");
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::PLATEFORM; }, 10);
        player.waitUntil([&] { return instance().getEntityByLogicId(logicId) == nullptr; }, 10).wait(0.5);
        ASSERT_EQ(instance().getEntityByLogicId(logicId), nullptr) << name << " still stands";
    }

    /// Where a box of a dungeon's map shows on this screen with the camera at a stop, as the entry's map frames it:
    /// centred on the stop within the map.
    struct StopCamera {
        /// The map's viewport.
        Size view;
        /// Where a map position of 0 puts the map's corner on the screen.
        Vec2 origin;
        Rect onScreen(const MysteryDupConfig& shown, MysteryPoint at, const Rect& box) const {
            const auto axis = [](double wanted, double most) { return std::min(std::max(wanted, -most), 0.0); };
            const Vec2 offset{axis(std::floor(view.width / 2 - at.x), shown.wid - view.width),
                              axis(std::floor(view.height / 2 - at.y), shown.hei - view.height)};
            return Rect{origin.x + offset.x + box.x, origin.y + offset.y + box.y, box.width, box.height};
        }
    };
    StopCamera stopCamera() {
        const CCMysteryScene& scene = *instance().getDupScene();
        const MysteryDupConfig& here = instance().getConfig().dungeon();
        const Vec2 limit = scene.getMapPosLimit();
        return {{here.wid - limit.x, here.hei - limit.y},
                player.node("mapObj").convertToWorldSpace({0, 0}) - scene.getMapPosition()};
    }

    Overheard<HudLockChange> locks_{GlobalEvent::ON_HUDVIEW_LOCK_CHANGE};
    int shots_ = 0;
    /// The sections fought.
    std::set<int64_t> fought_;
};

TEST_P(Dungeon7OnEveryShape, FromItsEntryToItsSuccessWithThreeMoons) {
    enterByTaps();
    walk({80002});
    fight(kBoss, 80003);
    if (HasFatalFailure()) return;
    walk({80003, 80004});
    if (HasFatalFailure()) return;
    fight(kVanguard, 80005);
    if (HasFatalFailure()) return;
    walk({80005, 80006});
    if (HasFatalFailure()) return;
    fight(kMountainSpirit, 80007);
    if (HasFatalFailure()) return;
    EXPECT_EQ(fought_.size(), 3u) << "each monster fights as itself";
    walk({80007, 80008});
    if (HasFatalFailure()) return;

    player.waitUntil([] { return view<CCMysteryDupResultUI>() != nullptr; }, 10).wait(3);
    shot("success");
    ASSERT_TRUE(view<CCMysteryDupResultUI>()) << player.screenText();
    EXPECT_TRUE(player.node("panMain/panVictory").canSeen());
    for (int moon = 1; moon <= 3; ++moon)
        EXPECT_EQ(player.node(formatText("panMain/panTargets/panTagetItem%d", moon)).getTag(), 1) << "moon " << moon;
    const MysteryInfo* record = Game.mysteryCom->getMysteryInfo(kDungeon);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, 3);
    EXPECT_EQ(record->score_detail, std::set<int>({1, 2, 3}));
    player.tap("panMain", 2);
    EXPECT_EQ(Game.mysteryLogicCom->getCurInstance(), nullptr) << player.screenText();
}

/// The camera centres the figure at each stop, within the map: from every stop of every dungeon that a player reaches
/// by play past the opening, each node that it leads to shows its marker, and the monster that bars it, on this
/// screen and clear of the HUD that their maps show, as this dungeon's shows it with its soldiers and its steps. The
/// opening's HUD, which counts no soldiers, is another; its own journey holds its way on each shape.
TEST_P(Dungeon7OnEveryShape, EveryPlayedDungeonShowsTheWayAheadAtEachStop) {
    enterByTaps();
    if (HasFatalFailure()) return;
    watchTheScript();
    const StopCamera camera = stopCamera();
    const Size marker = player.node("node80001").getGlobalFixedBoundingBox().size();
    // Once the pass conditions that the entry shows have folded away.
    player.wait(6);
    for (const int id : {7, 8, 9, 10, 11}) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon) << id;
        const MysteryDupConfig& shown = dungeon->dungeon();
        const MysteryAreaPlace& place = shown.areaList.front();
        // The monsters by the node that each bars, where their calls place them.
        std::multimap<int, Rect> barring;
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                for (const MysteryProcess& process : node.process) {
                    for (const MysteryInstruct& call : process.inss) {
                        if (call.type != int(MS_INSTRUCT_TYPE::eCall_Monster)) continue;
                        const std::vector<int>& size = mysteryMonsterConfig.at(call.intParam(0)).size;
                        const double x = place.x + call.intParam(1), y = place.y + call.intParam(2);
                        barring.emplace(call.intParam(3), Rect{x - size.at(0) / 2.0, y, double(size.at(0)),
                                                               double(size.at(1))});
                    }
                }
            }
        }
        for (const auto& [stop, node] : dungeon->getAllNodePosConfig()) {
            const MysteryPoint at = dungeon->getNodePos(stop).value();
            const auto onScreen = [&](const Rect& box) { return camera.onScreen(shown, at, box); };
            for (const int next : node->nexts) {
                const MysteryPoint to = dungeon->getNodePos(next).value();
                const std::string what = formatText("dungeon %d: from node%d, node%d", id, stop, next);
                expectOnScreen(onScreen({to.x - marker.width / 2, to.y - marker.height / 2, marker.width,
                                         marker.height}), what);
                expectClearOfTheHud(onScreen({to.x - marker.width / 2, to.y - marker.height / 2, marker.width,
                                              marker.height}), what);
                for (auto [monster, end] = barring.equal_range(next); monster != end; ++monster) {
                    expectOnScreen(onScreen(monster->second), what + "'s monster");
                    expectClearOfTheHud(onScreen(monster->second), what + "'s monster");
                }
            }
        }
    }
}

/// A figure, gear or name label that a dungeon's script places by its way, in the map.
struct PlacedBox {
    std::string what;
    Rect box;
    /// The figure's, which its name label stands on.
    std::string owner = what;
    /// The node that it bars, which the player reaches once it is gone; 0 none.
    int bars = 0;
};

/// What the script of the dungeon places by each node: each figure and gear where its call places it, as wide and tall
/// as its row, with the name label above it, by the node it bars, else by the node whose process calls it; one that
/// a process moves also where the move ends, by the node nearest to it.
std::multimap<int, PlacedBox> placedByTheWay(const MysteryConfigHelper& dungeon) {
    using Type = MS_INSTRUCT_TYPE;
    std::multimap<int, PlacedBox> placed;
    const auto add = [&](int node, int bars, const std::string& owner, const std::string& name,
                         const std::vector<int>& size, MysteryPoint at, const std::string& how = "") {
        const std::string what = owner + how;
        // A row without a size stands 100 x 100, as the map gives it.
        const Size body{double(size.size() > 0 ? size[0] : 100), double(size.size() > 1 ? size[1] : 100)};
        const Rect figure{at.x - body.width / 2, double(at.y), body.width, body.height};
        placed.emplace(node, PlacedBox{what, figure, owner, bars});
        if (name.empty()) return;
        const Size label = make<Label>(name, 20)->getContentSize();
        placed.emplace(node, PlacedBox{what + "'s name " + name,
                                       {at.x - label.width / 2, figure.top(), label.width, label.height}, owner, bars});
    };
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& call : process.inss) {
                    const auto type = Type(call.type);
                    const MysteryPoint at = dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2));
                    const int by = call.intParam(3) > 0 ? call.intParam(3) : nodeId;
                    const std::string what = std::to_string(call.logicId);
                    const int bars = call.intParam(3);
                    if (type == Type::eCall_Monster) {
                        const MysteryMonsterRow& row = mysteryMonsterConfig.at(call.intParam(0));
                        add(by, bars, what, row.name, row.size, at);
                    } else if (type == Type::eCall_Npc) {
                        const MysteryNpcRow& row = mysteryNpcConfig.at(call.intParam(0));
                        add(by, bars, what, row.name, row.size, at);
                    } else if (type == Type::eGen_Com_Trigger) {
                        const MysteryComTriggerRow& row = mysteryComTriggerConfig.at(call.intParam(0));
                        add(by, bars, what, row.name, row.size, at);
                    } else if (type == Type::eEntity_Move) {
                        // Moved, it stands at the move's end by the nodes that the process's node leads to.
                        const MysteryInstruct* calling = dungeon.getInstructByConfig(call.param(0).asInt64(0));
                        if (!calling || Type(calling->type) != Type::eCall_Npc) continue;
                        const MysteryNpcRow& row = mysteryNpcConfig.at(calling->intParam(0));
                        const MysteryPoint end = dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2));
                        for (const int next : node.nexts)
                            add(next, 0, std::to_string(calling->logicId), row.name, row.size, end, " moved");
                    }
                }
            }
        }
    }
    return placed;
}

/// At each stop of every dungeon that a player reaches by play past the opening, with the camera as the way-ahead
/// check has it, each figure, gear and name label that the script places by the stop or by a node that it leads to
/// lies whole on this screen and clear of the HUD, and none of them overlaps another or the player's figure and name.
TEST_P(Dungeon7OnEveryShape, EveryPlayedDungeonKeepsWhatItPlacesByTheWayWholeAndApartAtEachStop) {
    enterByTaps();
    if (HasFatalFailure()) return;
    watchTheScript();
    const StopCamera camera = stopCamera();
    const Size self = figure().getContentSize();
    ASSERT_TRUE(figure().getNameLabel());
    const Size selfName = figure().getNameLabel()->getContentSize();
    player.wait(6);
    for (const int id : {6, 7, 8, 9, 10, 11}) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon) << id;
        const MysteryDupConfig& shown = dungeon->dungeon();
        const std::multimap<int, PlacedBox> placed = placedByTheWay(*dungeon);
        for (const auto& [stop, node] : dungeon->getAllNodePosConfig()) {
            const MysteryPoint at = dungeon->getNodePos(stop).value();
            const auto onScreen = [&](const Rect& box) { return camera.onScreen(shown, at, box); };
            const Rect figureBox{at.x - self.width / 2, double(at.y), self.width, self.height};
            std::vector<PlacedBox> near{
                {"the player's figure", figureBox},
                {"the player's name", {at.x - selfName.width / 2, figureBox.top(), selfName.width, selfName.height},
                 "the player's figure"}};
            std::vector<int> nodes{stop};
            nodes.insert(nodes.end(), node->nexts.begin(), node->nexts.end());
            for (const int by : nodes) {
                for (auto [item, end] = placed.equal_range(by); item != end; ++item) {
                    if (item->second.bars != stop) near.push_back(item->second);
                }
            }
            const std::string where = formatText("dungeon %d at node%d: ", id, stop);
            for (size_t i = 0; i < near.size(); ++i) {
                if (i >= 2) {
                    expectOnScreen(onScreen(near[i].box), where + near[i].what);
                    // The opening's HUD, which counts no soldiers, is another; this one is the later dungeons'.
                    if (id != NEW_PLAYER_MYSTERY_ID)
                        expectClearOfTheHud(onScreen(near[i].box), where + near[i].what);
                }
                for (size_t j = std::max<size_t>(i + 1, 2); j < near.size(); ++j) {
                    const Rect& one = near[i].box;
                    const Rect& other = near[j].box;
                    // Boxes that only touch leave each whole.
                    const bool overlap = one.x < other.right() && other.x < one.right() && one.y < other.top() &&
                                         other.y < one.top();
                    if (near[i].owner != near[j].owner && overlap)
                        ADD_FAILURE() << where << near[i].what << " overlaps " << near[j].what;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Dungeon7OnEveryShape,
                         testing::Values(std::pair{"phone", Size{640, 1136}}, std::pair{"tall", Size{540, 1170}},
                                         std::pair{"tablet", Size{768, 1024}}),
                         [](const auto& shape) { return std::string(shape.param.first); });

}  // namespace
