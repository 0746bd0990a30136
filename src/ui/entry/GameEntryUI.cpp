/*
 * Runs the start-up screen that stands between launching a game and entering it. The constructor
 * draws the screen, starts a network probe and, one short delay later, enters changeState, which
 * records the state and calls its handler. Each handler leads on to the next, either directly or
 * through a delayed call, a dialog button or a download event. The client installs an app package
 * or reloads its resources after a download, while a sub-game stores its new version and enters at
 * once. The handlers share url_, packagePath_, updVer_ and needInstall_, which must be set before
 * the request whose outcome depends on them.
 */
#include "ui/entry/GameEntryUI.h"

#include "Game.h"
#include "Startup.h"
#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "data/LocalDB.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "data/ServerListConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/SubPkgHandler.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/display.h"
#include "ui/common/layouts.h"
#include "util/HttpCom.h"
#include "util/common_util.h"
#include "util/debug_util.h"
#include "util/operator_api.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"
#include "util/sound_util.h"
#include "util/spine_util.h"

namespace {

constexpr double kStepDelay = 0.1;
constexpr double kReloadDelay = 0.2;
constexpr double kProbeTime = 0.3;
// A double, so that the size offered to the player keeps its fraction: 7864320 bytes give 7.5.
constexpr double kMegabyte = 1024 * 1024;
/// A larger app package is downloaded only with the player's consent.
constexpr int64_t kSilentPackageLimit = 5242880;

// The server list's `update_status`; any other means that the client is current.
constexpr int kResourceUpdate = 1;
constexpr int kAppUpdate = 2;

std::string subGameKey(int gameId) {
    return formatText("%s%d", GSubVerKey, gameId);
}

// The version that enter() compares with updVer_ to tell whether an update took place. For a
// sub-game it takes into account the version that onDownloaded stored after an earlier update, as
// well as the one the caller passes; with neither, the app's own version stands in.
std::string runningVersion(const GameEntryParams& params) {
    if (params.gameid == 0) return params.version.empty() ? installation().gClientVersion : params.version;
    const std::string stored = Game.localDB->getUsrValue(subGameKey(params.gameid)).value_or("");
    const std::string newest = std::max(stored, params.version);
    return newest.empty() ? installation().ClientAppVersion : newest;
}

// Runs at each construction, before a download can start. The package removed on Android is the
// one named after the version now running, from the same folder that packageFolder() gives.
void removeLeftovers() {
    platform_util::removeFile(installation().UPDATE_FULL_PATH + "res/qem_res/qem_logo.png");
    if (platform().isAndroid())
        platform_util::removeFile(platform_util::getStorageEx() + "/TALVO_" + installation().ClientAppVersion + ".apk");
}

/// Where the system's installer can read an app package.
std::string packageFolder() {
    return platform().isAndroid() ? platform_util::getStorageEx() + "/" : files().getWritablePath();
}

Task leaveGame() {
    return {&Game, [] { Game.exitGame(true); }};
}

}  // namespace

GameEntryUI::GameEntryUI(const GameEntryParams& params) : params_(params), version_(runningVersion(params)) {
    removeLeftovers();
    // The handlers are registered once, before any address is known. listenToDownload compares
    // with url_ when an event arrives, so they serve whichever download is under way by then.
    listenToDownload(HttpEvent::HTTP_PROCESS_EVENT, {this, &GameEntryUI::showProgress});
    listenToDownload(HttpEvent::HTTP_FINISH_EVENT, {this, &GameEntryUI::onDownloaded});
    listenToDownload(HttpEvent::HTTP_FAIL_EVENT, {this, &GameEntryUI::onDownloadFailed});
    listenToDownload(HttpEvent::HTTP_UNZIP_EVENT, {this, [this] {
                                                       // Unpacking is announced only for a resource update;
                                                       // during an app package download this event leaves
                                                       // the tip and the bar alone.
                                                       if (state_ != EntryState::update) return;
                                                       showPercent(100);
                                                       showTip("entry_upzip");
                                                   }});
    buildView();
    common_util::playSoundByConfig("LOGO");

    // The probe must start before the delayed checkNetWork below, which reads its outcome.
    Game.loginCom->probeNetWork();
    // While the login data says it is verifying, the update check is skipped and the game is
    // entered directly.
    const EntryState first = Game.loginDB->isVerifying() ? EntryState::enter : EntryState::check;
    doSthDelay([this, first] { Game.loginCom->checkNetWork() ? changeState(first) : showNetworkDialog(); }, kStepDelay);
}

