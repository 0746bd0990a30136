#include "ui/common/ComInputUI.h"

#include <cmath>

#include "Game.h"
#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/result_code.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/team/CCTeamCom.h"
#include "util/view_util.h"

namespace {

// One time for the device, whoever plays on it; it outlasts a relogin, which the server's wait does not.
const std::string kLastInviteKey = "lastLeagueInviteTime";

int64_t invitationWaitLeft() {
    return RequestWaits::guildCall().secondsLeft(double(Game.localDB->getIntForKey(kLastInviteKey)),
                                                 TimeUtil.getCurTimeStamp());
}

void tipInvitationWait() {
    Game.tipMsg(stringCfgCom.contentfmt("league_invite_tips2", invitationWaitLeft()));
}

void tipInvitationAnswer(int code) {
    if (code == 0) Game.tipMsg(stringCfgCom.content("league_invite_tips3"));
    // The device's wait began with this call, and the tip counts it.
    if (code == ResultCode::CoolingDown) tipInvitationWait();
}

}  // namespace

ComInputUI::ComInputUI(E_COMM_INPUT_UI_TYPE type) : type_(type) {
    loadLayout("ui/common/comInputUI", ViewType::partScr);
    input_ = addComponent<EmojiInput>(at<TextField>("panText/tf"));

    const bool invites = type == E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE;
    at<ImageView>("imgTitle")
        .loadTexture(invites ? "uires/fonts/word/font_mp13.png" : "uires/fonts/word/font_sj21.png");
    if (invites) input_->setText(Game.leagueDB->getInviteContent());
    onClick("btnSend", &ComInputUI::send);
}

void ComInputUI::send() {
    if (input_->countCharacters() <= 0) return Game.tipMsg(stringCfgCom.content("common_content_can_not_be_nil"));
    if (input_->countCharacters() > EmojiInput::kMostCharacters)
        return Game.tipMsg(stringCfgCom.content("common_chat_limit"));
    const std::string text = input_->getText();
    if (type_ == E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE) {
        sendInvitation(text);
    } else {
        Game.teamCom->reqSendChat(text);
    }
    destroy();
}

void ComInputUI::sendInvitation(const std::string& text) {
    if (invitationWaitLeft() > 0) return tipInvitationWait();
    // The device keeps whole seconds, rounded up, so that its wait starts no sooner than the send.
    Game.localDB->setIntForKey(kLastInviteKey, int64_t(std::ceil(TimeUtil.getCurTimeStamp())));
    Game.leagueCom->reqLeagueInvitebc(text, {&*Game.leagueCom, [](int code) { tipInvitationAnswer(code); }});
    Game.leagueDB->setInviteContent(text);
}

void common_util::openComInputUI(E_COMM_INPUT_UI_TYPE type) {
    openView<ComInputUI>(type);
}
