// The download queue of `HttpCom`. An archive goes through size, file, signature, check and unpacking.
#include "Game.h"
#include "config/Settings.h"
#include "data/Installation.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "lib/SubPkgHandler.h"
#include "util/HttpCom.h"
#include "util/common_util.h"
#include "util/platform_util.h"
#include "util/string_util.h"

namespace {

constexpr double kTickInterval = 0.1;
constexpr int kStartDelayTicks = 2;
// At 0.1 a tick this is about 15 seconds.
constexpr int kIdleTickLimit = 150;
constexpr int kReadyStateDone = 4;
constexpr int kNotFound = 404;

/// Downloads share their folder with local storage, whose files have none of these endings.
constexpr std::string_view kDownloadEndings[] = {".zip", ".apk", ".ipa"};

std::string signatureUrlOf(std::string url) {
    // The ending goes before the query: `a/9.zip?v=2` becomes `a/9.zip.sig?v=2`. Without a query
    // or fragment it is simply appended.
    return url.insert(std::min(url.find_first_of("?#"), url.size()), ".sig");
}

/// The folder that the address's archive lies in, when it is a plain word: it tells one kind of archive from another,
/// such as model 9 (`game_model/9.zip`) from sub-package 9 (`aos/9.zip`). A host name is no such word.
std::string_view kindOf(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const size_t nameStart = path.find_last_of("/\\");
    if (nameStart == std::string_view::npos) return {};
    const std::string_view folder = path.substr(0, nameStart);
    const std::string_view kind = folder.substr(folder.find_last_of("/\\") + 1);
    const auto plain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
    return !kind.empty() && std::ranges::all_of(kind, plain) ? kind : std::string_view{};
}

}  // namespace

std::string HttpCom::fileNameOf(std::string_view url) {
    // The query is cut off first, so `get.php?f=x.zip` counts as `get.php` and gives an empty
    // name.
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    const bool allowed = std::ranges::any_of(kDownloadEndings, [&](auto ending) { return name.ends_with(ending); });
    return allowed && isContainedPath(name) ? std::string(name) : "";
}

std::string HttpCom::localFileOf(std::string_view url) {
    const std::string name = fileNameOf(url);
    if (name.empty()) return "";
    // An app package keeps its own name, under which an interrupted download goes on.
    if (!name.ends_with(".zip")) return files().getWritablePath() + string_util::replaceAll(name, ".apk", ".zip");
    const std::string_view kind = kindOf(url);
    // `game_model/9.zip` is saved as `game_model-9.zip`, and an archive without a plain folder
    // keeps its bare name.
    return files().getWritablePath() + (kind.empty() ? "" : std::string(kind) + "-") + name;
}

int64_t HttpCom::getRecvSize() const {
    if (!download_) return 0;
    // Once the file is in, `request` is used for the signature, whose byte count would make the
    // progress jump back.
    return download_->received ? totalSize_ : httpClient().getReceivedBytes(download_->request);
}

bool HttpCom::isAskedFor(const std::string& url) const {
    // An address can be in one of three places: under way, waiting out its start delay, or queued.
    return (download_ && download_->job.url == url) || (nowHttpWork_ && nowHttpWork_->url == url) ||
           std::ranges::count(requestQueue_, url, &Job::url) > 0;
}

void HttpCom::requestUpdatePkg(const std::string& url, const std::string& renameTo, bool resume, bool threadUnzip) {
    // Just the address is compared, so a repeated request is dropped even when its other arguments
    // differ.
    if (isAskedFor(url)) return;
    scheduleUpdate(kTickInterval);
    requestQueue_.push_back({url, renameTo, resume, threadUnzip});

    // An app package is large, so it makes way and goes on afterwards.
    if (!download_ || download_->job.renameTo.empty()) return;
    // Queued behind the new request, with resume set so that the partial file is used. This must
    // come before dropDownload, which takes away the job read here.
    requestQueue_.push_back({download_->job.url, download_->job.renameTo, true, false});
    dropDownload();
    prepareNewDownload();
}

