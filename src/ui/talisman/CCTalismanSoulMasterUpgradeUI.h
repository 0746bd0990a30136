#pragma once

#include "engine/scene/Node.h"
#include "ui/talisman/TalismanData.h"

/// What the soul master level just reached gives, and what the next ones will; shown inside the shared reward popup.
class CCTalismanSoulMasterUpgradeUI : public Node {
public:
    static constexpr Size kSize{640, 600};

    CCTalismanSoulMasterUpgradeUI(const TalismanData& talisman, int type);
};
