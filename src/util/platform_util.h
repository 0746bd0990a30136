#pragma once

#include "engine/core/Callback.h"

/// The device's services and the operator's web API.
namespace platform_util {

/// What the phone says of the app and the device, as a map; absent on the desktop.
Value getAppInfo();

/// The soft keyboard's height in device pixels, when it last opened and now; 0 on the desktop or when unknown.
double getInputHeight();
double getInputHeightCur();
void setCopyToClipboard(const std::string& text, bool showTips = true);

/// `fetched` runs only on success; after a failure the player is asked to retry.
void getSvrList(Task fetched = {});
void pushGamePoint(std::string_view point);

}  // namespace platform_util
