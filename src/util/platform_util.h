#pragma once

#include "engine/core/Callback.h"

/// The device's services and the operator's web API.
namespace platform_util {

/// What the phone says of the app and the device, as a map; absent on the desktop.
Value getAppInfo();

/// `fetched` runs only on success; after a failure the player is asked to retry.
void getSvrList(Task fetched = {});
void pushGamePoint(std::string_view point);

}  // namespace platform_util
