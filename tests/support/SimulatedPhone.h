#pragma once

#include <map>
#include <set>

#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/platform/WebView.h"

/// A web view that remembers what it was given.
class SimulatedWebView : public WebView {
public:
    void loadURL(const std::string& address) override { url = address; }
    void loadHTMLString(const std::string& page) override { html = page; }
    void reload() override { ++reloads; }
    void setScalesPageToFit(bool scales) override { scalesToFit = scales; }

    std::string url;
    std::string html;
    int reloads = 0;
    bool scalesToFit = false;
};

/// A video that plays until the test calls `onCompleted`.
class SimulatedVideo : public VideoPlayer {
public:
    void setFileName(const std::string& fullPath) override { file = fullPath; }
    void setFullScreenEnabled(bool enabled) override { fullScreen = enabled; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void resume() override { playing = true; }
    void stop() override { playing = false; }

    std::string file;
    bool fullScreen = false;
    bool playing = false;
};

/// An Android phone or an iPhone with the publisher's SDK. Make it before the game starts, and `plugIn` again after a
/// restart. Its files are real, the SDK answers a frame later, and a method that its class lacks fails.
class SimulatedPhone : public NativeSide {
public:
    explicit SimulatedPhone(Platform::Target target);
    void plugIn();

    // ---- What a test may set
    Value appInfo;
    std::string netType = "wifi";
    std::string clipboard;
    /// Whom the SDK logs in.
    std::string account = "demo";
    std::string token = "tk-5f3a9c";
    /// What the microphone hears.
    std::string speech = "RIFF....WAVEhello";
    /// The answers of the methods that only report something, by method.
    std::map<std::string, Value, std::less<>> readings;
    /// Methods whose calls fail.
    std::set<std::string, std::less<>> broken;

    // ---- What a test may look at
    /// The arguments of each call of that method, oldest first.
    std::vector<Value> calls(std::string_view method) const;
    /// The payloads, decoded, of the SDK's entry of that name on this phone: "SDKPay", or "1".
    std::vector<Value> sdkRequests(std::string_view entry) const;
    const std::string& storage() const { return storage_; }
    Weak<SimulatedWebView> webView;
    Weak<SimulatedVideo> video;

    /// Calls one of the game's functions now, as the native side would.
    void tell(std::string_view function, const std::string& text = "");

    std::optional<Value> call(std::string_view className, std::string_view method, const Value& arguments) override;
    /// A patch is what is to be appended.
    bool exePatchFile(int mode, const std::string& oldFile, const std::string& newFile,
                      const std::string& patchFile) override;
    Ref<WebView> createWebView() override;
    Ref<VideoPlayer> createVideoPlayer() override;

private:
    bool isAndroid() const { return target_ == Platform::Target::Android; }
    Value argument(const Value& arguments, int position, std::string_view name) const;
    Value perform(std::string_view method, const Value& arguments);
    Value performOnFiles(std::string_view method, const Value& arguments);
    void handleSdkRequest(const std::string& entry);
    void tellLater(const std::string& function, const std::string& text);

    Platform::Target target_;
    std::string storage_;
    std::vector<std::pair<std::string, Value>> calls_;
};