// ---- What the player sees

void GameEntryUI::buildView() {
    Node& root = loadLayout(params_.layoutFile);
    root.setLocalZOrder(1);
    const Ref<Node> background = createLayoutNode("ui/login/loginBg");
    background->at("Panel_1/pan_qinghe").setVisible(false);
    addChild(background, -1);

    root.at("warnTips").setVisible(sdk_util::isThirdSDK());
    root.at("panVerify").setVisible(Game.loginDB->isVerifying());
    root.at("Panel_1").setVisible(!Game.loginDB->isVerifying());
    if (!params_.bg.empty()) root.at<ImageView>("img_bg").loadTexture(params_.bg);
    if (!params_.icon.empty()) root.at<ImageView>("img_icon").loadTexture(params_.icon);
    root.at("img_bg").setVisible(false);
    root.at("img_circle").setVisible(!params_.hidecircle);
    if (!params_.hidecircle) root.at("img_circle").runAction(act::repeatForever(act::rotateBy(1, 360)));

    showPercent(0);
    if (Text* percent = root.find<Text>("txt_prg")) percent->setString("");
    if (params_.gameid == 0) addVersionLine();
}

void GameEntryUI::addVersionLine() {
    const auto line =
        make<Text>("App:" + installation().ClientAppVersion + "  Res:" + version_, 20, Color{180, 180, 180});
    line->align({0, 1}, {10, display::size().height - 10});
    addChild(line, 10);
}

void GameEntryUI::showTip(std::string_view key) {
    getRoot().at<Text>("txt_tip").setString(stringCfgCom.content(key));
}

void GameEntryUI::showPercent(int percent) {
    LoadingBar& bar = getRoot().at<LoadingBar>("loadingBar");
    bar.setPercent(percent);
    // Dividing by 100.0 keeps the fraction, where integer division would hold the fish at 0 until
    // 100. On a bar 400 wide, 25 percent puts it at x 100.
    bar.at("fish_swim").setPositionX(percent / 100.0 * bar.getContentSize().width);
    if (Text* label = getRoot().find<Text>("txt_prg")) label->setString(formatText("%d%%", percent));
}

void GameEntryUI::showProgress(const HttpEventData& progress) {
    if (state_ != EntryState::update && state_ != EntryState::update_apk) return;
    // Multiplying before dividing keeps the integer result exact to a percent: 3145728 of 12582912
    // bytes give 25. The divisor is at least 1, so a total of 0 cannot divide by zero, and the
    // result never exceeds 100.
    const int percent = int(std::min<int64_t>(100, progress.recvSize * 100 / std::max<int64_t>(1, progress.totalSize)));
    showPercent(percent);
    if (percent == 100) return showTip("entry_upzip");

    showTip(state_ == EntryState::update_apk ? "entry_update_apk" : "entry_update");
    Text& tip = getRoot().at<Text>("txt_tip");
    // A layout without the percentage label gets the number in the tip instead. showTip has just
    // reset the text, so the numbers do not pile up from one event to the next.
    if (!getRoot().find("txt_prg")) tip.setString(formatText("%s %i%%", tip.getString(), percent));
}

void GameEntryUI::askToRetry(Task retry) {
    showConfirmTip({.sTip = stringCfgCom.content("entry_upd_fail"),
                    .sBtnName1 = stringCfgCom.content("entry_upd_retry"),
                    .sBtnName2 = stringCfgCom.content("exit"),
                    .fCallBack1 = retry,
                    .fCallBack2 = leaveGame()});
}

// Passes an event on only if it concerns the file now in url_, so events of other downloads do not
// move this screen.
void GameEntryUI::listenToDownload(std::string_view event, Callback<void(const HttpEventData&)> handler) {
    listenCustomEvent(event, [this, handler](const Event& heard) {
        if (const auto& data = heard.data.as<HttpEventData>(); data.url == url_) handler(data);
    });
}

// ---- The states

