#include "ui/role/PlayerCom.h"
#include "config/EffMgrConfig.h"
#include "config/RoleResConfig.h"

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
