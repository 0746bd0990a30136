#pragma once

#include <optional>

#include "protocol/slg.h"

/// A march queue: one of the player's five world troops as the server describes it, turned in place into what the
/// troop views, the HUD and the gathering figures read: its default name, soldier totals, the countdown and progress
/// of its march or gathering, the amounts gathered, and the answers about its target.
struct SlgTeam : SlgTeamInfo {
    /// Seconds until arrival or the end of gathering, at least 1.
    int nTime = 0;
    /// Seconds passed, at most the whole duration.
    double nPassTime = 0;
    /// 0 to 100.
    double fPassPerCent = 0;
    int64_t nCurCollectRes = 0;
    /// What the gathering yields in all, worked out once per record.
    int64_t nTotalCollectRes = 0;
    /// Pushed by the scripted attack on a new player, which ordinary troop updates leave alone.
    bool bIsNewPlayer = false;
    /// Whether the server sent this troop at all.
    bool known = false;

    SlgTeam() = default;
    /// Takes the troop record and runs the default name, the resets, `recalSoldierNum`, `calcurTime` and
    /// `calCurCollectRes`, in that order.
    explicit SlgTeam(SlgTeamInfo record);

    void recalSoldierNum();
    void calcurTime();
    void calCurCollectRes();
    /// The target of a troop marching to attack.
    std::optional<int> getTeamAckPos() const;
    /// The mine of a gathering troop.
    std::optional<int> getTeamCollectPos() const;
    /// The mine while gathering, the own castle while defending, else the march's target.
    std::optional<UnitInfo> getTeamUnitInfo() const;
    std::optional<int> getTeamLocationPos() const;
    bool checkAttendentInTeam(int attendantTid) const;

    /// The share of a whole reached, 100 once it is reached; a whole of 0 or less is reached.
    static double passPerCent(double passed, double total);
    /// What a precious mine has yielded after `elapsed` seconds: its rate rises by one step a minute, up to `steps`.
    static double preciousMineYield(double elapsed, double perSecond, int steps);

    /// The number of steps of a precious mine's rate.
    static constexpr int kPreciousStepsParam = 133;

private:
    void giveDefaultName();
};
