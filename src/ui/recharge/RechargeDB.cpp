#include "ui/recharge/RechargeDB.h"

#include "engine/core/Findings.h"

bool RechargeDB::rcgEnabled() const {
    notYetBuilt("RechargeDB::rcgEnabled");
    return true;
}

ProductState RechargeDB::getDataByType(int type) const {
    notYetBuilt("RechargeDB::getDataByType");
    return {.type = type};
}

int64_t RechargeDB::getTotalRcg() const {
    notYetBuilt("RechargeDB::getTotalRcg");
    return 0;
}
