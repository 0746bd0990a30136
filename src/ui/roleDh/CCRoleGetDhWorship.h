#pragma once

#include "ui/common/UIer.h"

/// The box claimed with a rise of the rank: it opens, shows its rewards, and hands back when tapped away.
class CCRoleGetDhWorship : public UIer {
public:
    CCRoleGetDhWorship(BaseCom* ctrler, int boxId, Task closed);
    void destroy(Task closed = {}) override;
    void onClose() override { destroy(); }

private:
    void buildAwards();

    int boxId_;
    Task closed_;
    bool canClose_ = false;
    bool handedBack_ = false;
};
