// The group-team service's requests, and the checks made before them.

#include "Game.h"
#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "protocol/result_code.h"
#include "types/CommType.h"
#include "types/SystemFuncType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/deploy/DeployCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using enum E_TEAM_TYPE;

// The least time between two joins from chat, counted from the sending of the last one that the
// server accepted.
constexpr double kChatJoinCooldown = 20;
// Leaves time between the quit reply and the new application for the pushes that take the player
// out of the old team. If isInTeam() were still true, applyChecks() would show the leave dialog
// again.
constexpr double kRejoinDelay = 0.5;

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

bool inBattle() {
    return Game.getScenceIdx() == SCENCE_ID::BATTLE;
}

/// A check that stops with a tip.
bool refused(const std::string& text) {
    Game.tipMsg(text);
    return false;
}

void tipCostPaid() {
    const AttrTriple cost = CCTeamCom::getTeamCost();
    Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip56", ToolDB::getToolName(int(cost.subtype)), cost.num));
}

}  // namespace

AttrTriple CCTeamCom::getTeamCost() {
    // Only the first entry of the parameter counts; an empty list gives a default AttrTriple.
    const auto costs = systemParam<AttrList>(kTeamCostParam);
    return costs.empty() ? AttrTriple{} : costs.front();
}

void CCTeamCom::reqTeamList() {
    // Emptied when asking, not on the reply, because onTeamList() only merges. Until the answer
    // arrives the queries find no teams, and pointers from getMyTeamListInfo() are no longer
    // valid.
    for (TeamBucket& bucket : p_teamList) bucket.clear();
    request(cmd::TeamList, {0}, [this](const s2c_team_list&) {
        // Notes that the list was fetched while the system was closed; the ON_SYSTEM_OPEN listener
        // reads this to ask again.
        if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MK_TEAM)) p_reqQuestList = true;
    });
}

void CCTeamCom::reqMyTeamInfo(E_TEAM_TYPE type) {
    request(cmd::MyTeam, {type});
}

// True means the caller may send the application now. False means it was refused with a tip, or
// that the leave dialog has taken over and will apply by itself later. A team missing from the
// local list is refused, so the list must have been loaded.
bool CCTeamCom::applyChecks(int64_t teamId, int from) {
    const TeamBucket& teams = getTeamList(SLG_TEAM);
    const auto found = teams.find(teamId);
    if (found == teams.end()) return refused(tip("mk_team_tip32"));
    const TeamListInfo& team = found->second;
    if (isInTeam() && getMyTeamInfo()->id == teamId) return refused(tip("mk_team_tip18"));
    if (team.team_state == E_TEAM_STATE::LOCKING) return refused(tip("mk_team_tip33"));
    // Accepting an invitation is let through even if an application to that team is already
    // pending.
    if (team.is_apply == 1 && from != kJoinFromInvitation) return refused(tip("mk_team_tip34"));
    if (team.m_num >= team.max_num) return refused(tip("mk_team_tip19"));
    if (getApplyedTeamNum(SLG_TEAM) >= kMaxTeamApplications)
        return refused(stringCfgCom.contentfmt("mk_team_tip3", kMaxTeamApplications));
    if (isInTeam()) {
        if (isTeamLocking()) return refused(tip("mk_team_tip8"));
        Game.tinyCom->showModalDialog(
            {.content = tip("mk_team_tip16"),
             .callback1 = {this, [](bool) {}},
             .callback2 = {this, [this, teamId](bool) {
                               // Leaving comes first and the application follows only if it
                               // succeeds. It goes through reqTeamOpt() again, so all checks are
                               // repeated against the state at that time.
                               reqQuitTeam(0, {this, [this, teamId] {
                                                   doSthDelay([this, teamId] { reqTeamOpt(E_TEAM_OPT::APPLY, teamId); },
                                                              kRejoinDelay);
                                               }});
                           }}});
        return false;
    }
    return true;
}

