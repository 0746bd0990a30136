#pragma once

#include "engine/core/Callback.h"
#include "types/LoginType.h"

enum class NET_STATE { NET_NO = 0, NET_2G = 1, NET_3G = 2, NET_4G = 3, NET_WIFI = 4 };

/// The device's services. Where the desktop has none, or a native call fails, an operation gives its default and the
/// player is told nothing. The operator's web API is in `operator_api.h`.
namespace platform_util {

/// An update that holds this file, on the search path, patches the native library.
inline constexpr std::string_view kLibraryPatch = "so/libgamecore.patch";

/// A step of start-up: forgets what was remembered, and lets the native side deliver the clipboard.
void load();

// ---- The app and the device
/// What the phone says of the app and the device, as a map; absent on the desktop.
Value getAppInfo();
std::string getAppVersionName();
std::string getAppBundleId();
std::optional<std::string> getUdid();
std::optional<std::string> getDeviceId();
std::optional<std::string> getBDBindChanleId();
std::optional<std::string> getIpAddr();
/// The root of the external storage, or else the writable folder.
std::string getStorageEx();

// ---- Readings
/// Absent for a kind of network that the game does not know, which counts as connected.
std::optional<NET_STATE> getCurrentNetType();
std::string getCurrentNetTypeRaw();
std::string getNetSpeed();
std::string getWifiRsii();
std::string getBattery();
std::optional<double> getPitch();
void startMotion();

// ---- The keyboard and the clipboard
/// The soft keyboard's height in device pixels, when it last opened and now; 0 on the desktop or when unknown.
double getInputHeight();
double getInputHeightCur();
void setCopyToClipboard(const std::string& text, bool showTips = true);
/// Asks for the clipboard's text, which `pasteFromClipboard` has half a second later.
std::string delayGetFromClipboard();
std::string pasteFromClipboard();

// ---- Files, through the phone
void makeDir(const std::string& path);
void removeFile(const std::string& path);
void removeDirectory(const std::string& path);
void fileRename(const std::string& from, const std::string& to);
std::string getGalleryPath();
std::string refreshMediaPhoto(const std::string& path);

// ---- The app's life
/// Two seconds from now; only Android can.
void doReStartGame();
void doReStartGameAfterApk();
/// Hands an app package to the system's installer.
void updateApp(const std::string& path);
Value goAppStoreByUrl(const std::string& url);
void copyApkSoProcess();
void renameNewSoFile(const std::string& from, const std::string& to);
/// Applies `kLibraryPatch`.
void updateSo(bool noRestart = false);

// ---- The channel
/// Android's answer, where there is one.
std::optional<int> joinQQGroup(const std::string& key, const std::string& number);
/// The channel tag of the packaged file "op.sig".
std::string getOpSign();
std::string getOpid();
void setMarketId(const std::string& id);
std::string getMarketId();
SDK_AGENT_CFG getOpAgent(std::string_view plat);
std::string generatePayOrder();
/// The address as it may be logged.
std::string withoutSecrets(const std::string& url);

}  // namespace platform_util
