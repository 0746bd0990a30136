#include "util/effect_utils/effects/Dial.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFullTurn = 360;
}  // namespace

void Dial::init() {
    comp_.setVertList(args<DialArgs>().vertList);
    patchVertList(createTotalStep());
    comp_.initVertList();
}

double Dial::createTotalStep() const {
    const DialArgs& spin = args<DialArgs>();
    const double angle = spin.to - spin.from + (spin.from < spin.to ? 0 : kFullTurn);
    const double wanted = angle + spin.count * kFullTurn;
    // Less than the fixed segments cover would make the wheel jump back.
    const double shortfall = std::max(0.0, comp_.getConstStep().value_or(0) - wanted);
    return wanted + std::ceil(shortfall / kFullTurn) * kFullTurn;
}

void Dial::patchVertList(double totalStep) {
    VeloTimeModel::VertList vertices = comp_.getVertList();
    const auto open = std::ranges::find_if(vertices, [](const VeloVertex& vertex) { return !vertex.deltaTime; });
    const size_t end = size_t(open - vertices.begin());
    const double velocity = end > 0 && end < vertices.size() ? comp_.getAverageVelo(end - 1, end) : 0;
    if (velocity <= 0) fail("a dial's profile needs an open segment in which it turns");
    open->deltaTime = (totalStep - *comp_.getConstStep()) / velocity;
    comp_.setVertList(std::move(vertices));
}