void HttpCom::prepareNewDownload() {
    // Without this call the state stays BUSY after a failure, and update takes nothing more from
    // the queue. While a job waits or runs, the call changes nothing.
    if (!download_ && !nowHttpWork_) workState_ = WorkState::IDLE;
}

void HttpCom::clear() {
    // The dropped download is not announced by any event.
    if (download_) dropDownload();
    requestQueue_.clear();
    nowHttpWork_.reset();
    workState_ = WorkState::IDLE;
    idleTick_ = 0;
    apkUpdFile_.clear();
    unzipThAlls_.clear();
}

void HttpCom::update(double /*dt*/) {
    if (workState_ == WorkState::IDLE && !requestQueue_.empty()) {
        nowHttpWork_ = requestQueue_.front();
        requestQueue_.pop_front();
        workState_ = WorkState::BUSY;
        delayDo_ = kStartDelayTicks;
    }
    // The delay of 2 is tested from the tick that takes the job: 2, then 1, then 0, so the job
    // starts two ticks later. The exchange empties nowHttpWork_ before the job runs, so that
    // prepareNewDownload can free the queue from inside it.
    if (nowHttpWork_ && delayDo_-- <= 0) doUpdatePkg(*std::exchange(nowHttpWork_, std::nullopt));

    // totalSize_ is above 0 only while download_ is set, since dropDownload clears both; the
    // dereference below depends on that.
    if (totalSize_ > 0) {
        dispatchHttpEvent(HttpEvent::HTTP_PROCESS_EVENT,
                          {download_->job.url, download_->file, totalSize_, getRecvSize()});
    } else if (++idleTick_ > kIdleTickLimit && !download_ && !nowHttpWork_ && requestQueue_.empty()) {
        // Ticking stops only with an empty queue, so a held queue goes on by itself once it is
        // freed. The next requestUpdatePkg starts the ticks again.
        unscheduleUpdate();
        idleTick_ = 0;
    }
}

void HttpCom::doUpdatePkg(const Job& job) {
    printRelease("[doUpdatePkg] %s %s %s", job.url, job.renameTo, job.resume);
    // Set up before the checks below, because failDownload takes the address and file for its
    // event from download_.
    download_ = std::make_unique<Download>();
    download_->job = job;
    download_->file = localFileOf(job.url);

    if (platform_util::getCurrentNetType() == NET_STATE::NET_NO) return failDownload("NET_NO");
    if (download_->file.empty()) return failDownload("not an archive or an app package", true);
    // The worker has already been given this archive in this run, so the job ends without an event
    // and the queue goes on.
    if (job.threadUnzip && unzipThAlls_.contains(download_->file)) {
        dropDownload();
        return prepareNewDownload();
    }
    // The callback belongs to the download, so dropping the download also ends the wait for its
    // size.
    querySize(job.url, {download_.get(), [this](int64_t size) { fetchFile(size); }});
}

void HttpCom::fetchFile(int64_t size) {
    if (size == 0) {
        printRelease("URL 地址错误，请检查后查看！");
        return failDownload("");
    }
    // From here on update sends progress events.
    totalSize_ = size;
    download_->request =
        httpClient().send({.url = download_->job.url, .saveTo = download_->file, .resume = download_->job.resume},
                          {download_.get(), [this](const HttpResponse& response) { onFileAnswer(response); }});
}

void HttpCom::onFileAnswer(const HttpResponse& response) {
    if (!response.isSuccess()) {
        printRelease("xhr.readyState is:%d %d", kReadyStateDone, response.status);
        return failDownload(response.statusText);
    }
    // Must be set before `request` is overwritten below, or getRecvSize would count the
    // signature's bytes.
    download_->received = true;
    if (!download_->job.renameTo.empty()) return placeAppPackage();
    download_->request =
        httpClient().send({signatureUrlOf(download_->job.url)},
                          {download_.get(), [this](const HttpResponse& signature) { onSignatureAnswer(signature); }});
}

void HttpCom::placeAppPackage() {
    const std::string target = download_->job.renameTo;
    common_util::renameFile(download_->file, target);
    // The move is judged by whether the target exists afterwards.
    if (!files().isRealFile(target)) return failDownload("cannot move the package to " + target);
    // Recorded before the finish event, so that its listeners can already read the path. The queue
    // is not freed here and stays held.
    apkUpdFile_ = target;
    finishDownload();
}

