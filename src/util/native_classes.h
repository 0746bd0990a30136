#pragma once

#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"

/// The phone's classes that `platform_util` and `sdk_util` call. A call is absent when it fails, as it does on every
/// platform but its own.
namespace native {

inline constexpr std::string_view NativeInterface = "NativeInterface";
inline constexpr std::string_view NativeConnector = "NativeConnector";
inline constexpr std::string_view AppActivity = "com/mevra/main/AppActivity";
inline constexpr std::string_view Sdk = "com/mevra/main/Sdk";
inline constexpr std::string_view GameNativeBridge = "GameNativeBridge";

using Answer = std::optional<Value>;

inline Answer android(std::string_view className, std::string_view method,
                      std::initializer_list<Value> arguments = {}) {
    return nativeBridge().callAndroid(className, method, arguments);
}

inline Answer ios(std::string_view method, const Value& arguments = Value::map()) {
    return nativeBridge().callIos(GameNativeBridge, method, arguments);
}

inline std::optional<std::string> textOf(const Answer& answer) {
    return answer ? std::optional(answer->toString()) : std::nullopt;
}

inline std::optional<int> integerOf(const Answer& answer) {
    return answer ? std::optional(answer->asInt()) : std::nullopt;
}

}  // namespace native
