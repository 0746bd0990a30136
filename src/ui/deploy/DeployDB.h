#pragma once

#include "lib/BaseCom.h"
#include "types/DeployType.h"
#include "ui/deploy/DeployRecord.h"

/// The player's saved line-ups.
class DeployDB : public BaseCom {
public:
    DeployRecord getDeployListByType(E_DEPLOY_TYPE type) const;
};
