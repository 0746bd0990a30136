#include "ui/common/ComInputUI.h"

#include "Game.h"
#include "config/LeagueConfig.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/team/CCTeamCom.h"
#include "util/view_util.h"

namespace {

const std::string kLastInviteKey = "lastLeagueInviteTime";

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
    const auto now = int64_t(TimeUtil.getCurTimeStamp());
    const int64_t remaining = recruitWaitLeft(Game.localDB->getIntForKey(kLastInviteKey), now);
    if (remaining > 0) return Game.tipMsg(stringCfgCom.contentfmt("league_invite_tips2", remaining));
    Game.localDB->setIntForKey(kLastInviteKey, now);
    Game.leagueCom->reqLeagueInvitebc(
        text, {&*Game.leagueCom, [] { Game.tipMsg(stringCfgCom.content("league_invite_tips3")); }});
    Game.leagueDB->setInviteContent(text);
}

void common_util::openComInputUI(E_COMM_INPUT_UI_TYPE type) {
    openView<ComInputUI>(type);
}
