#include "ui/guide/GuideCom.h"

GAME_MODULE(GuideCom)

bool GuideCom::isGuideDone(int /*guideId*/) const {
    notYetBuilt("GuideCom::isGuideDone");
    return false;
}

bool GuideCom::isForceGuiding() const {
    notYetBuilt("GuideCom::isForceGuiding");
    return false;
}
