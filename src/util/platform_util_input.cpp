// The keyboard and the clipboard.
#include "engine/input/InputDispatcher.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "util/platform_util.h"

namespace {

constexpr std::string_view kAppActivity = "com/mevra/main/AppActivity";
constexpr std::string_view kNativeInterface = "NativeInterface";
constexpr std::string_view kIosBridge = "GameNativeBridge";

// On the desktop neither branch runs, so `answer` stays absent and the height is 0, as it is when
// a phone does not answer. iOS has a single method for both heights, so `androidMethod` is not
// used there.
double keyboardHeight(std::string_view androidMethod) {
    std::optional<Value> answer;
    if (platform().isAndroid()) answer = nativeBridge().callAndroid(kAppActivity, androidMethod);
    if (platform().isIos()) answer = nativeBridge().callIos(kIosBridge, "getkeyboardHeight", Value::map());
    return answer ? answer->asReal() : 0;
}

}  // namespace

double platform_util::getInputHeight() {
    return keyboardHeight("getKeyBoardHeightCall");
}

double platform_util::getInputHeightCur() {
    return keyboardHeight("getKeyBoardHeightCurCall");
}

// Just one of the three routes is taken. `showTips` matters on iOS alone: Android gets only the
// text, and the desktop leaves it with the input dispatcher.
void platform_util::setCopyToClipboard(const std::string& text, bool showTips) {
    if (platform().isAndroid()) {
        nativeBridge().callAndroid(kNativeInterface, "copyToClipboard", {text});
    } else if (platform().isIos()) {
        nativeBridge().callIos(kIosBridge, "copyToClipboard", Value::map({{"text", text}, {"showTips", showTips}}));
    } else {
        inputDispatcher().setClipboardText(text);
    }
}
