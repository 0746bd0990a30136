#include "mystery/DungeonJourney.h"
#include "mystery/ClearOfTheMarkers.h"

#include <cmath>
#include <optional>

#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/input/InputDispatcher.h"
#include "engine/text/Label.h"
#include "engine/widget/Text.h"
#include "road/MapSight.h"
#include "types/AttrType.h"
#include "types/CommType.h"
#include "ui/guide/story/CCStoryEffectView.h"
#include "ui/guide/story/StoryView.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/Spine.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/mystery/CCMysteryAttrTrigger.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryImagePuzzle.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/CCMysterySelectAtt.h"
#include "ui/mystery/CCMysterySelectTrigger.h"
#include "ui/mystery/CCMysteryWordTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The screen that a gear opens, once it shows; a failure names the gear otherwise.
template <class Screen>
Screen* openedBy(ScriptedPlayer& player, const std::string& gear) {
    player.waitUntil([] { return Game.uiManager->getLayer<Screen>() != nullptr; }, 3);
    Screen* screen = Game.uiManager->getLayer<Screen>();
    if (!screen) ADD_FAILURE() << gear << " opens no " << classNameOf(typeid(Screen)) << ": " << player.screenText();
    return screen;
}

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

void DungeonJourney::enterByTaps(int dungeon) {
    const int entered = dungeon ? dungeon : dungeon_;
    tapTheHomeCave();
    player.waitUntil([] { return view<CCMysteryCapterView>() != nullptr; }).wait(0.5);
    shot("chapter");
    player.tap(*view<CCMysteryCapterView>()->getMapObj()->getMysteryItem(entered));
    player.waitUntil([] { return view<CCMysteryDetailView>() != nullptr; }).wait(0.5);
    shot("detail");
    player.tap("btnEnter");
    arrived(entered);
}

void DungeonJourney::arrived(int dungeon) {
    const int entered = dungeon ? dungeon : dungeon_;
    const auto& records = progress().records;
    const auto recorded = records.find(dungeon_);
    recordBefore_ = recorded == records.end() ? server::MysteryRecord{} : recorded->second;
    jadeBefore_ = jadeOf(me());
    player.waitUntil(
        [&] {
            const MysteryInstance* running = Game.mysteryLogicCom->getCurInstance();
            return running && running->getDupId() == entered && running->getOwner() && running->getDupScene() &&
                   running->getDupScene()->isShown();
        },
        10);
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance()) << player.screenText();
    ASSERT_EQ(instance().getDupId(), entered) << player.screenText();
    player.wait(1.5);
    shot("entry");
    // The HUD's buttons draw where they take touches, on every shape.
    ASSERT_TRUE(view<CCHudMysteryView>());
    expectHudFiguresOnTheirControls(*view<CCHudMysteryView>());
}

void DungeonJourney::watchTheScript() {
    player.wait(0.3);
    bool read = false;
    player.waitUntil(
        [&] {
            if (view<CCStoryEffectView>()) {
                player.tap("panMain");
            } else if (view<StoryView>()) {
                if (!read) shot("story");
                read = true;
                player.tap("panDialog");
            }
            return !screenHeld() && !figure().isRunning() && !view<StoryView>() && !view<CCStoryEffectView>() &&
                   !passConditionsShown();
        },
        30);
    player.wait(0.8);
}

bool DungeonJourney::passConditionsShown() const {
    const CCHudMysteryView* hud = view<CCHudMysteryView>();
    const Node* panel = hud ? hud->find("panTargetInfo") : nullptr;
    return panel && panel->canSeen() && panel->getScale() > 0;
}

void DungeonJourney::play(const std::vector<int>& way) {
    for (const int node : way) {
        clearTheWayTo(node);
        if (HasFatalFailure()) return;
        walk({node});
        if (HasFatalFailure()) return;
        watchTheScript();
        takeTheAwardsAt(node);
        if (HasFatalFailure()) return;
    }
}

void DungeonJourney::clearTheWayTo(int node) {
    for (const MysteryInstruct* call : barring(instance().getConfig(), node)) {
        // What the answer before calls plays first, and what it shows goes, as a player waits for it.
        watchTheScript();
        if (!instance().getEntityByLogicId(call->logicId)) continue;
        if (MS_INSTRUCT_TYPE(call->type) == MS_INSTRUCT_TYPE::eCall_Monster) {
            fight(call->logicId, node);
        } else {
            answer(call->logicId);
        }
        if (HasFatalFailure()) return;
    }
    ASSERT_FALSE(instance().checkNodeIsBlock(node)) << "node" << node << " stays barred: " << player.screenText();
}