void CCTeamCom::reqTeamOpt(E_TEAM_OPT opt, int64_t teamId, int from) {
    if (from == kJoinFromChat) {
        if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::MK_TEAM)) return;
        const double passed = TimeUtil.getCurTimeStamp() - p_callTimeStamp;
        // Both numbers are cut to whole ones before subtracting: with 7.6 passed, the tip says 20
        // - 7 = 13.
        if (passed < kChatJoinCooldown)
            return Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip2", int64_t(kChatJoinCooldown) - int64_t(passed)));
    }
    if (opt == E_TEAM_OPT::APPLY && !applyChecks(teamId, from)) return;
    // Taken before sending, so that the chat cooldown does not grow with the time the reply needs.
    const double askedAt = TimeUtil.getCurTimeStamp();
    request(cmd::TeamOpt, {opt, teamId}, [this, opt, teamId, from, askedAt](const CodeReply& reply) {
        if (opt == E_TEAM_OPT::APPLY || opt == E_TEAM_OPT::CANCEL) {
            // A failed application or cancellation stops here without a notice. For other
            // operations the views are told whatever the code is.
            if (reply.code != 0) return;
            TeamBucket& teams = p_teamList[size_t(SLG_TEAM)];
            // Looked up again rather than captured, because the list may have been emptied or
            // changed while the request was under way.
            if (const auto found = teams.find(teamId); found != teams.end())
                found->second.is_apply = opt == E_TEAM_OPT::APPLY ? 1 : 0;
            if (from == kJoinFromChat) p_callTimeStamp = askedAt;
            if (opt == E_TEAM_OPT::APPLY) Game.tipMsg(tip("mk_team_apply2"));
        }
        Game.notify(cmd::TeamOpt, TeamReqNotice{.type = int(opt)});
    });
}

void CCTeamCom::reqInvite(const std::vector<int64_t>& uids) {
    const bool several = uids.size() > 1;
    const double now = TimeUtil.getCurTimeStamp();
    const auto tipWait = [this] {
        Game.tipMsg(stringCfgCom.contentfmt(
            "mk_team_tip60", RequestWaits::kTeamInvitation.secondsLeft(p_inviteTimeStamp, TimeUtil.getCurTimeStamp())));
    };
    // Only an invitation to several players has to wait; a single one is sent at any time.
    if (several && !RequestWaits::kTeamInvitation.isOverAt(p_inviteTimeStamp, now)) return tipWait();
    request(cmd::TeamInvite, counted(uids), [this, several, now, tipWait](const CodeReply& reply) {
        // The server's wait runs from a request whose start the screen missed: the screen waits anew from this one,
        // and its tip counts that wait.
        if (reply.code == ResultCode::CoolingDown) {
            p_inviteTimeStamp = now;
            return tipWait();
        }
        if (reply.code != 0) return;
        // A single invitation does not start the wait for the next group invitation.
        if (several) p_inviteTimeStamp = now;
        Game.tipMsg(tip("mk_team_tip14"));
    });
}

// A leader with mates hands over the lead first and quits only once that succeeded; if the
// transfer is refused, nobody leaves and onDone does not run. A leader alone in the team, a plain
// member and a kick go straight to the quit request.
void CCTeamCom::reqQuitTeam(int64_t uid, Task onDone) {
    const auto quit = [this, onDone](int64_t who) {
        request(cmd::TeamQuit, {who}, [onDone](const CodeReply& reply) {
            if (reply.code == 0) onDone();
        });
    };
    if (uid == 0 && isInTeam() && isTeamLeader()) {
        const int64_t self = Game.playerDB->getPlayerUid().value_or(0);
        const TeamMateEntry* heir = nullptr;
        for (const TeamMateEntry& entry : getMyTeamInfo()->mate_list) {
            // The heir is the mate in the lowest seat, whatever the order of the list: of mates in
            // seats 3 and 2, the one in seat 2 leads next. Entries with id 0 hold no player and
            // are skipped.
            if (entry.mate_info.id != self && entry.mate_info.id != 0 && (!heir || entry.pos < heir->pos))
                heir = &entry;
        }
        if (heir) return reqTransferLeader(heir->mate_info.id, {this, [quit] { quit(0); }});
    }
    quit(uid);
}

