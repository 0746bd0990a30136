#pragma once

// The numbers of the exploration dungeons. The data files and the server's messages carry them, so each value stays
// as it stands.

/// The exploration dungeon in which a new player begins.
inline constexpr int NEW_PLAYER_MYSTERY_ID = 6;
/// The story that opens it; its end starts the dungeon's script.
inline constexpr int NEW_PLAYER_PROLOGUE_STORY = 1000;

/// What stands on a dungeon map.
enum class MS_ENTITY_TYPE { ePlayer = 1, eMonster = 2, eAward = 3, eNpc = 4, eComTrigger = 5 };

/// The remembered state of a non-player entity.
enum class MS_ENTITY_STATE { eNormal = 1, eDie = 2 };

/// What a logic process waits for. Kinds 1 (empty) and 2 (test) are valid in the data without a name here.
enum class MS_CONDITION_TYPE {
    ePlayer_Move_To = 3,
    eMonster_Die = 4,
    eStory_Finish = 5,
    eAtt_Trigger = 6,
    eNode_Block_Cancle = 7,
    eCreate_Role_Finish = 8,
    eTrigger_Or_Res = 9,
    eCompare_Random_num = 10,
};

/// What a logic process does. Kinds 1 (empty) and 2 (test) are valid in the data without a name here.
enum class MS_INSTRUCT_TYPE {
    eAdd_Effect = 3,
    eCall_Monster = 4,
    eGen_Award = 5,
    ePass_Dup = 6,
    eCall_Npc = 7,
    eSet_Block = 8,
    eLock_Screen = 9,
    eCancle_Lock = 10,
    eMove_Camera = 11,
    eAdd_MapSpirit = 12,
    eRemove_effect = 13,
    eMain_Player_Move = 14,
    eEntity_Move = 15,
    eNpc_Ret_Follow = 16,
    eNpc_Follow = 17,
    eMain_Player_Say = 18,
    eEntitySay = 19,
    eCancleEntityBlock = 20,
    eEntity_DoAction = 21,
    eEntity_Die = 22,
    eShake_Screen = 23,
    eAdd_Zhiyin = 24,
    eSet_PlayerDir = 25,
    eTrans_Mystery = 26,
    eTrans_Node = 27,
    ePlay_Story = 28,
    eGen_Com_Trigger = 29,
    eHide_Main_Player = 30,
    eShow_Main_Player = 31,
    eShow_Title = 32,
    eCamera_Focus = 33,
    eCreate_Role = 34,
    eSend_Award = 35,
    eMove_Camera_Pos = 36,
    eMain_Playe_Move_Pos = 37,
    ePlay_Sound = 38,
    eSet_EntityDir = 39,
    ePlay_Effect_Act = 40,
    eShow_Black = 41,
    eHide_Black = 42,
    eSave_Entity = 43,
    eMove_On_Carry = 44,
    eMove_Down_Carry = 45,
    eShow_Pass_Cdn = 46,
    eSend_Myster_Item = 47,
    eScene_Change_Clr = 48,
    eGen_Random_Num = 49,
    eChange_Far_Bg = 50,
    eChange_Entity_Click = 51,
    eAdd_Screen_Effect = 52,
    eDel_Screen_Effect = 53,
    eAdd_Node_State = 54,
    eDel_Node_State = 55,
    eChange_Body = 56,
};

/// When a logic process is launched: at every scene ready, once near its node, or again after each completion.
enum class MS_LOGIC_NODE_TYPE { ePrefix = 1, eNomarl = 2, eLoop = 3 };

/// What the player has done at a node; a node never reached has no state, which counts as `eNone`.
enum class MS_POS_NODE_STATE { eNone = 0, eWalk = 1, ePass = 2 };

/// The animations of an entity.
enum class MS_ENTITY_ACT_TYPE {
    eBorn = 1,
    eIdle = 2,
    eRun = 3,
    eAttack = 4,
    eDie = 5,
    eTrigger = 6,
    eRes = 7,
    eIdle_geted = 8,
};

/// The kinds of award objects.
enum class MS_AWARD_TYPE { eNormal = 1, eJade = 2, eMysteryItem = 3, eAction = 4 };

/// The kinds of a dungeon's pass conditions.
enum class MS_PASS_CDN_TYPE {
    eKill_Boss = 1,
    eAction_Value = 2,
    eHp_Percent = 3,
    ePass_Node = 4,
    eMaxstar_kill = 5,
    eKillMon_Count = 6,
    eDo_Trigger = 7,
};

/// The kinds of gears.
enum class MS_COM_TRIGGER_TYPE { eLoading = 1, ePicture = 2, eWordQues = 3, eAttandant = 4, eSelectQestion = 5 };

/// Whether turning from one entity direction (1 to 8) to the other changes the side the figure faces: one lies in
/// 1 to 5 and the other in 6 to 8.
constexpr bool isDirReturnBack(int from, int to) {
    const auto right = [](int direction) { return direction >= 1 && direction <= 5; };
    const auto left = [](int direction) { return direction >= 6 && direction <= 8; };
    return (right(from) && left(to)) || (left(from) && right(to));
}