void DungeonJourney::answer(int64_t gearId) {
    using Kind = MS_COM_TRIGGER_TYPE;
    const MysteryInstruct& call = *instance().getConfig().getInstructByConfig(gearId);
    const Kind kind = Kind(call.intParam(4));
    const int question = call.intParam(5);
    mysteryEntity& gear = *instance().getEntityByLogicId(gearId);
    const std::string what = "gear " + std::to_string(gearId);
    expectInSight(player, gear.getGlobalFixedBoundingBox(), what);
    if (HasFatalFailure()) return;
    shot("gear-" + std::to_string(gearId));
    tapUncovered(player, gear);
    if (HasFatalFailure()) return;
    switch (kind) {
        case Kind::eLoading: break;
        case Kind::eWordQues: {
            CCMysteryWordTrigger* word = openedBy<CCMysteryWordTrigger>(player, what);
            if (!word) return;
            const std::string& answer = mysteryWordTriggerConfig.at(question).answer;
            for (size_t at = 0; at < answer.size();) {
                size_t length = 1;
                while (at + length < answer.size() && (answer[at + length] & 0xC0) == 0x80) ++length;
                typeOnTheKeyboard(player, *word, answer.substr(at, length));
                at += length;
            }
            shot("gear-" + std::to_string(gearId) + "-answered");
            player.tap(word->at("panMain/btnSend"));
            break;
        }
        case Kind::ePicture: {
            CCMysteryImagePuzzle* puzzle = openedBy<CCMysteryImagePuzzle>(player, what);
            if (!puzzle) return;
            const std::vector<int>& answers = MysteryImagePuzzleConfig.at(question).answers;
            for (size_t hole = 0; hole < answers.size(); ++hole) {
                ASSERT_TRUE(puzzle->getToolCell(answers[hole])) << what << " wants item " << answers[hole]
                                                                << ", which the way has not given";
                dragIntoHole(player, *puzzle, answers[hole], int(hole + 1));
            }
            shot("gear-" + std::to_string(gearId) + "-answered");
            player.tap("btnSend");
            break;
        }
        case Kind::eSelectQestion: {
            CCMysterySelectTrigger* choice = openedBy<CCMysterySelectTrigger>(player, what);
            if (!choice) return;
            player.tapText(mysterySelectQuestionConfig.at(question).answer_list.front());
            player.tap(choice->at("panMain/btnSend"));
            break;
        }
        case Kind::eAttandant: {
            // The list that a slot opens, whose recommended attendants come first, closes once the trial has as
            // many as it takes.
            CCMysteryAttrTrigger* trial = openedBy<CCMysteryAttrTrigger>(player, what);
            if (!trial) return;
            player.tap(trial->at("panMain/panAttList/slot1"));
            CCMysterySelectAtt* list = openedBy<CCMysterySelectAtt>(player, what + "'s slot");
            if (!list) return;
            const AttendantList sorted = list->getSortedList();
            const size_t wanted = size_t(mysteryAttTriggerConfig.at(question).max_att_count);
            for (size_t pick = 0; pick < std::min(wanted, sorted.size()) && view<CCMysterySelectAtt>(); ++pick)
                player.tap(*attendantCell(*view<CCMysterySelectAtt>(), sorted[pick].tid), 0.1);
            player.waitUntil([] { return view<CCMysterySelectAtt>() == nullptr; }, 2);
            ASSERT_FALSE(view<CCMysterySelectAtt>()) << what << "'s list stays open";
            shot("gear-" + std::to_string(gearId) + "-answered");
            player.tap("btnSend");
            break;
        }
    }
    // Answered right, it gives way.
    player.waitUntil([&] { return instance().getInstructExcResult(gearId).has_value(); }, 10);
    EXPECT_EQ(instance().getInstructExcResult(gearId), 1) << what;
    player.waitUntil([&] { return instance().getEntityByLogicId(gearId) == nullptr; }, 10);
    EXPECT_EQ(instance().getEntityByLogicId(gearId), nullptr) << what << " stays";
}

