/*
 * Asks the phone's native side for device facts and services, and turns each optional answer into
 * a plain value, with a default or an absent result where none came. Calls go out through
 * `android` and `ios`, sometimes one chosen by platform and sometimes both in turn, while `textOf`
 * and `integerOf` unpack what returns. Clipboard text, the channel text and the market id live in
 * one shared `Remembered` record, which `load` resets before it registers the function that
 * delivers the clipboard. The library patch is put together from the file operations and can end
 * in a delayed restart.
 */
#include "util/platform_util.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/Installation.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/scene/Node.h"
#include "util/common_util.h"
#include "util/native_classes.h"
#include "util/string_util.h"

using namespace native;

namespace platform_util {
namespace {

constexpr double kRestartDelay = 2;
constexpr int kLibraryPatchMode = 4;
// An iOS motion answer of 85 becomes a pitch of 10, and 42.5 becomes 5; Android's answer is used
// unscaled.
constexpr double kIosPitchScale = 10.0 / 85;

// The match is exact, so "4G" finds no entry. "null" is also what `getCurrentNetTypeRaw` gives
// when a phone sends no text, so silence reads as no network.
constexpr std::pair<std::string_view, NET_STATE> NET_MAP[] = {{"null", NET_STATE::NET_NO},
                                                              {"2g", NET_STATE::NET_2G},
                                                              {"3g", NET_STATE::NET_3G},
                                                              {"4g", NET_STATE::NET_4G},
                                                              {"wifi", NET_STATE::NET_WIFI}};
constexpr std::pair<std::string_view, SDK_AGENT_CFG> SDK_AGENT_MAP[] = {{"qemsdk", SDK_AGENT_CFG::AGENT_QEMSDK}};

// Derives from `Owner` so that the callback registered in `load` can be bound to it.
struct Remembered : Owner {
    std::string clipboard;
    // Absent until `getOpSign` first needs it. Holds the file's raw text and not the tag, which is
    // worked out again on each call.
    std::optional<std::string> opsign;
    // Absent until `setMarketId`. An empty id counts as set and is given back as it is.
    std::optional<std::string> marketId;
};

Remembered& remembered() {
    return service<Remembered>();
}

// Stores text that comes in from the phone; the system's own clipboard is not touched. Called by
// the native side under its registered name, and directly by `delayGetFromClipboard`.
void gCopyToClipboard(const std::string& text) {
    remembered().clipboard = text;
}

/// For a method without arguments that both phones have under one name.
Answer askPhone(std::string_view method) {
    // The desktop takes the iOS branch too, so callers must cope with an absent answer.
    return platform().isAndroid() ? android(NativeInterface, method) : ios(method);
}

// A missing answer reads the same as a real "0".
std::string androidReading(std::string_view method) {
    return textOf(android(NativeInterface, method)).value_or("0");
}

// iOS is asked for one and the same method whichever height is wanted, so `androidMethod` matters
// on Android alone.
double keyboardHeight(std::string_view androidMethod) {
    const Answer answer = platform().isAndroid() ? android(AppActivity, androidMethod) : ios("getkeyboardHeight");
    return answer ? answer->asReal() : 0;
}

}  // namespace

void load() {
    Remembered& state = remembered();
    state.clipboard.clear();
    // With `opsign` absent again, the next `getOpSign` reads the file afresh.
    state.opsign = state.marketId = std::nullopt;
    nativeBridge().registerFunction("gCopyToClipboard",
                                    {&state, [](const std::string& text) { gCopyToClipboard(text); }});
}

// ---- The app and the device

Value getAppInfo() {
    // A missing answer, broken JSON and JSON of another kind, such as a list, all end as nil, so
    // callers have one case to test.
    const std::optional<Value> info = tryParseJson(textOf(askPhone("getAppInfo")).value_or(""));
    return info && info->isMap() ? *info : Value();
}

std::string getAppVersionName() {
    const Value info = getAppInfo();
    // The fixed version serves only when there is no map at all, not when the map lacks the key.
    return info.isNil() ? "18.12.7.1" : info["appVersionName"].toString();
}

std::string getAppBundleId() {
    // `sdk_util::isBaiduSDK` compares this id, and the desktop's fixed one does not match there.
    return platform().isDesktop() ? "com.mobl707.talvotest.win" : getAppInfo()["packageName"].toString();
}

std::optional<std::string> getUdid() {
    return textOf(platform().isAndroid() ? android(NativeConnector, "getLocalUdid")
                                         : ios("udid", Value::map({{"num1", 2}, {"num2", 3}})));
}

std::optional<std::string> getDeviceId() {
    return textOf(askPhone("getDeviceId"));
}

std::optional<std::string> getBDBindChanleId() {
    // Empty means that the platform has no such id; absent means that Android was asked and gave
    // no text.
    if (!platform().isAndroid()) return "";
    const std::optional<std::string> id = textOf(android(AppActivity, "getBDBindChanleId"));
    if (id) printRelease("CALL JNI [AppActivity:getBDBindChanleId] result : %s", *id);
    return id;
}

std::optional<std::string> getIpAddr() {
    const std::optional<std::string> address = textOf(ios("ipAddr"));
    if (address) printInfo("%s", *address);
    return address;
}

std::string getStorageEx() {
    return textOf(askPhone("getExStorage")).value_or(files().getWritablePath());
}

// ---- Readings

std::string getCurrentNetTypeRaw() {
    // The desktop answers without a native call and so counts as `NET_WIFI`.
    return platform().isDesktop() ? "wifi" : textOf(askPhone("getCurrentNetType")).value_or("null");
}

std::optional<NET_STATE> getCurrentNetType() {
    const std::string raw = getCurrentNetTypeRaw();
    for (const auto& [text, state] : NET_MAP) {
        if (text == raw) return state;
    }
    return std::nullopt;
}

std::string getNetSpeed() {
    return androidReading("getNetSpeed");
}

std::string getWifiRsii() {
    // The desktop passes the wifi test as well, and then gets its "0" from the default in
    // `androidReading`.
    return getCurrentNetType() == NET_STATE::NET_WIFI ? androidReading("getWifiRsii") : "0";
}

std::string getBattery() {
    return androidReading("getBattery");
}

std::optional<double> getPitch() {
    // The phones are tried in turn and the first answer wins; with neither, the pitch is absent
    // and not 0.
    if (const Answer pitch = android(NativeInterface, "getPitch")) return pitch->asReal();
    if (const Answer motion = ios("updateMotion", {})) return motion->asReal() * kIosPitchScale;
    return std::nullopt;
}

void startMotion() {
    ios("startUpdatesWithSliderValue", Value::map({{"sliderValue", 100}}));
}

// ---- The keyboard and the clipboard

double getInputHeight() {
    return keyboardHeight("getKeyBoardHeightCall");
}

double getInputHeightCur() {
    return keyboardHeight("getKeyBoardHeightCurCall");
}

void setCopyToClipboard(const std::string& text, bool showTips) {
    // `showTips` travels to iOS only; Android is given the text alone.
    android(NativeInterface, "copyToClipboard", {text});
    ios("copyToClipboard", Value::map({{"text", text}, {"showTips", showTips}}));
    if (platform().isDesktop()) inputDispatcher().setClipboardText(text);
}

std::string delayGetFromClipboard() {
    // iOS has the text in its answer, so it is stored at once. On Android the text reaches the
    // record later, through the registered function, and what is returned below is just the call's
    // own answer.
    if (const Answer text = ios("getFromClipboard")) gCopyToClipboard(text->toString());
    return textOf(android(NativeInterface, "getFromClipboard")).value_or("");
}

std::string pasteFromClipboard() {
    // Asks the phone nothing: it is the last text delivered, and empty after `load` until one
    // arrives.
    return remembered().clipboard;
}

// ---- Files. The phone changes them behind the file service's back, hence the purges.

void makeDir(const std::string& path) {
    android(NativeConnector, "makeDir", {path});
    // iOS makes the folder through the file service and not through a native method.
    if (platform().isIos()) files().createDirectory(path);
}

void removeFile(const std::string& path) {
    android(NativeConnector, "delFilesProcess", {path});
    ios("delFilesProcess", Value::map({{"file", path}}));
    files().purgeCachedEntries();
}

void removeDirectory(const std::string& path) {
    if (platform().isAndroid()) printRelease("deleteFilesByDirectory: %s", path);
    android(NativeConnector, "deleteFilesByDirectory", {path});
    ios("deleteFilesByDirectory", Value::map({{"path", path}}));
    files().purgeCachedEntries();
}

void fileRename(const std::string& from, const std::string& to) {
    if (platform().isDesktop()) return;
    const Answer answer = platform().isAndroid()
                              ? android(NativeInterface, "fileRename", {from, to})
                              : ios("fileRename", Value::map({{"rename_file", from}, {"new_file", to}}));
    // The purge runs whatever the answer was, before success is judged.
    files().purgeCachedEntries();
    // Only the integer 1 is success. No answer, or another number, is logged as a failure with
    // both paths, and the caller is not told.
    if (integerOf(answer) == 1) return printRelease("=====%s fileRename success=====", platform().getName());
    printRelease("=====%s fileRename fail rename_file is: %s, new_file is:%s========", platform().getName(), from, to);
}

std::string getGalleryPath() {
    if (!platform().isAndroid()) return "";
    const Answer path = android(NativeInterface, "getGalleryPath");
    // Without an answer the path is built from the storage root: "/sdcard" would give
    // "/sdcard/DCIM/".
    return path ? path->toString() : getStorageEx() + "/DCIM/";
}

std::string refreshMediaPhoto(const std::string& path) {
    return textOf(android(NativeInterface, "refreshMediaPhoto", {path})).value_or("");
}

// ---- The app's life

void doReStartGame() {
    Node* scene = Game.getNowScenceObj();
    // The wait is hung on the current scene and bound to it, so without a scene nothing is
    // scheduled.
    if (scene && platform().isAndroid()) scene->doSthDelay({scene, [] { doReStartGameAfterApk(); }}, kRestartDelay);
}

void doReStartGameAfterApk() {
    android(NativeInterface, "doReStartGame");
}

void updateApp(const std::string& path) {
    android(NativeInterface, "updateApp", {path});
    ios("updateApp", Value::map({{"url", path}}));
}

Value goAppStoreByUrl(const std::string& url) {
    return ios("openAppStore", Value::map({{"url", url}})).value_or(Value());
}

void copyApkSoProcess() {
    android(NativeInterface, "copyApkSoProcess");
}

void renameNewSoFile(const std::string& from, const std::string& to) {
    android(NativeInterface, "soFilesProcess", {from, to});
}

void updateSo(bool noRestart) {
    const std::string folder = installation().UPDATE_FULL_PATH + "res/";
    const std::string current = folder + "so/libgamecore.so";
    const std::string patched = folder + "so/libgamecoreNew.so";
    // Gives "res/so/libgamecore.patch" under the update folder, beside both library files.
    const std::string patch = folder + std::string(kLibraryPatch);

    // Removes what an interrupted run may have left, so that the patch writes to a fresh file.
    removeFile(patched);
    // Half a library must never replace the one that works.
    nativeBridge().exePatchFile(kLibraryPatchMode, current, patched, patch) ? fileRename(patched, current)
                                                                            : removeFile(patched);
    // The patch goes whether it worked or not, so that it is not there to be applied again to a
    // library already patched.
    removeFile(patch);
    if (!noRestart) doReStartGame();
}

// ---- The channel

std::optional<int> joinQQGroup(const std::string& key, const std::string& number) {
    // iOS's answer is dropped, so the result can only come from Android, which needs the key but
    // not the number.
    ios("joinQQGroup", Value::map({{"key", key}, {"qq", number}}));
    return integerOf(android(NativeInterface, "joinQQGroup", {key}));
}

std::string getOpSign() {
    std::optional<std::string>& text = remembered().opsign;
    // `text` refers to the remembered field, so the file is read once until the next `load`, even
    // when it is missing.
    if (!text) text = string_util::trim(files().read("op.sig").value_or(""));
    // Covers a missing file and one of nothing but blanks, and the default is remembered like a
    // real text.
    if (text->empty()) text = R"({"channel": "game_test"})";

    // The file may hold a JSON map or the bare tag: {"channel": "abc"} and abc both give "abc",
    // and "abc_ios" on iOS.
    const Value sign = tryParseJson(*text).value_or(Value(*text));
    const std::string tag = (sign.isMap() ? sign["channel"] : sign).toString();
    return platform().isIos() ? formatText("%s_ios", tag) : tag;
}

std::string getOpid() {
    return getOpSign();
}

void setMarketId(const std::string& id) {
    remembered().marketId = id;
}

std::string getMarketId() {
    // Until an id is set the channel tag stands in, with its "_ios" ending on iOS.
    return remembered().marketId ? *remembered().marketId : getOpSign();
}

SDK_AGENT_CFG getOpAgent(std::string_view plat) {
    for (const auto& [tag, agent] : SDK_AGENT_MAP) {
        if (tag == plat) return agent;
    }
    // A tag that is not in the table, the empty one included, is taken for the game's own agent.
    return SDK_AGENT_CFG::AGENT_SELFUSE;
}

std::string generatePayOrder() {
    return common_util::randomString(13, 10);
}

std::string withoutSecrets(const std::string& url) {
    const std::string& token = settings().testPurchaseToken;
    // The mask has a fixed length, so it does not show how long the token is. With no token set,
    // the address comes back unchanged.
    return token.empty() ? url : string_util::replaceAll(url, token, "********");
}

}  // namespace platform_util
