#pragma once

#include <memory>

struct deployParams;
class delegateDeploy;

/// What a fight that the client set up keeps of its start: the entry's parameters and the line-up rules. The
/// server's record of the same fight leaves it in place, so that its skip rules and barrage button still hold.
struct BattleDeployData {
    std::shared_ptr<::deployParams> deployParams;
    std::shared_ptr<::delegateDeploy> deployDelegate;
};
