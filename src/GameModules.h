/*
 * Holds one slot for each module, in two groups that are filled at different times. `GameClass`
 * inherits the slots, fills them through `registerModule` and sets them back to null in `destroy`,
 * last registered first. Code that can run before its group is filled, such as key handling and
 * the frame update, must test a slot before using it. The module types are only declared here, so
 * including this header does not pull in theirs.
 */
#pragma once

#include "lib/ModuleSlot.h"

/// The fields through which modules reach each other. To call one, include its own header too.
struct GameModules {
    // These exist from start-up on.
    ModuleSlot<class LocalDB> localDB;
    // `class` inside the argument declares the type in the surrounding namespace, not within the
    // struct, so it is the same type that the module's own header defines.
    ModuleSlot<class AttrCom> attrCom;
    // Its bad-network mark decides whether the reconnect prompt appears and whether a retry is
    // made.
    ModuleSlot<class NetworkManager> networkMgr;
    // The frame update, `notify` and the back key test this slot first, as they may run while it
    // is empty.
    ModuleSlot<class UIManager> uiManager;
    ModuleSlot<class HttpCom> httpCom;
    ModuleSlot<class RichTextUtil> richTextUtil;
    ModuleSlot<class ActionEx> actionEx;
    // Connecting, closing and logging out all go through this module.
    ModuleSlot<class ConnectHandler> connectHandler;
    ModuleSlot<class LoginDB> loginDB;
    ModuleSlot<class LoginCom> loginCom;
    ModuleSlot<class EffectManager> effectManager;
    // `tipMsg` hands its texts to this module, so tips need the slot filled.
    ModuleSlot<class PerformMgr> pfmMgr;
    // First to get the frame update, even before the clock is refreshed.
    ModuleSlot<class GameCom> tinyCom;
    ModuleSlot<class MsgCom> msgCom;
    ModuleSlot<class DebugCom> debugCom;
    ModuleSlot<class SubPkgHandler> subPkgHandler;
    ModuleSlot<class SoundCom> soundCom;
    // A second name for the same slot, not a module of its own, so hooks do not reach the manager
    // twice. As a reference it also rules out assigning one `GameModules` to another; `destroy`
    // builds a new object in place instead.
    ModuleSlot<UIManager>& uiMgr = uiManager;

    // These exist once the entry screen has let the player in.
    ModuleSlot<class PlayerCom> playerCom;
    // Source of three kinds of amount in `getNum`: `RECOVER`, `PLAYER` and `OTHER`.
    ModuleSlot<class PlayerDB> playerDB;
    ModuleSlot<class ActivityCom> actCom;
    // Shows the tip for a shortage of gold, both from conditions and from the server's own error
    // code.
    ModuleSlot<class RechargeCom> rcgCom;
    ModuleSlot<class RcCom> rcCom;
    ModuleSlot<class MovieCom> movieCom;
    ModuleSlot<class StoryCom> storyCom;
    // Answers `guide_id` conditions and mutes the player keys during a forced guide. The key
    // handler tests the slot, since a key may come before this group exists.
    ModuleSlot<class GuideCom> guideCom;
    ModuleSlot<class OperateExecutor> opCom;
    ModuleSlot<class SkillEditorCom> skillEditorCom;
    ModuleSlot<class BattleCom> battleCom;
    ModuleSlot<class BattleDB> battleDB;
    ModuleSlot<class DailyDungeonCom> ddCom;
    ModuleSlot<class LogicCom> logicCom;
    ModuleSlot<class TransSceneCom> transSceneCom;
    ModuleSlot<class HudCom> hudCom;
    ModuleSlot<class HallCom> hallCom;
    // Judges three kinds of condition: buildings, techs and resources.
    ModuleSlot<class CCBuildingCom> ccBuildingCom;
    ModuleSlot<class CCJuLingTaiCom> ccJuLingTaiCom;
    ModuleSlot<class ForumCom> forumCom;
    ModuleSlot<class DungeonCom> dungeonCom;
    // Its gain-way view is the fallback remedy for an unmet condition that has no other.
    ModuleSlot<class ToolCom> toolCom;
    ModuleSlot<class ToolDB> toolDB;
    ModuleSlot<class DailySignCom> dailySignCom;
    ModuleSlot<class GameSystemCom> gameSystemCom;
    ModuleSlot<class ComponentRender> componentRender;
    ModuleSlot<class SettingCom> settingCom;
    // Answers whether a currency suffices and also gives the plain amount, which `getNum` and the
    // choice between gold and diamonds rely on.
    ModuleSlot<class CurrencyDB> currencyDB;
    ModuleSlot<class ChatCom> chatCom;
    ModuleSlot<class ChatDB> chatDB;
    ModuleSlot<class FriendCom> friendCom;
    ModuleSlot<class FriendDB> friendDB;
    ModuleSlot<class BowCom> bowCom;
    ModuleSlot<class BowDB> bowDB;
    ModuleSlot<class MailCom> mailCom;
    ModuleSlot<class MailDB> mailDB;
    ModuleSlot<class AttendantCom> attendantCom;
    // Judges the four attendant kinds: total level, total stars, and the break and level counts.
    ModuleSlot<class AttendantDB> attendantDB;
    ModuleSlot<class WardsCom> wardsCom;
    ModuleSlot<class WardsDB> wardsDB;
    ModuleSlot<class TavernCom> tavernCom;
    ModuleSlot<class TavernDB> tavernDB;
    ModuleSlot<class DeployCom> deployCom;
    ModuleSlot<class DeployDB> deployDB;
    ModuleSlot<class RankCom> rankCom;
    ModuleSlot<class RankDB> rankDB;
    ModuleSlot<class ShopCom> shopCom;
    ModuleSlot<class ShopDB> shopDB;
    ModuleSlot<class LeagueCom> leagueCom;
    ModuleSlot<class LeagueDB> leagueDB;
    ModuleSlot<class TalismanCom> talismanCom;
    ModuleSlot<class TalismanDB> talismanDB;
    ModuleSlot<class SevenDayCom> sevenDayCom;
    ModuleSlot<class SevenDayDB> sevenDayDB;
    ModuleSlot<class GhostDupCom> ghostDupCom;
    ModuleSlot<class GhostDupDB> ghostDupDB;
    ModuleSlot<class MonsterIIDupCom> monsterIIDupCom;
    ModuleSlot<class MonsterIIDupDB> monsterIIDupDB;
    ModuleSlot<class TaskCom> taskCom;
    ModuleSlot<class TaskDB> taskDB;
    ModuleSlot<class EquipCom> equipCom;
    ModuleSlot<class EquipDB> equipDB;
    ModuleSlot<class LingShanCom> lingshanCom;
    ModuleSlot<class SlgMapCom> slgMapCom;
    ModuleSlot<class SlgBaseCom> slgCom;
    ModuleSlot<class CCChampionCom> championCom;
    ModuleSlot<class CCTeamCom> teamCom;
    ModuleSlot<class CCMysteryCapterCom> mysteryCom;
    ModuleSlot<class MysteryLogicCom> mysteryLogicCom;
    // `TASK_ID` conditions are answered here, not by `taskCom` or `taskDB`.
    ModuleSlot<class RoleDhCom> dhCom;
};
