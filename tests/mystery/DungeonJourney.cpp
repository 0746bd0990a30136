#include "mystery/DungeonJourney.h"

#include <cmath>

#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/text/Label.h"
#include "engine/widget/Text.h"
#include "road/MapSight.h"
#include "types/AttrType.h"
#include "types/CommType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

int64_t jadeOf(server::Player& p) {
    return p.holds(AttrTriple{E_CURRENCY_ATTR::MYSTERY_JADE});
}

}  // namespace

Rect StopCamera::onScreen(const MysteryDupConfig& shown, MysteryPoint at, const Rect& box) const {
    const auto axis = [](double wanted, double most) { return std::min(std::max(wanted, -most), 0.0); };
    const Vec2 offset{axis(std::floor(view.width / 2 - at.x), shown.wid - view.width),
                      axis(std::floor(view.height / 2 - at.y), shown.hei - view.height)};
    return Rect{origin.x + offset.x + box.x, origin.y + offset.y + box.y, box.width, box.height};
}

DungeonJourney::DungeonJourney(int dungeon, std::string shape, Size frame)
    : Journey(""), dungeon_(dungeon), shape_(std::move(shape)) {
    director().setFrameSize(frame);
}

MysteryInstance& DungeonJourney::instance() const { return *Game.mysteryLogicCom->getCurInstance(); }

mysteryPlayer& DungeonJourney::figure() const { return *instance().getOwner(); }

void DungeonJourney::shot(const std::string& name) {
    player.shot(formatText("dungeon%d-%s-%d-%s", dungeon_, shape_, ++shots_, name));
}

void DungeonJourney::enterByTaps() {
    tapTheHomeCave();
    player.waitUntil([] { return view<CCMysteryCapterView>() != nullptr; }).wait(0.5);
    shot("chapter");
    player.tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(dungeon_));
    player.waitUntil([] { return view<CCMysteryDetailView>() != nullptr; }).wait(0.5);
    shot("detail");
    player.tap("btnEnter");
    arrived();
}

void DungeonJourney::arrived() {
    const auto& records = progress().records;
    const auto recorded = records.find(dungeon_);
    recordBefore_ = recorded == records.end() ? server::MysteryRecord{} : recorded->second;
    jadeBefore_ = jadeOf(me());
    player.waitUntil([&] {
        const MysteryInstance* running = Game.mysteryLogicCom->getCurInstance();
        return running && running->getDupId() == dungeon_ && running->getOwner() && running->getDupScene() &&
               running->getDupScene()->isShown();
    });
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance()) << player.screenText();
    ASSERT_EQ(instance().getDupId(), dungeon_) << player.screenText();
    player.wait(1.5);
    shot("entry");
    // The HUD's buttons draw where they take touches, on every shape.
    ASSERT_TRUE(view<CCHudMysteryView>());
    expectHudFiguresOnTheirControls(*view<CCHudMysteryView>());
}

void DungeonJourney::watchTheScript() {
    player.wait(0.3);
    player.waitUntil([&] { return !screenHeld() && !figure().isRunning(); }, 10).wait(0.8);
}

void DungeonJourney::walk(const std::vector<int>& nodes) {
    for (const int node : nodes) {
        const std::string marker = formatText("node%d", node);
        player.waitUntil([&] { return player.finds(marker) && player.node(marker).canSeen() && !figure().isRunning(); },
                         5);
        watchTheScript();
        ASSERT_TRUE(player.finds(marker)) << marker << " does not show: " << player.screenText();
        const Rect box = player.node(marker).getGlobalFixedBoundingBox();
        expectInSight(player, box, marker);
        if (HasFatalFailure()) return;
        player.tapAt(box.center());
        player.waitUntil([&] { return figure().getCurPosId() == node && !figure().isRunning(); }, 6).wait(0.5);
        ASSERT_EQ(figure().getCurPosId(), node) << player.screenText();
    }
}