void DungeonJourney::takeTheAwardsAt(int node) {
    const MysteryConfigHelper& dungeon = instance().getConfig();
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        const auto stop = area.detailConfig.tNodeList.find(node);
        if (stop == area.detailConfig.tNodeList.end()) continue;
        for (const MysteryProcess& process : stop->second.process) {
            for (const MysteryInstruct& call : process.inss) {
                if (MS_INSTRUCT_TYPE(call.type) != MS_INSTRUCT_TYPE::eGen_Award) continue;
                auto* award = dynamic_cast<mysteryAward*>(instance().getEntityByLogicId(call.logicId));
                if (!award || instance().isAwardGeted(call.logicId)) continue;
                // Once it has come up.
                player.waitUntil([&] { return award->isClickEnabled(); }, 3).wait(0.5);
                const std::string what = "award " + std::to_string(call.logicId);
                expectInSight(player, award->getGlobalFixedBoundingBox(), what);
                if (HasFatalFailure()) return;
                tapUncovered(player, *award);
                player.waitUntil([&] { return instance().isAwardGeted(call.logicId); }, 5);
                EXPECT_TRUE(instance().isAwardGeted(call.logicId)) << what << " is not taken";
                watchTheScript();
            }
        }
    }
}

void DungeonJourney::touchTheMarker(int node) {
    const std::string marker = formatText("node%d", node);
    watchTheScript();
    ASSERT_TRUE(player.finds(marker)) << marker << " does not show: " << player.screenText();
    const Rect box = player.node(marker).getGlobalFixedBoundingBox();
    shot(formatText("at-%d-to-%d", figure().getCurPosId(), node));
    expectTheWayAroundInSight();
    expectTheNamesReadable();
    expectInSight(player, box, marker);
    if (HasFatalFailure()) return;
    player.tapAt(box.center());
}

void DungeonJourney::expectTheWayAroundInSight() {
    const int stop = figure().getCurPosId();
    const MysteryConfigHelper& dungeon = instance().getConfig();
    for (const auto& [node, place] : dungeon.getAllNodePosConfig()) {
        if (!dungeon.checkIsNearNode(stop, node)) continue;
        const std::string marker = formatText("node%d", node);
        if (!player.finds(marker) || !player.node(marker).canSeen()) continue;
        const Rect box = player.node(marker).getGlobalFixedBoundingBox();
        const std::string what = formatText("from node%d, %s", stop, marker);
        expectOnScreen(box, what);
        expectClearOfTheHud(box, what);
    }
}

void DungeonJourney::expectTheNamesReadable() {
    const int stop = figure().getCurPosId();
    if (laidByTheJourney_.contains(stop)) return;
    const Size screen = director().getVisibleSize();
    const Rect whole{0, 0, screen.width, screen.height};
    std::vector<const mysteryEntity*> entities;
    const std::function<void(const Node&)> collect = [&](const Node& node) {
        if (!node.canSeen()) return;
        if (const auto* entity = dynamic_cast<const mysteryEntity*>(&node)) entities.push_back(entity);
        for (const Ref<Node>& child : node.getChildren()) collect(*child);
    };
    collect(player.node("mapObj"));
    // What may cover a name: the pointer, a steps badge, and the figures of the others.
    struct Cover {
        std::string what;
        Rect box;
        /// The figure of the name's own entity, which stands under its name.
        const mysteryEntity* figureOf = nullptr;
    };
    std::vector<Cover> covers;
    if (instance().getDupScene()->getZhiyinLogicId() != 0) {
        for (const Ref<Node>& child : player.node("itemZhiyin").getChildren()) {
            if (auto* hand = dynamic_cast<SkeletonNode*>(child.get()); hand && hand->canSeen())
                covers.push_back({"the pointer", drawnBox(*hand)});
        }
    }
    const auto nameOf = [](const mysteryEntity& entity) {
        const Label* label = entity.getNameLabel();
        return std::to_string(entity.getLogicId()) + (label ? " " + label->getString() : "");
    };
    for (const mysteryEntity* entity : entities) {
        if (const Node* badge = entity->getChildByName("itemStateLeftStep"); badge && badge->canSeen()) {
            for (const Ref<Node>& part : badge->getChildren())
                covers.push_back({nameOf(*entity) + "'s steps badge", part->getGlobalFixedBoundingBox()});
        }
        if (Spine* figure = entity->getSpine(); figure && figure->canSeen() && !figure->getPoseBounds().isEmpty())
            covers.push_back({nameOf(*entity) + "'s figure", drawnBox(*figure), entity});
    }
    for (const mysteryEntity* entity : entities) {
        const Label* label = entity->getNameLabel();
        if (!label || !label->canSeen() || label->getString().empty()) continue;
        const Rect name = label->getGlobalFixedBoundingBox();
        if (!name.intersects(whole)) continue;
        const std::string what = formatText("at node%d, the name of ", stop) + nameOf(*entity);
        expectOnScreen(name, what);
        expectClearOfTheHud(name, what);
        for (const Cover& cover : covers) {
            if (cover.figureOf == entity) continue;
            EXPECT_FALSE(cover.box.intersects(name))
                << what << " at " << name.x << ", " << name.y << " " << name.width << " x " << name.height
                << " lies under " << cover.what << " at " << cover.box.x << ", " << cover.box.y << " "
                << cover.box.width << " x " << cover.box.height;
        }
    }
}

