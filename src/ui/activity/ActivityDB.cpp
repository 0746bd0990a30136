#include "ui/activity/ActivityDB.h"

#include "engine/core/Findings.h"

bool ActivityDB::hasGroupBuyOpen() const {
    notYetBuilt("ActivityDB::hasGroupBuyOpen");
    return false;
}
