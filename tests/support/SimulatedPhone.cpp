/*
 * Stands in for the native side of a phone. Whatever the game asks arrives in `call`, which looks
 * the method up in a table, records it and answers from `readings` or by performing it. Answers
 * that the game expects as callbacks go through `tellLater` onto the scheduler and come back
 * through `tell`, after the request itself has returned. The target decides whether arguments are
 * read by position or by name, and which entries of the SDK are understood. The constructor makes
 * the storage folder and plugs the phone in, so both are ready before the first call.
 */
#include "support/SimulatedPhone.h"

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scheduler.h"

namespace {

// The `contolId` of `voiceControl` at which the recorded speech is written to disk.
constexpr int kEndRecording = 3;

// Looks for the method within that one class: "udid" is found in GameNativeBridge but not in
// NativeInterface, though both have "getAppInfo". The views point at string literals, which live
// as long as the static table.
bool hasMethod(std::string_view className, std::string_view method) {
    static const std::map<std::string_view, std::set<std::string_view>> classes = {
        {"NativeInterface",
         {"getAppInfo",       "getDeviceId",    "getExStorage",      "getCurrentNetType", "getNetSpeed",
          "getWifiRsii",      "getBattery",     "getPitch",          "copyToClipboard",   "getFromClipboard",
          "fileRename",       "getGalleryPath", "refreshMediaPhoto", "doReStartGame",     "updateApp",
          "copyApkSoProcess", "soFilesProcess", "joinQQGroup",       "IsThirdSDK",        "doSDKHandle"}},
        {"NativeConnector", {"getLocalUdid", "makeDir", "delFilesProcess", "deleteFilesByDirectory"}},
        {"com/mevra/main/AppActivity",
         {"getBDBindChanleId", "getKeyBoardHeightCall", "getKeyBoardHeightCurCall", "sendRoleDataWithType",
          "getUserAge", "showRegUseAgeView", "checkBindPhone", "showBindPhoneView", "showGMView", "showExitView",
          "setJpushAlias", "voiceControl"}},
        {"com/mevra/main/Sdk", {"pushNotify", "cancelAllPushNotify", "reportSDKMessage"}},
        {"GameNativeBridge",
         {"getAppInfo",
          "udid",
          "getDeviceId",
          "ipAddr",
          "getExStorage",
          "getCurrentNetType",
          "getkeyboardHeight",
          "updateMotion",
          "startUpdatesWithSliderValue",
          "copyToClipboard",
          "getFromClipboard",
          "delFilesProcess",
          "deleteFilesByDirectory",
          "fileRename",
          "updateApp",
          "openAppStore",
          "joinQQGroup",
          "IsThirdSDK",
          "doSDKHandle",
          "getSDKInfo",
          "voiceControl",
          "pushNotify",
          "cancelAllNotification"}}};
    // `at` throws for an unknown class, so `contains` has to come first.
    return classes.contains(className) && classes.at(className).contains(method);
}

}  // namespace

SimulatedPhone::SimulatedPhone(Platform::Target target)
    : target_(target), storage_(files().getWritablePath() + "sdcard") {
    appInfo = Value::map({{"QEMVEL_ChanleId", "12001"},
                          {"QEMVEL_Platform_ChanleId", "7"},
                          {"macAddr", "02:00:5e:10:00:01"},
                          {"appVersionName", "1.4.0"},
                          {"packageName", "com.mobl707.talvo"},
                          {"mobileType", "Simulated"}});
    // An entry here wins over `perform`, so a method that is given a reading has no other effect.
    // A reading for "doSDKHandle", for example, would silence the login callback.
    readings = {{"IsThirdSDK", 1},         {"getLocalUdid", "udid-android"},
                {"udid", "udid-ios"},      {"getDeviceId", "device-1"},
                {"getBDBindChanleId", ""}, {"showExitView", 0},
                {"getBattery", "80"},      {"getWifiRsii", "-50"}};
    files().createDirectory(storage_);
    plugIn();
}

void SimulatedPhone::plugIn() {
    platform().setTarget(target_);
    nativeBridge().setNativeSide(this);
}

// Returns copies, and an empty list when nothing was recorded. Calls that failed are not among
// them, because `call` records after its checks.
std::vector<Value> SimulatedPhone::calls(std::string_view method) const {
    std::vector<Value> found;
    for (const auto& [name, arguments] : calls_) {
        if (name == method) found.push_back(arguments);
    }
    return found;
}

// A payload that is not JSON becomes an empty Value instead of being skipped, so the size of the
// result is still the number of requests.
std::vector<Value> SimulatedPhone::sdkRequests(std::string_view entry) const {
    std::vector<Value> payloads;
    for (const Value& arguments : calls("doSDKHandle")) {
        if (argument(arguments, 0, "method").text() == entry)
            payloads.push_back(tryParseJson(argument(arguments, 1, "param").text()).value_or(Value()));
    }
    return payloads;
}

