/*
 * Works out what a troop shows from its server record, the clock and the player's own data. The
 * constructor fills the derived fields once; calcurTime and calCurCollectRes read the clock, so
 * their figures move on only when they are called again. The getters pick march, gathering or
 * castle by the troop's state and answer with nothing when the list they need is empty.
 */
#include "ui/slg/SlgTeam.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantData.h"
#include "ui/deploy/DeployDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

SlgTeam::SlgTeam(SlgTeamInfo record) : SlgTeamInfo(std::move(record)) {
    giveDefaultName();
    soldier_num = 0;
    max_soldier = 0;
    recalSoldierNum();
    calcurTime();
    calCurCollectRes();
}

void SlgTeam::giveDefaultName() {
    // The default troop takes its fixed name even over one in the record; the others keep a name
    // they already have.
    if (id == SlgBaseCom::getDefTeamId()) {
        name = stringCfgCom.contentfmt("slg_team_def_name", id);
        return;
    }
    if (!name.empty()) return;
    const DeployRecord lineup = Game.deployDB->getDeploySLGList(id);
    // An empty lineup, a first place of 0 or an attendant without a config row all end in the
    // numbered name.
    const int first = lineup.pos.empty() ? 0 : lineup.pos.front();
    const BaseAttendantRow* attendant = first != 0 ? BaseAttendantConfig.find(first) : nullptr;
    name = attendant ? stringCfgCom.contentfmt("slg_team_att_name", attendant->name)
                     : stringCfgCom.contentfmt("slg_team_default_name", id);
}

void SlgTeam::recalSoldierNum() {
    soldier_num = 0;
    max_soldier = 0;
    for (const SlgTeamAtt& att : att_queue) {
        const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(att.att_id);
        // Soldiers above an attendant's limit do not count: 1200 with a limit of 1000 add 1000 to
        // both totals.
        soldier_num += std::min(attendant.soldier_num, attendant.max_soldier_num);
        max_soldier += attendant.max_soldier_num;
    }
}

double SlgTeam::passPerCent(double passed, double total) {
    // Comparing first lets 0 of 0 give 100 instead of dividing by zero; 30 of 120 gives 25.
    return total <= passed ? 100 : passed / total * 100;
}

void SlgTeam::calcurTime() {
    // The early returns leave the countdown and progress as they were.
    if (state == SLG_TEAM_STATE::Invalid || SLG_TEAM_MODIFY_ST(state)) return;
    const double now = TimeUtil.getCurTimeStamp();
    double total = 0;
    double left = 0;
    double passed = 0;
    switch (state) {
        case SLG_TEAM_STATE::Atk:
        case SLG_TEAM_STATE::Back:
        case SLG_TEAM_STATE::Team_Fight:
        case SLG_TEAM_STATE::Team_Back:
            if (line_state.empty()) return;
            total = line_state.front().end_time - line_state.front().start_time;
            // The second taken off here is added back for nTime, so only the progress runs a
            // second ahead: with 40 of 100 seconds left, nTime is 40 and nPassTime 61.
            left = marchSecondsLeft(line_state.front().end_time, now) - 1;
            passed = total - left;
            break;
        case SLG_TEAM_STATE::Gatter:
            if (collect_state.empty()) return;
            total = collect_state.front().end_time - collect_state.front().start_time;
            left = collect_state.front().end_time - now;
            passed = now - collect_state.front().start_time;
            break;
        // Other states keep three zeros, which come out as nTime 1 and 100 per cent.
        default: break;
    }
    nTime = clampedTo<int>(std::max(1.0, left + 1));
    nPassTime = std::min(passed, total);
    fPassPerCent = passPerCent(nPassTime, total);
}

double SlgTeam::preciousMineYield(double elapsed, double perSecond, int steps) {
    if (elapsed <= 0 || steps <= 0) return 0;
    const double minutes = std::floor(elapsed / 60);
    // For 150 seconds at 2 a second, m is 2 and the whole minutes give 2 * 3 / 2 * 60 * 2 = 360.
    // The last 30 seconds run at the third rate and add 180; with only 2 steps they stay at the
    // second and add 120.
    const double m = std::min(minutes, double(steps));
    // Whole minutes at rates 1 … m, then the running minute at the next rate, capped.
    return m * (m + 1) / 2 * 60 * perSecond + (elapsed - 60 * m) * std::min(m + 1, double(steps)) * perSecond;
}

