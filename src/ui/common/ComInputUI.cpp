#include "ui/common/ComInputUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/LocalDB.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "ui/common/emoji_grid.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/team/CCTeamCom.h"
#include "util/RichTextUtil.h"
#include "util/view_util.h"

namespace {

constexpr int kMostCharacters = 40;
constexpr Size kSmallestField{240, 30};
constexpr double kFieldFontSize = 22;
constexpr int kInviteCooldownParam = 213;
const std::string kLastInviteKey = "lastLeagueInviteTime";

}  // namespace

ComInputUI::ComInputUI(E_COMM_INPUT_UI_TYPE type) : type_(type) {
    loadLayout("ui/common/comInputUI", ViewType::partScr);
    fillEmojiGrid(at("panEmoji"), {this, &ComInputUI::appendEmoji});
    showEmojis(false);

    const bool invites = type == E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE;
    at<ImageView>("imgTitle")
        .loadTexture(invites ? "uires/fonts/word/font_mp13.png" : "uires/fonts/word/font_sj21.png");
    if (invites) field().setString(Game.leagueDB->getInviteContent());
    fitField();

    onEvent(field(), {this, [this](TextFieldEvent event) {
                          fitField();
                          if (event == TextFieldEvent::Attached) showEmojis(false);
                      }});
    for (const char* toggle : {"btnEmoji", "panEmojiContent"})
        onClick(toggle, [this] { showEmojis(!at("panEmojiContent").isVisible()); });
    onClick("btnSend", &ComInputUI::send);
}

TextField& ComInputUI::field() const {
    return at<TextField>("panText/tf");
}

double ComInputUI::countCharacters() const {
    return RichTextUtil::getContentCharNum(field().getString());
}

void ComInputUI::fitField() {
    const double textWidth = common_util::getStringPXSize(field().getString(), kFieldFontSize).width;
    const double width = std::max(kSmallestField.width, textWidth);
    field().setContentSize({width, kSmallestField.height});
    // A long text slides out to the left, so that its end stays in sight.
    field().setPositionX(std::min(0.0, at("panText").getContentWidth() - width));
}

void ComInputUI::appendEmoji(const std::string& code) {
    if (countCharacters() >= kMostCharacters) return;
    field().setString(field().getString() + code);
    fitField();
    showEmojis(false);
}

void ComInputUI::showEmojis(bool shown) {
    at("panEmojiContent").setVisible(shown);
}

void ComInputUI::send() {
    if (countCharacters() <= 0) return Game.tipMsg(stringCfgCom.content("common_content_can_not_be_nil"));
    if (countCharacters() > kMostCharacters) return Game.tipMsg(stringCfgCom.content("common_chat_limit"));
    const std::string text = field().getString();
    if (type_ == E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE) {
        sendInvitation(text);
    } else {
        Game.teamCom->reqSendChat(text);
    }
    destroy();
}

void ComInputUI::sendInvitation(const std::string& text) {
    const auto now = int64_t(TimeUtil.getCurTimeStamp());
    const int64_t remaining = Game.localDB->getIntForKey(kLastInviteKey) + systemParam<int>(kInviteCooldownParam) - now;
    if (remaining > 0) return Game.tipMsg(stringCfgCom.contentfmt("league_invite_tips2", remaining));
    Game.localDB->setIntForKey(kLastInviteKey, now);
    Game.leagueCom->reqLeagueInvitebc(
        text, {&*Game.leagueCom, [] { Game.tipMsg(stringCfgCom.content("league_invite_tips3")); }});
    Game.leagueDB->setInviteContent(text);
}

void common_util::openComInputUI(E_COMM_INPUT_UI_TYPE type) {
    openView<ComInputUI>(type);
}
