/*
 * Cuts pages out of the message lists in ChatDB and decides whether a view may send a line. A view
 * asks maySend first and then sends; send makes no check of its own, but passes the line to
 * ChatCom and restarts the interval that isCanClick measures. The time of the last line is the
 * only state.
 */
#include "ui/chat/delegateChatUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"
#include "util/RichTextUtil.h"

namespace {

constexpr size_t kPageSize = 10;
constexpr size_t kTeamPageSize = 9999;

// Hands the condition back unchanged, so checks can be chained with &&; the chain stops at the
// first failure and shows one tip.
bool holdsOrTips(bool holds, std::string_view tipKey) {
    if (!holds) Game.tipMsg(stringCfgCom.content(tipKey));
    return holds;
}

}  // namespace

std::vector<ChatMessage> delegateChatUI::getChannelData(E_CHAT_CHANNEL channel, size_t offset) {
    if (channel == E_CHAT_CHANNEL::NOTICE) return {};
    const ChatDB::Messages& list = Game.chatDB->getMessages(channel);
    const size_t end = offset + (channel == E_CHAT_CHANNEL::CN_MKTEAM ? kTeamPageSize : kPageSize);
    // Both ends are cut to the list's size: with 13 messages, offset 10 gives the last three and
    // offset 20 gives none.
    return {list.begin() + std::min(offset, list.size()), list.begin() + std::min(end, list.size())};
}

std::optional<std::string> delegateChatUI::getNotice() {
    const ChatDB::Messages& notices = Game.chatDB->getNoticeMsg();
    if (notices.empty()) return std::nullopt;
    return notices.back().content;
}

bool delegateChatUI::isCanShowLeagueChat() {
    return Game.playerDB->isInLeague();
}

bool delegateChatUI::isCanShowTeamChat() {
    return Game.teamCom->isInTeam(E_TEAM_TYPE::SLG_TEAM);
}

bool delegateChatUI::checkContentLegal(const std::string& text) {
    const double count = RichTextUtil::getContentCharNum(text);
    return holdsOrTips(count > 0, "common_content_can_not_be_nil") &&
           holdsOrTips(count <= ChatText::kLongestText, "common_chat_limit");
}

bool delegateChatUI::isCanClick() const {
    // The comparison is strict, so a line exactly 3 seconds after the last is still refused.
    return holdsOrTips(TimeUtil.getCurTimeStamp() - lastSendTime_ > kSendInterval, "chat_tips_13");
}

bool delegateChatUI::isLevelEnough() {
    return Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::CHAT_INPUT, true);
}

bool delegateChatUI::maySend(const std::string& text) const {
    // The results are stored before they are combined, since && would skip the later checks and
    // their tips. The level check stands first below for the same reason.
    const bool legal = checkContentLegal(text);
    const bool rested = isCanClick();
    return isLevelEnough() && legal && rested;
}

void delegateChatUI::send(E_CHAT_CHANNEL channel, int64_t objectId, const std::string& text) {
    Game.chatCom->sendMsg(channel, text, objectId);
    updateLastSendTime();
}

void delegateChatUI::updateLastSendTime() {
    lastSendTime_ = TimeUtil.getCurTimeStamp();
}
