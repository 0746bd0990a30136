#pragma once

#include "engine/core/Value.h"

/// The game's side of the publisher's SDK.
namespace sdk_util {

/// Whether login and payment go through the SDK.
bool isThirdSDK();
/// 0 when the SDK has no exit view of its own; absent when the call fails.
std::optional<int> showExitView();
void common(Value params);

}  // namespace sdk_util
