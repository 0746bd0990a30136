/*
 * Carries the guild's traffic with the server and opens its views. A reply or push goes into
 * Game.leagueDB first and then out through a `done` callback, Game.notify or both, so whoever is
 * told can read the new state from the DB. Methods differ in whether `done` also hears a refusal
 * and in whether it runs before or after the notification, so check this before relying on either.
 * Two flags tell a quit the player asked for from an expulsion: reqToQuitLeague sets the first,
 * and onLeagueChange reads it when the guild id has gone.
 */
#include "ui/league/LeagueCom.h"

#include <algorithm>

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/ImageView.h"
#include "lib/TimeEx.h"
#include "protocol/slg.h"
#include "types/GlobalEvent.h"
#include "types/SlgType.h"
#include "types/SystemFuncType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueBuffUI.h"
#include "ui/league/LeagueCreateUI.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueDonateUI.h"
#include "ui/league/LeagueGiftUI.h"
#include "ui/league/LeagueInfoUI.h"
#include "ui/league/LeagueListUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/league/LeagueMemberDetailUI.h"
#include "ui/league/LeagueSearchUI.h"
#include "ui/league/LeagueTaskUI.h"
#include "ui/league/LeagueUI.h"
#include "ui/league/LeagueWxAward.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(LeagueCom)

namespace {

/// The expulsion notice waits this long after a view closes, so that the closing has finished.
constexpr double kKickOutRetryDelay = 0.2;
/// The theme day is asked again this long after the day changes, so that the server has moved on.
constexpr double kThemeDayDelay = 1;
// Seconds between calls of update, and so the longest a gift box waits for its next expiry pass.
constexpr double kUpdateInterval = 1;
/// The interface number reported when the join hub opens.
constexpr int kJoinHubInterface = 0;
/// The views whose presence changes what a change of guild leads to.
constexpr std::string_view kListView = "LeagueListUI";
// The page that openLeagueListUIPage adds inside another view's node; it is looked up by this name
// so that a second one is not added.
constexpr std::string_view kListPage = "LeagueListUIPage";
constexpr int kOwnTaskKind = 1;
/// 31108 asked for the guild's gathering place rather than the whole minimap.
constexpr int kGatheringPlace = 1;

// Part numbers travel as plain ints, so the enum value is cast before the search. An empty list
// holds nothing and gives false.
bool holdsPart(const std::vector<int>& parts, E_LEAGUE_UPDATE_ID part) {
    return std::ranges::find(parts, int(part)) != parts.end();
}

}  // namespace

// The pushes, the two global events and the timer are wired up once here. LeagueThemeData is both
// a push and the answer to reqLeagueGetThemeData, so its handler serves the two.
LeagueCom::LeagueCom() {
    registerNetHandler(cmd::LeagueChanged, &LeagueCom::onLeagueChanged);
    registerNetHandler(cmd::LeagueMineChanged, &LeagueCom::onMineChanged);
    registerNetHandler(cmd::LeagueNewLog, &LeagueCom::onNewLog);
    registerNetHandler(cmd::LeagueGiftUpdate, &LeagueCom::onGiftUpdate);
    registerNetHandler(cmd::LeagueThemeData, &LeagueCom::onThemeData);
    registerNetHandler(cmd::LeagueTaskUpdate, &LeagueCom::onTaskUpdate);
    registerNetHandler(cmd::LeagueTokenUpdate, &LeagueCom::onTokenUpdate);
    registerEventListener(GlobalEvent::ON_LEAGUE_CHANGE, &LeagueCom::onLeagueChange);
    registerEventListener(GlobalEvent::VIEW_CLOSE_EVENT, &LeagueCom::onCloseView);
    scheduleUpdate(kUpdateInterval);
}

// Drops both flags, so that neither an unanswered quit nor a notice still waiting to be shown
// carries over past the reset.
void LeagueCom::clear() {
    m_bReqQuitLeague = false;
    m_bBeKickOutLeague = false;
}

