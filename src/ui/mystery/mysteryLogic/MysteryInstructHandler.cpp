/*
 * Carries out the instructions that a running dungeon's logic issues, one handler for each kind of
 * work, picked by type number from a static table. A handler reads its positional parameters from
 * the instruction and acts on the instance, its scene, its entities, the HUD or the server
 * requests of the logic component. Handlers keep no state of their own: what must be remembered,
 * such as finish flags, playing stories and unique saved instructions, goes into the instance.
 * Those that need an entity mostly return false when it is not on the map, while an absent scene
 * or player figure is mostly passed over with true. A second, smaller lookup gives the skip
 * handlers, which return seconds instead of success.
 */
#include "ui/mystery/mysteryLogic/MysteryInstructHandler.h"

#include <map>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/MysteryType.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/string_util.h"

namespace {

using Handler = MysteryInstructHandler;

/// Dungeon data count milliseconds; the scene and the entities, seconds.
double seconds(int milliseconds) {
    // The divisor is a double so that fractions survive: 500 gives 0.5, where an integer division
    // would give 0.
    return milliseconds / 1000.0;
}

// Logic ids are 64 bits wide, so they must be read here and not through `intParam`. The fallback
// of 0 matters to `entityParam`, which can take 0 for the player's figure.
int64_t int64Param(const MysteryInstruct& instruct, size_t index) {
    return instruct.param(index).asInt64(0);
}

std::string textParam(const MysteryInstruct& instruct, size_t index) {
    return instruct.param(index).toString();
}

/// The instruction's area point (p[index], p[index + 1]) in dungeon coordinates.
Vec2 pointParam(const MysteryInstance& instance, const MysteryInstruct& instruct, size_t index) {
    // The two numbers are relative to the area of the instruction's own logic id, so the same pair
    // lands elsewhere for an instruction of another area. Index 1 reads p[1] and p[2].
    const MysteryPoint point =
        instance.tranAreaPosToDup(instruct.logicId, instruct.intParam(index), instruct.intParam(index + 1));
    return {double(point.x), double(point.y)};
}

/// "a,b,c" in order, without empty names.
/// The animation names of a list that separates them by ",".
std::vector<std::string> actList(const std::string& text) {
    return string_util::split_string(text, ",");
}

/// The entity under a logic id; a rider or an entity of 0 is the player's figure where `zeroIsPlayer`.
mysteryEntity* entityParam(const MysteryInstance& instance, const MysteryInstruct& instruct, size_t index,
                           bool zeroIsPlayer = false) {
    // Without `zeroIsPlayer` an id of 0 is looked up like any other. The result can be null in
    // both cases, so callers check it before use.
    const int64_t id = int64Param(instruct, index);
    if (id == 0 && zeroIsPlayer) return instance.getCurOperPlayer();
    return instance.getEntityByLogicId(id);
}

/// Places the entity of a summoning instruction once for its logic id: never again while it stands or once it died.
bool placeEntity(MysteryInstance& instance, const MysteryInstruct& instruct, MS_ENTITY_TYPE type) {
    // Both checks come before anything is built, because a rebuild replays instructions. The first
    // stops a duplicate of a standing entity; the second uses the remembered state, which is still
    // there after a dead entity has left the map. No remembered state counts as not dead.
    if (instance.getEntityByLogicId(instruct.logicId)) return false;
    if (instance.checkEntityState(instruct.logicId, MS_ENTITY_STATE::eDie).value_or(false)) return false;
    // The kind's row, then a monster's or character's direction, a gear's kind, kind parameter, extra and direction.
    Value::List arguments{instruct.param(0)};
    // The factory reads the arguments by position, so the order is fixed: an award gets {p0}, a
    // monster or character {p0, p4}, a gear {p0, p4, p5, p6, p7}.
    if (type == MS_ENTITY_TYPE::eMonster || type == MS_ENTITY_TYPE::eNpc) arguments.push_back(instruct.param(4));
    if (type == MS_ENTITY_TYPE::eComTrigger) {
        for (size_t index : {4, 5, 6, 7}) arguments.push_back(instruct.param(index));
    }
    // The reference holds the new entity until `addEntity` has taken it over; an entity that the
    // factory cannot make ends the instruction with false.
    const Ref<mysteryEntity> entity = mysteryEntityFactory::getDupEntity(type, instruct.logicId, arguments);
    if (!entity) return false;
    // p1 and p2 are the place, cut to whole coordinates below, and p3 is the node that the entity
    // blocks, 0 for none.
    const Vec2 at = pointParam(instance, instruct, 1);
    instance.addEntity(entity, int(at.x), int(at.y), instruct.intParam(3));
    return true;
}

// The two lock instructions share this so that the HUD lock and the line effect change together:
// lines show only while the screen is free. The lock goes through the instance, which gives it
// back on a pause, and it is set even without a scene.
void sendLock(MysteryInstance& instance, bool lock) {
    instance.setScreenLocked(lock);
    if (CCMysteryScene* scene = instance.getDupScene()) scene->setLineEffectVisible(!lock);
}

/// A scene element removed by an instruction takes its key instruction with it (the scene's removal does so).
void removeSceneElement(MysteryInstance& instance, int64_t logicId, std::string_view event = {}) {
    // An id that the scene does not hold is passed over, so removing twice is harmless. With an
    // event name the removal is left to whoever listens for that event, who gets the logic id;
    // without one the scene removes the element directly.
    CCMysteryScene* scene = instance.getDupScene();
    if (!scene || !scene->hasMapEnvElement(logicId)) return;
    if (event.empty()) {
        scene->removeMapEnvElement(logicId);
    } else {
        Game.dispatchCustomEvent(event, Value(logicId));
    }
}

// In `Handler::Handler` the first name is the alias above for the class, the second the class's
// own function pointer type. A new instruction type needs a row here, or `getFuncByType` finds
// nothing for it.
const std::map<int, Handler::Handler>& initDupInstructFunc() {
    // Built once, on the first call, and then shared, so the reference that is returned stays
    // valid for later lookups.
    static const std::map<int, Handler::Handler> handlers{
        {1, &Handler::example},
        {2, &Handler::example},
        {int(MS_INSTRUCT_TYPE::eAdd_Effect), &Handler::addEffect},
        {int(MS_INSTRUCT_TYPE::eCall_Monster), &Handler::callMonster},
        {int(MS_INSTRUCT_TYPE::eGen_Award), &Handler::genAward},
        {int(MS_INSTRUCT_TYPE::ePass_Dup), &Handler::passDup},
        {int(MS_INSTRUCT_TYPE::eCall_Npc), &Handler::callNpc},
        {int(MS_INSTRUCT_TYPE::eSet_Block), &Handler::setDupBlock},
        {int(MS_INSTRUCT_TYPE::eLock_Screen), &Handler::lockScreen},
        {int(MS_INSTRUCT_TYPE::eCancle_Lock), &Handler::cancleLockScreen},
        {int(MS_INSTRUCT_TYPE::eMove_Camera), &Handler::moveCamera},
        {int(MS_INSTRUCT_TYPE::eAdd_MapSpirit), &Handler::addMapSpirit},
        {int(MS_INSTRUCT_TYPE::eRemove_effect), &Handler::removeMapEffect},
        {int(MS_INSTRUCT_TYPE::eMain_Player_Move), &Handler::mainPlayerMove},
        {int(MS_INSTRUCT_TYPE::eEntity_Move), &Handler::entityMove},
        {int(MS_INSTRUCT_TYPE::eNpc_Ret_Follow), &Handler::npcRetToFollow},
        {int(MS_INSTRUCT_TYPE::eNpc_Follow), &Handler::addNpcToFollow},
        {int(MS_INSTRUCT_TYPE::eMain_Player_Say), &Handler::mainPlayerSay},
        {int(MS_INSTRUCT_TYPE::eEntitySay), &Handler::entitySay},
        {int(MS_INSTRUCT_TYPE::eCancleEntityBlock), &Handler::cancleEntityBlock},
        {int(MS_INSTRUCT_TYPE::eEntity_DoAction), &Handler::entityDoAction},
        {int(MS_INSTRUCT_TYPE::eEntity_Die), &Handler::entityDie},
        {int(MS_INSTRUCT_TYPE::eShake_Screen), &Handler::shakeScreen},
        {int(MS_INSTRUCT_TYPE::eAdd_Zhiyin), &Handler::addZhiyin},
        {int(MS_INSTRUCT_TYPE::eSet_PlayerDir), &Handler::setPlayerDir},
        {int(MS_INSTRUCT_TYPE::eTrans_Mystery), &Handler::transToMystery},
        {int(MS_INSTRUCT_TYPE::eTrans_Node), &Handler::transToNode},
        {int(MS_INSTRUCT_TYPE::ePlay_Story), &Handler::playStory},
        {int(MS_INSTRUCT_TYPE::eGen_Com_Trigger), &Handler::genCommonTrigger},
        {int(MS_INSTRUCT_TYPE::eHide_Main_Player), &Handler::hideMainPlayer},
        {int(MS_INSTRUCT_TYPE::eShow_Main_Player), &Handler::showMainPlayer},
        {int(MS_INSTRUCT_TYPE::eShow_Title), &Handler::showTitle},
        {int(MS_INSTRUCT_TYPE::eCamera_Focus), &Handler::cameraFocus},
        {int(MS_INSTRUCT_TYPE::eCreate_Role), &Handler::createRole},
        {int(MS_INSTRUCT_TYPE::eSend_Award), &Handler::sendAwardToPlayer},
        {int(MS_INSTRUCT_TYPE::eMove_Camera_Pos), &Handler::moveCameraToPos},
        {int(MS_INSTRUCT_TYPE::eMain_Playe_Move_Pos), &Handler::mainPlayerMovePos},
        {int(MS_INSTRUCT_TYPE::ePlay_Sound), &Handler::playSound},
        {int(MS_INSTRUCT_TYPE::eSet_EntityDir), &Handler::setEntityDir},
        {int(MS_INSTRUCT_TYPE::ePlay_Effect_Act), &Handler::playEffectAction},
        {int(MS_INSTRUCT_TYPE::eShow_Black), &Handler::showBlack},
        {int(MS_INSTRUCT_TYPE::eHide_Black), &Handler::hideBlack},
        {int(MS_INSTRUCT_TYPE::eSave_Entity), &Handler::saveEntityPos},
        {int(MS_INSTRUCT_TYPE::eMove_On_Carry), &Handler::moveOnCarry},
        {int(MS_INSTRUCT_TYPE::eMove_Down_Carry), &Handler::leaveCarryEntity},
        {int(MS_INSTRUCT_TYPE::eShow_Pass_Cdn), &Handler::showPassCondition},
        {int(MS_INSTRUCT_TYPE::eSend_Myster_Item), &Handler::example},
        {int(MS_INSTRUCT_TYPE::eScene_Change_Clr), &Handler::sceneChangeColor},
        {int(MS_INSTRUCT_TYPE::eGen_Random_Num), &Handler::example},
        {int(MS_INSTRUCT_TYPE::eChange_Far_Bg), &Handler::changeFarBg},
        {int(MS_INSTRUCT_TYPE::eChange_Entity_Click), &Handler::changeEntityClick},
        {int(MS_INSTRUCT_TYPE::eAdd_Screen_Effect), &Handler::addScreenEffect},
        {int(MS_INSTRUCT_TYPE::eDel_Screen_Effect), &Handler::delScreenEffect},
        {int(MS_INSTRUCT_TYPE::eAdd_Node_State), &Handler::addNodePosState},
        {int(MS_INSTRUCT_TYPE::eDel_Node_State), &Handler::delNodePosState},
        {int(MS_INSTRUCT_TYPE::eChange_Body), &Handler::playerChangeBody},
    };
    return handlers;
}

}  // namespace

