#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Io.h"

struct HttpRequest {
    enum class Method { Get, Head, Post };

    /// An http or https address; the latter's certificate is verified.
    std::string url;
    Method method = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string body = {};
    /// A full path: a successful answer's body goes there instead of into memory.
    std::string saveTo = {};
    /// Continues a partial `saveTo` with a range request; a server that ignores ranges starts it over.
    bool resume = false;
    /// An answer in memory that is larger than this is a failure.
    size_t maxBytes = std::numeric_limits<size_t>::max();
};

struct HttpResponse {
    /// 0 when no whole answer came.
    int status = 0;
    /// "404 Not Found", or why no answer came.
    std::string statusText;
    std::string body;
    /// The size of the whole target, when the server told it: what a `Head` request asks for.
    std::optional<int64_t> contentLength;

    bool isSuccess() const { return status >= 200 && status <= 206; }
};

/// Names a request; the default one names none.
struct HttpRequestId {
    uint64_t number = 0;
    explicit operator bool() const { return number != 0; }
};

/// Runs HTTP requests side by side, without holding up a frame. It gives up only on a dead connection: time-outs that
/// the player notices are the caller's, on the game's clock.
class HttpClient : public IoSource {
public:
    using Finished = Callback<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;

    /// `finished` is called once, from a later poll.
    HttpRequestId send(HttpRequest request, Finished finished);
    /// Ends the request without its callback, keeps a partial file, and empties the id.
    void abort(HttpRequestId& request);
    bool isRunning(HttpRequestId request) const;
    /// Of the body so far, a resumed file's earlier part included; 0 once the request is over.
    int64_t getReceivedBytes(HttpRequestId request) const;

    /// Simulates a slow server: answers from addresses that contain the text wait until `releaseAnswers`.
    void holdAnswers(std::string urlFragment) { held_ = std::move(urlFragment); }
    void releaseAnswers() { held_.reset(); }

    void poll() override;
    bool isBusy() const override;

private:
    class Transfer;

    Transfer* find(HttpRequestId request) const;
    bool isDeliverable(const Transfer& transfer) const;

    void* multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    uint64_t lastNumber_ = 0;
    std::optional<std::string> held_;
};

HttpClient& httpClient();

/// Percent-encodes all but letters, digits and "-._~".
std::string urlEncode(std::string_view text);
std::string urlDecode(std::string_view text);

struct FormPart {
    std::string name;
    std::string bytes;
    /// Set for a file.
    std::string fileName = {};
    std::string contentType = {};
};

/// The body of a request whose "Content-Type" is "multipart/form-data" with this boundary.
std::string multipartBody(std::string_view boundary, const std::vector<FormPart>& parts);
