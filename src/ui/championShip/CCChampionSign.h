#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The championship's sign-up: the signed-up count, the deadline's countdown and the sign-up button.
class CCChampionSign : public UIer {
public:
    explicit CCChampionSign(CCChampionCom* ctrler);

    /// The signed-up count that the view shows, as no message carries it.
    static constexpr int kSignedUp = 10;
    /// The deadline stands this far after the view's first update, on every opening.
    static constexpr double kDeadlineAfter = 10000;

    void onSign();

protected:
    void onSecondEvent(double dt) override;

private:
    std::optional<double> deadline_;
};