// Gives a null pointer for a type that has no row, so the result must be checked before it is
// called.
MysteryInstructHandler::Handler MysteryInstructHandler::getFuncByType(int type) {
    const auto& handlers = initDupInstructFunc();
    const auto found = handlers.find(type);
    return found == handlers.end() ? nullptr : found->second;
}

// Does nothing and reports success. Types that share it still have a row, so their lookup gives a
// function and not null.
bool MysteryInstructHandler::example(MysteryInstance&, const MysteryInstruct&) {
    return true;
}

// Parameters: p0 name, p1 and p2 place, p3 animation list, p4 a flag for world effects, p5 layer.
// Without a scene or an animation nothing is shown, and the instruction still counts as carried
// out.
bool MysteryInstructHandler::addEffect(MysteryInstance& instance, const MysteryInstruct& instruct) {
    CCMysteryScene* scene = instance.getDupScene();
    std::vector<std::string> acts = actList(textParam(instruct, 3));
    // The check for an empty list must stay ahead of `acts.back()` below, which has no meaning on
    // an empty vector.
    if (!scene || acts.empty()) return true;
    // A rebuild shows the effect as it ends.
    if (instance.isInRecoveryScene()) acts = {acts.back()};
    // By now a rebuild has cut the list to its last name: "a,b,c" plays only c, while a normal run
    // plays all three.
    const std::string name = textParam(instruct, 0);
    const Vec2 at = pointParam(instance, instruct, 1);
    const int layer = instruct.intParam(5);
    // From layer 2 up the effect goes to the top UI and is added on each call, as no logic id goes
    // with it. Below 2 it is a world effect kept under its logic id, so a replay does not add it a
    // second time.
    if (layer >= 2) {
        scene->addTopUIEffect(name, at, acts);
    } else if (!scene->hasMapEnvElement(instruct.logicId)) {
        scene->addWorldEffect(instruct.logicId, name, at, acts, instruct.intParam(4) > 0, layer);
    }
    return true;
}

