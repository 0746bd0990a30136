#include "ui/team/CCTeamCom.h"

GAME_MODULE(CCTeamCom)

void CCTeamCom::checkOpenTeamView(E_TEAM_TYPE /*type*/, std::optional<int> /*targetPos*/) {
    notYetBuiltOpener("CCTeamCom::checkOpenTeamView");
}

void CCTeamCom::reqTeamOpt(E_TEAM_OPT /*opt*/, int64_t /*teamId*/, int /*from*/) {
    notYetBuiltOpener("CCTeamCom::reqTeamOpt");
}

void CCTeamCom::reqTeamList() {
    notYetBuilt("CCTeamCom::reqTeamList");
}

bool CCTeamCom::checkTeamBtnRed() const {
    notYetBuilt("CCTeamCom::checkTeamBtnRed");
    return false;
}

void CCTeamCom::reqSendChat(const std::string&) {
    notYetBuilt("CCTeamCom::reqSendChat");
}

bool CCTeamCom::isInTeam(E_TEAM_TYPE) const {
    notYetBuilt("CCTeamCom::isInTeam");
    return false;
}

bool CCTeamCom::isTeamLeader(E_TEAM_TYPE) const {
    notYetBuilt("CCTeamCom::isTeamLeader");
    return false;
}

bool CCTeamCom::isTeamLocking(E_TEAM_TYPE) const {
    notYetBuilt("CCTeamCom::isTeamLocking");
    return false;
}

void CCTeamCom::reqLookFormation(int /*position*/, Task done) {
    notYetBuilt("CCTeamCom::reqLookFormation");
    done();
}

std::optional<rec_fight_opponent> CCTeamCom::getCurLookTroopInfo() const {
    notYetBuilt("CCTeamCom::getCurLookTroopInfo");
    return std::nullopt;
}