// ---- Pushes

void LeagueCom::onLeagueChanged(const s2c_league_changed& record) {
    // The push carries only the numbers of the parts that changed, not their contents. Those are
    // fetched by a request, and views hear of the change when its answer has been stored.
    reqToUpdateLeagueData(record.id);
}

void LeagueCom::onMineChanged(const s2c_league_changed& record) {
    // The same two steps for the player's own guild record: the named parts are asked for through
    // the player request instead of the guild one.
    reqToUpdatePlayerLeagueData(record.id);
}

// This push brings its data with it, so no request follows. It is stored before the notification
// because a listener that redraws reads from the DB.
void LeagueCom::onNewLog(const s2c_league_new_log& record) {
    Game.leagueDB->onProtocol(cmd::LeagueNewLog, record);
    Game.notify(cmd::LeagueNewLog, record);
}

void LeagueCom::onGiftUpdate(const s2c_league_gift_update& record) {
    Game.leagueDB->onProtocol(cmd::LeagueGiftUpdate, record);
    Game.notify(cmd::LeagueGiftUpdate, record);
}

void LeagueCom::onThemeData(const s2c_league_theme_data& record) {
    // A refused record is neither stored nor announced, so the theme data held so far stays in
    // use.
    if (record.code != 0) return;
    Game.leagueDB->onProtocol(cmd::LeagueThemeData, record);
    Game.notify(cmd::LeagueThemeData, record);
}

void LeagueCom::onTaskUpdate(const s2c_league_task_update& record) {
    Game.leagueDB->onProtocol(cmd::LeagueTaskUpdate, record);
    Game.notify(cmd::LeagueTaskUpdate, record);
}

void LeagueCom::onTokenUpdate(const s2c_league_token& record) {
    Game.leagueDB->onProtocol(cmd::LeagueTokenUpdate, record);
    Game.notify(cmd::LeagueTokenUpdate, record);
}

// ---- Requests

void LeagueCom::reqLeagueData(int64_t leagueId, LeagueInfoDone done) {
    request(cmd::LeagueData, {leagueId}, [done](const s2c_league_info& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueData, reply);
        done(reply);
    });
}

void LeagueCom::reqToCreateLeague(const std::string& name, Callback<void(const s2c_league_create&)> done) {
    request(cmd::LeagueCreate, {name}, [done](const s2c_league_create& reply) {
        Game.playerDB->setLeagueID(reply.id);
        done(reply);
    });
}

// The tip appears only when the invitations were accepted by the server, but `done` runs either
// way, so a caller has to look at the code itself.
void LeagueCom::inviteToJoinLeague(const std::vector<int64_t>& players, LeagueCodeDone done) {
    request(cmd::LeagueInvite, {counted(players)}, [done](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("league_tips_4"));
        done(reply);
    });
}

void LeagueCom::approveJoinLeague(const std::vector<int64_t>& applyIds, int decision, LeagueCodeDone done) {
    request(cmd::LeagueApprove, {counted(applyIds), decision}, [applyIds, done](const CodeReply& reply) {
        // A refused answer leaves the applications standing, as they stand on the server.
        if (reply.code == 0) {
            for (const int64_t id : applyIds) Game.leagueDB->updateApplyList(id);
        }
        // Both `done` and the listeners hear a refusal too. By this point the answered
        // applications are already out of the DB's list.
        done(reply);
        Game.notify(cmd::LeagueApprove, reply);
    });
}

void LeagueCom::reqToChangeLeagueSetting(int dh, int64_t power, int autoJoin, LeagueCodeDone done) {
    request(cmd::LeagueSetting, {dh, power, autoJoin}, [done](const CodeReply& reply) {
        done(reply);
        Game.notify(cmd::LeagueSetting, reply);
    });
}

void LeagueCom::appointLeagueJob(int64_t playerId, int action, Task done) {
    request(cmd::LeagueAppoint, {playerId, action}, [done](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg("操作成功");
        done();
    });
}

