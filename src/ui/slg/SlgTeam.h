#pragma once

#include <optional>

#include "protocol/slg.h"

/// Turns a troop record from the server into a march-queue record: its default name, soldier totals, countdown and
/// gathered amounts, and the answers about its target.
class SlgTeam {
public:
    /// Fills in what the client adds, in place.
    static void create(SlgTeamInfo& team);
    static void recalSoldierNum(SlgTeamInfo& team);
    static void calcurTime(SlgTeamInfo& team);
    static void calCurCollectRes(SlgTeamInfo& team);
    /// The target of a troop marching to attack.
    static std::optional<int> getTeamAckPos(const SlgTeamInfo& team);
    /// The mine of a gathering troop.
    static std::optional<int> getTeamCollectPos(const SlgTeamInfo& team);
    static std::optional<UnitInfo> getTeamUnitInfo(const SlgTeamInfo& team);
    static std::optional<int> getTeamLocationPos(const SlgTeamInfo& team);
    static bool checkAttendentInTeam(const SlgTeamInfo& team, int attendantTid);
};