void DungeonJourney::ride(int boarding, int farNode) {
    touchTheMarker(boarding);
    if (HasFatalFailure()) return;
    player.wait(1);
    shot("ride");
    player.waitUntil([&] { return figure().getCurPosId() == farNode && !figure().isRunning() && !screenHeld(); }, 15);
    ASSERT_EQ(figure().getCurPosId(), farNode) << player.screenText();
    watchTheScript();
}

void DungeonJourney::walk(const std::vector<int>& nodes) {
    for (const int node : nodes) {
        const std::string marker = formatText("node%d", node);
        player.waitUntil([&] { return player.finds(marker) && player.node(marker).canSeen() && !figure().isRunning(); },
                         5);
        watchTheScript();
        // A fight won walks the figure onto the node that the monster barred.
        if (figure().getCurPosId() == node) continue;
        touchTheMarker(node);
        if (HasFatalFailure()) return;
        // A node walked before asks first whether to spend the steps again.
        player.wait(0.2);
        if (view<ModalDialog>()) {
            shot(formatText("again-to-%d", node));
            player.tap("btn2");
        }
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
    // Each card of the enemy's line-up is the monster's, under its name.
    EXPECT_FALSE(battle.cards(EBatSide::ENEMY).empty()) << name << " fields no card";
    for (const BattleView::CardEntry& card : battle.cards(EBatSide::ENEMY)) {
        ASSERT_TRUE(card.headNode);
        std::vector<std::string> texts;
        const std::function<void(const Node&)> read = [&](const Node& node) {
            if (const auto* text = dynamic_cast<const Text*>(&node); text && node.canSeen())
                texts.push_back(text->getString());
            for (const Ref<Node>& child : node.getChildren()) read(*child);
        };
        read(*card.headNode);
        EXPECT_TRUE(std::ranges::count(texts, name) > 0) << name << "'s fight fields the card " << card.tagId;
    }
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

std::vector<const MysteryInstruct*> barring(const MysteryConfigHelper& dungeon, int node) {
    std::vector<const MysteryInstruct*> found;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, place] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : place.process) {
                for (const MysteryInstruct& call : process.inss) {
                    const auto type = MS_INSTRUCT_TYPE(call.type);
                    if ((type == MS_INSTRUCT_TYPE::eCall_Monster || type == MS_INSTRUCT_TYPE::eGen_Com_Trigger) &&
                        call.intParam(3) == node)
                        found.push_back(&call);
                }
            }
        }
    }
    return found;
}

void tapUncovered(ScriptedPlayer& player, const mysteryEntity& entity) {
    const Rect box = entity.getGlobalFixedBoundingBox();
    for (const Vec2 share : {Vec2{0.5, 0.5}, {0.3, 0.3}, {0.7, 0.3}, {0.3, 0.7}, {0.7, 0.7}, {0.5, 0.15}}) {
        const Vec2 point{box.x + box.width * share.x, box.y + box.height * share.y};
        const Node* hit = inputDispatcher().findTouchTarget(point);
        if (hit && hit->isDescendantOf(entity)) {
            player.tapAt(point);
            return;
        }
    }
    ADD_FAILURE() << "entity " << entity.getLogicId() << " is covered";
}