void LeagueCom::reqToChangeAnnouncement(const std::string& text, Task done) {
    request(cmd::LeagueAnnouncement, {text}, [done](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.tipMsg(stringCfgCom.content("league_tips_5"));
        done();
    });
}

// A refusal reaches the listeners of LeagueJoin but not `done`. On success the guild is first
// marked as applied to, the mark that reqUndoApply takes back.
void LeagueCom::reqToJoinLeague(int64_t leagueId, Callback<void(const s2c_league_join&)> done) {
    request(cmd::LeagueJoin, {leagueId}, [leagueId, done](const s2c_league_join& reply) {
        if (reply.code == 0) {
            Game.leagueDB->updateLeagueOp(leagueId, true);
            done(reply);
        }
        Game.notify(cmd::LeagueJoin, reply);
    });
}

void LeagueCom::reqToQuitLeague() {
    // Raised before the request goes out, so that the guild change which follows finds it set
    // however early it comes. Set later, the player's own quit could be announced as an expulsion.
    m_bReqQuitLeague = true;
    request(cmd::LeagueQuit, {0}, [this](const CodeReply& reply) {
        if (reply.code == 0) {
            // The id is cleared before the views close, so that anything reacting to the closing
            // already sees a player without a guild.
            Game.playerDB->setLeagueID(0);
            Game.uiManager->closeAllView();
        } else {
            // A refused quit must not make a later expulsion read as the player's own leaving.
            m_bReqQuitLeague = false;
        }
        Game.notify(cmd::LeagueQuit, reply);
    });
}

// Only an accepted donation uses up the right to donate. After a refusal the flag keeps its value,
// and the listeners get the code.
void LeagueCom::reqToDonate(int tier) {
    request(cmd::LeagueDonate, {tier}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.leagueDB->setIsCanDonate(false);
        Game.notify(cmd::LeagueDonate, reply);
    });
}

// Refreshes both the guild id held by the player's DB and the guild record. On a refusal nothing
// changes and `done` never runs, so an opener waiting on it opens nothing.
void LeagueCom::reqPlayerLeagueData(Task done) {
    request(cmd::LeagueMyData, {0}, [done](const s2c_league_my_data& reply) {
        if (reply.code != 0) return;
        // An absent id means the player is in no guild and is stored as 0, the value that the `>
        // 0` tests elsewhere in this class take for guildless.
        Game.playerDB->setLeagueID(reply.id.value_or(0));
        Game.leagueDB->onProtocol(cmd::LeagueMyData, reply);
        done();
        Game.notify(cmd::LeagueMyData, reply);
    });
}

// Listeners are told before `done` runs here, the reverse of reqPlayerLeagueData. On a refusal
// neither happens.
void LeagueCom::reqLeagueList(Callback<void(const s2c_league_list&)> done) {
    request(cmd::LeagueList, {LeagueRule::kListSize}, [done](const s2c_league_list& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueList, reply);
        Game.notify(cmd::LeagueList, reply);
        done(reply);
    });
}

void LeagueCom::reqLeagueCondition(int64_t leagueId, LeagueCodeDone done) {
    request(cmd::LeagueCondition, {leagueId}, [done](const CodeReply& reply) { done(reply); });
}

// Two ids are needed: the server withdraws by `applyId`, while the local list marks guilds by
// `leagueId`.
void LeagueCom::reqUndoApply(int64_t applyId, int64_t leagueId, LeagueCodeDone done) {
    request(cmd::LeagueUndoApply, {applyId}, [leagueId, done](const CodeReply& reply) {
        if (reply.code == 0) Game.leagueDB->updateLeagueOp(leagueId, false);
        done(reply);
        Game.notify(cmd::LeagueUndoApply, reply);
    });
}