bool MysteryInstructHandler::callMonster(MysteryInstance& instance, const MysteryInstruct& instruct) {
    return placeEntity(instance, instruct, MS_ENTITY_TYPE::eMonster);
}

bool MysteryInstructHandler::genAward(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // The row is needed for the award's type; an id without a row places nothing.
    const MysteryAwardRow* award = mysteryAwardConfig.find(instruct.intParam(0));
    if (!award) return false;
    // Only a normal award is refused for having been collected already. Other types may come back,
    // as far as `placeEntity` allows it.
    if (award->type == int(MS_AWARD_TYPE::eNormal) && instance.isAwardGeted(instruct.logicId)) return false;
    return placeEntity(instance, instruct, MS_ENTITY_TYPE::eAward);
}

bool MysteryInstructHandler::passDup(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // A positive p0 leaves at once with flag 2 and opens no result. Otherwise the result opens and
    // flag 1 keeps the dungeon until it has been seen. The flag is only stored here; nothing is
    // finished inside this handler.
    if (instruct.intParam(0) > 0) {
        instance.setDupNeedFinish(2);
        return true;
    }
    // The necessary conditions decide between victory and defeat. When they give no answer, the
    // result shows a defeat.
    Game.mysteryLogicCom->openMysteryDupResult(
        {.mysteryId = instance.getDupId(), .bVictory = instance.getNecessaryCdnDone().value_or(false)});
    instance.setDupNeedFinish(1);
    return true;
}

