#include "data/GameSystemCom.h"

GAME_MODULE(GameSystemCom)

std::string GameSystemCom::getConditionStr(const AttrTriple& /*condition*/) const {
    notYetBuilt("GameSystemCom::getConditionStr");
    return {};
}
