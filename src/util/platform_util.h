#pragma once

#include "engine/core/Callback.h"

/// The device's services. The operator's web API is in `operator_api.h`.
namespace platform_util {

/// What the phone says of the app and the device, as a map; absent on the desktop.
Value getAppInfo();

/// The soft keyboard's height in device pixels, when it last opened and now; 0 on the desktop or when unknown.
double getInputHeight();
double getInputHeightCur();
void setCopyToClipboard(const std::string& text, bool showTips = true);

std::string getAppVersionName();
std::optional<std::string> getUdid();
std::optional<std::string> getBDBindChanleId();
void setMarketId(const std::string& id);

}  // namespace platform_util
