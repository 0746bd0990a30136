#include "ui/deploy/DeployDB.h"

GAME_MODULE(DeployDB)

DeployRecord DeployDB::getDeployListByType(E_DEPLOY_TYPE /*type*/) const {
    notYetBuilt("DeployDB::getDeployListByType");
    return {};
}

bool DeployDB::checkIsInDeploy(int /*tid*/, E_DEPLOY_TYPE /*type*/) const {
    notYetBuilt("DeployDB::checkIsInDeploy");
    return false;
}
