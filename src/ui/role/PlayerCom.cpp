#include "ui/role/PlayerCom.h"
#include "config/EffMgrConfig.h"
#include "config/RoleResConfig.h"

#include "Game.h"
#include "data/LoginCom.h"

GAME_MODULE(PlayerCom)

void PlayerCom::openRoleInfoUI(int /*page*/, int /*subPage*/) {
    notYetBuiltOpener("PlayerCom::openRoleInfoUI");
}

void PlayerCom::openPrayUI() {
    notYetBuiltOpener("PlayerCom::openPrayUI");
}

std::string PlayerCom::getRoleResIcon(int id) {
    constexpr int kAttendantAvatar = 3, kAttendantFigure = 8, kAnimated = 9, kNamedById = 10;
    const RoleResRow* row = RoleResConfig.find(id);
    if (!row) return "";
    switch (row->type) {
        case kAttendantAvatar:
        case kAttendantFigure: return formatText("uires/icon/monster/%s.png", row->icon);
        case kAnimated: return EffMgrConfig.file_name(row->spine_path);
        default: return formatText("uires/icon/attr/%s.png", row->type == kNamedById ? id : row->icon);
    }
}

void PlayerCom::reqPlayerSdkData() {
    notYetBuilt("PlayerCom: the push of the player's record, which sets off the data series");
    doSthDelay([] {
        Game.loginCom->setLoginState(LoginState::Logined);
        Game.loginCom->reqDataSeries();
    });
}

void PlayerCom::reqServerOpenTime(Task done) {
    notYetBuilt("PlayerCom::reqServerOpenTime");
    done();
}

void PlayerCom::reqGodMode() {
    notYetBuilt("PlayerCom::reqGodMode");
}

void PlayerCom::reqToGetWorshipList(Task done) {
    notYetBuilt("PlayerCom::reqToGetWorshipList");
    done();
}

void PlayerCom::reqToGetRedValue(Task done) {
    notYetBuilt("PlayerCom::reqToGetRedValue");
    done();
}

bool PlayerCom::hasGotBaseData() const {
    notYetBuilt("PlayerCom::hasGotBaseData");
    return true;
}

void PlayerCom::reset() {
    notYetBuilt("PlayerCom::reset");
}
