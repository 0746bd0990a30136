#pragma once

#include "lib/BaseCom.h"

/// Runs the debate challenge.
class LingShanCom : public BaseCom {
public:
    void reqInitInfo(Task done = {});
};
