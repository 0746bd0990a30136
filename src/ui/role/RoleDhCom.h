#pragma once

#include "lib/BaseCom.h"

/// The cultivation rank and its tasks.
class RoleDhCom : public BaseCom {
public:
    bool isTaskFinished(int taskId) const;
    void openRoleDhView(int state = 0);
};