bool MysteryInstructHandler::callNpc(MysteryInstance& instance, const MysteryInstruct& instruct) {
    return placeEntity(instance, instruct, MS_ENTITY_TYPE::eNpc);
}

bool MysteryInstructHandler::setDupBlock(MysteryInstance& instance, const MysteryInstruct& instruct) {
    instance.setNodeBlock(instruct.intParam(0), instruct.intParam(1));
    return true;
}

// Stays in force until `cancleLockScreen` or the instance itself frees the screen; the end of this
// instruction does not undo it.
bool MysteryInstructHandler::lockScreen(MysteryInstance& instance, const MysteryInstruct&) {
    sendLock(instance, true);
    return true;
}

bool MysteryInstructHandler::cancleLockScreen(MysteryInstance& instance, const MysteryInstruct&) {
    sendLock(instance, false);
    return true;
}

bool MysteryInstructHandler::moveCamera(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // p0 is tried as an entity's logic id first and as a node id second, so an entity wins if the
    // number fits both.
    const int64_t target = int64Param(instruct, 0);
    Vec2 at;
    // The position is read once: the camera goes to where the entity stands now and does not keep
    // up with it. Following is the work of `cameraFocus`.
    if (const mysteryEntity* entity = instance.getEntityByLogicId(target)) {
        at = entity->getPosition();
    } else if (const std::optional<MysteryPoint> node = instance.getConfig().getNodePos(int(target))) {
        at = {double(node->x), double(node->y)};
    } else {
        return false;
    }
    if (CCMysteryScene* scene = instance.getDupScene()) scene->moveToMapPt(at, seconds(instruct.intParam(1)));
    return true;
}

bool MysteryInstructHandler::addMapSpirit(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // p1 and p2 are the place in the area; p3 and p4 go on as they are, without being moved into
    // dungeon coordinates.
    if (CCMysteryScene* scene = instance.getDupScene()) {
        scene->addMapSpirit(instruct.logicId, instruct.intParam(0), pointParam(instance, instruct, 1),
                            {double(instruct.intParam(3)), double(instruct.intParam(4))}, instruct.intParam(5));
    }
    return true;
}

