#include "util/platform_util.h"

#include "engine/core/Findings.h"

Value platform_util::getAppInfo() {
    notYetBuilt("platform_util::getAppInfo");
    return {};
}

void platform_util::getSvrList(Task fetched) {
    notYetBuilt("platform_util::getSvrList");
    fetched();
}

void platform_util::pushGamePoint(std::string_view /*point*/) {
    notYetBuilt("platform_util::pushGamePoint");
}