void typeOnTheKeyboard(ScriptedPlayer& player, CCMysteryWordTrigger& word, std::string_view character) {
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

Node* attendantCell(Node& list, int tid) {
    for (const Ref<Node>& child : list.getChildren()) {
        if (child->getTag() == tid && child->find("itemCard")) return child.get();
        if (Node* found = attendantCell(*child, tid)) return found;
    }
    return nullptr;
}

void dragIntoHole(ScriptedPlayer& player, CCMysteryImagePuzzle& puzzle, int itemId, int hole) {
    const Vec2 from = puzzle.getToolCell(itemId)->getGlobalFixedBoundingBox().center();
    const Vec2 to = puzzle.getHole(hole)->getGlobalFixedBoundingBox().center();
    player.drag(from, to, 0.4);
    player.wait(0.2);
}

// ---- The stop check

namespace {

/// The screen's box of a node's content as it stands.
Rect boxOf(Node& node) {
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({node.getContentWidth(), node.getContentHeight()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// What an entity draws with its foot on a point of the map, off the scene: its figure's bounds and its name label.
struct Drawn {
    Rect figure;
    std::optional<Rect> name;
};
Drawn drawnAt(mysteryEntity& entity, Vec2 at) {
    entity.setPosition(at.x, at.y);
    Drawn drawn{boxOf(entity)};
    if (Spine* figure = entity.getSpine(); figure && !figure->getPoseBounds().isEmpty()) drawn.figure = drawnBox(*figure);
    if (Label* label = entity.getNameLabel(); label && !label->getString().empty()) drawn.name = boxOf(*label);
    return drawn;
}

/// The entity that a placing instruction makes, with the arguments that the instruction gives it; none for another.
Ref<mysteryEntity> entityOf(const MysteryInstruct& call) {
    using Type = MS_INSTRUCT_TYPE;
    Value::List arguments{call.param(0)};
    switch (Type(call.type)) {
        case Type::eCall_Monster:
            arguments.push_back(call.param(4));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eMonster, call.logicId, arguments);
        case Type::eCall_Npc:
            arguments.push_back(call.param(4));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eNpc, call.logicId, arguments);
        case Type::eGen_Award: return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eAward, call.logicId, arguments);
        case Type::eGen_Com_Trigger:
            for (size_t index : {4, 5, 6, 7}) arguments.push_back(call.param(index));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eComTrigger, call.logicId, arguments);
        default: return nullptr;
    }
}

/// The player's own figure, as the map makes it.
Ref<mysteryEntity> ownFigure() {
    return mysteryEntityFactory::getDupEntity(
        MS_ENTITY_TYPE::ePlayer, Game.playerDB->getPlayerUid().value_or(0),
        {Value::map({{"nGender", Game.playerDB->getGender()}, {"name", Game.playerDB->getPlayerName()}})});
}

constexpr std::string_view kOwnFigure = "the player's figure";

/// Whether every way from the dungeon's entry to the stop crosses the node.
bool everyWayCrosses(const MysteryConfigHelper& dungeon, int node, int stop) {
    if (node == stop) return true;
    const std::map<int, const MysteryNode*> nodes = dungeon.getAllNodePosConfig();
    std::set<int> reached{dungeon.getEnterNodeId()};
    std::vector<int> open{dungeon.getEnterNodeId()};
    if (open.front() == node) return true;
    while (!open.empty()) {
        const int from = open.back();
        open.pop_back();
        for (const auto& [next, linked] : nodes) {
            if (next == node || reached.contains(next) || !dungeon.checkIsNearNode(from, next)) continue;
            reached.insert(next);
            open.push_back(next);
        }
    }
    return !reached.contains(stop);
}

Vec2 pointOf(MysteryPoint at) { return {double(at.x), double(at.y)}; }

}  // namespace

