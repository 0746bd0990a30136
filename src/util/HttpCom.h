#pragma once

#include <deque>
#include <memory>
#include <set>

#include "engine/platform/HttpClient.h"
#include "lib/BaseCom.h"
#include "types/HttpEvent.h"

/// The client's HTTP service: requests that answer a callback, and a queue of downloads that report through
/// `HttpEvent`. After a failed download or a finished app package the queue is held until `prepareNewDownload`.
class HttpCom : public BaseCom {
public:
    using TextCallback = Callback<void(const std::string&)>;

    /// A multipart body, and what permits its upload.
    struct Upload {
        std::string Authorization;
        std::string boundary;
        std::string body;
    };

    // ---- Requests. `onOk` gets the body, even after "timeout" has gone to `onFail`.
    /// Where a callback is left out, an event takes its place.
    void httpGet(const std::string& url, TextCallback onOk = {}, TextCallback onFail = {});
    /// As `httpGet`, but a failure that follows the time-out is not reported again.
    void httpGetZip(const std::string& url, TextCallback onOk = {}, TextCallback onFail = {},
                    size_t maxBytes = std::numeric_limits<size_t>::max());
    void yunPost(const Upload& upload, const std::string& url, TextCallback onOk = {}, TextCallback onFail = {});
    /// The size of the address's target; 0 when it cannot be determined.
    void querySize(const std::string& url, Callback<void(int64_t)> answered);

    // ---- Downloads
    /// With `renameTo` the file is an app package, which is moved there. Otherwise it is an archive, which is checked
    /// against the signature beside it and unpacked into the update folder.
    void requestUpdatePkg(const std::string& url, const std::string& renameTo = {}, bool resume = false,
                          bool threadUnzip = false);
    /// Frees a held queue. A download that is under way is left to end.
    void prepareNewDownload();
    /// Where the app package that was finished in this run lies; empty when there is none.
    const std::string& getApkUpdFile() const { return apkUpdFile_; }
    void resetApkUpd() { apkUpdFile_.clear(); }
    int64_t getTotalSize() const { return totalSize_; }
    int64_t getRecvSize() const;
    bool getRequestEmpty() const { return requestQueue_.empty(); }
    /// The local paths of the archives that the worker thread has unpacked in this run, or is unpacking.
    const std::set<std::string>& getUnzipThAlls() const { return unzipThAlls_; }

    /// The last part of the address's path; empty unless it names an archive or an app package.
    static std::string fileNameOf(std::string_view url);
    /// Where that address is downloaded to; empty when it may not be. An archive's name carries the address's folder,
    /// so that kinds of archive that number their files alike keep apart.
    static std::string localFileOf(std::string_view url);

    void clear() override;
    void update(double dt) override;

protected:
    void doDestroy() override;

private:
    enum class WorkState { IDLE = 0, BUSY = 1 };

    struct Job {
        std::string url;
        std::string renameTo;
        bool resume;
        bool threadUnzip;
    };

    /// The download under way. It owns the callbacks of its steps, so dropping it ends them.
    struct Download : Owner {
        Job job;
        std::string file;
        HttpRequestId request;
        bool received = false;
    };

    void get(const HttpRequest& request, const TextCallback& onOk, const TextCallback& onFail, bool reportsLateFailure);
    void send(HttpRequest request, const TextCallback& onOk, const TextCallback& onFail, bool reportsLateFailure);
    void dispatchHttpEvent(std::string_view name, const HttpEventData& data);

    bool isAskedFor(const std::string& url) const;
    void doUpdatePkg(const Job& job);
    void fetchFile(int64_t size);
    void onFileAnswer(const HttpResponse& response);
    void placeAppPackage();
    void onSignatureAnswer(const HttpResponse& response);
    void unzipPkg();
    void unzipPkgThread();
    void onUnpacked(const std::string& error);
    void finishDownload();
    void failDownload(const std::string& message, bool rejected = false);
    HttpEventData dropDownload();

    std::deque<Job> requestQueue_;
    WorkState workState_ = WorkState::IDLE;
    /// Taken from the queue, and waiting out `delayDo_` ticks.
    std::optional<Job> nowHttpWork_;
    int delayDo_ = 0;
    std::unique_ptr<Download> download_;
    int64_t totalSize_ = 0;
    int idleTick_ = 0;
    std::string apkUpdFile_;
    std::set<std::string> unzipThAlls_;
    bool initFlag_ = true;
};