void DungeonJourney::fight(int64_t logicId, int barred) {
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
    // A line-up that leaves a place open is asked about it.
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

std::set<int> DungeonJourney::shownMoons() {
    std::set<int> lit;
    for (int moon = 1; moon <= 3; ++moon) {
        const std::string name = formatText("panMain/panTargets/panTagetItem%d", moon);
        if (!player.finds(name)) continue;
        const Node& row = player.node(name);
        // A moon won glows in its row's mark; one missed shows its grey icon.
        const Node& icon = row.at("icon");
        const auto& marks = row.at("panSpine").getChildren();
        const bool glows = std::ranges::any_of(marks, [](const Ref<Node>& mark) { return mark->canSeen(); });
        const bool grey = icon.canSeen() && icon.isGray();
        EXPECT_NE(glows, grey) << "moon " << moon << " shows neither won nor missed, or both";
        EXPECT_EQ(row.getTag() == 1, glows) << "moon " << moon << " is drawn otherwise than it is judged";
        if (glows && !grey) lit.insert(moon);
    }
    return lit;
}

void DungeonJourney::expectSuccess(const std::set<int>& moons) {
    player.waitUntil([] { return view<CCMysteryDupResultUI>() != nullptr; }, 10).wait(3);
    shot("success");
    ASSERT_TRUE(view<CCMysteryDupResultUI>()) << player.screenText();
    EXPECT_TRUE(player.node("panMain/panVictory").canSeen());
    const std::set<int> shown = shownMoons();
    EXPECT_EQ(shown, moons);

    // The server has ended the run and recorded the moons that the screen shows: as its best, with a jade for each
    // moon more than before, unless an earlier run won more.
    EXPECT_EQ(progress().runing_id, 0);
    const auto recorded = progress().records.find(dungeon_);
    ASSERT_NE(recorded, progress().records.end()) << "the server recorded no pass of dungeon " << dungeon_;
    const server::MysteryRecord& record = recorded->second;
    EXPECT_EQ(record.thru, 1);
    const int count = int(shown.size());
    if (count >= recordBefore_.score) {
        EXPECT_EQ(record.score, count);
        EXPECT_EQ(std::set<int>(record.score_detail.begin(), record.score_detail.end()), shown);
        EXPECT_EQ(jadeOf(me()) - jadeBefore_, count - recordBefore_.score);
    } else {
        EXPECT_EQ(record.score, recordBefore_.score);
        EXPECT_EQ(record.score_detail, recordBefore_.score_detail);
        EXPECT_EQ(jadeOf(me()), jadeBefore_);
    }
    // The client's record is the server's.
    const MysteryInfo* known = Game.mysteryCom->getMysteryInfo(dungeon_);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->score, record.score);
    EXPECT_EQ(known->score_detail, std::set<int>(record.score_detail.begin(), record.score_detail.end()));

    player.tap("panMain", 2);
    EXPECT_EQ(Game.mysteryLogicCom->getCurInstance(), nullptr) << player.screenText();
}

StopCamera DungeonJourney::stopCamera() {
    const CCMysteryScene& scene = *instance().getDupScene();
    const MysteryDupConfig& here = instance().getConfig().dungeon();
    const Vec2 limit = scene.getMapPosLimit();
    return {{here.wid - limit.x, here.hei - limit.y},
            player.node("mapObj").convertToWorldSpace({0, 0}) - scene.getMapPosition()};
}

// ---- The stop check

void expectTheWayAheadAtEveryStop(const StopCamera& camera, Size marker, const std::vector<int>& dungeons) {
    for (const int id : dungeons) {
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
                const Rect markerBox{to.x - marker.width / 2, to.y - marker.height / 2, marker.width, marker.height};
                expectOnScreen(onScreen(markerBox), what);
                expectClearOfTheHud(onScreen(markerBox), what);
                for (auto [monster, end] = barring.equal_range(next); monster != end; ++monster) {
                    expectOnScreen(onScreen(monster->second), what + "'s monster");
                    expectClearOfTheHud(onScreen(monster->second), what + "'s monster");
                }
            }
        }
    }
}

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

void expectWhatStandsByTheWayApartAtEveryStop(const StopCamera& camera, Size self, Size selfName,
                                              const std::vector<int>& dungeons) {
    for (const int id : dungeons) {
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
                    if (id != NEW_PLAYER_MYSTERY_ID) expectClearOfTheHud(onScreen(near[i].box), where + near[i].what);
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
