/*
 * Sends the login request and acts on the answer. The request is filled from loginDB, the
 * installation and the platform. A reason of zero leads to onAccepted and then to the caller's
 * task, any other reason to onRefused, and silence to onUnanswered. Acceptance marks the net good
 * and sets the clock, while a refusal records a close reason and gives the player a way to try
 * again.
 */
#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/Installation.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "engine/platform/Platform.h"
#include "lib/ConnectHandler.h"
#include "lib/NetCom.h"
#include "lib/NetworkManager.h"
#include "lib/TimeEx.h"
#include "protocol/account.h"
#include "ui/role/PlayerCom.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace {

c2s_account_login loginRequest() {
    const LoginDB& login = *Game.loginDB;
    return {.tick = login.getTick(),
            .sign = login.getLoginSign(),
            .app_version = installation().ClientAppVersion,
            .agent = int(login.getLoginAgent()),
            .account = login.getAccount(),
            .account_name = login.getAcntName(),
            .reserved = "",
            .channel_id = login.getPlatformChanleId(),
            .platform = std::string(platform().getName()),
            .device_id = login.getDeviceId(),
            .proto_ver = login.getCliProtocolVer(),
            .guid = login.getGuid(),
            .cp_ext = login.getCPExt(),
            .from_id = login.getDisbuteId(),
            .mac = login.getMacAddress(),
            .bind_channel_id = platform_util::getBDBindChanleId().value_or("")};
}

// Used for a refusal whose end time still lies ahead. Codes other than the two listed fall back to
// CLOSE_FORBID_ERROR.
GAME_NETCLOSE_REASON closeReasonOfBan(int refusal) {
    switch (refusal) {
        case LoginRefusal::Banned: return GAME_NETCLOSE_REASON::CLOSE_10001001;
        case LoginRefusal::Closed: return GAME_NETCLOSE_REASON::CLOSE_10001003;
        default: return GAME_NETCLOSE_REASON::CLOSE_FORBID_ERROR;
    }
}

/// A refusal may also answer a reconnection, which leaves the player nothing to do in the game.
void offerAnotherTry() {
    Game.getScenceIdx() == SCENCE_ID::LOGIN ? Game.loginCom->showBtnLogin() : Game.loginCom->doChangeToLoginScence();
}

void onRefused(const s2c_account_login& reply) {
    // An end time that has passed, or is exactly now, means that no ban is running, so the reason
    // is shown as a plain error and another try is offered at once. With the clock at 1000, a time
    // of 0 or 1000 goes this way, and 1001 leads to the dialog with the end date.
    if (TimeUtil.getCurTimeStamp() >= reply.time) {
        Game.setNetCloseReason(GAME_NETCLOSE_REASON::CLOSE_10001004);
        Game.tipError(reply.reason);
        return offerAnotherTry();
    }
    Game.setNetCloseReason(closeReasonOfBan(reply.reason));
    const LocalTime end = TimeUtil.getYTD(reply.time);
    const std::string date =
        stringCfgCom.contentfmt("login_error_reason2", end.year, end.month, end.day, end.hour, end.min, end.sec);
    // However the dialog is closed, the player must not be left without a start button.
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("login_error_reason1", date, reply.reason_code),
                                   .callback2 = {&Game, [] { offerAnotherTry(); }},
                                   .destroycallBack = {&Game, [] { offerAnotherTry(); }}});
}

void onAccepted(const s2c_account_login& reply) {
    const std::string uid = std::to_string(reply.uid);
    sdk_util::setExtDataStateLoginRole(true);
    Game.playerCom->reqPlayerSdkData();
    Game.setLoginTime(TimeUtil.getCurTimeStamp());
    sdk_util::setJpushAlias(cmd::AccountLogin, uid);
    sdk_util::setUpushAlias(uid);
    Game.loginDB->setSvrProtocolVer(reply.proto_ver);
    // The check is handed no version, so the server's one has to be stored before it.
    Game.loginDB->checkSvrAndCliProtocolVer();
    // This also clears the closed flag and lets ConnectHandler's update run again.
    Game.networkMgr->setNetBad(false);
    TimeUtil.setCurTimeStamp(reply.tick);
}

void onUnanswered() {
    // In other scenes, as during a reconnection, a login that gets no answer shows no message.
    if (Game.getScenceIdx() == SCENCE_ID::LOGIN) Game.tipMsg(stringCfgCom.content("login_is_long_time_norsp"));
}

}  // namespace

void ConnectHandler::loginToGameSvr(Task accepted) {
    const auto onReply = [accepted](const s2c_account_login& reply) {
        if (reply.reason != 0) return onRefused(reply);
        onAccepted(reply);
        // Runs last, when the net state and the clock are already set. A refused login never gets
        // here.
        accepted();
    };
    // Passing a time-out task files this as a watch in RequestBook: it gets 5 seconds, and running
    // out calls that task instead of raising the event that marks the net bad.
    netCom().send(cmd::AccountLogin, loginRequest(), {this, onReply}, {this, [] { onUnanswered(); }});
}
