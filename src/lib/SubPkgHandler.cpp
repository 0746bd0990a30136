/*
 * Downloads sub-package archives and battle models through `HttpCom`, one address of `httpQueue_`
 * after another. `getSubPkgFile` appends sub-packages, `pushToFront` puts a model ahead of them,
 * and `onFinishUrl` or a rejected failure takes an address off and requests the new front.
 * Callbacks kept in `waitUrls_` run from `onFinishUrl`. Beside the queue, `doCreatDirOrDown` works
 * through the listed sub-packages by number, making directories before it requests an archive.
 * Sub-packages have to wait until `fetchList` has filled `list_`; models do not.
 */
#include "lib/SubPkgHandler.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "data/Installation.h"
#include "engine/action/Actions.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "ui/common/LoadSpineWait.h"
#include "util/HttpCom.h"
#include "util/common_util.h"
#include "util/platform_util.h"

GAME_MODULE(SubPkgHandler)

namespace {

constexpr int kInnerTestChannel = 12299;
constexpr double kListRetryDelay = 5;
constexpr double kFirstPassDelay = 0.5;
constexpr const char* kModelFolder = "battle/model/";

bool downloadsHere() {
    return platform().isMobile() || settings().WinTestSubPkgDL;
}

std::string subPackageFolder() {
    const bool inner = platform_util::getAppInfo()["QEMVEL_ChanleId"].asInt() == kInnerTestChannel;
    return settings().objectStoreHost + "/subpkg/" + installation().ClientAppVersion +
           (inner ? "/inner/" : "/release_q7/") + (platform().isIos() ? "ios/" : "aos/");
}

std::string modelUrl(const std::string& id) {
    return settings().objectStoreHost + "/game_model/" + id + ".zip";
}

// Takes the text from the first digit up to the next slash, or to the end:
// battle/model/1023/skeleton gives 1023.
std::optional<std::string> getSpineIDFromPath(const std::string& path) {
    const size_t start = path.find_first_of("0123456789");
    if (start == std::string::npos) return std::nullopt;
    return path.substr(start, path.find('/', start) - start);
}

/// Each archive brings its own markers.
std::string markerOf(const std::string& name) {
    return "subPkgVerFile/" + name + ".txt";
}

std::vector<std::string> readDirectoryList(int number) {
    const std::string path = markerOf(formatText("subdir%d", number));
    const Value listed = tryParseJson(files().read(path).value_or("")).value_or(Value());
    std::vector<std::string> directories;
    for (const Value& directory : listed.items()) {
        // The names are later appended to the update folder's path, so one that leads out of it is
        // dropped here.
        if (isContainedPath(directory.text())) {
            directories.push_back(directory.text());
        } else {
            printRelease("%s names a directory outside the update folder: %s", path, directory);
        }
    }
    return directories;
}

bool wasHandedToUnpacking(const std::string& url) {
    return Game.httpCom->getUnzipThAlls().contains(HttpCom::localFileOf(url));
}

}  // namespace

SubPkgHandler::SubPkgHandler() : folder_(subPackageFolder()) {
    registerEventListener(GlobalEvent::ON_DUP_PASS, [this] { doCreatDirOrDown(); });
    registerEventListener(GlobalEvent::ON_BATTLE_GAME_FINISH, [this] { doCreatDirOrDown(); });
    registerEventListener(HttpEvent::HTTP_FAIL_EVENT,
                          [this](const Event& event) { onFailure(event.data.as<HttpEventData>()); });
    if (!downloadsHere()) return;
    fetchList();
    for (int number = 1; number <= kDirectoryListCount; ++number) subDirArr_[number - 1] = readDirectoryList(number);
}

// ---- Sub-packages

void SubPkgHandler::fetchList() {
    if (list_) return;
    Game.httpCom->httpGetZip(folder_ + "sub_pkg_cfg.txt", {this, &SubPkgHandler::takeInList},
                             {this, [this] { doSthDelay(&SubPkgHandler::fetchList, kListRetryDelay); }});
}