void LeagueCom::reqToApprove(int64_t inviteId, int decision) {
    request(cmd::LeagueAnswerInvite, {inviteId, decision}, [inviteId](const CodeReply& reply) {
        // A refused answer leaves the invitation to be answered again.
        if (reply.code == 0) Game.leagueDB->updateLeagueInviteList(inviteId);
        Game.notify(cmd::LeagueAnswerInvite, reply);
    });
}

// Fetches the named parts of the guild's record. The reply is taken by value so that the asked
// part numbers can be written into it, which tells the DB and the listeners what the answer
// covers.
void LeagueCom::reqToUpdateLeagueData(const std::vector<int>& parts, Task done) {
    request(cmd::LeagueUpdate, {counted(parts)}, [this, parts, done](s2c_league_update reply) {
        if (reply.code != 0) return;
        reply.ids_list = parts;
        Game.leagueDB->onProtocol(cmd::LeagueUpdate, reply);
        // A change among the members may have touched the player's own standing, so that is
        // fetched as well. For parts holding MEMBER a second request goes out; for others only the
        // store and the notification follow. The second answer comes later, so `done` must not
        // count on it.
        if (holdsPart(parts, E_LEAGUE_UPDATE_ID::MEMBER)) reqPlayerLeagueData();
        Game.notify(cmd::LeagueUpdate, reply);
        done();
    });
}

// Fetches the named parts of the player's own record and, like reqToUpdateLeagueData, writes the
// part numbers into its copy of the reply before storing it.
void LeagueCom::reqToUpdatePlayerLeagueData(const std::vector<int>& parts) {
    request(cmd::LeaguePlayerUpdate, {counted(parts)}, [this, parts](s2c_league_player_update reply) {
        if (reply.code != 0) return;
        reply.ids_list = parts;
        Game.leagueDB->onProtocol(cmd::LeaguePlayerUpdate, reply);
        // All three conditions together mean that the player has gained a guild while still
        // browsing the guild list. The list no longer fits, so every view closes and openLeague
        // leads to the guild's main view. A leagueId of 0, as after leaving, leaves the views
        // alone.
        if (holdsPart(parts, E_LEAGUE_UPDATE_ID::LEAGUE_ID) && reply.leagueId > 0 &&
            Game.uiManager->isOpen(kListView)) {
            Game.uiManager->closeAllView();
            openLeague();
        }
        Game.notify(cmd::LeaguePlayerUpdate, reply);
    });
}

// The log has no notification, so a view that needs it must wait for `done`, as openLeagueInfoUI
// does.
void LeagueCom::reqToRecord(Task done) {
    request(cmd::LeagueLog, {0}, [done](const s2c_league_log& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueLog, reply);
        done();
    });
}

// The reply holds only a code, so the contact that was sent is kept in the closure and used both
// for the DB and as the notification's value.
void LeagueCom::reqSendWx(const std::string& contact, LeagueCodeDone done) {
    request(cmd::LeagueSendWx, {contact}, [contact, done](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->setLeaderWx(contact);
        done(reply);
        Game.notify(cmd::LeagueSendWx, Value(contact));
    });
}

void LeagueCom::reqBroadCast(const std::string& contact, Task done) {
    request(cmd::LeagueBroadCast, {contact}, [done](const CodeReply& reply) {
        if (reply.code == 0) done();
    });
}

void LeagueCom::reqToSearchLeague(const std::string& name, Callback<void(const s2c_league_search&)> done) {
    request(cmd::LeagueSearch, {name}, [done](const s2c_league_search& reply) {
        if (reply.code != 0) return;
        // An id of 0 is a successful search that matched nothing. The player gets a tip and the
        // listeners stay uninformed, yet `done` still runs, so it has to test `reply.league`
        // itself.
        if (reply.league == 0) {
            Game.tipMsg("找不到该山门");
        } else {
            Game.notify(cmd::LeagueSearch, reply);
        }
        done(reply);
    });
}