void GameEntryUI::changeState(EntryState state, const std::string& argument) {
    // The state is stored before its handler runs. requestDownload relies on this, as it reads
    // state_ to tell an app package from a resource update.
    switch (state_ = state) {
        case EntryState::none: return;
        case EntryState::check: return check();
        case EntryState::update: return updateResources();
        case EntryState::update_apk: return updateAppPackage();
        case EntryState::install: return install(argument);
        case EntryState::enter: return enter();
        case EntryState::exit: return exit(!argument.empty());
        // The delay hands control back first, so the tip can be drawn before the reload begins.
        case EntryState::reload: showTip("entry_reload"); doSthDelay([this] { reload(); }, kReloadDelay);
    }
}

// Comes back after each failed attempt until the network answers or the player leaves. Success
// always goes on to the check state, even if the constructor had meant to enter directly.
void GameEntryUI::showNetworkDialog() {
    askToRetry({this, [this] {
                    // The answer comes from a lookup in the background, which must be a fresh one.
                    Game.loginCom->probeNetWork();
                    doSthDelay(
                        [this] {
                            if (!Game.loginCom->checkNetWork()) return showNetworkDialog();
                            // check() waits until the server list has entries, so the list is
                            // requested again before going there.
                            platform_util::getSvrList();
                            changeState(EntryState::check);
                        },
                        kProbeTime);
                }});
}

// Polls by calling itself after each delay for as long as the server list is empty. The version is
// decided only once there is a list.
void GameEntryUI::check() {
    showTip("entry_check");
    doSthDelay([this] { ServerListConfig().empty() ? check() : decideVersion(); }, kStepDelay);
}

// Picks the one way forward from the channel's offer. An app update first asks for the package's
// size, and the state stays at check until offerAppPackage receives it. The debugging reload runs
// only while gReloadFlag is unset; otherwise the game is entered.
void GameEntryUI::decideVersion() {
    const ChannelInfo& offer = g_channelInfo();
    if (offer.update_status == kResourceUpdate) {
        changeState(EntryState::update);
    } else if (offer.update_status == kAppUpdate) {
        Game.httpCom->querySize(offer.apkpath.value_or(""), {this, &GameEntryUI::offerAppPackage});
    } else if (settings().DebugCfg.USE_TEST_RELOAD && !installation().gReloadFlag) {
        startup::hotReload();
    } else {
        changeState(EntryState::enter);
    }
}

void GameEntryUI::offerAppPackage(int64_t size) {
    const Task accept{this, [this] {
                          // Set before the download starts, because onDownloaded uses it to choose
                          // between installing and reloading.
                          needInstall_ = true;
                          changeState(EntryState::update_apk);
                      }};
    // A package of exactly 5242880 bytes, which is 5 times kMegabyte, still goes ahead without
    // asking; one byte more brings up the dialog.
    if (size <= kSilentPackageLimit) return accept();
    showConfirmTip({.sTip = stringCfgCom.contentfmt("apkfull_upd_tip", size / kMegabyte),
                    .sBtnName2 = stringCfgCom.content("exit"),
                    .fCallBack1 = accept,
                    .fCallBack2 = leaveGame()});
}

void GameEntryUI::updateResources() {
    showTip("entry_update");
    // Without a version in the offer the previous value stays, at first "0.0.0". The value matters
    // later: a sub-game stores it, reload() weighs a restart by it, and enter() reports from it
    // whether there was an update.
    updVer_ = g_channelInfo().gamein_version.value_or(updVer_);
    url_ = g_channelInfo().update_url.value_or("");
    printLog("LOG", "GameEntryUI:downloadUpdZip   %s", url_);
    requestDownload();
}

void GameEntryUI::updateAppPackage() {
    showTip("entry_update_apk");
    url_ = g_channelInfo().apkpath.value_or("");
    packagePath_ = packageFolder() + HttpCom::fileNameOf(url_);
    printRelease("silenceUpdApk: %s", packagePath_);
    // A package already at this path is installed without being downloaded again. The path is set
    // first, since both this test and requestDownload use it.
    if (files().isRealFile(packagePath_)) return changeState(EntryState::install, packagePath_);
    Game.httpCom->prepareNewDownload();
    Game.httpCom->resetApkUpd();
    requestDownload();
}