void SubPkgHandler::takeInList(const std::string& text) {
    const std::optional<Value> records = tryParseJson(text);
    // Text that is no JSON list is treated like a failed download: `list_` stays absent and the
    // fetch is tried again in 5 seconds.
    if (!records || !records->isList()) {
        doSthDelay(&SubPkgHandler::fetchList, kListRetryDelay);
        return;
    }
    // Set before the records are read, so that an empty list still counts as arrived and
    // `fetchList` stops asking.
    list_.emplace();
    for (const Value& record : records->items()) {
        const std::string file = record["file"].toString();
        if (isContainedPath(file)) list_->push_back({record["zname"].asInt(), file, record["ver"].toString()});
    }
}

std::optional<int> SubPkgHandler::firstUnfinished() {
    if (allDone_ || !list_) return std::nullopt;
    for (const SubPackage& package : *list_) {
        const std::string archive = formatText("%d.zip", package.zname);
        // A rejected archive is passed over, or it would hold up every one behind it. Once none is
        // left, `allDone_` spares later calls the file checks.
        if (!files().isFileExist(markerOf(archive)) && !rejected_.contains(folder_ + archive)) return package.zname;
    }
    allDone_ = true;
    printRelease("********** All SubPack Done! **********");
    return std::nullopt;
}

void SubPkgHandler::doCreatDirOrDown() {
    const std::optional<int> number = firstUnfinished();
    if (!number) return;
    if (*number >= 1 && *number <= kDirectoryListCount) {
        for (const std::string& directory : subDirArr_[*number - 1]) {
            // The archive is requested only in a pass where `checkDirNew` returns true for each
            // directory; the first false ends the pass.
            if (!common_util::checkDirNew(installation().UPDATE_FULL_PATH + directory)) return;
        }
    }
    // This address does not enter `httpQueue_`; only `requested_` knows of it.
    request(formatText("%s%d.zip", folder_, *number));
}

void SubPkgHandler::JustDoRepeatCreateOrDown(int passes) {
    for (int pass = 0; pass < passes; ++pass) doCreatDirOrDown();
}

void SubPkgHandler::repeatCreateOrDown(Node& host, int passes, double interval) {
    if (!downloadsHere()) return;
    const auto pass = act::sequence({act::call({this, &SubPkgHandler::doCreatDirOrDown}), act::delay(interval)});
    // Three passes with an interval of 2 start at about 0.5, 2.5 and 4.5 seconds.
    host.runSeq({act::delay(kFirstPassDelay), act::repeat(pass, passes)});
}

void SubPkgHandler::getSubPkgFile(bool start) {
    clearFinish();
    if (!start || !list_) return;
    for (const SubPackage& package : *list_) {
        const std::string url = folder_ + package.file;
        // A missing marker never equals the listed version, so a package that was never installed
        // is queued like an outdated one.
        if (files().read(markerOf(package.file)) == package.ver) continue;
        if (std::ranges::count(httpQueue_, url) > 0 || rejected_.contains(url) || wasHandedToUnpacking(url)) continue;
        // Only the first address of an empty queue is requested here; `leaveQueue` requests the
        // others in turn.
        if (httpQueue_.empty()) request(url);
        httpQueue_.push_back(url);
    }
}

bool SubPkgHandler::checkAllSubPkgFinish() const {
    const auto installed = [](const SubPackage& package) { return files().isFileExist(markerOf(package.file)); };
    return downloadsHere() && (!list_ || std::ranges::all_of(*list_, installed));
}

int SubPkgHandler::installRound(std::string_view entry) {
    // The update folder is searched as it is and under src/ and res/.
    for (const std::string_view searched : {"src/", "res/"}) {
        // At most one prefix is removed: res/battle/model/7/skeleton.png gives 1 and
        // src/Version.txt gives 2, but src/res/Version.txt gives 0.
        if (entry.starts_with(searched)) {
            entry.remove_prefix(searched.size());
            break;
        }
    }
    if (entry == "Version.txt" || entry.starts_with("subPkgVerFile/")) return 2;
    const bool skeleton =
        entry.ends_with("/skeleton.atlas") || entry.ends_with("/skeleton.png") || entry.ends_with("/skeleton.skel");
    return skeleton && entry.starts_with(kModelFolder) ? 1 : 0;
}

// ---- Models

bool SubPkgHandler::checkSpineFilesExist(const std::string& path) const {
    return std::ranges::all_of(std::array{".atlas", ".png", ".skel"},
                               [&](const char* extension) { return files().isFileExist(path + extension); });
}

