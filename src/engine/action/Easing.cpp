/*
 * Each curve is written once, in its easing-in form, and the call operator derives the other sides
 * from it by mirroring. Easing out runs the curve backwards from the end; easing in and out joins
 * two half-size copies at the middle. Both ends are pinned first, so the formulas see fractions
 * within 0 to 1.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

/// Four parabolic hops, each a quarter as high as the one before.
double bounceOut(double t) {
    constexpr double kSteepness = 7.5625, kSpan = 2.75;
    const auto hop = [t](double middle, double top) { return kSteepness * std::pow(t - middle / kSpan, 2) + top; };
    if (t < 1 / kSpan) return hop(0, 0);
    if (t < 2 / kSpan) return hop(1.5, 0.75);
    return t < 2.5 / kSpan ? hop(2.25, 0.9375) : hop(2.625, 0.984375);
}

double easeIn(const Easing& easing, double t) {
    constexpr double kOvershoot = 1.70158;
    switch (easing.curve) {
        case Easing::Linear: return t;
        case Easing::Power: return std::pow(t, easing.parameter);
        case Easing::Sine: return 1 - std::cos(t * pi / 2);
        case Easing::Exponential: return std::exp2(10 * (t - 1));
        case Easing::Circle: return 1 - std::sqrt(1 - t * t);
        case Easing::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Easing::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / easing.parameter);
        case Easing::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

}  // namespace

double Easing::operator()(double fraction) const {
    // The formulas can miss the ends: the exponential one gives 2^-10 at 0, not 0.
    if (fraction <= 0) return 0;
    if (fraction >= 1) return 1;
    if (side == In) return easeIn(*this, fraction);
    if (side == Out) return 1 - easeIn(*this, 1 - fraction);
    return fraction < 0.5 ? easeIn(*this, 2 * fraction) / 2 : 1 - easeIn(*this, 2 - 2 * fraction) / 2;
}
