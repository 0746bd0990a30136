/*
 * Plays a dungeon through its screens by taps, typing and drags, and checks what is drawn against
 * the running instance, the dungeon's config and the server's record. arrived() comes before the
 * other dungeon steps: it waits for the instance they read and keeps the record and jade that
 * expectSuccess() compares with. play() then takes the way node by node: bars cleared, figure
 * walked, script watched, awards taken. walk() and ride() both tap through touchTheMarker(), so
 * the checks on markers and names run at the stop being left. An ASSERT leaves just its own
 * method, hence the HasFatalFailure() checks after calls.
 */
#include "mystery/DungeonJourney.h"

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
    // The wait may end without the screen, so the layer is looked up again below and a null goes
    // back to the caller, who must test it.
    player.waitUntil([] { return Game.uiManager->getLayer<Screen>() != nullptr; }, 3);
    Screen* screen = Game.uiManager->getLayer<Screen>();
    if (!screen) ADD_FAILURE() << gear << " opens no " << classNameOf(typeid(Screen)) << ": " << player.screenText();
    return screen;
}

// Counted on the server's player, not on the client's copy, so that the difference between two
// readings is what the server really credited.
int64_t jadeOf(server::Player& p) {
    return p.holds(AttrTriple{E_CURRENCY_ATTR::MYSTERY_JADE});
}

}  // namespace

// A `dungeon` argument of 0 in the later calls stands for the dungeon given here; the shape goes
// into the names of the pictures.
DungeonJourney::DungeonJourney(int dungeon, std::string shape, Size frame)
    : Journey(""), dungeon_(dungeon), shape_(std::move(shape)) {
    director().setFrameSize(frame);
}

// Dereferenced unchecked: it needs a running dungeon, which arrived() establishes and the last tap
// of expectSuccess() ends.
MysteryInstance& DungeonJourney::instance() const { return *Game.mysteryLogicCom->getCurInstance(); }

// Looked up afresh at each call, and as unchecked as instance(): arrived() waits for the owner as
// well as for the instance.
mysteryPlayer& DungeonJourney::figure() const { return *instance().getOwner(); }

// The counter rises before the name is made, so two pictures of the same step, such as two
// stories, get different names, and the numbers give the order of play: after enterByTaps() the
// chapter, detail and entry pictures carry three successive numbers.
void DungeonJourney::shot(const std::string& name) {
    player.shot(formatText("dungeon%d-%s-%d-%s", dungeon_, shape_, ++shots_, name));
}

// Goes from the home screen through the chapter map and the detail screen into the dungeon and
// hands over to arrived(), so a caller need not call that again. With `dungeon` 0 it enters the
// journey's own.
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

// Takes the state before play and waits until the dungeon can be played. It must run before
// anything is won, or the gain that expectSuccess() works out would come out too small.
void DungeonJourney::arrived(int dungeon) {
    const int entered = dungeon ? dungeon : dungeon_;
    const auto& records = progress().records;
    const auto recorded = records.find(dungeon_);
    // A dungeon with no record yet is compared with a default one. The record is copied, since the
    // server's own entry is to change when the run ends.
    recordBefore_ = recorded == records.end() ? server::MysteryRecord{} : recorded->second;
    jadeBefore_ = jadeOf(me());
    player.waitUntil(
        [&] {
            const MysteryInstance* running = Game.mysteryLogicCom->getCurInstance();
            // The order of the tests matters: the instance exists before its owner and scene do,
            // and each is tested for null before it is used.
            return running && running->getDupId() == entered && running->getOwner() && running->getDupScene() &&
                   running->getDupScene()->isShown();
        },
        10);
    // The wait above can end without an instance, and instance() in the next check would then
    // dereference null; so this one has to stop the method first.
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance()) << player.screenText();
    ASSERT_EQ(instance().getDupId(), entered) << player.screenText();
    player.wait(1.5);
    shot("entry");
    // The HUD's buttons draw where they take touches, on every shape.
    ASSERT_TRUE(view<CCHudMysteryView>());
    expectHudFiguresOnTheirControls(*view<CCHudMysteryView>());
}

