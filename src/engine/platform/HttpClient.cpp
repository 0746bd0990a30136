/*
 * Runs HTTP requests on one libcurl multi handle that the main loop polls, so nothing here waits
 * for the network. send wraps each request in a Transfer, whose callbacks put the body in memory
 * or in a file. poll lets libcurl work, marks ended transfers as over, then takes out those that
 * may be delivered and calls their callbacks. Until then a transfer stays in transfers_, the one
 * list that the other methods look at. The functions at the end build and read URL text and form
 * bodies.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Services.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"

namespace {

constexpr long kDeadConnectionSeconds = 30;
constexpr long kRedirectLimit = 5;
// 64 << 20 is 67,108,864 bytes. It caps answers kept in memory even when a request sets no limit;
// saved files are not bound by it.
constexpr size_t kMemoryBodyLimit = 64 << 20;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

/// Line breaks would start a header of their own.
std::string oneLine(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// A quote inside the text would end the quoted value early, so quotes are dropped along with line
// breaks.
std::string inQuotes(std::string text) {
    std::erase(text, '"');
    return '"' + oneLine(text) + '"';
}

}  // namespace

/// One request, from its start until its answer has been delivered.
class HttpClient::Transfer {
public:
    // libcurl keeps a pointer to the object and to the request body without copying them, so a
    // Transfer must not move while it runs; the list holds it by unique_ptr for that reason. The
    // empty proxy setting also overrides proxy variables in the environment. A request that starts
    // on https may not be redirected to http. There is no limit on total time: a transfer fails
    // when it stays under one byte a second for 30 seconds.
    Transfer(CURLM* multi, uint64_t id, HttpRequest asked, const Finished& callback)
        : number(id), request(std::move(asked)), finished(callback), multi_(multi), easy_(curl_easy_init()) {
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_PROXY, "");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kRedirectLimit);
        set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_CONNECTTIMEOUT, kDeadConnectionSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, kDeadConnectionSeconds);
        set(CURLOPT_FORBID_REUSE, 1L);
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_HEADERFUNCTION, &receive<&Transfer::takeHeader>);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &receive<&Transfer::takeBody>);
        for (const auto& [name, value] : request.headers)
            headers_ = curl_slist_append(headers_, oneLine(name + ": " + value).c_str());
        set(CURLOPT_HTTPHEADER, headers_);
        if (request.method == HttpRequest::Method::Head) set(CURLOPT_NOBODY, 1L);
        if (request.method == HttpRequest::Method::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
        }
        // Comes last, since the handle needs all its options before it joins the multi handle. A
        // resumed request starts at the size of the file on disk, or at 0 when there is none.
        start(request.resume ? files().getFileSize(request.saveTo).value_or(0) : 0);
    }

    // The handle has to leave the multi handle before it is cleaned up, and the header list may be
    // freed only once the handle no longer uses it.
    ~Transfer() {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    // Called from poll when libcurl is done with the handle. It either starts the request again
    // from 0 or fills in the final response; the second try has offset 0, so it cannot repeat for
    // ever.
    void finish(CURLcode result) {
        curl_multi_remove_handle(multi_, easy_);
        // What is on disk is already whole, or belongs to another file.
        if (response.status == kRangeNotSatisfiable && offset_ > 0) return start(0);
        // Opening here creates the file for a successful answer with no body, and flushing brings
        // out write errors that the stream's buffer still hides.
        if (result == CURLE_OK && isSaving() && !(openFile() && file_.flush())) result = CURLE_WRITE_ERROR;
        file_.close();
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // A range answer tells only the length of the rest: with 1000 bytes kept and 500
        // announced, the whole is 1500. A negative length means unknown and leaves the field
        // empty.
        if (length >= 0) response.contentLength = keptBytes() + length;
        // Replaces the whole response, so a broken transfer shows neither its status nor a partial
        // body.
        if (result != CURLE_OK) response = {0, curl_easy_strerror(result)};
        over = true;
    }

    int64_t receivedBytes() const { return keptBytes() + received_; }

    const uint64_t number;
    const HttpRequest request;
    const Finished finished;
    HttpResponse response;
    bool over = false;

private:
    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(easy_, option, value);
    }

    // Adapts a member function to libcurl's C callback. Returning fewer bytes than were given
    // makes libcurl end the transfer with a write error.
    template <bool (Transfer::*take)(std::string_view)>
    static size_t receive(char* bytes, size_t, size_t size, void* self) {
        return (static_cast<Transfer*>(self)->*take)({bytes, size}) ? size : 0;
    }

    // Also serves the second try, so it clears what the first one left. An offset of 1000 asks for
    // "1000-", from there to the end; a null range removes an earlier one.
    void start(int64_t offset) {
        offset_ = offset;
        received_ = 0;
        response = {};
        set(CURLOPT_RANGE, offset > 0 ? (std::to_string(offset) + "-").c_str() : nullptr);
        curl_multi_add_handle(multi_, easy_);
    }

    bool takeHeader(std::string_view line) {
        // Each answer in a chain of redirects has its own status line, and the last one stands.
        // "HTTP/1.1 404 Not Found" gives the text "404 Not Found" and the status 404.
        if (line.starts_with("HTTP/")) {
            response.statusText = oneLine(std::string(line.substr(line.find(' ') + 1)));
            response.status = std::strtol(response.statusText.substr(0, 3).c_str(), nullptr, 10);
        }
        return true;
    }

    // The body of an error answer goes into memory even when saveTo is set, so an error page does
    // not end up in the file, and it is not counted as received.
    bool takeBody(std::string_view bytes) {
        if (response.isSuccess()) received_ += bytes.size();
        if (isSaving()) return openFile() && file_.write(bytes.data(), bytes.size());
        response.body += bytes;
        return response.body.size() <= std::min<size_t>(kMemoryBodyLimit, request.maxBytes);
    }

    bool isSaving() const { return !request.saveTo.empty() && response.isSuccess(); }
    // Only 206 means that the server continues where the file ends. With 200 it sends everything,
    // so nothing is kept and openFile truncates. Before a status line arrives, the earlier part
    // still counts towards progress.
    int64_t keptBytes() const { return response.status == 0 || response.status == kPartialContent ? offset_ : 0; }

    // Opened at the first successful bytes and not at the start, so a refused request leaves an
    // existing file as it was.
    bool openFile() {
        if (!file_.is_open()) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(request.saveTo).parent_path(), ignored);
            file_.open(request.saveTo, std::ios::binary | (keptBytes() > 0 ? std::ios::app : std::ios::trunc));
        }
        return file_.is_open();
    }

    CURLM* multi_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::ofstream file_;
    int64_t offset_ = 0;
    int64_t received_ = 0;
};

HttpClient& httpClient() {
    return service<HttpClient>();
}

HttpClient::HttpClient() {
    // The static makes libcurl's global setup run once per process, however many clients are made,
    // and before the first handle.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    io().add(*this);
}

HttpClient::~HttpClient() {
    // Each Transfer detaches itself from multi_ as it is destroyed, so they must go first.
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

// Numbers start at 1, as 0 names no request. Nothing is sent before the next poll.
HttpRequestId HttpClient::send(HttpRequest request, Finished finished) {
    transfers_.push_back(std::make_unique<Transfer>(multi_, ++lastNumber_, std::move(request), finished));
    return {lastNumber_};
}

HttpClient::Transfer* HttpClient::find(HttpRequestId request) const {
    const auto found = std::ranges::find(transfers_, request.number, &Transfer::number);
    return found == transfers_.end() ? nullptr : found->get();
}

void HttpClient::abort(HttpRequestId& request) {
    std::erase_if(transfers_, [&](const auto& transfer) { return transfer->number == request.number; });
    request = {};
}

bool HttpClient::isRunning(HttpRequestId request) const {
    return find(request) != nullptr;
}

int64_t HttpClient::getReceivedBytes(HttpRequestId request) const {
    const Transfer* transfer = find(request);
    return transfer ? transfer->receivedBytes() : 0;
}

bool HttpClient::isDeliverable(const Transfer& transfer) const {
    return transfer.over && !(held_ && transfer.request.url.find(*held_) != std::string::npos);
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because finish removes the handle, after which libcurl's
        // message is no longer valid.
        transfer->finish(message->data.result);
    }
    // While everything is being settled, answers wait until all transfers are over. They are then
    // delivered in the order of sending, not of arrival.
    if (io().isSettling() && !std::ranges::all_of(transfers_, &Transfer::over)) return;

    // A callback may send or abort requests and so change the list, so each round searches from
    // the beginning. The transfer is taken out before its callback, which therefore sees its own
    // request as no longer running.
    while (true) {
        const auto next = std::ranges::find_if(transfers_, [this](const auto& one) { return isDeliverable(*one); });
        if (next == transfers_.end()) return;
        const std::unique_ptr<Transfer> transfer = std::move(*next);
        transfers_.erase(next);
        if (!transfer->request.saveTo.empty()) files().purgeCachedEntries();
        transfer->finished(transfer->response);
    }
}

bool HttpClient::isBusy() const {
    // An answer that is held back does not count as busy; otherwise Io::settle would wait for it
    // until its limit.
    return std::ranges::any_of(transfers_, [this](const auto& one) { return !one->over || isDeliverable(*one); });
}

std::string urlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // Works on bytes, so a UTF-8 "ü" becomes "%C3%BC" and a space "%20".
        const bool plain = (c < 128 && std::isalnum(c)) || std::string_view("-._~").find(c) != std::string_view::npos;
        encoded += plain ? std::string(1, c) : formatText("%%%02X", c);
    }
    return encoded;
}

std::string urlDecode(std::string_view text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        // Needs two characters after the percent sign. An incomplete or invalid escape stays as it
        // is, so "100%" comes back unchanged, and "+" is not turned into a space.
        const bool escaped = text[at] == '%' && at + 2 < text.size();
        const std::optional<std::string> byte = escaped ? crypto::fromHex(text.substr(at + 1, 2)) : std::nullopt;
        decoded += byte.value_or(std::string(1, text[at]));
        if (byte) at += 2;
    }
    return decoded;
}

// Part bytes go in unchanged, so the boundary must not occur in them; the caller chooses it. The
// closing delimiter has two more dashes, and is all that remains when there are no parts.
std::string multipartBody(std::string_view boundary, const std::vector<FormPart>& parts) {
    const std::string delimiter = "--" + std::string(boundary);
    std::string body;
    for (const FormPart& part : parts) {
        body += delimiter + "\r\nContent-Disposition: form-data; name=" + inQuotes(part.name);
        if (!part.fileName.empty()) body += "; filename=" + inQuotes(part.fileName);
        if (!part.contentType.empty()) body += "\r\nContent-Type: " + oneLine(part.contentType);
        body += "\r\n\r\n" + part.bytes + "\r\n";
    }
    return body + delimiter + "--\r\n";
}
