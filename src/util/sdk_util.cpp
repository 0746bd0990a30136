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

bool sdk_util::isUsing() {
    notYetBuilt("sdk_util::isUsing");
    return false;
}

void sdk_util::login() {
    notYetBuilt("sdk_util::login");
}

void sdk_util::relogin() {
    notYetBuilt("sdk_util::relogin");
}

void sdk_util::logout() {
    notYetBuilt("sdk_util::logout");
}

void sdk_util::setJpushAlias(int /*sequence*/, const std::string& /*alias*/) {
    notYetBuilt("sdk_util::setJpushAlias");
}

void sdk_util::setUpushAlias(const std::string& /*alias*/) {
    notYetBuilt("sdk_util::setUpushAlias");
}

void sdk_util::saveSvrListInfo(const ChannelInfo& /*info*/) {
    notYetBuilt("sdk_util::saveSvrListInfo");
}

void sdk_util::showGMView(const std::string& /*url*/) {
    notYetBuilt("sdk_util::showGMView");
}

void sdk_util::setExtDataStateLoginRole(bool /*loggedIn*/) {
    notYetBuilt("sdk_util::setExtDataStateLoginRole");
}
