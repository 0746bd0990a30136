#include "ui/slg/SlgTeam.h"

#include <algorithm>

#include "engine/core/Findings.h"

void SlgTeam::create(SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::create");
}

void SlgTeam::recalSoldierNum(SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::recalSoldierNum");
}

void SlgTeam::calcurTime(SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::calcurTime");
}

void SlgTeam::calCurCollectRes(SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::calCurCollectRes");
}

std::optional<int> SlgTeam::getTeamAckPos(const SlgTeamInfo& team) {
    if (team.state != SLG_TEAM_STATE::Atk || team.line_state.empty()) return {};
    return team.line_state.front().opp_info.pos;
}

std::optional<int> SlgTeam::getTeamCollectPos(const SlgTeamInfo& team) {
    if (team.state != SLG_TEAM_STATE::Gatter || team.collect_state.empty()) return {};
    return team.collect_state.front().pos;
}

std::optional<UnitInfo> SlgTeam::getTeamUnitInfo(const SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::getTeamUnitInfo");
    return {};
}

std::optional<int> SlgTeam::getTeamLocationPos(const SlgTeamInfo& /*team*/) {
    notYetBuilt("SlgTeam::getTeamLocationPos");
    return {};
}

bool SlgTeam::checkAttendentInTeam(const SlgTeamInfo& team, int attendantTid) {
    return std::ranges::any_of(team.att_queue, [&](const SlgTeamAtt& att) { return att.att_id == attendantTid; });
}
