#include "ui/role/PlayerCom.h"

GAME_MODULE(PlayerCom)

void PlayerCom::openRoleInfoUI(int /*page*/, int /*subPage*/) {
    notYetBuiltOpener("PlayerCom::openRoleInfoUI");
}

void PlayerCom::openPrayUI() {
    notYetBuiltOpener("PlayerCom::openPrayUI");
}