bool MysteryInstructHandler::removeMapEffect(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // p0 names the instruction that added the effect, since `addEffect` files it under its own
    // logic id. The id of this instruction plays no part.
    removeSceneElement(instance, int64Param(instruct, 0));
    return true;
}

bool MysteryInstructHandler::mainPlayerMove(MysteryInstance&, const MysteryInstruct&) {
    return true;
}

bool MysteryInstructHandler::entityMove(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // A path with a single leg: p1 and p2 are its end and p3 its time, so 1500 becomes a walk of
    // 1.5 seconds.
    entity->movetoPtList({{.seconds = seconds(instruct.intParam(3)), .point = pointParam(instance, instruct, 1)}});
    return true;
}

bool MysteryInstructHandler::npcRetToFollow(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryPlayer* player = instance.getCurOperPlayer();
    const int64_t follower = int64Param(instruct, 0);
    // An entity that is not among the player's followers is left alone, and the instruction still
    // succeeds.
    if (player && player->getFollowIdx(follower)) player->followerRetToPt(follower);
    return true;
}

bool MysteryInstructHandler::addNpcToFollow(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    mysteryPlayer* player = instance.getCurOperPlayer();
    // Only a character may follow; a monster, an award or a gear under that id is refused, as is
    // the case without a player figure.
    if (!entity || entity->getType() != MS_ENTITY_TYPE::eNpc || !player) return false;
    player->addFollower(*entity);
    return true;
}

bool MysteryInstructHandler::mainPlayerSay(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (mysteryPlayer* player = instance.getCurOperPlayer()) {
        // p2 sets both the height and the kind of the speech: 0 gives height 160 and kind 0, 1
        // gives 140 and kind 1, 2 gives 160 and kind 1.
        const int style = instruct.intParam(2);
        player->say(style == 1 ? 140 : 160, textParam(instruct, 0), seconds(instruct.intParam(1)), style > 0 ? 1 : 0);
    }
    // The voice does not depend on the figure, so it plays even when there is none to speak.
    const std::string sound = textParam(instruct, 3);
    if (!sound.empty()) {
        const int gender = Game.playerDB->getGender();
        // Voices come in two recordings told apart by a suffix: for "x", gender 1 plays "xb" and
        // gender 2 "xg". Before a gender is chosen the bare name is used.
        common_util::playSoundByConfig(gender == 1 ? sound + "b" : gender == 2 ? sound + "g" : sound);
    }
    return true;
}

bool MysteryInstructHandler::entitySay(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // A positive p3 drops the board behind the text, which changes both the height and the kind
    // passed to `say`.
    const bool plain = instruct.intParam(3) > 0;
    // Its own height (over its head), lowered by 20 without the board.
    constexpr double kOverHead = 25, kPlainLower = 20;
    // Left empty with the board, so that the entity uses its own height. Without it, an entity 100
    // high speaks at 100 + 25 - 20 = 105.
    std::optional<double> height;
    if (plain) height = entity->getContentHeight() + kOverHead - kPlainLower;
    entity->say(height, textParam(instruct, 1), seconds(instruct.intParam(2)), plain ? 1 : 0);
    const std::string sound = textParam(instruct, 4);
    if (!sound.empty()) common_util::playSoundByConfig(sound);
    return true;
}

bool MysteryInstructHandler::cancleEntityBlock(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // Node 0 stands for no node, as in the default of `addEntity`: the entity stays on the map but
    // no longer bars the way.
    entity->setBlockPosId(0);
    return true;
}

bool MysteryInstructHandler::entityDoAction(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // Only exactly 1 in p2 sets the flag, unlike the handlers that accept any positive number.
    entity->doActionByName(textParam(instruct, 1), instruct.intParam(2) == 1, seconds(instruct.intParam(3)));
    return true;
}

bool MysteryInstructHandler::entityDie(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    entity->die();
    return true;
}

bool MysteryInstructHandler::shakeScreen(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // Only an absent p0 gives 4 swings; a written 0 is passed on as 0. The time differs: absent, 0
    // or negative, it becomes 500 milliseconds, so half a second.
    const int swings = instruct.param(0).isNil() ? 4 : instruct.intParam(0);
    const int milliseconds = instruct.intParam(1) > 0 ? instruct.intParam(1) : 500;
    if (CCMysteryScene* scene = instance.getDupScene()) scene->ShakeScreen(swings, seconds(milliseconds));
    return true;
}

