#pragma once

#include "engine/widget/Widget.h"

class Spine;

/// A heap of a resource that lies at the building that made it.
struct ResourceDrop {
    Ref<Node> node;
    Weak<Spine> spine;
    int resType = 0;
};

/// A building as it stands in the home city.
class CCBuilding : public Widget {
public:
    std::vector<ResourceDrop> getDropOutResFlyNodes() const;
    /// Forgets the drops, which someone has taken over.
    void cleanDropOutResFlyNodes();
    /// Where its collect effect is, in the world.
    Vec2 getCollectBtnWPos() const;
};
