#include "util/sdk_util.h"

#include "engine/core/Findings.h"

bool sdk_util::isThirdSDK() {
    notYetBuilt("sdk_util::isThirdSDK");
    return false;
}

std::optional<int> sdk_util::showExitView() {
    notYetBuilt("sdk_util::showExitView");
    return 0;
}

void sdk_util::common(Value /*params*/) {
    notYetBuilt("sdk_util::common");
}
