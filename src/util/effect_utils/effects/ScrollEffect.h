#pragma once

#include "util/effect_utils/effects/MoveEffect.h"

/// Rolls the items of a horizontal `ListView` to the left as an endless, shuffled strip. Takes `ScrollEffectArgs`.
/// The extra items go in front of the strip, and the winner stops five to six items to the left of where the strip
/// began. Items wrap 1100 to the left of there, so the extra ones should fill about that width. Made for one roll.
class ScrollEffect : public MoveEffect {
public:
    using MoveEffect::MoveEffect;

    /// Starts at once, whatever the delay.
    void run(double /*delay*/ = 0) override { MoveEffect::run(); }
    /// The winner's place in a strip of `count` items, from 1.
    static int calTargetIndex(double travel, int count);

protected:
    void init() override;
    void initView() override;
    void updateView() override;

private:
    void calTotalStep();
    void upsetOrder();
    /// Announces that the strip is about to stop.
    void timeMsg();

    std::vector<Ref<Node>> strip_;
    std::vector<Ref<Node>> extras_;
    double minX_ = 0;
    /// From one item to the next.
    double pitch_ = 0;
};
