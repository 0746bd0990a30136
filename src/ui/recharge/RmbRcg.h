#pragma once

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"

/// Offers one pack of the special-offer activity for money, and its claim once paid.
class RmbRcg : public UIer {
public:
    /// Without a record it shows the special offer's first open one.
    RmbRcg(BaseCom* ctrler, std::optional<ActivityContent> offer);
    void refresh() override;
    void onSecondEvent(double dt) override;

private:
    std::optional<ActivityContent> currentRecord() const;
    void setUp();
    void act();
    void showCountdown();

    bool given_ = false;
    std::optional<ActivityContent> record_;
};