// The new level is not worked out locally: an accepted upgrade asks for all skills again, and
// views redraw on the LeagueSkills notification. `done` runs at once, before that second answer
// has come, so the DB may still hold the old level then.
void LeagueCom::reqToUpgradeLeagueSkill(int type, LeagueCodeDone done) {
    request(cmd::LeagueSkillUp, {type}, [this, done](const CodeReply& reply) {
        if (reply.code == 0) {
            reqToGetLeagueSkill();
            Game.tipMsg(stringCfgCom.content("league_tips_6"));
        }
        done(reply);
    });
}

void LeagueCom::reqToGetLeagueSkill(Callback<void(const s2c_league_skills&)> done) {
    request(cmd::LeagueSkills, {0}, [done](const s2c_league_skills& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueSkills, reply);
        Game.notify(cmd::LeagueSkills, reply);
        done(reply);
    });
}

void LeagueCom::reqLeagueShortInfo(int64_t leagueId, Callback<void(const LeagueShortInfo&)> done) {
    request(cmd::LeagueShort, {leagueId}, [done](const LeagueShortInfo& reply) {
        if (reply.code != 0) return;
        // A guild that no longer exists answers with code 0 and id 0. The tip is all that happens
        // then, so the openers built on this never receive an empty record.
        if (reply.id == 0) return Game.tipMsg(stringCfgCom.content("league_apply_tips3"));
        Game.notify(cmd::LeagueShort, reply);
        done(reply);
    });
}

void LeagueCom::reqLeagueInvitebc(const std::string& text, Done done) {
    request(cmd::LeagueInviteBc, {text}, [done](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::LeagueInviteBc, reply);
        done(reply.code);
    });
}

void LeagueCom::reqLeagueHelp(int tid, Done done) {
    request(cmd::LeagueHelp, {tid}, [done](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::LeagueHelp);
        done(reply.code);
    });
}

// The notification carries no record, so listeners read the help data from the DB, which is why
// the store has to come first.
void LeagueCom::reqGetLeagueHelpInfo(Task done) {
    request(cmd::LeagueHelpInfo, {0}, [done](const s2c_league_help_info& info) {
        if (info.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueHelpInfo, info);
        Game.notify(cmd::LeagueHelpInfo);
        done();
    });
}

// There is no notification on this path. Called without `done`, as in onLeagueChange, it just
// refreshes the DB.
void LeagueCom::reqLeagueGiftInfo(Task done) {
    request(cmd::LeagueGiftInfo, {0}, [done](const s2c_league_gift_info& reply) {
        if (reply.code != 0) return;
        Game.leagueDB->onProtocol(cmd::LeagueGiftInfo, reply);
        done();
    });
}

// A positive id names one box, which is removed from the DB as soon as the server agrees. A
// refusal leaves the box in place and is not reported to `done`.
void LeagueCom::reqOpenLeagueGift(int64_t boxId, Task done) {
    request(cmd::LeagueOpenGift, {boxId}, [boxId, done](const CodeReply& reply) {
        if (reply.code != 0) return;
        // Opening all leaves the boxes to the push that names them.
        if (boxId > 0) Game.leagueDB->delGiftById(boxId);
        done();
    });
}

// Hands over the reply unfiltered, refusals included, and stores nothing. The DB never holds this
// log, so the caller must use the list it receives.
void LeagueCom::reqLeagueGiftLog(Callback<void(const s2c_league_gift_log&)> done) {
    request(cmd::LeagueGiftLog, {0}, [done](const s2c_league_gift_log& reply) { done(reply); });
}

void LeagueCom::reqLeagueGetThemeData(Callback<void(const s2c_league_theme_data&)> done) {
    // The standing handler has stored the record before this runs.
    request(cmd::LeagueThemeData, {0}, [done](const s2c_league_theme_data& reply) { done(reply); });
}

void LeagueCom::reqLeagueTaskRank(int taskId, Callback<void(const s2c_league_task_rank&)> done) {
    request(cmd::LeagueTaskRank, {taskId}, [done](const s2c_league_task_rank& reply) { done(reply); });
}