void SimulatedPhone::tell(std::string_view function, const std::string& text) {
    if (!nativeBridge().callFunction(function, text)) fail("the game has no function %s", function);
}

// The lambda copies both strings, because the caller's may be temporaries that are gone by the
// time it runs. The text is therefore the one at the time of the request.
void SimulatedPhone::tellLater(const std::string& function, const std::string& text) {
    scheduler().scheduleOnce({this, [=, this] { tell(function, text); }});
}

// Android passes a list and the iPhone a map. The text to copy is `arguments[0]` on the one and
// `arguments["text"]` on the other.
Value SimulatedPhone::argument(const Value& arguments, int position, std::string_view name) const {
    return isAndroid() ? arguments[position] : arguments[name];
}

// No value means that the call failed, while an empty Value is the answer of a method that has
// nothing to report. The order matters: a missing or broken method leaves no record, and a reading
// is taken before anything is performed.
std::optional<Value> SimulatedPhone::call(std::string_view className, std::string_view method, const Value& arguments) {
    if (!hasMethod(className, method) || broken.contains(method)) return std::nullopt;
    calls_.emplace_back(method, arguments);
    const auto reading = readings.find(method);
    return reading != readings.end() ? reading->second : perform(method, arguments);
}

// The first methods return their answer at once. Those with a side effect run on into
// `performOnFiles`, which returns an empty Value for names it does not handle.
Value SimulatedPhone::perform(std::string_view method, const Value& arguments) {
    if (method == "getAppInfo") return toJson(appInfo);
    if (method == "getCurrentNetType") return netType;
    if (method == "getExStorage") return storage_;
    if (method == "getFromClipboard") {
        // Android gets the text a second time through a callback, besides the return value.
        if (isAndroid()) tellLater("gCopyToClipboard", clipboard);
        return clipboard;
    }
    if (method == "copyToClipboard") clipboard = argument(arguments, 0, "text").text();
    if (method == "doSDKHandle") handleSdkRequest(argument(arguments, 0, "method").text());
    if (method == "voiceControl" && argument(arguments, 0, "contolId").asInt() == kEndRecording)
        files().write(storage_ + "/AAmsc/iat.wav", speech);
    return performOnFiles(method, arguments);
}

// The overloads with an error code do not throw on file system errors, so a failed operation does
// not end the test. The error is reported for `fileRename` alone, as 1 for success and 0 for
// failure.
Value SimulatedPhone::performOnFiles(std::string_view method, const Value& arguments) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (method == "makeDir") fs::create_directories(arguments[0].text(), error);
    if (method == "delFilesProcess") fs::remove(argument(arguments, 0, "file").text(), error);
    if (method == "deleteFilesByDirectory") fs::remove_all(argument(arguments, 0, "path").text(), error);
    if (method != "fileRename") return {};
    fs::rename(argument(arguments, 0, "rename_file").text(), argument(arguments, 1, "new_file").text(), error);
    return error ? 0 : 1;
}

// Entries are words on Android and digits on the iPhone: a login is "SDKLogin" or "0", a second
// login "SDKRelogin" or "7". Both logins get the same callback, with the account and token as they
// are when the request comes in. Other entries are recorded by `call` but get no callback.
void SimulatedPhone::handleSdkRequest(const std::string& entry) {
    if (entry == (isAndroid() ? "SDKPay" : "1")) tellLater("SDKPayCallback", "");
    if (entry == (isAndroid() ? "SDKLogin" : "0") || entry == (isAndroid() ? "SDKRelogin" : "7")) {
        tellLater("SDKLoginCallback", toJson(Value::map({{"plat", "qemsdk"},
                                                         {"code", 0},
                                                         {"uid", account},
                                                         {"userName", account},
                                                         {"token", token},
                                                         {"timestamp", 1741752000}})));
    }
}

// "ab" patched with "cd" gives "abcd". If either file cannot be read, the result is false and the
// new file is not written.
bool SimulatedPhone::exePatchFile(int /*mode*/, const std::string& oldFile, const std::string& newFile,
                                  const std::string& patchFile) {
    const auto old = readWholeFile(oldFile);
    const auto patch = readWholeFile(patchFile);
    return old && patch && writeFileAtomically(newFile, *old + *patch);
}

// The phone keeps just a weak reference, to the view made last; the strong one goes to the caller.
Ref<WebView> SimulatedPhone::createWebView() {
    const auto view = make<SimulatedWebView>();
    webView = view;
    return view;
}

Ref<VideoPlayer> SimulatedPhone::createVideoPlayer() {
    const auto player = make<SimulatedVideo>();
    video = player;
    return player;
}
