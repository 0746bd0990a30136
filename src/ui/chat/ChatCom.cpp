#include "ui/chat/ChatCom.h"

GAME_MODULE(ChatCom)

void ChatCom::openChatUI(int /*channel*/) {
    notYetBuiltOpener("ChatCom::openChatUI");
}

void ChatCom::openChatInfoUI(int64_t /*playerId*/) {
    notYetBuiltOpener("ChatCom::openChatInfoUI");
}

void ChatCom::reqAllChatData() {
    notYetBuilt("ChatCom::reqAllChatData");
}

void ChatCom::reqToUodateChatData(E_CHAT_CHANNEL /*channel*/, Task done) {
    notYetBuilt("ChatCom::reqToUodateChatData");
    done();
}