void LeagueCom::reqLeagueTaskGetAward(int kind, int taskId, int stage, LeagueCodeDone done) {
    // Any kind other than 1 is sent as 2, so the server sees just these two values: 1 stays 1,
    // while 2, 0 or 7 all go out as 2.
    request(cmd::LeagueTaskAward, {kind == kOwnTaskKind ? kOwnTaskKind : 2, taskId, stage},
            [done](const CodeReply& reply) { done(reply); });
}

// While `done` runs the DB still shows the award as unclaimed; listeners of the notification,
// which comes last, find it claimed. A refusal leaves the mark untouched but is still passed to
// both.
void LeagueCom::reqLeagueTaskTokenGetAward(int awardId, LeagueCodeDone done) {
    request(cmd::LeagueTokenAward, {awardId}, [awardId, done](const CodeReply& reply) {
        done(reply);
        if (reply.code == 0) Game.leagueDB->addTokenWardIsGot(awardId);
        Game.notify(cmd::LeagueTokenAward, reply);
    });
}

void LeagueCom::reqLeagueTaskSigin(LeagueCodeDone done) {
    request(cmd::LeagueTaskSignIn, {0}, [done](const CodeReply& reply) {
        done(reply);
        Game.notify(cmd::LeagueTaskSignIn, reply);
    });
}

// Calls `found` once for each reply. It gets nullopt when the request was refused, when no
// gathering place came back, or when the player's castle already stands on it. Otherwise the
// position key is turned into a grid cell and the cell into its area.
void LeagueCom::useLeagueMoveCastleItem(Callback<void(std::optional<int> areaId)> found) {
    request(cmd::SlgTinyMap, {kGatheringPlace}, [found](const s2c_slg_tiny_map& reply) {
        if (reply.code != 0 || reply.castle_info.empty()) return found(std::nullopt);
        // Only the first entry is read, which is why the emptiness test above must come before it.
        const int key = reply.castle_info.front().pos;
        if (key == Game.slgCom->getSelfPos()) return found(std::nullopt);
        const SlgGrid tile = convertKeyToGrid(key);
        found(calcGridAreaId(tile.x, tile.y));
    });
}

// ---- Views

void LeagueCom::openLeague() {
    Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::LEAGUE,
                                               {this, [this] {
                                                    reqPlayerLeagueData({this, [this] {
                                                                             if (Game.playerDB->isInLeague())
                                                                                 return openLegaueMainUI();
                                                                             openLeagueUI();
                                                                         }});
                                                }});
}

void LeagueCom::openLeagueUI() {
    Game.playerCom->c2sOpenInterface(kJoinHubInterface);
    openView<LeagueUI>(this);
}

// Only the guild's data is awaited. The log is requested first but may arrive after the view has
// opened, so the view must not assume that it is there.
void LeagueCom::openLegaueMainUI(int mode) {
    reqToRecord();
    reqLeagueData(Game.playerDB->getLeagueID(), {this, [this, mode](const s2c_league_info& reply) {
                                                     if (reply.code != 0) return;
                                                     openView<LeagueMainUI>(this, mode);
                                                 }});
}

void LeagueCom::openLeagueCreateUI() {
    openView<LeagueCreateUI>(this);
}

// The view opens when the guild list arrives. The player's own data is asked for alongside it and
// may come later.
void LeagueCom::openLeagueListUI(int tab) {
    reqPlayerLeagueData();
    reqLeagueList({this, [this, tab](const s2c_league_list& reply) {
                       if (reply.code != 0) return;
                       openView<LeagueListUI>(this, tab);
                   }});
}

void LeagueCom::openLeagueDonateUI() {
    openView<LeagueDonateUI>(this);
}

// Here the log is what the view waits for, and the guild's data is the part that may still be on
// its way.
void LeagueCom::openLeagueInfoUI() {
    reqLeagueData(Game.playerDB->getLeagueID());
    reqToRecord({this, [this] { openView<LeagueInfoUI>(this); }});
}

