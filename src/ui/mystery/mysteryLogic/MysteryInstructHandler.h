/*
 * Declares the script verbs of a dungeon as static functions of one shared shape, so that a type
 * number can be turned into a plain function pointer and called without any object. The caller
 * passes the instance and the instruct, and the handler works through these two references, since
 * neither class declares any state of its own. The second class mirrors the first for replays,
 * with its own lookup and a pointer type that answers a time where a handler answers a bool.
 * Events that follow from a verb, such as the end of a story, don't come back through its return
 * value but reach the instance through MysteryLogicCom.
 */
#pragma once

// Naming the types is enough here because they are passed by reference only. Code that reads
// fields of the instruct or calls the instance needs the full definitions.
struct MysteryInstruct;
class MysteryInstance;

/// The verbs of the dungeon scripts, one handler per instruction type 1 to 56. A handler acts on the instance, its
/// entities, its scene or the HUD and answers whether it was done; only done instructions that the server performs
/// are reported (32251). The instance also calls them directly to rebuild entities and key instructions, so each
/// tolerates running twice.
class MysteryInstructHandler {
public:
    using Handler = bool (*)(MysteryInstance& instance, const MysteryInstruct& instruct);

    /// Null for a type without a handler.
    static Handler getFuncByType(int type);

    // This and the functions below must keep exactly the parameters and return type of Handler. A
    // function with another signature no longer converts to the pointer that getFuncByType
    // returns.
    static bool example(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addEffect(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool callMonster(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool genAward(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool passDup(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool callNpc(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool setDupBlock(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool lockScreen(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool cancleLockScreen(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool moveCamera(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addMapSpirit(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool removeMapEffect(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool mainPlayerMove(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool entityMove(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool npcRetToFollow(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addNpcToFollow(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool mainPlayerSay(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool entitySay(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool cancleEntityBlock(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool entityDoAction(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool entityDie(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool shakeScreen(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addZhiyin(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool setPlayerDir(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool transToMystery(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool transToNode(MysteryInstance& instance, const MysteryInstruct& instruct);
    // The bool can't tell when the story has ended. MysteryLogicCom listens for on_story_finish,
    // dispatches eStory_Finish with the story id to the condition listeners and then calls
    // removePlayingStory on the instance.
    static bool playStory(MysteryInstance& instance, const MysteryInstruct& instruct);
    // The outcome of a trigger arrives later as a server message. For an instruct of type
    // eGen_Com_Trigger, MysteryLogicCom stores the result under its logic id and wakes the
    // eAtt_Trigger and eTrigger_Or_Res listeners.
    static bool genCommonTrigger(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool hideMainPlayer(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool showMainPlayer(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool showTitle(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool cameraFocus(MysteryInstance& instance, const MysteryInstruct& instruct);
    // Conditions that wait for a created role are woken by create_role_event, which
    // MysteryLogicCom passes on as eCreate_Role_Finish without any event data.
    static bool createRole(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool sendAwardToPlayer(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool moveCameraToPos(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool mainPlayerMovePos(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool playSound(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool setEntityDir(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool playEffectAction(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool showBlack(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool hideBlack(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool saveEntityPos(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool moveOnCarry(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool leaveCarryEntity(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool showPassCondition(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool sceneChangeColor(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool changeFarBg(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool changeEntityClick(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addScreenEffect(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool delScreenEffect(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool addNodePosState(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool delNodePosState(MysteryInstance& instance, const MysteryInstruct& instruct);
    static bool playerChangeBody(MysteryInstance& instance, const MysteryInstruct& instruct);
};

/// What replaces an instruction marked to be left out when its process is replayed: it answers the wait in seconds
/// before the process goes on. Only the story has one.
class MysteryInstructSkipHandler {
public:
    using Skip = double (*)(MysteryInstance& instance, const MysteryInstruct& instruct);

    // The function found here answers a duration and not success, so its result must not be read
    // like that of a Handler: 0.01 means that the process goes on almost at once, not that
    // something was done.
    static Skip getFuncByType(int type);
    static double example(MysteryInstance& instance, const MysteryInstruct& instruct);
    /// The story is not played; its end is announced 0.01 seconds later.
    static double skipPlayStory(MysteryInstance& instance, const MysteryInstruct& instruct);
};