std::set<int> withinTwoLinks(const MysteryConfigHelper& dungeon, int stop) {
    std::set<int> found{stop};
    for (int hop = 0; hop < 2; ++hop) {
        const std::set<int> from = found;
        for (const auto& [node, place] : dungeon.getAllNodePosConfig()) {
            if (std::ranges::any_of(from, [&](int near) { return dungeon.checkIsNearNode(near, node); }))
                found.insert(node);
        }
    }
    return found;
}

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
            for (const auto& [next, linked] : dungeon->getAllNodePosConfig()) {
                if (next == stop || !dungeon->checkIsNearNode(stop, next)) continue;
                const MysteryPoint to = dungeon->getNodePos(next).value();
                const std::string what = formatText("dungeon %d: from node%d, node%d", id, stop, next);
                const Rect markerBox{to.x - marker.width / 2, to.y - marker.height / 2, marker.width, marker.height};
                expectOnScreen(onScreen(markerBox), what);
                expectClearOfTheHud(onScreen(markerBox), what);
                // A monster that bars a node that every way here crosses has fallen.
                if (everyWayCrosses(*dungeon, next, stop)) continue;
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
    const std::map<int, const MysteryNode*> nodes = dungeon.getAllNodePosConfig();
    const auto nearest = [&](Vec2 at) {
        int found = 0;
        double best = 0;
        for (const auto& [id, node] : nodes) {
            const double far = std::hypot(node->x - at.x, node->y - at.y);
            if (found == 0 || far < best) found = id, best = far;
        }
        return found;
    };
    // Each entity, made as the map makes it, and where it stands as the script goes; the player's figure is 0.
    std::map<int64_t, Ref<mysteryEntity>> made{{0, ownFigure()}};
    std::map<int64_t, Vec2> at;
    const auto ownerOf = [&](int64_t id) {
        if (id == 0) return std::string(kOwnFigure);
        const Label* label = made.contains(id) ? made.at(id)->getNameLabel() : nullptr;
        return std::to_string(id) + (label && !label->getString().empty() ? " " + label->getString() : "");
    };
    const auto add = [&](int node, int64_t id, Vec2 where, PlacedBox how) {
        const Drawn drawn = drawnAt(*made.at(id), where);
        how.owner = ownerOf(id);
        how.entity = id;
        how.what = how.owner + how.what;
        how.box = drawn.figure;
        placed.emplace(node, how);
        if (!drawn.name) return;
        how.what += "'s name";
        how.box = *drawn.name;
        how.name = true;
        if (!how.exceptsNames) how.excepted.clear();
        placed.emplace(node, how);
    };
    // The gears that an answer takes away, with that answer: what the same answer calls comes once they have gone.
    std::set<std::pair<int64_t, int64_t>> takenAway;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryCondition& condition : process.cdns) {
                    if (MS_CONDITION_TYPE(condition.type) != MS_CONDITION_TYPE::eAtt_Trigger) continue;
                    const int64_t gear = condition.params.at(0).asInt64();
                    if (std::ranges::any_of(process.inss, [&](const MysteryInstruct& call) {
                            return Type(call.type) == Type::eEntity_Die && call.param(0).asInt64(0) == gear;
                        }))
                        takenAway.emplace(gear, condition.params.at(1).asInt64());
                }
            }
        }
    }
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                PlacedBox how;
                for (const MysteryCondition& condition : process.cdns) {
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::ePlayer_Move_To)
                        how.arrival = condition.params.at(0).asInt();
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::eMonster_Die)
                        how.afterDeathOf = condition.params.at(0).asInt64();
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::eAtt_Trigger &&
                        takenAway.contains({condition.params.at(0).asInt64(), condition.params.at(1).asInt64()}))
                        how.afterDeathOf = condition.params.at(0).asInt64();
                    if (MS_CONDITION_TYPE(condition.type) != MS_CONDITION_TYPE::eCompare_Random_num) continue;
                    how.draw = condition.params.at(0).asInt64();
                    how.drawn = {condition.params.at(1).asInt(), condition.params.at(2).asInt()};
                }
                for (const MysteryInstruct& call : process.inss) {
                    Ref<mysteryEntity> entity = entityOf(call);
                    if (!entity) continue;
                    made[call.logicId] = entity;
                    at[call.logicId] = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2)));
                    how.bars = call.intParam(3);
                    add(how.bars > 0 ? how.bars : nodeId, call.logicId, at[call.logicId], how);
                }
            }
        }
    }
    // What the processes move, in their order: a carrier takes its riders along, and a follower comes behind the
    // figure at each stop after the one where it joins.
    std::vector<std::pair<int64_t, int>> following;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                at[0] = pointOf(dungeon.getNodePos(nodeId).value());
                std::map<int64_t, std::set<int64_t>> riders;
                int arrival = 0;
                for (const MysteryCondition& condition : process.cdns) {
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::ePlayer_Move_To)
                        arrival = condition.params.at(0).asInt();
                }
                for (const MysteryInstruct& call : process.inss) {
                    const auto type = Type(call.type);
                    const int64_t id = call.param(0).asInt64(0);
                    if (type == Type::eMain_Playe_Move_Pos) {
                        at[0] = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(0), call.intParam(1)));
                    } else if (type == Type::eTrans_Node) {
                        if (const auto there = dungeon.getNodePos(call.intParam(0))) at[0] = pointOf(*there);
                    } else if (type == Type::eMove_On_Carry) {
                        if (made.contains(call.param(1).asInt64(0))) riders[call.param(1).asInt64(0)].insert(id);
                    } else if (type == Type::eMove_Down_Carry) {
                        for (auto& [carrier, carried] : riders) carried.erase(id);
                    } else if (type == Type::eEntity_Move && made.contains(id)) {
                        const Vec2 end = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2)));
                        const Vec2 by = end - at[id];
                        at[id] = end;
                        add(nearest(end), id, end, {.what = " moved", .arrival = arrival});
                        for (const int64_t rider : riders[id]) {
                            at[rider] += by;
                            add(nearest(at[rider]), rider, at[rider],
                                {.what = " carried", .excepted = ownerOf(id), .exceptsNames = true,
                                 .arrival = arrival});
                        }
                    } else if (type == Type::eAdd_Zhiyin) {
                        // The pointer, shown at the stop where its process runs, as the scene holds it.
                        const Ref<Node> holder = make<Node>();
                        holder->setContentSize({90, 90});
                        const Ref<Spine> hand = Spine::create("zhiyin");
                        holder->addChild(hand);
                        hand->fixParentCenterPos();
                        const Vec2 point = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(0), call.intParam(1)));
                        holder->setPosition(point.x, point.y);
                        placed.emplace(nodeId, PlacedBox{.what = "the pointer", .box = drawnBox(*hand),
                                                         .only = nodeId});
                    } else if (type == Type::eNpc_Follow && made.contains(id)) {
                        if (!std::ranges::count(following, id, &std::pair<int64_t, int>::first))
                            following.emplace_back(id, nodeId);
                    } else if (type == Type::eNpc_Ret_Follow) {
                        const auto rank = std::ranges::find(following, id, &std::pair<int64_t, int>::first);
                        if (rank == following.end()) continue;
                        // Behind the figure on its road from the node before.
                        for (const auto& [last, lastNode] : nodes) {
                            if (last == nodeId || !dungeon.checkIsNearNode(last, nodeId)) continue;
                            const Vec2 stop = pointOf(dungeon.getNodePos(nodeId).value());
                            const Vec2 road = stop - pointOf(dungeon.getNodePos(last).value());
                            const double back = 60.0 * double(rank - following.begin() + 1);
                            const Vec2 place = road.length() > back ? stop - road * (back / road.length()) : stop - road;
                            add(nodeId, id, place, {.what = " back behind the figure", .excepted = std::string(kOwnFigure),
                                                    .only = nodeId});
                        }
                    }
                }
            }
        }
    }
    for (size_t rank = 0; rank < following.size(); ++rank) {
        const auto& [id, joined] = following[rank];
        // Every stop that the figure walks on to from where the follower joined it, reached from any node linked to it.
        std::set<int> ahead;
        std::vector<int> open{joined};
        while (!open.empty()) {
            const int from = open.back();
            open.pop_back();
            for (const int next : nodes.at(from)->nexts)
                if (ahead.insert(next).second) open.push_back(next);
        }
        for (const int stop : ahead) {
            const Vec2 there = pointOf(dungeon.getNodePos(stop).value());
            for (const auto& [last, lastNode] : nodes) {
                if (last == stop || !dungeon.checkIsNearNode(last, stop)) continue;
                const Vec2 road = there - pointOf(dungeon.getNodePos(last).value());
                const double back = 60.0 * double(rank + 1);
                const Vec2 place = road.length() > back ? there - road * (back / road.length()) : there - road;
                add(stop, id, place, {.what = formatText(" following from node%d", last),
                                      .excepted = std::string(kOwnFigure), .only = stop});
            }
        }
    }
    return placed;
}