void LeagueCom::openLeagueSettingUI() {
    // The view copies the guild's join conditions when it is built, so they are fetched and stored
    // just before. Opened without this, it would show, and on the next change send back, old
    // values.
    reqLeagueData(0, {this, [this](const s2c_league_info& reply) {
                          if (reply.code == 0) openView<LeagueSettingUI>(this);
                      }});
}

void LeagueCom::openLeagueApplyListUI() {
    openView<LeagueApplyListUI>(this);
}

void LeagueCom::openLegaueConditionDetailUI(int64_t leagueId) {
    reqLeagueShortInfo(leagueId,
                       {this, [this](const LeagueShortInfo& info) { openView<LeagueConditionDetailUI>(this, info); }});
}

void LeagueCom::openLeagueSearchUI(int mode) {
    openView<LeagueSearchUI>(this, mode);
}

// The skills are loaded into the DB before the view opens; a refused request opens nothing.
void LeagueCom::openLeagueSkillUI() {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(toInt(E_SYSTEM_TYPE::LEAGUESKILL), true)) return;
    reqToGetLeagueSkill({this, [this](const s2c_league_skills&) { openView<LeagueSkillUI>(this); }});
}

void LeagueCom::openLeagueShortInfo(int64_t leagueId) {
    reqLeagueShortInfo(leagueId,
                       {this, [this](const LeagueShortInfo& info) { openView<CCLeagueDetailUI>(this, info); }});
}

void LeagueCom::openLeagueGiftUI() {
    openView<CCLeagueAwardBox>(this);
}

void LeagueCom::openLeagueGiftLogUI() {
    reqLeagueGiftLog(
        {this, [this](const s2c_league_gift_log& reply) { openView<CCLeagueAwardRecord>(this, reply.gift_log); }});
}

void LeagueCom::openLeagueTaskMainUI() {
    openView<CCLeagueTaskMain>(this);
}

void LeagueCom::openLeagueTaskRank(int taskId) {
    // The ranking opens on whatever came, a refusal's empty list among it.
    reqLeagueTaskRank(taskId, {this, [this, taskId](const s2c_league_task_rank& reply) {
                                   openView<CCLeagueTaskRank>(this, taskId, reply.rank_list);
                               }});
}

void LeagueCom::openLeagueTaskToken() {
    openView<CCLeagueTaskToken>(this);
}

void LeagueCom::openLeagueWxAward() {
    openView<LeagueWxAward>(this);
}

// Adds the list as a child of `parent` instead of opening it as a view of its own, once the list
// has arrived.
void LeagueCom::openLeagueListUIPage(Node& parent) {
    if (Game.uiManager->isOpen(kListPage)) return;
    reqPlayerLeagueData();
    reqLeagueList({this, [this, host = Weak<Node>(&parent)](const s2c_league_list& reply) {
                       // Both conditions are tested again because time has passed since the
                       // request. The host may have been destroyed, which the weak reference
                       // shows, and a second call made before the first answer would otherwise add
                       // the page twice.
                       if (reply.code != 0 || !host || Game.uiManager->isOpen(kListPage)) return;
                       host->add(make<LeagueListUIPage>(this));
                   }});
}

void LeagueCom::openLeagueMemberDetailUI(const LeagueMemberData& member) {
    openView<LeagueMemberDetailUI>(this, member);
}

