#include "ui/attendant/AttendantDB.h"

#include "config/ColorConfig.h"

GAME_MODULE(AttendantDB)

int AttendantDB::calAttTotalLevel() const {
    notYetBuilt("AttendantDB::calAttTotalLevel");
    return 0;
}

int AttendantDB::calAttTotalStar() const {
    notYetBuilt("AttendantDB::calAttTotalStar");
    return 0;
}

bool AttendantDB::checkAttBreakCount(int /*step*/, int64_t /*count*/) const {
    notYetBuilt("AttendantDB::checkAttBreakCount");
    return false;
}

bool AttendantDB::checkAttLevelCount(int /*level*/, int64_t /*count*/) const {
    notYetBuilt("AttendantDB::checkAttLevelCount");
    return false;
}

AttendantData AttendantDB::getAttendantDataByTid(int /*tid*/) const {
    notYetBuilt("AttendantDB::getAttendantDataByTid");
    return {};
}

AttrList AttendantDB::getBreachComsume(int /*tid*/, int /*breach*/) const {
    notYetBuilt("AttendantDB::getBreachComsume");
    return {};
}

int AttendantDB::getAttendantQuality(int /*tid*/, int /*breach*/) const {
    notYetBuilt("AttendantDB::getAttendantQuality");
    return 1;
}

Color AttendantDB::getAttendantNameColor(Code quality) const {
    return ColorConfig.color(E_TYPE_FOR_COLOR::ATTENDANT, quality);
}

SkillData AttendantDB::getSkillData(int) const {
    notYetBuilt("AttendantDB::getSkillData");
    return {};
}

bool AttendantDB::checkRedNotify() const {
    notYetBuilt("AttendantDB::checkRedNotify");
    return false;
}

AttendantTotals AttendantDB::getPreTotalLvStarPill(std::optional<int> /*count*/) const {
    notYetBuilt("AttendantDB::getPreTotalLvStarPill");
    return {};
}
