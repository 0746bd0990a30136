#pragma once

#include "engine/core/Fields.h"

/// Switches for developers and testers.
struct DebugSwitches {
    std::string AndroidInnerTestChannel;
    std::string Windows_ChannelId;
    bool D_RENDER = false;
    bool D_SKELETON_SLOTS = false;
    bool D_SKELETON_BONE = false;
    bool SHOW_TIME_OUT = false;
    bool OPEN_ALL_SYS = false;
    bool USE_BATTLE_TEST = false;
    bool USE_SKILL_TEST = false;
    bool USE_SLG_MAP_EDITOR = false;
    bool USE_TEST_RELOAD = false;
    bool SLG_DEBUG_MODOl = false;
    bool USE_DUP_AREA_EDITOR = false;
    bool CHECK_GAME_CONFIG = false;
    /// The local server carries out GM commands; off, it refuses them.
    bool SERVER_GM = false;
    FIELDS(AndroidInnerTestChannel, Windows_ChannelId, D_RENDER, D_SKELETON_SLOTS, D_SKELETON_BONE, SHOW_TIME_OUT,
           OPEN_ALL_SYS, USE_BATTLE_TEST, USE_SKILL_TEST, USE_SLG_MAP_EDITOR, USE_TEST_RELOAD, SLG_DEBUG_MODOl,
           USE_DUP_AREA_EDITOR, CHECK_GAME_CONFIG, SERVER_GM)

    /// Every battle may be skipped; follows the debug level.
    bool DUP_PASS = false;
};

/// The contents of settings.json, which docs/settings.md explains. The game itself flips some of the switches.
struct Settings {
    std::string appVersion;
    int debugLevel = 0;
    int designWidth = 640;
    int designHeight = 1136;
    std::string updateFolderName = "update";

    std::vector<std::string> apiHosts;
    std::string pointsHost;
    std::string trackingHost;
    std::string testPurchaseHost;
    std::string soundUploadHost;
    std::string phoneLookupHost;
    /// Without a scheme.
    std::string objectStoreHost;
    std::string probeHost;
    std::string testRecordingUrl;
    std::string questionnaireUrl;

    std::string loginPassPhrase;
    std::string databasePassPhrase;
    std::string signingKey;
    std::string trackingKey;
    /// Ed25519, in hexadecimal.
    std::string updatePublicKey;
    std::string testPurchaseToken;
    std::string defaultAccount;
    std::string chatGroupKey;
    std::string chatGroupNumber;

    bool AUTO_LOGIN = false;
    bool UPDATE_PATCH_TESTER = false;
    bool WinTestSubPkgDL = false;
    bool SHOW_RCG = true;
    bool SHOW_WAIT_NET = true;
    int story_char_velo = 200;
    DebugSwitches DebugCfg;

    FIELDS(appVersion, debugLevel, designWidth, designHeight, updateFolderName, apiHosts, pointsHost, trackingHost,
           testPurchaseHost, soundUploadHost, phoneLookupHost, objectStoreHost, probeHost, testRecordingUrl,
           questionnaireUrl, loginPassPhrase, databasePassPhrase, signingKey, trackingKey, updatePublicKey,
           WinTestSubPkgDL, testPurchaseToken, defaultAccount, chatGroupKey, chatGroupNumber, AUTO_LOGIN,
           UPDATE_PATCH_TESTER, SHOW_RCG, SHOW_WAIT_NET, story_char_velo, DebugCfg)

    // These two follow the platform; start-up sets them.
    bool RELEASE_VERSION = false;
    bool SHOW_ERROR_IN_SCRN = true;

    /// Throws an `Error` that names the file when it is missing or damaged.
    static Settings read(const std::string& path);
    /// Puts back the file's values of the switches that the game changes while it runs.
    void resetSwitches();
};

/// The form of every key that signs requests to the operator's web API: this many ASCII letters and digits.
inline constexpr size_t kSigningKeyLength = 32;
bool isSigningKey(std::string_view key);

/// Read from the installed settings.json on first use.
Settings& settings();
