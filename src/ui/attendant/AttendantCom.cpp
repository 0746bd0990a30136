#include "ui/attendant/AttendantCom.h"

GAME_MODULE(AttendantCom)

void AttendantCom::openAttendantUI(int /*tab*/) {
    notYetBuiltOpener("AttendantCom::openAttendantUI");
}

void AttendantCom::openAttendantDetailOnMain(int /*tab*/) {
    notYetBuiltOpener("AttendantCom::openAttendantDetailOnMain");
}

void AttendantCom::openSkillDescUI(int) {
    notYetBuiltOpener("AttendantCom::openSkillDescUI");
}

void AttendantCom::reqAttendantsList(int /*tid*/, Task done) {
    notYetBuilt("AttendantCom::reqAttendantsList");
    done();
}