void LeagueCom::initBuffItemByBuffId(Node& icon, int buffId, int effectIndex) {
    const LeagueBuffRow* row = LeagueBuffConfig.find(buffId);
    // Effects count from 1 but are stored from 0, so index 3 reads buff_effect[2], and a row with
    // 3 effects takes 1 to 3. An unknown buff or an index outside that range leaves the icon as it
    // was, without a click handler.
    if (!row || effectIndex < 1 || effectIndex > std::ssize(row->buff_effect)) return;
    // Each image is looked up on its own and skipped if the icon lacks it, so the same method fits
    // icons with only one of the two.
    if (auto* board = icon.find<ImageView>("imgBoard")) board->loadTexture(E_COLOR_BOARD_ICON(row->quality));
    if (auto* image = icon.find<ImageView>("imgIcon"))
        image->loadTexture(row->buff_effect[size_t(effectIndex - 1)].iconPath());
    bindClickFunc(icon, {this, [this, buffId, effectIndex] { openBuffDescUI(buffId, effectIndex); }});
}

void LeagueCom::openBuffDescUI(int buffId, int effectIndex) {
    openView<CCLeagueBuffView>(this, buffId, effectIndex);
}

// A job without a row in the buff table gets a tip in place of a view that would have nothing to
// list.
void LeagueCom::openCurrBuffListUI(const LeagueMemberData& member) {
    // Which jobs carry buffs is the buff table's to say.
    const bool carries =
        std::ranges::any_of(LeagueBuffConfig, [&](const LeagueBuffRow& row) { return row.job == member.job_id; });
    if (!carries) return Game.tipMsg(stringCfgCom.content("league_buff_no_buff_tips"));
    openView<CCLeagueCurrBuffDescUI>(this, member);
}

// ---- Rules and events

bool LeagueCom::checkLeagueTaskCanGetAward() const {
    if (Game.leagueDB->getLeaveLeagueTimeFlag()) return true;
    const double since = TimeEx::getCurTimeStamp() - double(Game.leagueDB->getLastQuitleagueTime());
    // The rest of the wait is its full length less the time since the quit: 5 hours into a 24-hour
    // wait shows 19 hours. The floor of 0 keeps the text from going negative if the flag lags
    // behind the clock.
    Game.tipMsg(stringCfgCom.contentfmt("league_task_tips5",
                                        TimeEx::getChTime(std::max(0.0, double(LeagueRule::kQuitWait) - since))));
    return false;
}

// Sorts a change of guild into three cases. With a guild, the gifts and theme data are loaded for
// it. Without one, a raised quit flag means the player left, which takes a short tip; otherwise it
// was an expulsion, which is noted and announced when the screen allows.
void LeagueCom::onLeagueChange() {
    if (Game.playerDB->getLeagueID() > 0) {
        reqLeagueGiftInfo();
        reqLeagueGetThemeData();
    } else if (m_bReqQuitLeague) {
        // Used up at once, so that a later loss of another guild is not taken for this quit.
        m_bReqQuitLeague = false;
        Game.tipMsg(stringCfgCom.content("league_tips_10"));
    } else {
        m_bBeKickOutLeague = true;
        checkNotifyBeKickOut();
    }
}

// Gives a notice that was held back another chance each time a view closes. With nothing pending
// the delayed check returns at once.
void LeagueCom::onCloseView() {
    doSthDelay([this] { checkNotifyBeKickOut(); }, kKickOutRetryDelay);
}

// May be called at any time. While a battle view or a pop-up is up it returns with the flag still
// set, and a later view closing tries again.
void LeagueCom::checkNotifyBeKickOut() {
    if (!m_bBeKickOutLeague) return;
    if (Game.battleCom->getBattleView()) return;
    if (Game.uiManager->isHasPopUi()) return;
    // Lowered before the dialog opens, because closing the dialog may lead back here through
    // onCloseView, and a flag still set would show the notice again.
    m_bBeKickOutLeague = false;
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.content("league_tips_21"), .callback2 = {this, [](bool) {}}});
}

void LeagueCom::update(double /*dt*/) {
    Game.leagueDB->updateGiftList();
}

void LeagueCom::onBeforeDawn() {
    doSthDelay(
        [this] {
            // The guild is tested when the delay has run out, not when the day changes, so a
            // player who left in between sends no request.
            if (Game.playerDB->getLeagueID() > 0) reqLeagueGetThemeData();
        },
        kThemeDayDelay);
}
