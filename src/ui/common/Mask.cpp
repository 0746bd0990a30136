#include "ui/common/Mask.h"

#include "engine/render/LayerColor.h"
#include "ui/common/display.h"

Mask::Mask() {
    constexpr Color kNearlyBlack{0, 0, 0, 242};
    const Size size{display::width() + 10, display::height() + 30};
    // The colour is in the gradient, which leaves the whole range of the opacity to the fades.
    auto& sheet = emplace<LayerColor>(Color{255, 255, 255}, size);
    sheet.setGradient(kNearlyBlack, kNearlyBlack);
    sheet.align({0.5, 0.5}, display::center());
}
