#pragma once

#include "engine/core/Value.h"

struct ChannelInfo;

enum class SDK_ExtDataType { CreateRole = 1, LoginRole = 2, UpgradeRole = 3 };

/// What `reportSDKMessage` reports.
namespace SDK_REPORT_MESSAGE_TYPE {
inline constexpr std::string_view SDK_ERROR = "SDK_ERROR";
inline constexpr std::string_view SDK_EVENT_GAME_INIT_BEFORE = "SDK_EVENT_GAME_INIT_BEFORE";
inline constexpr std::string_view SDK_EVENT_GAME_INIT_OK = "SDK_EVENT_GAME_INIT_OK";
inline constexpr std::string_view SDK_EVENT_GAME_LOGIN_OK = "SDK_EVENT_GAME_LOGIN_OK";
inline constexpr std::string_view SDK_EVENT_LOGIN_SHOW_BEFORE = "SDK_EVENT_LOGIN_SHOW_BEFORE";
inline constexpr std::string_view SDK_EVENT_LOGIN_SHOW_OK = "SDK_EVENT_LOGIN_SHOW_OK";
inline constexpr std::string_view SDK_EVENT_SDK_INIT_OK = "SDK_EVENT_SDK_INIT_OK";
inline constexpr std::string_view SDK_KEEPALIVE = "SDK_KEEPALIVE";
inline constexpr std::string_view SDK_ROLE_ADD = "SDK_ROLE_ADD";
inline constexpr std::string_view SDK_ROLE_LEVEL = "SDK_ROLE_LEVEL";
inline constexpr std::string_view SDK_ROLE_LOGIN = "SDK_ROLE_LOGIN";
inline constexpr std::string_view SDK_STATICS = "SDK_STATICS";
inline constexpr std::string_view SDK_USER_ADD = "SDK_USER_ADD";
inline constexpr std::string_view SDK_USER_LOGIN = "SDK_USER_LOGIN";
}  // namespace SDK_REPORT_MESSAGE_TYPE

/// The data of `ON_CHAT_VOICE_UPLOAD_FINISHED`.
struct VoiceUploaded {
    /// In seconds, as the chat shows it.
    int time = 0;
    std::string url;
};

/// The data of `ON_CHAT_VOICE_RECORD_VOLUME_CHANGE`.
struct VoiceVolume {
    double volume = 0;
};

/// The game's side of the publisher's SDK. An optional answer is absent when the native call fails.
namespace sdk_util {

/// A step of start-up: forgets the pending reports, and names the functions through which the SDK answers.
void load();

// ---- The kind of build
/// Whether login and payment go through the SDK.
bool isThirdSDK();
bool isAppstorePay();
bool isAllPay();
bool isAllAppstorePay();
bool isBaiduSDK();
/// Whether logging out of the account also logs out of the SDK.
bool isUsing();

// ---- The entry that most requests go through
/// The names of one request on the two phones; empty where it does not exist.
struct Entry {
    std::string_view android;
    std::string_view ios;
};

namespace BRIDGE {
inline constexpr Entry login{"SDKLogin", "0"};
inline constexpr Entry recharge{"SDKPay", "1"};
inline constexpr Entry userCenter{"SDKToUserCenter", "2"};
inline constexpr Entry common{"SDKCommonHandle", "3"};
inline constexpr Entry checkUpdate{"SDKCheckUpdate", "4"};
inline constexpr Entry sendRoleData{"", "5"};
inline constexpr Entry logout{"SDKLogout", "6"};
inline constexpr Entry relogin{"SDKRelogin", "7"};
inline constexpr Entry exit{"", "8"};
inline constexpr Entry pushAlias{"", "9"};
inline constexpr Entry reportData{"sdkReportData", "sdkReportData"};
inline constexpr Entry buyGiftBag{"sdkBuyGiftBag", "sdkBuyGiftBag"};
}  // namespace BRIDGE

/// True on Android and the native value on iOS; false when the call fails.
Value doSDKHandle(const Entry& entry, const std::string& payload = "");
void common(Value params);
/// A map; empty but on iOS.
Value getSDKInfo(Value params);
void saveSvrListInfo(const ChannelInfo& info);

// ---- The account
void login();
void relogin();
void logout();
void chgPassword();

// ---- The SDK's own views
std::optional<int> getUseAge();
std::optional<int> showRegUseAgeView();
std::optional<int> checkBindPhone();
std::optional<int> showBindPhoneView();
std::optional<int> showGMView(const std::string& url);
/// 0 when the SDK has no exit view of its own.
std::optional<int> showExitView();

// ---- Payment; the goods come from the game server
void recharge(int rechargeId);
/// The store's name for a product; empty when its table has none.
std::string getProductID(int rechargeId);
std::vector<std::string> getProductList();
/// 0 when the store's table has no such product.
int getChargeID(std::string_view productId);

// ---- Reports
/// True when Android has taken the report.
bool extDataSend(SDK_ExtDataType kind);
void setExtDataStateCreateRole(bool pending);
void setExtDataStateLoginRole(bool pending);
/// Sends the reports that those two have marked, each once; the HUD does when it is built.
void sendPendingExtData();
bool reportSDKMessage(std::string_view type, const std::string& a = {}, const std::string& b = {},
                      const std::string& c = {}, const std::string& d = {});

// ---- Push notices
std::optional<int> setJpushAlias(int sequence, const std::string& alias);
/// The alias is by default the player's uid.
Value setUpushAlias(const std::string& alias = {});
bool reportPushNotify(const std::string& title, const std::string& subTitle = {}, const std::string& content = {},
                      std::optional<int> notifyLeftSec = {}, const std::string& channelId = {});
bool cancelAllPushNotify();

// ---- Voice messages
void startVoice();
void endVoice();
/// Uploads the recording a second from now, and then dispatches `ON_CHAT_VOICE_UPLOAD_FINISHED`.
void playVoice();
void parseVoiceToText(const std::string& text);
/// Where the phone's speech component writes the recording.
std::string recordingPath();

}  // namespace sdk_util