void CCTeamCom::reqAgreeApply(int64_t uid, const std::string& nick) {
    request(cmd::TeamAgree, {uid}, [nick](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip50", nick));
    });
}

void CCTeamCom::reqRejectApply(int64_t uid) {
    request(cmd::TeamReject, {uid});
}

void CCTeamCom::reqLock(int pos, bool wasLocked) {
    // wasLocked is the seat's state before the request, so the tip for the opposite state is shown
    // on success.
    request(cmd::TeamLock, {pos}, [wasLocked](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg(tip(wasLocked ? "mk_team_tip41" : "mk_team_tip42"));
    });
}

void CCTeamCom::reqSwitchPos(int fromPos, int toPos) {
    request(cmd::TeamSwitchPos, {fromPos, toPos});
}

void CCTeamCom::reqLookFormation(int position, Task done, int sex) {
    const auto store = [this, done, sex](const LookTroopInfo& reply) {
        p_troopInfo = reply;
        p_troopInfo->sex = sex;
        p_troopInfo->power = 0;
        done();
    };
    // The same function serves the reply and the failure. On failure it stores an empty formation,
    // so the one fetched before is not shown for this mate, and done still runs.
    request(cmd::TeamLookFormation, {position}, store, {this, [store] { store({}); }});
}

void CCTeamCom::reqTransferLeader(int64_t uid, Task onDone) {
    request(cmd::TeamTransfer, {uid}, [onDone](const CodeReply& reply) {
        if (reply.code == 0) onDone();
    });
}

void CCTeamCom::reqChangeTarget(int targetId, int targetPos) {
    request(cmd::TeamChangeTarget, {targetId, targetPos}, [this, targetId](const CodeReply& reply) {
        if (reply.code != 0) return;
        // Target 0 clears the target: the views are told through isClear, but there is no tip and
        // no team view is opened.
        if (targetId != 0) {
            Game.tipMsg(tip("mk_team_tip38"));
            checkOpenTeamView(SLG_TEAM);
        }
        Game.notify(cmd::TeamChangeTarget, TeamReqNotice{.isClear = targetId == 0});
    });
}

// showAutoReady lets one ready request through at a time. It closes just before sending, so a
// check that stops earlier leaves it open, and it opens again on a reply with code 0, through
// setCanReady() or in init().
void CCTeamCom::reqReady(int state, bool withCostDialog) {
    if (!showAutoReady) return;
    if (getTeamMateReadyState() == state) return;
    // If soldiers are missing but available, a fill starts and this call ends. When the fill is
    // done, the check is repeated without filling, and if it passes, reqReady() starts over with
    // all its checks.
    if (!checkSoldierNumEnougth(SLG_TEAM, true, true, {this, [this, state, withCostDialog] {
                                                           if (checkSoldierNumEnougth(SLG_TEAM, true, false))
                                                               reqReady(state, withCostDialog);
                                                       }}))
        return;
    // The cost matters only when getting ready; taking readiness back (state 0) passes.
    if (!checkCostEnougth(state == 1, withCostDialog)) return;
    const int pay = isAutoCost() ? 1 : 0;
    showAutoReady = false;
    request(cmd::TeamReady, {state, pay}, [this, state, pay](const CodeReply& reply) {
        if (reply.code != 0) return;
        showAutoReady = true;
        if (pay == 1 && state == 1) tipCostPaid();
    });
}

void CCTeamCom::reqSelectTroop(int troopId, bool isRefresh) {
    request(cmd::TeamSelectTroop, {troopId}, [isRefresh](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.tipMsg(tip(isRefresh ? "mk_team_tip43" : "mk_team_tip58"));
        Game.notify(cmd::TeamSelectTroop);
    });
}

