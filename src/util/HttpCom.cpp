// The requests of `HttpCom`; its download queue is in HttpComDownloads.cpp.
#include "util/HttpCom.h"

#include "Game.h"
#include "lib/SubPkgHandler.h"
#include "util/platform_util.h"

GAME_MODULE(HttpCom)

namespace {

constexpr double kTimeOut = 8;
// A fixed value for the log line; it is not read from the response.
constexpr int kReadyStateDone = 4;

/// Also true when its owner has gone, since then nobody wants the answer at all.
bool wasGiven(const HttpCom::TextCallback& callback) {
    // The token tells whether a callback was bound, not whether its owner still lives. A callback
    // whose owner has gone is therefore not replaced by an event.
    return callback.ownerToken() != nullptr;
}

}  // namespace

void HttpCom::httpGet(const std::string& url, TextCallback onOk, TextCallback onFail) {
    get({url}, onOk, onFail, true);
}

void HttpCom::httpGetZip(const std::string& url, TextCallback onOk, TextCallback onFail, size_t maxBytes) {
    get({.url = url, .maxBytes = maxBytes}, onOk, onFail, false);
}

// Puts an event in place of each missing callback separately: with only onOk given, the body goes
// to it and a failure goes out as HTTP_FAIL_EVENT.
void HttpCom::get(const HttpRequest& request, const TextCallback& onOk, const TextCallback& onFail,
                  bool reportsLateFailure) {
    // The url is copied because the answer comes after the caller's request object has gone.
    const auto announceBody = [this, url = request.url](const std::string& body) {
        dispatchHttpEvent(HttpEvent::HTTP_FINISH_EVENT, {.url = url, .response = body});
        Game.subPkgHandler->onFinishUrl(url);
    };
    const auto announceFailure = [this, url = request.url](const std::string& message) {
        dispatchHttpEvent(HttpEvent::HTTP_FAIL_EVENT, {.url = url, .msg = message});
    };
    send(request, wasGiven(onOk) ? onOk : TextCallback(this, announceBody),
         wasGiven(onFail) ? onFail : TextCallback(this, announceFailure), reportsLateFailure);
}

// Goes straight to send, so no event stands in for a missing callback. The boundary must be the
// one the body was built with, or the parts cannot be told apart.
void HttpCom::yunPost(const Upload& upload, const std::string& url, TextCallback onOk, TextCallback onFail) {
    send({.url = url,
          .method = HttpRequest::Method::Post,
          .headers = {{"Authorization", upload.Authorization},
                      {"Method", "POST"},
                      {"User-Agent", "cos-php-sdk-v4.3.7"},
                      {"Connection", "keep-alive"},
                      {"Expect", "100-continue"},
                      {"Content-Type", "multipart/form-data;boundary=" + upload.boundary}},
          .body = upload.body},
         onOk, onFail, true);
}

void HttpCom::send(HttpRequest request, const TextCallback& onOk, const TextCallback& onFail, bool reportsLateFailure) {
    if (platform_util::getCurrentNetType() == NET_STATE::NET_NO) return onFail("NET_NO");

    // The timer only reports; it does not abort the request, whose answer may still come.
    TimerId timeOut = doSthDelay([onFail] { onFail("timeout"); }, kTimeOut);
    // Some addresses hold a token in their path, and the log must not.
    const std::string loggedUrl = platform_util::withoutSecrets(request.url);
    // Taken now, like the logged address, because the request is moved into the client below.
    const bool isGet = request.method == HttpRequest::Method::Get;
    const auto answered = [=, this](const HttpResponse& response) mutable {
        // Must be read before unschedule, after which the timer would never count as scheduled.
        const bool inTime = scheduler().isScheduled(timeOut);
        unschedule(timeOut);
        if (response.isSuccess()) return onOk(response.body);
        if (isGet)
            printRelease("ERROR HTTP GET: xhr.readyState is:%d %d %s", kReadyStateDone, response.status, loggedUrl);
        // For a failure that comes after 10 seconds, httpGet reports "timeout" and then the status
        // text, while httpGetZip reports only "timeout".
        if (inTime || reportsLateFailure) onFail(response.statusText);
    };
    httpClient().send(std::move(request), {this, answered});
}

void HttpCom::querySize(const std::string& url, Callback<void(int64_t)> answered) {
    httpClient().send({url, HttpRequest::Method::Head},
                      {this, [answered](const HttpResponse& response) {
                           // A failed request, a missing length and an empty target all give 0, so
                           // the caller cannot tell them apart.
                           answered(response.isSuccess() ? response.contentLength.value_or(0) : 0);
                       }});
}

void HttpCom::dispatchHttpEvent(std::string_view name, const HttpEventData& data) {
    if (initFlag_) Game.dispatchCustomEvent(name, data);
}

void HttpCom::doDestroy() {
    // Cleared before the rest, so that nothing ended by clear can still send an event.
    initFlag_ = false;
    clear();
}