bool MysteryInstructHandler::addZhiyin(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (CCMysteryScene* scene = instance.getDupScene()) {
        // The point starts at p0 here, not at p1 as in the handlers whose first parameter is a
        // name or an id; p2 is a 64-bit id.
        scene->addZhiyin(instruct.logicId, pointParam(instance, instruct, 0), int64Param(instruct, 2));
    }
    return true;
}

bool MysteryInstructHandler::setPlayerDir(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (mysteryPlayer* player = instance.getCurOperPlayer()) player->changeDirction(instruct.intParam(0));
    return true;
}

bool MysteryInstructHandler::transToMystery(MysteryInstance&, const MysteryInstruct& instruct) {
    const int dungeonId = instruct.intParam(0);
    MysteryLogicCom* com = Game.mysteryLogicCom.get();
    // The request is put off so that the instance is not quit from within its own instruction. The
    // lambda outlives this call, so it holds copies of the component pointer and the dungeon id,
    // never the instruction.
    com->doSthDelay([com, dungeonId] {
        // The new dungeon is asked for only in the callback of the quit request, so the two
        // requests cannot overtake each other.
        com->reqQuitMysteryDup(false, {com, [com, dungeonId] { com->reqEnterMysteryDup(dungeonId); }});
    });
    return true;
}

bool MysteryInstructHandler::transToNode(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryPlayer* player = instance.getCurOperPlayer();
    const int node = instruct.intParam(0);
    // A figure that stands on no node (0), or a target that is blocked, cancels the jump without a
    // failure: the player stays and the instruction reports true.
    if (!player || player->getCurPosId() == 0 || instance.checkNodeIsBlock(node)) return true;
    player->transToNode(node, seconds(instruct.intParam(1)));
    return true;
}

bool MysteryInstructHandler::playStory(MysteryInstance& instance, const MysteryInstruct& instruct) {
    const int storyId = instruct.intParam(0);
    // Noted before the story starts, so that whatever the start sets off finds the entry. Entries
    // are keyed by story id: the same story started by a second instruction replaces the first
    // one's logic id.
    instance.addPlayingStory(instruct.logicId, storyId);
    Game.storyCom->start(storyId, {}, true);
    return true;
}

bool MysteryInstructHandler::genCommonTrigger(MysteryInstance& instance, const MysteryInstruct& instruct) {
    return placeEntity(instance, instruct, MS_ENTITY_TYPE::eComTrigger);
}

bool MysteryInstructHandler::hideMainPlayer(MysteryInstance& instance, const MysteryInstruct&) {
    // The figure is only hidden. It remains the owner, so moves and other instructions still reach
    // it.
    if (mysteryPlayer* player = instance.getCurOperPlayer()) player->setVisible(false);
    return true;
}

bool MysteryInstructHandler::showMainPlayer(MysteryInstance& instance, const MysteryInstruct&) {
    if (mysteryPlayer* player = instance.getCurOperPlayer()) {
        // Gender and name are read afresh, as they may have been chosen while the figure was
        // hidden (`createRole`). Data come first, then the figure's look, and visibility last, so
        // that the old look does not appear.
        const int gender = Game.playerDB->getGender();
        player->updatePlayerData(Value::map({{"nGender", gender}, {"name", Game.playerDB->getPlayerName()}}));
        player->updatePlayerSpine();
        player->setVisible(true);
    }
    return true;
}

bool MysteryInstructHandler::showTitle(MysteryInstance&, const MysteryInstruct& instruct) {
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_TITLE_ACTION,
                             Value::map({{"strContent", textParam(instruct, 0)}, {"style", instruct.intParam(1)}}));
    return true;
}

bool MysteryInstructHandler::cameraFocus(MysteryInstance& instance, const MysteryInstruct& instruct) {
    CCMysteryScene* scene = instance.getDupScene();
    if (!scene) return true;
    const int64_t target = int64Param(instruct, 0);
    // A target of 0 clears the focus. An id whose entity is not on the map also passes null and so
    // has the same effect.
    scene->focusOnWidget(target == 0 ? nullptr : instance.getEntityByLogicId(target));
    return true;
}

