#include "data/GameSystemCom.h"

GAME_MODULE(GameSystemCom)

std::string GameSystemCom::getConditionStr(const AttrTriple& /*condition*/) const {
    notYetBuilt("GameSystemCom::getConditionStr");
    return {};
}

bool GameSystemCom::isOpenBySystemId(int /*systemId*/) const {
    notYetBuilt("GameSystemCom::isOpenBySystemId");
    return true;
}
