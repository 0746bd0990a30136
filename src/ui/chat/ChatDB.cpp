#include "ui/chat/ChatDB.h"

GAME_MODULE(ChatDB)

void ChatDB::clearLeagueMsg() {
    notYetBuilt("ChatDB::clearLeagueMsg");
}

const ChatMessage* ChatDB::getNewMsgData() const {
    notYetBuilt("ChatDB::getNewMsgData");
    return nullptr;
}

void ChatDB::setCurCheckMsgId(std::optional<int64_t> /*msgId*/) {
    notYetBuilt("ChatDB::setCurCheckMsgId");
}