void SubPkgHandler::checkFilePathForDL(const std::string& path) {
    clearFinish();
    const std::optional<std::string> id = getSpineIDFromPath(path);
    if (!id || path.find(kModelFolder) == std::string::npos) return;

    const std::string url = modelUrl(*id);
    if (checkSpineFilesExist(kModelFolder + *id + "/skeleton") || wasHandedToUnpacking(url)) {
        // An address that someone waits for has to run its course.
        if (!waitUrls_.contains(url)) std::erase(httpQueue_, url);
    } else if (pushToFront(url)) {
        // An entry without callbacks marks the address as awaited, so `clearFinish` leaves it
        // queued until `onFinishUrl`.
        waitUrls_.try_emplace(url);
    }
}

void SubPkgHandler::checkSubPkgSpine(const std::string& path, Task arrived) {
    const std::optional<std::string> id = getSpineIDFromPath(path);
    if (!id) return arrived();
    const std::string url = modelUrl(*id);
    pushToFront(url);
    // The result of `pushToFront` does not tell enough, since it is also false for an address
    // already queued. For one that is neither queued nor awaited the callback runs now.
    const bool coming = std::ranges::count(httpQueue_, url) > 0 || waitUrls_.contains(url);
    coming ? waitUrls_[url].push_back(arrived) : arrived();
}

bool SubPkgHandler::pushToFront(const std::string& url, bool showSpinner) {
    if (!downloadsHere() || rejected_.contains(url) || wasHandedToUnpacking(url)) return false;
    if (httpQueue_.empty()) {
        request(url);
    } else if (Game.httpCom->getRequestEmpty()) {
        // Addresses are queued but `HttpCom` reports no request, so the front one is requested
        // again to get the queue moving.
        request(httpQueue_.front());
    }
    if (std::ranges::count(httpQueue_, url) > 0) return false;

    // The download under way keeps running behind the new front. With A running in A, B, adding C
    // gives C, A, B; when A finishes it is removed by its address and C is requested.
    httpQueue_.push_front(url);
    if (showSpinner && Game.getNowScenceObj() && !spinner_) spinner_ = Game.tinyCom->openLoadSpineView();
    return true;
}

// ---- The queue

void SubPkgHandler::request(const std::string& url) {
    requested_.insert(url);
    Game.httpCom->requestUpdatePkg(url, {}, false, true);
}

void SubPkgHandler::clearFinish() {
    // One that is awaited stays until its unpacking has ended.
    std::erase_if(httpQueue_,
                  [this](const std::string& url) { return wasHandedToUnpacking(url) && !waitUrls_.contains(url); });
}

void SubPkgHandler::onFinishUrl(const std::string& url) {
    printRelease("Finish URL download : [%s]", platform_util::withoutSecrets(url));
    // Taken out before `leaveQueue` erases the entry, and run after it, because a callback may
    // queue or await further addresses.
    const std::vector<Task> waiting = std::move(waitUrls_[url]);
    leaveQueue(url);
    for (const Task& arrived : waiting) arrived();
}

void SubPkgHandler::leaveQueue(const std::string& url) {
    waitUrls_.erase(url);
    requested_.erase(url);
    std::erase(httpQueue_, url);
    if (waitUrls_.empty() && spinner_) std::exchange(spinner_, {})->destroy();
    clearFinish();
    if (!httpQueue_.empty()) request(httpQueue_.front());
}

void SubPkgHandler::onFailure(const HttpEventData& failure) {
    printRelease(">>> Failure URL download : [%s]!!! <<<", urlDecode(platform_util::withoutSecrets(failure.url)));
    // Failures of addresses that `request` did not hand over are ignored.
    if (!requested_.contains(failure.url)) return;
    Game.httpCom->prepareNewDownload();
    // Any failure other than a rejection is retried at once and as often as it occurs; the address
    // keeps its place in the queue.
    if (!failure.rejected) return request(failure.url);
    rejected_.insert(failure.url);
    leaveQueue(failure.url);
}

// `httpQueue_`, `waitUrls_` and `rejected_` are kept; emptying `requested_` makes `onFailure`
// ignore late news of the old requests, and `request` enters the front address anew.
void SubPkgHandler::clear() {
    // The files are the device's and not the player's, but a logout has emptied the queue of `HttpCom`.
    requested_.clear();
    if (!httpQueue_.empty()) request(httpQueue_.front());
}