void GameEntryUI::requestDownload() {
    Game.httpCom->requestUpdatePkg(url_, packagePath_, state_ == EntryState::update_apk);
}

// The retry clears the way for a new download and asks for the same file, as url_, packagePath_
// and state_ have not changed since the failed request.
void GameEntryUI::onDownloadFailed() {
    askToRetry({this, [this] {
                    Game.httpCom->prepareNewDownload();
                    requestDownload();
                }});
}

void GameEntryUI::onDownloaded(const HttpEventData& download) {
    if (state_ == EntryState::check) return;
    // For the client, the file's path matters only to install; the reload state ignores its
    // argument.
    if (params_.gameid == 0) return changeState(needInstall_ ? EntryState::install : EntryState::reload, download.file);
    // Stored only now that the download has finished, so a failed one leaves the old version on
    // record. runningVersion reads it at the next start.
    Game.localDB->insertUsrValue(subGameKey(params_.gameid), updVer_);
    changeState(EntryState::enter);
}

// A package that arrives as .zip is renamed, not unpacked: "game.zip" becomes "game.apk". On
// Android the renamed file goes to the folder that the system's installer can read; elsewhere it
// stays where it was. A file with any other ending is handed over as it is.
void GameEntryUI::install(const std::string& file) {
    showTip("entry_install");
    showPercent(100);
    std::string package = file;
    if (file.ends_with(".zip")) {
        package.replace(package.rfind(".zip"), std::string::npos, ".apk");
        if (platform().isAndroid()) package = packageFolder() + HttpCom::fileNameOf(package);
        common_util::renameFile(file, package);
        files().removeFile(file);
    }
    platform_util::updateApp(package);
}

void GameEntryUI::reload() {
    // A library patch on a mobile device takes precedence, and neither the version check nor the
    // hot reload below is reached.
    if (platform().isMobile() && files().isFileExist(platform_util::kLibraryPatch)) return platform_util::updateSo();

    // Cached file entries go first, so that readVersion does not look the version up through
    // entries from before the update.
    files().purgeCachedEntries();
    installation().readVersion();
    const std::string dashes(60, '-');
    printRelease("%s", dashes);
    printRelease("- gOldClientVersion             = %s", installation().gOldClientVersion);
    printRelease("- LastReloadRestartVersion      = %s", LastReloadRestartVersion);
    printRelease("- self._updVer                  = %s", updVer_);
    printRelease("%s", dashes);

    // Restarts only if the update crosses LastReloadRestartVersion. With that at 1.3.0, going from
    // 1.2.0 to 1.4.0 restarts the game, while going from 1.3.5 to 1.4.0 is a hot reload.
    if (installation().gOldClientVersion <= LastReloadRestartVersion && LastReloadRestartVersion < updVer_) {
        printRelease("=============== (reStartGame) Reload ===============");
        platform_util::doReStartGame();
    } else {
        printRelease("=============== (doHotfix) Reload ===============");
        startup::hotReload();
    }
}

void GameEntryUI::enter() {
    showTip("entry_enter");
    showPercent(100);
    printPerformancePoint();
    printMemoryUsage("Before Enter Login Scene");
    // Configuration is loaded and the modules are set up before onenter runs, so its receiver
    // finds both in place.
    ConfigCom::InitAll();
    Game.initGameModule();
    printMemoryUsage("After Enter Login Scene");
    printPerformancePoint();

    const auto handOver = [this] {
        spine_util::release();
        Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
        // The receiver gets exit() as a callback and decides when this screen closes. If nothing
        // was downloaded, updVer_ is still "0.0.0", which is not above an ordinary version such as
        // "1.2.0", so the second argument is false.
        params_.onenter({this, &GameEntryUI::exit}, updVer_ > version_);
    };
    doSthDelay(handOver, kStepDelay);
}

// Without stay the screen destroys itself, so nothing may touch its nodes afterwards. With stay it
// remains, and hiding the back button keeps the player from leaving a second time.
void GameEntryUI::exit(bool stay) {
    state_ = EntryState::exit;
    if (!stay) return destroy();
    showTip("entry_exit");
    getRoot().at("btn_back").setVisible(false);
}
