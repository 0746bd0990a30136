#include "ui/chat/ChatDB.h"

GAME_MODULE(ChatDB)

void ChatDB::clearLeagueMsg() {
    notYetBuilt("ChatDB::clearLeagueMsg");
}
