#pragma once

#include "ui/common/UIer.h"

/// What a soldier of a grade is worth: its fight attributes and how much of each resource one of them carries.
class CCFuBing : public UIer {
public:
    CCFuBing(BaseCom* ctrler, int lv);

    int getLv() const { return lv_; }

private:
    void initLoads();
    void initAttributes();

    int lv_;
};