bool MysteryInstructHandler::createRole(MysteryInstance& instance, const MysteryInstruct& instruct) {
    const int64_t logicId = instruct.logicId;
    MysteryLogicCom* com = Game.mysteryLogicCom.get();
    // A gender other than 0 means that the role exists already, so no choice is opened. The saved
    // instruction still has to be dropped and the waiting condition told, or the logic behind it
    // would not go on; this runs as a delayed task after the handler has returned false.
    if (Game.playerDB->getGender() != 0) {
        instance.addDelayFunc({com, [com, logicId] {
                                   com->reqDelKeyInstruct(logicId);
                                   com->dispatchDupCdnListeners(int(MS_CONDITION_TYPE::eCreate_Role_Finish));
                               }});
        return false;
    }
    // The role's creation itself announces the condition (`create_role_event`).
    Game.playerCom->openSelectSexual({com, [com, logicId] { com->reqDelKeyInstruct(logicId); }});
    return true;
}

bool MysteryInstructHandler::sendAwardToPlayer(MysteryInstance&, const MysteryInstruct&) {
    return true;
}

bool MysteryInstructHandler::moveCameraToPos(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (CCMysteryScene* scene = instance.getDupScene()) {
        scene->moveToMapPt(pointParam(instance, instruct, 0), seconds(instruct.intParam(2)));
    }
    return true;
}

bool MysteryInstructHandler::mainPlayerMovePos(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (mysteryPlayer* player = instance.getCurOperPlayer()) {
        // p0 and p1 are the goal, p2 the time in milliseconds, and a positive p3 sets the last
        // flag.
        player->moveToMapPos(pointParam(instance, instruct, 0), seconds(instruct.intParam(2)), true,
                             instruct.intParam(3) > 0);
    }
    return true;
}

bool MysteryInstructHandler::playSound(MysteryInstance&, const MysteryInstruct& instruct) {
    common_util::playSoundByConfig(textParam(instruct, 0));
    return true;
}

bool MysteryInstructHandler::setEntityDir(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // Unlike most entity handlers, this one reports true even if the entity is not on the map.
    if (mysteryEntity* entity = entityParam(instance, instruct, 0)) entity->changeDirction(instruct.intParam(1));
    return true;
}

bool MysteryInstructHandler::playEffectAction(MysteryInstance& instance, const MysteryInstruct& instruct) {
    if (CCMysteryScene* scene = instance.getDupScene()) {
        // p0 is the logic id under which `addEffect` put the effect in the scene, and p1 a comma
        // list like the one there.
        scene->playerEffectAction(int64Param(instruct, 0), actList(textParam(instruct, 1)), instruct.intParam(2) > 0);
    }
    return true;
}

bool MysteryInstructHandler::showBlack(MysteryInstance&, const MysteryInstruct&) {
    // The panel belongs to the HUD view; while that layer is not open, nothing happens and the
    // instruction still succeeds.
    if (CCHudMysteryView* hud = Game.uiManager->getLayer<CCHudMysteryView>()) hud->showBlackPanel();
    return true;
}

bool MysteryInstructHandler::hideBlack(MysteryInstance&, const MysteryInstruct&) {
    if (CCHudMysteryView* hud = Game.uiManager->getLayer<CCHudMysteryView>()) hud->hideBlackPanel();
    return true;
}

bool MysteryInstructHandler::saveEntityPos(MysteryInstance& instance, const MysteryInstruct& instruct) {
    const mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // Sends where the entity is at this moment, cut to whole numbers: 120.7 goes out as 120.
    // During a walk that is a point on the way, so the save belongs after the move.
    Game.mysteryLogicCom->reqUpdateEntity(entity->getLogicId(), int(entity->getPositionX()),
                                          int(entity->getPositionY()));
    return true;
}

bool MysteryInstructHandler::moveOnCarry(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // An id of 0 makes the player's figure the rider; the carrier has no such shortcut and needs
    // its own logic id.
    mysteryEntity* rider = entityParam(instance, instruct, 0, true);
    mysteryEntity* carrier = entityParam(instance, instruct, 1);
    if (!rider || !carrier) return false;
    // An entity that cannot carry leaves the rider where it is, yet the instruction counts as
    // done; false is kept for an absent rider or carrier.
    if (carrier->isCarryEntity()) rider->attachToEntity(*carrier);
    return true;
}

bool MysteryInstructHandler::leaveCarryEntity(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* rider = entityParam(instance, instruct, 0, true);
    if (!rider) return false;
    // Detaching is tried only for a rider that is being carried, so the instruction may come
    // without a matching `moveOnCarry`.
    if (rider->isInCarry()) rider->dettachFromEntity();
    return true;
}

bool MysteryInstructHandler::showPassCondition(MysteryInstance&, const MysteryInstruct&) {
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_CDN_SHOW);
    return true;
}