void SlgTeam::calCurCollectRes() {
    if (state != SLG_TEAM_STATE::Gatter || collect_state.empty() || collect_state.front().pos == 0) return;
    const CollectState& gathering = collect_state.front();
    // Cleared before the lookup, so a mine without a config row shows 0.
    nCurCollectRes = 0;
    const WorldMineRow* mine = WorldMineConfig.find(gathering.opp_info.id);
    if (!mine) return;
    const double base = double(mine->base_speed.num);
    const double rate = gathering.speed != 0 ? double(gathering.speed) : base;
    // Computed only while it is 0, so later calls keep the first figure. Speeds are per hour: 7200
    // seconds at 1000 with 50 already owned give 2050.
    if (nTotalCollectRes == 0) {
        nTotalCollectRes = saturatingAdd(
            gathering.owns, clampedTo<int64_t>(std::ceil((gathering.end_time - gathering.start_time) * rate / 3600)));
    }
    const double now = TimeUtil.getCurTimeStamp();
    // Past the end the total is shown as it stands, so the rounding of the running figure no
    // longer matters.
    if (gathering.end_time <= now) {
        nCurCollectRes = nTotalCollectRes;
    } else {
        const double elapsed = now - gathering.start_time;
        switch (mine->mine_type) {
            case SLG_MINE_TYPE::Nomarl:
                nCurCollectRes = clampedTo<int64_t>(std::floor(double(gathering.owns) + elapsed * rate / 3600));
                break;
            case SLG_MINE_TYPE::Precious:
                nCurCollectRes =
                    saturatingAdd(gathering.owns, clampedTo<int64_t>(std::floor(preciousMineYield(
                                                      elapsed, base / 3600, systemParam<int>(kPreciousStepsParam)))));
                break;
            default: nCurCollectRes = 0; break;
        }
    }
    // A clock behind the start makes the elapsed time negative, which must not show as a negative
    // amount.
    nCurCollectRes = std::max<int64_t>(0, nCurCollectRes);
}

std::optional<int> SlgTeam::getTeamAckPos() const {
    if (state != SLG_TEAM_STATE::Atk || line_state.empty()) return {};
    return line_state.front().opp_info.pos;
}

std::optional<int> SlgTeam::getTeamCollectPos() const {
    if (state != SLG_TEAM_STATE::Gatter || collect_state.empty()) return {};
    return collect_state.front().pos;
}

std::optional<UnitInfo> SlgTeam::getTeamUnitInfo() const {
    if (state == SLG_TEAM_STATE::Gatter) {
        if (collect_state.empty()) return {};
        return collect_state.front().opp_info;
    }
    // A defending troop has no target to report, so the player's castle is described from local
    // data, with player id 0 while the uid is absent.
    if (state == SLG_TEAM_STATE::Def) {
        const PlayerDB& me = *Game.playerDB;
        return UnitInfo{.opp_type = SLG_UNIT_TYPE::Castle,
                        .pos = Game.slgCom->getSelfPos(),
                        .name = me.getPlayerName(),
                        .dh = me.getHeadInfo().dh,
                        .player_id = me.getPlayerUid().value_or(0)};
    }
    if (line_state.empty()) return {};
    return line_state.front().opp_info;
}

std::optional<int> SlgTeam::getTeamLocationPos() const {
    if (state == SLG_TEAM_STATE::Gatter) {
        if (collect_state.empty()) return {};
        return collect_state.front().pos;
    }
    // Unlike getTeamUnitInfo, this has no case for defending: without a march such a troop has no
    // location here.
    if (line_state.empty()) return {};
    return line_state.front().opp_info.pos;
}

bool SlgTeam::checkAttendentInTeam(int attendantTid) const {
    return std::ranges::any_of(att_queue, [&](const SlgTeamAtt& att) { return att.att_id == attendantTid; });
}
