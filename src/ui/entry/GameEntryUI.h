#pragma once

#include "ui/common/UIer.h"

struct HttpEventData;

/// Closes the entry screen; with `stay`, it only says that the game is being left.
using EntryExit = Callback<void(bool stay)>;

struct GameEntryParams {
    std::string layoutFile = "ui/common/GameEntryUI";
    std::string bg = {};
    std::string icon = {};
    /// 0 is the client itself; any other a sub-game with a version of its own.
    int gameid = 0;
    bool hidecircle = false;
    /// Of the running resources; by default the client's.
    std::string version = {};
    /// The game is ready.
    Callback<void(const EntryExit& exit, bool updated)> onenter = {};
};

enum class EntryState { none = 0, check = 1, update = 2, update_apk = 3, reload = 4, install = 5, enter = 6, exit = 7 };

/// Checks for updates, installs them, and prepares the game for the player to enter.
class GameEntryUI : public UIer {
public:
    explicit GameEntryUI(const GameEntryParams& params);

    EntryState getState() const { return state_; }
    /// `install` takes the downloaded file; `exit` stays on screen when it is given anything.
    void changeState(EntryState state, const std::string& argument = {});

private:
    void buildView();
    void addVersionLine();
    void showTip(std::string_view key);
    void showPercent(int percent);
    void showProgress(const HttpEventData& progress);
    void askToRetry(Task retry);
    void listenToDownload(std::string_view event, Callback<void(const HttpEventData&)> handler);

    void showNetworkDialog();
    void check();
    void decideVersion();
    void offerAppPackage(int64_t size);
    void updateResources();
    void updateAppPackage();
    void requestDownload();
    void onDownloaded(const HttpEventData& download);
    void onDownloadFailed();
    void install(const std::string& file);
    void reload();
    void enter();
    void exit(bool stay);

    GameEntryParams params_;
    EntryState state_ = EntryState::none;
    std::string version_;
    std::string updVer_ = "0.0.0";
    /// What is being downloaded, and where an app package goes.
    std::string url_;
    std::string packagePath_;
    bool needInstall_ = false;
};
