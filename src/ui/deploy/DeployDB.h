#pragma once

#include "lib/BaseCom.h"
#include "types/DeployType.h"
#include "ui/deploy/DeployRecord.h"

/// The player's saved line-ups.
class DeployDB : public BaseCom {
public:
    bool checkIsInDeploy(int tid, E_DEPLOY_TYPE type = E_DEPLOY_TYPE::ATTENDANT) const;
    DeployRecord getDeployListByType(E_DEPLOY_TYPE type) const;
};
