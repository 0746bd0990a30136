#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

/// Decides which functions are open and where a jump leads.
class GameSystemCom : public BaseCom {
public:
    bool isOpenBySystemId(int systemId) const;
    std::string getConditionStr(const AttrTriple& condition) const;
};
