#pragma once

#include "ui/common/UIer.h"

/// The rules of a precious mine's output, and what holding it long enough brings.
class CCSlgMineTips : public UIer {
public:
    explicit CCSlgMineTips(int mineId);

private:
    double fillRules();
    double fillAwards(int mineId);
};