bool MysteryInstructHandler::sceneChangeColor(MysteryInstance&, const MysteryInstruct& instruct) {
    // The colour travels as the text of the configuration; reading it is up to the listener.
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_CHANGE_CLR,
                             Value::map({{"color", textParam(instruct, 0)}, {"alpha", instruct.intParam(1)}}));
    return true;
}

bool MysteryInstructHandler::changeFarBg(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // The fixed key holds one logic id, so a later change of background takes the place of the
    // earlier one instead of standing beside it.
    instance.setUniqueSaveIns("changeFarBg", instruct.logicId);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_CHANGE_FAR_BG, Value(instruct.intParam(0)));
    return true;
}

bool MysteryInstructHandler::changeEntityClick(MysteryInstance& instance, const MysteryInstruct& instruct) {
    mysteryEntity* entity = entityParam(instance, instruct, 0);
    if (!entity) return false;
    // Any p1 other than 0, negative ones included, makes the entity clickable.
    entity->setClickEnabled(instruct.intParam(1) != 0);
    return true;
}

bool MysteryInstructHandler::addScreenEffect(MysteryInstance&, const MysteryInstruct& instruct) {
    // The event carries a `Value`, so the names are copied one by one into a list of that type, in
    // playing order. The logic id goes along because `delScreenEffect` names the effect by it.
    Value acts = Value::list({});
    for (const std::string& act : actList(textParam(instruct, 1))) acts.push(act);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_ADD_SCREEN_EFT, Value::map({{"logicId", instruct.logicId},
                                                                              {"spineName", textParam(instruct, 0)},
                                                                              {"actList", acts},
                                                                              {"loop", instruct.intParam(2)}}));
    return true;
}

bool MysteryInstructHandler::delScreenEffect(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // p0 is the logic id of the instruction that added the effect. The removal goes out as an
    // event, and only if the scene holds an element under that id.
    removeSceneElement(instance, int64Param(instruct, 0), GlobalEvent::MYSTERY_DEL_SCREEN_EFT);
    return true;
}

bool MysteryInstructHandler::addNodePosState(MysteryInstance&, const MysteryInstruct&) {
    return true;
}

bool MysteryInstructHandler::delNodePosState(MysteryInstance&, const MysteryInstruct&) {
    return true;
}

bool MysteryInstructHandler::playerChangeBody(MysteryInstance& instance, const MysteryInstruct& instruct) {
    // Saved ahead of the check for a figure, so that the change is recorded even when there is
    // nobody to show it on. One key for all body changes means that the latest one counts.
    instance.setUniqueSaveIns("playechangebody", instruct.logicId);
    mysteryPlayer* player = instance.getCurOperPlayer();
    if (!player) return true;
    const std::string body = textParam(instruct, 0);
    // No name or "0" means back to the player's own look, which is rebuilt from the figure's data;
    // any other text is taken as the body to wear.
    if (body.empty() || body == "0") {
        player->updatePlayerSpine();
    } else {
        player->changeBody(body);
    }
    return true;
}

// ---- Skips

MysteryInstructSkipHandler::Skip MysteryInstructSkipHandler::getFuncByType(int type) {
    // Only a story has something to do when skipped. The null pointer for other types must be
    // checked before the call.
    return type == int(MS_INSTRUCT_TYPE::ePlay_Story) ? &MysteryInstructSkipHandler::skipPlayStory : nullptr;
}

// Takes no time, so it returns 0 seconds.
double MysteryInstructSkipHandler::example(MysteryInstance&, const MysteryInstruct&) {
    return 0;
}

// Does not start the story but reports its end, so that conditions waiting for it are met as if it
// had been played. Returns the seconds until that report.
double MysteryInstructSkipHandler::skipPlayStory(MysteryInstance& instance, const MysteryInstruct& instruct) {
    constexpr double kStoryEndDelay = 0.01;
    const int storyId = instruct.intParam(0);
    // The report comes a moment later and not within this call. It runs on the scene's time, so it
    // is held while the scene is off the screen and dropped with it. The story id is copied
    // because the instruction may be gone by then.
    instance.addDelayFunc(
        {Game.mysteryLogicCom.get(),
         [storyId] { Game.mysteryLogicCom->dispatchDupCdnListeners(int(MS_CONDITION_TYPE::eStory_Finish), storyId); }},
        kStoryEndDelay);
    // The same constant as the delay above; the two must stay equal for the returned time to cover
    // the report.
    return kStoryEndDelay;
}
