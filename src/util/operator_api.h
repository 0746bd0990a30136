#pragma once

#include "engine/core/Callback.h"

class OperatorQuery;

/// The operator's web API.
namespace platform_util {

/// Which of the API's addresses is in use, from 1. Each failed server list moves it on.
int url_index();

/// Fills `ServerListConfig` and `g_channelInfo`. `fetched` runs only on success; otherwise the player may retry.
void getSvrList(Task fetched = {});
void onFailGetSvrList(Task fetched);
/// Toasts the operator's answer; `answered` hears 1 when the code was redeemed, and nothing when no answer came.
void c2sExchangeGift(const std::string& code, Callback<void(int result)> answered = {});
/// Reports how far the player has come: "GameStart", "GameLogo", "SdkUserLogin" or "FinishLogin".
void pushGamePoint(std::string_view point);
/// The desktop's stand-in for a purchase; the goods come from the game server. A refusal, or no answer, is toasted.
/// Each request is a purchase of its own.
void rcgTest(const Value& productId);

/// Adds what points and tracks tell of the channel, the build and the device.
void describeClient(OperatorQuery& query);

}  // namespace platform_util
