#include "ui/common/layouts.h"

#include "engine/core/Findings.h"

std::string layoutNameOf(const Node& /*root*/) {
    notYetBuilt("layoutNameOf");
    return {};
}

void installExtensionData() {
    notYetBuilt("installExtensionData");
}
