#pragma once

#include "engine/core/Value.h"

struct ChannelInfo;

/// The game's side of the publisher's SDK.
namespace sdk_util {

/// Whether login and payment go through the SDK.
bool isThirdSDK();
/// 0 when the SDK has no exit view of its own; absent when the call fails.
std::optional<int> showExitView();
void common(Value params);
bool isUsing();
void login();
void relogin();
void logout();
void setJpushAlias(int sequence, const std::string& alias);
void setUpushAlias(const std::string& alias);
void saveSvrListInfo(const ChannelInfo& info);
void showGMView(const std::string& url);
void setExtDataStateLoginRole(bool loggedIn);

}  // namespace sdk_util
