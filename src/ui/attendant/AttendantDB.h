#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "ui/attendant/AttendantData.h"

/// Sums over the strongest attendants.
struct AttendantTotals {
    int totalLv = 0;
    int totalStar = 0;
    int totalPill = 0;
    int totalAptitude = 0;
};

/// The player's attendants.
class AttendantDB : public BaseCom {
public:
    int calAttTotalLevel() const;
    int calAttTotalStar() const;
    bool checkAttBreakCount(int step, int64_t count) const;
    bool checkAttLevelCount(int level, int64_t count) const;
    AttendantData getAttendantDataByTid(int tid) const;
    AttrList getBreachComsume(int tid, int breach) const;
    int getAttendantQuality(int tid, int breach) const;
    Color getAttendantNameColor(Code quality = 1) const;
    SkillData getSkillData(int skillId) const;
    bool checkRedNotify() const;
    AttendantTotals getPreTotalLvStarPill(std::optional<int> count = {}) const;
};
