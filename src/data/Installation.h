#pragma once

#include <string>

/// An update across this version restarts the application instead of reloading it.
inline constexpr std::string_view LastReloadRestartVersion = "18.12.20.5";
/// Followed by a game id, the local-storage key of that game's resource version.
inline constexpr std::string_view GSubVerKey = "res_ver_";

/// Where updates live and which versions are installed; it survives a hot reload. Versions compare as texts.
struct Installation {
    /// Both end in a slash.
    std::string UPDATE_FULL_PATH;
    std::string CAPTURE_IMAGE_PATH;

    std::string ClientAppVersion;
    /// Of the resources.
    std::string gClientVersion;
    /// The resource version with which the process started.
    std::string gOldClientVersion;
    /// True from the first hot reload on.
    bool gReloadFlag = false;

    /// Creates the update and capture folders, and puts the update folder ahead of the installed files.
    void prepareFolders();
    /// Reads the update folder's version file; without a sound one, the resources are the application's own.
    void readVersion();
};

Installation& installation();
