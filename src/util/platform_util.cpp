#include "util/platform_util.h"

#include "engine/core/Findings.h"

Value platform_util::getAppInfo() {
    notYetBuilt("platform_util::getAppInfo");
    return {};
}

std::string platform_util::getAppVersionName() {
    notYetBuilt("platform_util::getAppVersionName");
    return "18.12.7.1";
}

std::optional<std::string> platform_util::getUdid() {
    notYetBuilt("platform_util::getUdid");
    return std::nullopt;
}

std::optional<std::string> platform_util::getBDBindChanleId() {
    notYetBuilt("platform_util::getBDBindChanleId");
    return "";
}

void platform_util::setMarketId(const std::string& /*id*/) {
    notYetBuilt("platform_util::setMarketId");
}
