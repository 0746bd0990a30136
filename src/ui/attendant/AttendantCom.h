#pragma once

#include "lib/BaseCom.h"

/// Develops attendants and opens their views.
class AttendantCom : public BaseCom {
public:
    void openAttendantUI(int tab = 0);
    void openAttendantDetailOnMain(int tab = 0);
    void openSkillDescUI(int skillId);
    void reqAttendantsList(int tid = 0, Task done = {});
};
