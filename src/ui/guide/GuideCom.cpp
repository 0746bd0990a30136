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

bool GuideCom::isGuiding() const {
    notYetBuilt("GuideCom::isGuiding");
    return false;
}

void GuideCom::onViewChanged(std::string_view, std::string_view, bool) {
    notYetBuilt("GuideCom::onViewChanged");
}
void GuideCom::pauseGuideUpdate() {
    notYetBuilt("GuideCom::pauseGuideUpdate");
}
void GuideCom::resumeGuideUpdate() {
    notYetBuilt("GuideCom::resumeGuideUpdate");
}

void GuideCom::checkAddSystemJumpGuide(const std::vector<int>& /*groups*/) {
    notYetBuilt("GuideCom::checkAddSystemJumpGuide");
}

void GuideCom::reqGuideData() {
    notYetBuilt("GuideCom::reqGuideData");
}

int GuideCom::currGuideSubId() const {
    notYetBuilt("GuideCom::currGuideSubId");
    return 0;
}
