#include "data/GameCom.h"

#include "engine/render/Pictures.h"

GAME_MODULE(GameCom)

void GameCom::showModalDialog(const ModalDialogParams&, bool, const std::string&) {
    notYetBuilt("GameCom::showModalDialog");
}

void GameCom::clearMem() {
    notYetBuilt("GameCom::clearMem");
}

void GameCom::clear() {
    canShowLoading_ = true;
}
