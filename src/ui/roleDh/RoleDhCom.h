#pragma once

#include "lib/BaseCom.h"

/// The cultivation rank and its tasks.
class RoleDhCom : public BaseCom {
public:
    bool isTaskFinished(int taskId) const;
    void openRoleDhView(int state = 0);
    void reqDhTaskList();
    void reqGetBoxAward(int boxId = 0, Task claimed = {});
    void reqFinishedList();
};