void CCTeamCom::reqBattle(bool payCost) {
    // Works as in reqReady(): a started fill ends this call, and the battle request is tried again
    // from the top once the troop is filled.
    if (!checkSoldierNumEnougth(SLG_TEAM, true, true, {this, [this, payCost] {
                                                           if (checkSoldierNumEnougth(SLG_TEAM, true, false))
                                                               reqBattle(payCost);
                                                       }}))
        return;
    request(cmd::TeamBattle, {payCost ? 1 : 0}, [payCost](const CodeReply& reply) {
        if (reply.code != 0) return;
        if (payCost) tipCostPaid();
        Game.notify(cmd::TeamBattle);
    });
}

void CCTeamCom::reqChangeTargetLv(int lv) {
    request(cmd::TeamChangeTargetLv, {lv}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::TeamChangeTargetLv);
    });
}

void CCTeamCom::reqSendChat(const std::string& text) {
    request(cmd::TeamChatSend, {text});
}

void CCTeamCom::reqShareTeam(int channel, const std::string& text) {
    request(cmd::TeamShare, {text, channel},
            [this](const CodeReply&) { p_inviteTimeStamp = TimeUtil.getCurTimeStamp(); });
}

bool CCTeamCom::checkSoldierNumEnougth(E_TEAM_TYPE type, bool withDialog, bool withFill, Task onFilled) {
    const int troopId = getFromationTroopId(type);
    // With no troop chosen, or one the base does not know, there is nothing to fill and the check
    // passes. Whether a formation exists is the matter of checkSelfHasFormation().
    if (troopId == 0 || !Game.slgCom->getTeamList().contains(troopId)) return true;
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    const int64_t missing = saturatingSub(troop.max_soldier, troop.soldier_num);
    // Example: a troop of 400 out of 1000 lacks 600. With 700 soldiers in the base it can be
    // filled; with 500 it cannot, and the dialog offers the way to make more.
    if (missing <= Game.ccBuildingCom->getSoldierNum()) {
        if (missing > 0 && withFill) {
            Game.deployCom->reqSLGAddSoldiers(troopId, onFilled);
            // False although there are enough soldiers, because the fill is still running. The
            // caller must stop here and go on through onFilled.
            return false;
        }
        return true;
    }
    if (withDialog && !inBattle()) {
        Game.tinyCom->showModalDialog({.content = tip(isAutoReady() ? "mk_team_tip36" : "mk_team_tip35"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [](bool) { Game.ccBuildingCom->openMakeSoldierPanel(); }}});
    }
    return false;
}

bool CCTeamCom::checkCostEnougth(bool isReady, bool withDialog) {
    // Nothing has to be paid when automatic payment is off or the player is not getting ready, so
    // no cost is looked up.
    if (!isAutoCost() || !isReady) return true;
    const AttrTriple cost = getTeamCost();
    const bool enough = Game.checkEnough(cost);
    if (enough) return true;
    if (withDialog) {
        if (!inBattle()) {
            const auto readyFree = [this] {
                // Must come before reqReady(): with automatic payment off, this check passes at
                // its first line and the request is sent with pay 0. Otherwise the same shortage
                // would stop it again. The setting is stored, so it also holds for later requests.
                setAutoCost(false);
                reqReady(1, true);
            };
            tryShowModalDialog({.content = tip("mk_team_tip49"),
                                .callback1 = {this, [](bool) {}},
                                .callback2 = {this, [readyFree](bool) { readyFree(); }},
                                .directCallback = {this, readyFree}},
                               "mk_team_nocost_ready");
        }
    } else {
        // Without the dialog the player is shown where to get the missing item; getting ready has
        // to be started again afterwards.
        Game.toolCom->openGainWayUI(cost);
    }
    return false;
}
