#include "ui/league/LeagueDB.h"
#include "Game.h"
#include "ui/role/PlayerDB.h"

#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "ui/attendant/AttendantDB.h"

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

int LeagueDB::getCurLeagueLv() const {
    notYetBuilt("LeagueDB::getCurLeagueLv");
    return 0;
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

namespace {

/// The help allowance that a player's own helps may not reach.
constexpr int kMaxOwnHelpParam = 86;

LeagueHelpAttData lentRecord(const rec_league_help_att& entry) {
    LeagueHelpAttData lent{AttendantDB::parseAttendantData(entry.att)};
    lent.player_id = entry.player_id;
    lent.playerName = entry.name;
    lent.playerdh = entry.dh;
    lent.used = entry.used;
    return lent;
}

}  // namespace

bool LeagueDB::isMyDispathAttendant(int tid) const {
    const auto mine = getMyHelpAttData();
    return mine && mine->tid == tid;
}

std::optional<LeagueHelpAttData> LeagueDB::getMyHelpAttData() const {
    for (const rec_league_help_att& entry : help_.list) {
        if (Game.playerDB->isPlayerSelf(entry.player_id)) {
            LeagueHelpAttData mine = lentRecord(entry);
            mine.myDispath = true;
            return mine;
        }
    }
    return std::nullopt;
}

LeagueHelpAttList LeagueDB::getSortHelpData() const {
    if (!Game.playerDB->isInLeague() || !checkCanUseHelpAtt()) return {};
    LeagueHelpAttList list;
    if (const auto mine = getMyHelpAttData()) {
        list.push_back(*mine);
    } else {
        LeagueHelpAttData placeholder;
        placeholder.myDispath = true;
        list.push_back(placeholder);
    }
    LeagueHelpAttList others;
    for (const rec_league_help_att& entry : help_.list) {
        if (!Game.playerDB->isPlayerSelf(entry.player_id)) others.push_back(lentRecord(entry));
    }
    std::ranges::sort(others, [](const LeagueHelpAttData& a, const LeagueHelpAttData& b) {
        return std::tuple(a.used, -a.level, -a.star, -a.tid) < std::tuple(b.used, -b.level, -b.star, -b.tid);
    });
    list.insert(list.end(), others.begin(), others.end());
    return list;
}

std::optional<LeagueHelpAttData> LeagueDB::getLeagueHelpData(int tid, int64_t playerId) const {
    for (const rec_league_help_att& entry : help_.list) {
        if (entry.att.tid == tid && entry.player_id == playerId) return lentRecord(entry);
    }
    return std::nullopt;
}

bool LeagueDB::checkCanDispathMyAtt() const {
    return Game.playerDB->isInLeague() && checkCanUseHelpAtt() &&
           calcHasUsedHelpAttCount() < systemParam<int>(kMaxOwnHelpParam) && !getMyHelpAttData();
}

int LeagueDB::calcCanUseAssistNum() const {
    return int(std::ranges::count_if(help_.list, [](const rec_league_help_att& entry) { return entry.used == 0; }));
}

int LeagueDB::calcHasUsedHelpAttCount() const {
    return int(std::ranges::count_if(help_.list, [](const rec_league_help_att& entry) { return entry.used > 0; }));
}
