#pragma once

#include <map>

#include "engine/core/Callback.h"

class VideoPlayer;
class WebView;

/// The phone's own code, or a simulation of it.
class NativeSide : public Owner {
public:
    /// Calls a static method: on Android with a list of arguments, on iOS with a map of them or nothing. Absent when
    /// the call fails; a method without a result gives an absent `Value`.
    virtual std::optional<Value> call(std::string_view className, std::string_view method, const Value& arguments) = 0;
    /// Writes `newFile` from `oldFile` and a patch.
    virtual bool exePatchFile(int mode, const std::string& oldFile, const std::string& newFile,
                              const std::string& patchFile) = 0;
    virtual Ref<WebView> createWebView() = 0;
    virtual Ref<VideoPlayer> createVideoPlayer() = 0;
};

/// Carries calls between the game and the phone. On the desktop there is no native side, and every call fails.
class NativeBridge {
public:
    using Function = Callback<void(const std::string& text)>;

    void setNativeSide(NativeSide* side) { side_ = side; }

    /// Each fails on the other platform.
    std::optional<Value> callAndroid(std::string_view className, std::string_view method,
                                     std::initializer_list<Value> arguments = {});
    std::optional<Value> callIos(std::string_view className, std::string_view method, const Value& arguments = {});
    bool exePatchFile(int mode, const std::string& oldFile, const std::string& newFile, const std::string& patchFile);
    /// Empty without a native side.
    Ref<WebView> createWebView();
    Ref<VideoPlayer> createVideoPlayer();

    /// Names a function through which the native side answers later, replacing any of that name.
    void registerFunction(std::string name, Function function);
    /// For the native side, on the main thread; false when the game has no such function.
    bool callFunction(std::string_view name, const std::string& text = "");

private:
    Weak<NativeSide> side_;
    std::map<std::string, Function, std::less<>> functions_;
};

NativeBridge& nativeBridge();
