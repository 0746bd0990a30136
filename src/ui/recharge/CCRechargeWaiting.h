#pragma once

#include "ui/common/UIer.h"

/// Covers the screen while a phone's payment runs, until the server has processed it or the time is up.
class CCRechargeWaiting : public UIer {
public:
    static constexpr int kDefaultLimit = 5;

    explicit CCRechargeWaiting(BaseCom* ctrler, int limit = kDefaultLimit);
    void notify(Topic topic, const EventData& data) override;
    void onSecondEvent(double dt) override;

private:
    int limit_;
    int counter_ = 0;
};
