#include "ui/deploy/DeployDB.h"

GAME_MODULE(DeployDB)

DeployRecord DeployDB::getDeployListByType(E_DEPLOY_TYPE /*type*/) const {
    notYetBuilt("DeployDB::getDeployListByType");
    return {};
}