void expectWhatStandsByTheWayApartAtEveryStop(const StopCamera& camera, const std::vector<int>& dungeons) {
    const Ref<mysteryEntity> self = ownFigure();
    for (const int id : dungeons) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon) << id;
        const MysteryDupConfig& shown = dungeon->dungeon();
        const std::multimap<int, PlacedBox> placed = placedByTheWay(*dungeon);
        for (const auto& [stop, node] : dungeon->getAllNodePosConfig()) {
            const MysteryPoint at = dungeon->getNodePos(stop).value();
            const auto onScreen = [&](const Rect& box) { return camera.onScreen(shown, at, box); };
            const Drawn own = drawnAt(*self, pointOf(at));
            std::vector<PlacedBox> near{{std::string(kOwnFigure), own.figure}};
            if (own.name)
                near.push_back({.what = "the player's name", .box = *own.name, .owner = std::string(kOwnFigure),
                                .name = true});
            const size_t ownBoxes = near.size();
            const auto standsThere = [&](const PlacedBox& standing) {
                if (standing.only != 0 && standing.only != stop) return false;
                // What comes as the figure arrives at a node is not there yet on the way to it.
                if (standing.arrival != 0 && standing.arrival != stop &&
                    everyWayCrosses(*dungeon, stop, standing.arrival))
                    return false;
                return standing.bars == 0 || !everyWayCrosses(*dungeon, standing.bars, stop);
            };
            // What stands farther off and still comes into sight, whose name then shows whole too.
            const Size screen = director().getVisibleSize();
            const Rect whole{0, 0, screen.width, screen.height};
            const std::set<int> twoLinks = withinTwoLinks(*dungeon, stop);
            std::vector<PlacedBox> farther;
            for (const auto& [by, linked] : dungeon->getAllNodePosConfig()) {
                if (!twoLinks.contains(by)) continue;
                const bool linkedToTheStop = by == stop || dungeon->checkIsNearNode(stop, by);
                for (auto [item, end] = placed.equal_range(by); item != end; ++item) {
                    const PlacedBox& standing = item->second;
                    if (!standsThere(standing)) continue;
                    if (linkedToTheStop)
                        near.push_back(standing);
                    else if (onScreen(standing.box).intersects(whole))
                        farther.push_back(standing);
                }
            }
            const size_t nearBoxes = near.size();
            near.insert(near.end(), farther.begin(), farther.end());
            const std::string where = formatText("dungeon %d at node%d: ", id, stop);
            expectTheMarkersUncovered(*dungeon, stop, {near.begin() + long(ownBoxes), near.end()}, where);
            for (size_t i = 0; i < near.size(); ++i) {
                const PlacedBox& one = near[i];
                // The opening's HUD, which counts no soldiers, is another; this one is the later dungeons'.
                if (i >= ownBoxes && (i < nearBoxes || one.name)) {
                    expectOnScreen(onScreen(one.box), where + one.what);
                    if (id != NEW_PLAYER_MYSTERY_ID) expectClearOfTheHud(onScreen(one.box), where + one.what);
                }
                for (size_t j = i + 1; j < near.size(); ++j) {
                    const PlacedBox& other = near[j];
                    if (one.owner == other.owner) continue;
                    // A follower's figure behind its leader's, a rider's on its carrier.
                    const auto excepts = [](const PlacedBox& a, const PlacedBox& b) {
                        return a.excepted == b.owner && !a.name && (!b.name || a.exceptsNames);
                    };
                    if (excepts(one, other) || excepts(other, one)) continue;
                    // What a monster's death calls comes once it has gone, as what the answer that takes a gear
                    // away calls.
                    if ((one.afterDeathOf != 0 && one.afterDeathOf == other.entity) ||
                        (other.afterDeathOf != 0 && other.afterDeathOf == one.entity))
                        continue;
                    // One draw places either, never both.
                    if (one.draw != 0 && one.draw == other.draw &&
                        (one.drawn.second < other.drawn.first || other.drawn.second < one.drawn.first))
                        continue;
                    // Boxes that only touch leave each whole.
                    const bool overlap = one.box.x < other.box.right() && other.box.x < one.box.right() &&
                                         one.box.y < other.box.top() && other.box.y < one.box.top();
                    if (overlap)
                        ADD_FAILURE() << where << one.what << " at " << one.box.x << ", " << one.box.y << " "
                                      << one.box.width << " x " << one.box.height << " overlaps " << other.what
                                      << " at " << other.box.x << ", " << other.box.y << " " << other.box.width
                                      << " x " << other.box.height;
                }
            }
        }
    }
}
