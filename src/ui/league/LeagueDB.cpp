#include "ui/league/LeagueDB.h"
#include "Game.h"
#include "ui/role/PlayerDB.h"

#include "config/StringTable.h"

GAME_MODULE(LeagueDB)

int64_t LeagueDB::getLeagueIdForSDK() const {
    return Game.playerDB->getLeagueID();
}

std::optional<std::string> LeagueDB::getLeagueNameForSDK() const {
    notYetBuilt("LeagueDB::getLeagueNameForSDK");
    return {};
}

LeagueMyInfo LeagueDB::getMyData() const {
    notYetBuilt("LeagueDB::getMyData");
    return {};
}

std::string LeagueDB::getLeagueName() const {
    notYetBuilt("LeagueDB::getLeagueName");
    return stringCfgCom.content("common_none");
}

std::vector<PlayerHeadInfo> LeagueDB::getSortMemberList() const {
    notYetBuilt("LeagueDB::getSortMemberList");
    return {};
}

bool LeagueDB::isLeader() const {
    notYetBuilt("LeagueDB::isLeader");
    return false;
}
