/*
 * Passes calls both ways between the game and a native side that may be absent. Outgoing calls
 * test `side_` first, and the two static-method calls also test the platform, so a wrong phone or
 * a missing side gives an empty result. Incoming calls find their target by name in `functions_`,
 * which the game fills beforehand.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/core/Services.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/platform/WebView.h"

NativeBridge& nativeBridge() {
    return service<NativeBridge>();
}

std::optional<Value> NativeBridge::callAndroid(std::string_view className, std::string_view method,
                                               std::initializer_list<Value> arguments) {
    if (!side_ || !platform().isAndroid()) return {};
    // An empty optional means that the call failed, while an optional holding nil is a success
    // without a result.
    return side_->call(className, method, Value::list(arguments));
}

std::optional<Value> NativeBridge::callIos(std::string_view className, std::string_view method,
                                           const Value& arguments) {
    if (!side_ || !platform().isIos()) return {};
    return side_->call(className, method, arguments);
}

bool NativeBridge::exePatchFile(int mode, const std::string& oldFile, const std::string& newFile,
                                const std::string& patchFile) {
    return side_ && side_->exePatchFile(mode, oldFile, newFile, patchFile);
}

Ref<WebView> NativeBridge::createWebView() {
    return side_ ? side_->createWebView() : nullptr;
}

Ref<VideoPlayer> NativeBridge::createVideoPlayer() {
    return side_ ? side_->createVideoPlayer() : nullptr;
}

void NativeBridge::registerFunction(std::string name, Function function) {
    functions_[std::move(name)] = function;
}

bool NativeBridge::callFunction(std::string_view name, const std::string& text) {
    const auto found = functions_.find(name);
    // A name registered with an empty callback counts as unknown.
    if (found == functions_.end() || !found->second) return false;
    found->second(text);
    return true;
}
