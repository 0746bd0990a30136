#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class HudView;

/// The screen's boxes of the pictures, colours and texts of every HUD in sight: what slides under the HUD, such as the
/// home city's and the world map's name plates, gives way to it there. They are gathered again only when a HUD came
/// into sight or left it, moved on the screen, or something in it moved, showed, hid or changed its colour or
/// opacity: a still HUD is not gone through.
class HudShownBoxes {
public:
    /// Fills `boxes` anew, emptied first, unless they are the ones that the last call filled and still hold.
    void collectInto(std::vector<Rect>& boxes);

private:
    /// Whether what the last call gathered `boxes` from is as it was.
    bool stillHolds(const std::vector<Rect>& boxes) const;

    struct Seen {
        Weak<HudView> hud;
        Affine toWorld;
    };
    std::vector<Seen> seen_;
    /// The shape epoch that the last gathering began in.
    uint32_t epoch_ = 0;
    const std::vector<Rect>* filled_ = nullptr;
};
