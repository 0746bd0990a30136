// The requests to the SDK. Its answers are in sdk_callbacks.cpp, the records about the player in sdk_records.cpp.
#include "util/sdk_util.h"

#include "Game.h"
#include "data/ChannelInfo.h"
#include "engine/core/Json.h"
#include "ui/role/PlayerDB.h"
#include "util/native_classes.h"
#include "util/platform_util.h"

using namespace native;

namespace sdk_util {
namespace {

// What `IsThirdSDK` answers.
constexpr int kSdkBuild = 1;
// This and the next are compared with iOS's answer only, `kSdkBuild` with Android's only.
constexpr int kAppstorePayBuild = 3;
constexpr int kAllPayBuild = 4;

// Makes sure that both keys are there and leaves values already set alone: {"method": "LogOut"}
// gains an empty "handleType".
Value withMethodAndHandleType(Value params) {
    for (const char* key : {"method", "handleType"}) {
        if (params[key].isNil()) params.set(key, "");
    }
    return params;
}

/// Android's activity has a method for each view, where iOS takes its name as a common request.
std::optional<int> askForView(const char* method, std::initializer_list<Value> androidArguments = {}) {
    // Android's integer is handed back, or nothing if the call gave none. Elsewhere 0 says only
    // that the request was passed on, and `androidArguments` is not part of it.
    if (platform().isAndroid()) return integerOf(android(AppActivity, method, androidArguments));
    common(Value::map({{"method", method}}));
    return 0;
}

}  // namespace

// ---- The kind of build

bool isThirdSDK() {
    // Each iOS build counts as an SDK build without being asked; the desktop does not.
    if (!platform().isAndroid()) return platform().isIos();
    const std::optional<int> kind = integerOf(android(NativeInterface, "IsThirdSDK"));
    printInfo("IsThirdSDK: %s", kind);
    // An absent answer equals no number, so a call that fails reads as a build without the SDK.
    return kind == kSdkBuild;
}

bool isAppstorePay() {
    const std::optional<int> kind = integerOf(ios("IsThirdSDK"));
    // The all-pay build counts here too: 3 and 4 give true, where `isAllPay` takes 4 alone. No
    // answer gives false.
    return kind == kAppstorePayBuild || kind == kAllPayBuild;
}

bool isAllPay() {
    return integerOf(ios("IsThirdSDK")) == kAllPayBuild;
}

bool isAllAppstorePay() {
    return isAllPay();
}

bool isBaiduSDK() {
    // Told from the app's id, without asking the SDK.
    return platform_util::getAppBundleId() == "com.mobl707.talvo.baidu";
}

bool isUsing() {
    return isBaiduSDK();
}

// ---- The entry

Value doSDKHandle(const Entry& entry, const std::string& payload) {
    // An empty Android name means that Android has no such request, and no call is made. The `&&`
    // reduces the answer to whether one came, while iOS gives the answer itself, or false for
    // none.
    if (platform().isAndroid())
        return !entry.android.empty() && android(NativeInterface, "doSDKHandle", {entry.android, payload});
    return ios("doSDKHandle", Value::map({{"method", entry.ios}, {"param", payload}})).value_or(false);
}

void common(Value params) {
    doSDKHandle(BRIDGE::common, toJson(withMethodAndHandleType(std::move(params))));
}

// Asks iOS only. A failure gives an empty map, where `platform_util::getAppInfo` gives nil, so a
// caller can look up a key straight away.
Value getSDKInfo(Value params) {
    const Answer answer = ios("getSDKInfo", withMethodAndHandleType(std::move(params)));
    const std::optional<Value> info = tryParseJson(textOf(answer).value_or(""));
    return info && info->isMap() ? *info : Value::map();
}

void saveSvrListInfo(const ChannelInfo& info) {
    common(Value::map({{"method", "saveSvrListInfo"}, {"params", toValue(info)}}));
}

// ---- The account

void login() {
    doSDKHandle(BRIDGE::login);
}

void relogin() {
    doSDKHandle(BRIDGE::relogin);
}

void logout() {
    if (platform().isAndroid()) common(Value::map({{"method", "LogOut"}}));
}

void chgPassword() {
    if (platform().isAndroid()) common(Value::map({{"method", "ModifyPsw"}}));
}

// ---- The SDK's own views

std::optional<int> getUseAge() {
    // Android answers with the number itself, while iOS wraps it in a JSON record under "age".
    if (platform().isAndroid()) return integerOf(android(AppActivity, "getUserAge"));
    return getSDKInfo(Value::map({{"method", "getUserAge"}}))["age"].asInt();
}

std::optional<int> showRegUseAgeView() {
    return askForView("showRegUseAgeView");
}

std::optional<int> checkBindPhone() {
    return askForView("checkBindPhone");
}

std::optional<int> showBindPhoneView() {
    return askForView("showBindPhoneView");
}

std::optional<int> showGMView(const std::string& url) {
    return askForView("showGMView", {url});
}

std::optional<int> showExitView() {
    // Off Android nothing is asked, and 0 is returned at once.
    return platform().isAndroid() ? integerOf(android(AppActivity, "showExitView")) : 0;
}

// ---- Reports and push notices

bool reportSDKMessage(std::string_view type, const std::string& a, const std::string& b, const std::string& c,
                      const std::string& d) {
    const bool taken = android(Sdk, "reportSDKMessage", {type, a, b, c, d}).has_value();
    // Off Android an untaken report is the normal case, so it gives false without an error in the
    // log.
    if (!taken && platform().isAndroid()) printError("report SDK Message Failure : %s", type);
    return taken;
}

std::optional<int> setJpushAlias(int sequence, const std::string& alias) {
    // iOS gets 0 without a call; its alias is set by `setUpushAlias`, which in turn does nothing
    // on the other platforms.
    return platform().isIos() ? 0 : integerOf(android(AppActivity, "setJpushAlias", {sequence, alias}));
}

Value setUpushAlias(const std::string& alias) {
    if (!platform().isIos()) return {};
    // An empty alias stands for the player's own uid, so the player's data should be loaded by
    // then.
    const std::string playerId = alias.empty() ? Value(Game.playerDB->getPlayerUid()).toString() : alias;
    return doSDKHandle(BRIDGE::pushAlias, toJson(Value::map({{"aliasType", "talvoqem"}, {"playerId", playerId}})));
}

bool reportPushNotify(const std::string& title, const std::string& subTitle, const std::string& content,
                      std::optional<int> notifyLeftSec, const std::string& channelId) {
    if (!platform().isAndroid()) {
        // The delay goes to iOS as a number, with 1 when none is given, and to Android as text: 60
        // is sent as 60 and as "60".
        const Value notice = Value::map({{"title", title},
                                         {"subTitle", subTitle},
                                         {"content", content},
                                         {"notifyLeftSec", notifyLeftSec.value_or(1)},
                                         {"channel_id", channelId}});
        return ios("pushNotify", notice).has_value();
    }
    // Success means that the call was answered, not that the player has seen the notice.
    if (android(Sdk, "pushNotify", {title, subTitle, content, Value(notifyLeftSec).toString(), channelId})) return true;
    printError("Push Notify Failure : %s", title);
    return false;
}

bool cancelAllPushNotify() {
    // The desktop comes this way too and gets false, with no error logged.
    if (!platform().isAndroid()) return ios("cancelAllNotification").has_value();
    if (android(Sdk, "cancelAllPushNotify")) return true;
    printError("Cancel Push Notify Failure : ");
    return false;
}

}  // namespace sdk_util