// Taps through stories and effects until the player has control again: nothing holds the screen,
// the figure rests, no story or effect is up and the pass conditions are gone. It reads figure()
// and so needs a running dungeon. Running out of time is no failure here; the caller's next check
// finds what is stuck.
void DungeonJourney::watchTheScript() {
    // Gives what the last action set off time to appear; without it the condition below could hold
    // before the script has begun.
    player.wait(0.3);
    bool read = false;
    player.waitUntil(
        [&] {
            // Looked at before the story: with both up, the effect gets this round's tap and the
            // story a later one.
            if (view<CCStoryEffectView>()) {
                player.tap("panMain");
            } else if (view<StoryView>()) {
                // The condition runs again and again while the story is up, so the flag keeps it
                // to one picture for each call.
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

// A panel scaled down to 0 counts as gone even if it still passes as visible, and so does a HUD or
// panel that is not there.
bool DungeonJourney::passConditionsShown() const {
    const CCHudMysteryView* hud = view<CCHudMysteryView>();
    const Node* panel = hud ? hud->find("panTargetInfo") : nullptr;
    return panel && panel->canSeen() && panel->getScale() > 0;
}

// The order within a node is needed: a barred node cannot be walked onto, and the awards are
// looked for after the script at the node has run, since it is the node's own calls that place
// them. The nodes have to come in the order in which they can be walked.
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

// Goes through all that the config lets bar the node, in config order, and deals with what stands
// there now: monsters are fought, gears answered.
void DungeonJourney::clearTheWayTo(int node) {
    for (const MysteryInstruct* call : barring(instance().getConfig(), node)) {
        // What the answer before calls plays first, and what it shows goes, as a player waits for it.
        watchTheScript();
        // A call in the config need not have an entity on the map: it may be beaten already or not
        // placed yet. It is asked after the script has played, which may change that, and answer()
        // relies on it, as it dereferences the entity.
        if (!instance().getEntityByLogicId(call->logicId)) continue;
        if (MS_INSTRUCT_TYPE(call->type) == MS_INSTRUCT_TYPE::eCall_Monster) {
            fight(call->logicId, node);
        } else {
            answer(call->logicId);
        }
        if (HasFatalFailure()) return;
    }
    // Asked of the instance rather than concluded from the loop, so a bar that the loop passed
    // over or that outlived its answer is caught before the walk.
    ASSERT_FALSE(instance().checkNodeIsBlock(node)) << "node" << node << " stays barred: " << player.screenText();
}

// Solves a gear as its config says: parameter 4 gives the kind of screen and parameter 5 the entry
// in that kind's question table. The cases differ in how they fill in the answer; the result and
// the gear's going are checked once for all of them at the end. The gear must be standing.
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
        // No screen to fill in: the tap on the gear is the whole answer, and the checks below wait
        // for its result.
        case Kind::eLoading: break;
        case Kind::eWordQues: {
            CCMysteryWordTrigger* word = openedBy<CCMysteryWordTrigger>(player, what);
            if (!word) return;
            const std::string& answer = mysteryWordTriggerConfig.at(question).answer;
            // Cuts the UTF-8 answer into characters, as each key holds one. A byte of the form
            // 10xxxxxx continues a character, so `length` grows over these: for "离开", six bytes,
            // the first round takes bytes 0 to 2 and the second bytes 3 to 5. Typing single bytes
            // would match no key.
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
                // dragIntoHole() dereferences this cell, so a missing item has to stop here. Holes
                // count from 1 while the answers count from 0: answers[0] goes into hole 1.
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
            // Takes the first entry of the answer list for the right one; were it not, the result
            // checked at the end would not be 1.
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
            // Kept from before the first pick, so that the positions below go on meaning the same
            // attendants while the list on screen changes.
            const AttendantList sorted = list->getSortedList();
            const size_t wanted = size_t(mysteryAttTriggerConfig.at(question).max_att_count);
            // Ends at the wanted number, at the end of a shorter list, or when the list closes.
            // With 3 wanted and 5 to choose from, picks 0, 1 and 2 are tapped. The view is looked
            // up anew for each pick, because the pick before may have closed it.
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
    // A result that never came is an empty optional, which is unequal to 1, so a timeout fails
    // here just as a wrong answer does.
    EXPECT_EQ(instance().getInstructExcResult(gearId), 1) << what;
    player.waitUntil([&] { return instance().getEntityByLogicId(gearId) == nullptr; }, 10);
    EXPECT_EQ(instance().getEntityByLogicId(gearId), nullptr) << what << " stays";
}

// Finds the node's award calls in the config and takes those whose entity is on the map and not
// yet taken. Awards that the script did not place are passed over without a failure, so this
// proves what is there can be taken, not that all of it is there.
void DungeonJourney::takeTheAwardsAt(int node) {
    const MysteryConfigHelper& dungeon = instance().getConfig();
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        const auto stop = area.detailConfig.tNodeList.find(node);
        if (stop == area.detailConfig.tNodeList.end()) continue;
        for (const MysteryProcess& process : stop->second.process) {
            for (const MysteryInstruct& call : process.inss) {
                if (MS_INSTRUCT_TYPE(call.type) != MS_INSTRUCT_TYPE::eGen_Award) continue;
                // Null both when nothing with this id stands and when it is no award; the next
                // line skips either.
                auto* award = dynamic_cast<mysteryAward*>(instance().getEntityByLogicId(call.logicId));
                if (!award || instance().isAwardGeted(call.logicId)) continue;
                // Once it has come up.
                player.waitUntil([&] { return award->isClickEnabled(); }, 3).wait(0.5);
                const std::string what = "award " + std::to_string(call.logicId);
                expectInSight(player, award->getGlobalFixedBoundingBox(), what);
                if (HasFatalFailure()) return;
                tapUncovered(player, *award);
                // Asked by id and not through `award`, which need not outlive its being taken.
                player.waitUntil([&] { return instance().isAwardGeted(call.logicId); }, 5);
                EXPECT_TRUE(instance().isAwardGeted(call.logicId)) << what << " is not taken";
                watchTheScript();
            }
        }
    }
}

// Checks the view at the current stop, then taps the marker's centre. It does not wait for the
// figure to move: walk() and ride() do so, each for its own destination. The script is watched
// first, so that neither the checks nor the tap meet a story lying over the map.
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

// Every marker linked to the stop that shows now must lie on the screen and clear of the HUD, not
// just the one about to be tapped. Hidden markers are passed over, as a blocked node may have none
// to tap.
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

// Tells where an entity belongs, by the first rule that fits: the player's figure at its current
// stop, an entity that bars a node at that node, anything else at the node nearest to it. At equal
// distance the node met first stays, and a dungeon without nodes gives 0.
int DungeonJourney::nodeOf(const mysteryEntity& entity) const {
    if (&entity == &figure()) return figure().getCurPosId();
    if (entity.getBlockPosId() > 0) return entity.getBlockPosId();
    const MysteryConfigHelper& dungeon = instance().getConfig();
    // Node positions are given in the map's own space, so the entity's origin is brought into it
    // by way of the world; compared in world space, the distances would change as the camera moves
    // the map.
    const Vec2 at = player.node("mapObj").convertToNodeSpace(entity.convertToWorldSpace({0, 0}));
    int found = 0;
    double best = 0;
    for (const auto& [id, node] : dungeon.getAllNodePosConfig()) {
        const MysteryPoint place = dungeon.getNodePos(id).value();
        const double far = std::hypot(place.x - at.x, place.y - at.y);
        if (found == 0 || far < best) found = id, best = far;
    }
    return found;
}

// Works in three passes: collect the visible entities, collect the boxes of whatever could cover a
// name, then hold each visible name against the screen, the HUD and those boxes.
void DungeonJourney::expectTheNamesReadable() {
    const int stop = figure().getCurPosId();
    // As the stop check has it: what stands within two links shows its name whole once it comes into sight; farther
    // off, where the screen's edge may cut a name, what shows of it keeps clear.
    const std::set<int> twoLinks = withinTwoLinks(instance().getConfig(), stop);
    const Size screen = director().getVisibleSize();
    const Rect whole{0, 0, screen.width, screen.height};
    std::vector<const mysteryEntity*> entities;
    const std::function<void(const Node&)> collect = [&](const Node& node) {
        // A hidden node takes its whole subtree out of the search, so entities under it are
        // neither read nor counted as covers.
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
        // The badge's parts count one by one, not as the box of the whole, so a name may show in a
        // gap between them. `figureOf` stays null here: an entity's own badge must keep off its
        // name too.
        if (const Node* badge = entity->getChildByName("itemStateLeftStep"); badge && badge->canSeen()) {
            for (const Ref<Node>& part : badge->getChildren())
                covers.push_back({nameOf(*entity) + "'s steps badge", part->getGlobalFixedBoundingBox()});
        }
        // A figure with empty pose bounds draws nothing at this moment and so cannot cover a name.
        if (Spine* figure = entity->getSpine(); figure && figure->canSeen() && !figure->getPoseBounds().isEmpty())
            covers.push_back({nameOf(*entity) + "'s figure", drawnBox(*figure), entity});
    }
    for (const mysteryEntity* entity : entities) {
        const Label* label = entity->getNameLabel();
        if (!label || !label->canSeen() || label->getString().empty()) continue;
        const Rect name = label->getGlobalFixedBoundingBox();
        // A name wholly off the screen is left out, even one within two links; the check for being
        // whole applies once part of it shows.
        if (!name.intersects(whole)) continue;
        const std::string what = formatText("at node%d, the name of ", stop) + nameOf(*entity);
        if (twoLinks.contains(nodeOf(*entity))) expectOnScreen(name, what);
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

// For a marker that carries the figure on: `boarding` is tapped, but the arrival is awaited at
// `farNode`. Reaching that node is not enough, as the figure may still be moving or the screen
// still held.
void DungeonJourney::ride(int boarding, int farNode) {
    touchTheMarker(boarding);
    if (HasFatalFailure()) return;
    player.wait(1);
    shot("ride");
    player.waitUntil([&] { return figure().getCurPosId() == farNode && !figure().isRunning() && !screenHeld(); }, 15);
    ASSERT_EQ(figure().getCurPosId(), farNode) << player.screenText();
    watchTheScript();
}

// Walks the nodes in turn, each of which must be linked to the stop before it and free of bars;
// play() clears them first.
void DungeonJourney::walk(const std::vector<int>& nodes) {
    for (const int node : nodes) {
        const std::string marker = formatText("node%d", node);
        // finds() comes before node(), so that a marker that does not exist yet is waited for and
        // not read.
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

// Fights a monster from the map to the map again: checks that it can be seen and tapped, that the
// battle shows the same name and figure, then fights, checks the result and waits until the
// monster is gone. The instance has to last through the battle, as it is asked again at the end.
void DungeonJourney::fight(int64_t logicId, int barred) {
    player.waitUntil([&] { return instance().getEntityByLogicId(logicId) != nullptr; }, 5);
    watchTheScript();
    auto* monster = dynamic_cast<mysteryMonster*>(instance().getEntityByLogicId(logicId));
    ASSERT_TRUE(monster && monster->getSpine()) << "no monster " << logicId << " bars " << barred;
    // Name and figure file are copied before the tap, so the comparisons in the battle need
    // nothing from the map's entity.
    const std::string name = monster->getConfig().name;
    const std::string mapFigure(monster->getSpine()->getFile());
    const Rect box = monster->getGlobalFixedBoundingBox();
    expectInSight(player, box, name);
    if (HasFatalFailure()) return;
    expectOnScreen(drawnBox(*monster->getSpine()), name + "'s figure");
    shot(formatText("monster-%d", logicId));
    player.tapAt(box.center(), 1);
    // The scene index alone is not enough: the view is dereferenced further down, so both are
    // awaited.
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
        // Goes through the whole card, gathering the visible texts, so the check does not depend
        // on which of the card's labels holds the name.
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
    // Keeps the enemy's id from the report of the fight just begun; as a set it holds an enemy
    // fought twice once.
    fought_.insert(Game.battleDB->getReport().b_bat_info.attend_id);

    player.waitUntil([&] { return player.sees("离开"); }, 120);
    expectExplorationResult(player, name);
    shot(formatText("won-%d", logicId));
    player.tapText("离开");
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::PLATEFORM; }, 10);
    player.waitUntil([&] { return instance().getEntityByLogicId(logicId) == nullptr; }, 10).wait(0.5);
    ASSERT_EQ(instance().getEntityByLogicId(logicId), nullptr) << name << " still stands";
}

// Reads the won moons off the result screen. A row must show exactly one of two signs: a visible
// mark, or a visible grey icon. Both or neither is a failure, and such a moon stays out of the
// result; a row that is not there is skipped.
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
        // The row's tag, 1 for a moon won, is the screen's own judgement and is held against what
        // is drawn.
        EXPECT_EQ(row.getTag() == 1, glows) << "moon " << moon << " is drawn otherwise than it is judged";
        if (glows && !grey) lit.insert(moon);
    }
    return lit;
}

// Ends the journey at the result screen: the moons shown must be the expected ones, and the
// server's and the client's records must agree with them. It compares with what arrived() kept,
// and its last tap closes the dungeon, after which instance() and figure() must not be called.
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
    // With 1 moon before and 3 now, the score becomes 3 and the jade grows by 2. With 2 before and
    // 2 now, the moons shown now are recorded and the jade stays. With 3 before and 2 now, the old
    // record and the jade stay as they were.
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

// Gives first the map's size less the scene's position limit: a map 3000 wide with a limit of 1800
// gives 1200. The second part is what has to be added to the scene's map position to get the map's
// origin in the world; taking the position off makes it independent of where the camera now
// stands.
StopCamera DungeonJourney::stopCamera() {
    const CCMysteryScene& scene = *instance().getDupScene();
    const MysteryDupConfig& here = instance().getConfig().dungeon();
    const Vec2 limit = scene.getMapPosLimit();
    return {{here.wid - limit.x, here.hei - limit.y},
            player.node("mapObj").convertToWorldSpace({0, 0}) - scene.getMapPosition()};
}

// Lists the monster and gear calls whose parameter 3 names the node. All nodes are searched, since
// the call may belong to another node than the one it bars. Whether an entity stands now is left
// to the caller. The pointers lead into the dungeon's config and last no longer than it.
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

// Tries six points of the entity's box, the centre first, and taps the first one whose touch would
// reach the entity or a part of it. For a box at 100, 200 of 80 x 100 these start at 140, 250 and
// 124, 230 and end at 140, 215. Asking the dispatcher beforehand keeps a tap from landing on
// something that lies above.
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

// Expects one whole character, as answer() cuts them, since it is compared with a key's full text.
// Both panels are searched and the first match is tapped; children without a button are passed
// over.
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

// Searches depth first below `list`, not `list` itself. The tag alone may belong to another kind
// of node, so the card must be there too. Null when the attendant has no cell.
Node* attendantCell(Node& list, int tid) {
    for (const Ref<Node>& child : list.getChildren()) {
        if (child->getTag() == tid && child->find("itemCard")) return child.get();
        if (Node* found = attendantCell(*child, tid)) return found;
    }
    return nullptr;
}

// Both ends are measured before the drag, while the item still lies in its place. The item must be
// among the tools, and `hole` counts from 1.
void dragIntoHole(ScriptedPlayer& player, CCMysteryImagePuzzle& puzzle, int itemId, int hole) {
    const Vec2 from = puzzle.getToolCell(itemId)->getGlobalFixedBoundingBox().center();
    const Vec2 to = puzzle.getHole(hole)->getGlobalFixedBoundingBox().center();
    player.drag(from, to, 0.4);
    player.wait(0.2);
}
