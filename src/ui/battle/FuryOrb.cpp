#include "ui/battle/FuryOrb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Findings.h"

namespace {
/// As the water's formula has it.
constexpr double kPi = 3.1415926;
}  // namespace

FuryOrb::FuryOrb(BattleView& view) : view_(view) { (void)view_; }

void FuryOrb::initFury(EBatSide) { notYetBuilt("FuryOrb::initFury"); }
void FuryOrb::refreshFury(EBatSide) { notYetBuilt("FuryOrb::refreshFury"); }

double FuryOrb::waterHeight(double fury, double h) {
    const double depth = (h / 2) * (1 - std::sin(kPi * fury));
    return fury > 0.5 ? depth : -depth;
}

double FuryOrb::surfaceScale(double y, double h, double w) {
    if (w <= 0) return 0;
    return 2 * std::sqrt(std::max(0.0, h * h / 4 - y * y)) / w;
}