void HttpCom::onSignatureAnswer(const HttpResponse& response) {
    if (!response.isSuccess()) {
        files().removeFile(download_->file);
        // Only a 404 marks the archive as rejected; another failure, such as a 500, is reported
        // without that mark.
        return failDownload(response.statusText, response.status == kNotFound);
    }
    // Shared by both lambdas: the background check writes it and `checked` reads it afterwards.
    // The check holds its own copies of file, key and signature, since the download may be dropped
    // while it runs.
    const auto authentic = std::make_shared<bool>(false);
    const auto check = [authentic, file = download_->file, signature = response.body,
                        key = crypto::fromHex(settings().updatePublicKey).value_or("")] {
        *authentic = crypto::verifyEd25519(key, readWholeFile(file).value_or(""), signature);
    };
    const auto checked = [this, authentic] {
        if (!*authentic) {
            printRelease("%s does not bear the operator's signature", download_->job.url);
            files().removeFile(download_->file);
            return failDownload("bad signature", true);
        }
        dispatchHttpEvent(HttpEvent::HTTP_UNZIP_EVENT, {download_->job.url, download_->file});
        // A listener of the event just sent may have called clear, so download_ is tested again.
        if (download_) download_->job.threadUnzip ? unzipPkgThread() : unzipPkg();
    };
    io().runInBackground(check, {download_.get(), checked});
}

void HttpCom::unzipPkg() {
    printRelease("unzipPkg");
    // Unpacks within this call, so nothing else runs on this thread until it returns.
    onUnpacked(unpackArchive(download_->file, installation().UPDATE_FULL_PATH, &SubPkgHandler::installRound).error);
}

void HttpCom::unzipPkgThread() {
    printRelease("unzipPkgThread");
    // Entered before the work starts, so that a second job for the same file is skipped while the
    // first is still unpacking. onUnpacked takes it out again on failure.
    unzipThAlls_.insert(download_->file);
    unpackArchiveInBackground(download_->file, installation().UPDATE_FULL_PATH,
                              {download_.get(), [this](const UnpackResult& result) { onUnpacked(result.error); }},
                              &SubPkgHandler::installRound);
}

void HttpCom::onUnpacked(const std::string& error) {
    // The archive is removed whether or not it could be unpacked, so another try downloads it
    // again.
    files().removeFile(download_->file);
    files().purgeCachedEntries();
    if (error.empty()) {
        // Must come first, because prepareNewDownload does nothing while download_ is set. After a
        // failure the queue is not freed here.
        finishDownload();
        return prepareNewDownload();
    }
    printRelease("%s cannot be unpacked: %s", download_->file, error);
    // Lets the same archive be tried again, and must come before failDownload, after which its
    // file name is gone.
    unzipThAlls_.erase(download_->file);
    failDownload(error);
}

void HttpCom::finishDownload() {
    // Dropped before the event goes out, so that a listener may ask for the same address again
    // without being taken for a duplicate.
    const HttpEventData finished = dropDownload();
    dispatchHttpEvent(HttpEvent::HTTP_FINISH_EVENT, finished);
    Game.subPkgHandler->onFinishUrl(finished.url);
}

void HttpCom::failDownload(const std::string& message, bool rejected) {
    // Dropped first here too, so a listener can call prepareNewDownload and have it take effect.
    HttpEventData failed = dropDownload();
    failed.msg = message;
    failed.rejected = rejected;
    dispatchHttpEvent(HttpEvent::HTTP_FAIL_EVENT, failed);
}

/// Ends the download under way, keeping a partial file, and says which it was.
HttpEventData HttpCom::dropDownload() {
    // download_ is null from here on, while the local owner keeps the job and file alive until the
    // return value is built from them.
    const std::unique_ptr<Download> dropped = std::move(download_);
    httpClient().abort(dropped->request);
    // Ends the progress events, which update sends only for a size above 0.
    totalSize_ = 0;
    return {dropped->job.url, dropped->file};
}
