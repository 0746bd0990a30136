// The operator's own word to the web API, and the key that signs it.
#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>

#include "config/Settings.h"
#include "engine/core/Error.h"
#include "engine/platform/Files.h"
#include "server/http/HttpServer.h"

namespace server {

/// The operator's words that have been taken, by their time; a record of the world, so that a word heard before a
/// restart is not taken again after it.
struct OperatorWordsHeard {
    std::map<int64_t, std::set<std::string>> flags;
    FIELDS(flags)
};

namespace {

constexpr std::string_view kKeyLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// Letters and digits drawn evenly from the system's secure source.
std::string newKey() {
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so that no letter is likelier.
    constexpr unsigned kUsable = 256 / kKeyLetters.size() * kKeyLetters.size();
    std::string key;
    while (key.size() < kSigningKeyLength) {
        unsigned char bytes[64];
        if (RAND_bytes(bytes, sizeof bytes) != 1) fail("the system gives no secure random bytes");
        for (const unsigned char byte : bytes) {
            if (byte < kUsable && key.size() < kSigningKeyLength) key += kKeyLetters[byte % kKeyLetters.size()];
        }
    }
    return key;
}

/// Only the server's own user may read it. A file that another start made first is left as it is.
void makeKeyFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        if (errno == EEXIST) return;
        fail("%s cannot be made: %s", path.string(), std::strerror(errno));
    }
    const std::string line = newKey() + "\n";
    const bool written = ::write(file, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(file) == 0;
    ::close(file);
    if (!written) {
        std::filesystem::remove(path, error);
        fail("%s cannot be written", path.string());
    }
}

std::optional<int64_t> wholeSeconds(std::string_view text) {
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

}  // namespace

std::string HttpServer::readOperatorKey(const ServerOptions& options) {
    if (!options.operatorKey.empty()) {
        if (!isSigningKey(options.operatorKey))
            fail("the operator's key must be %d letters and digits", kSigningKeyLength);
        return options.operatorKey;
    }
    if (options.savePath.empty()) return {};
    const std::filesystem::path path = std::filesystem::path(options.savePath).replace_filename(kOperatorKeyFile);
    makeKeyFile(path);
    std::string key = readWholeFile(path.string()).value_or("");
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    if (!isSigningKey(key)) fail("%s must hold %d ASCII letters and digits", path.string(), kSigningKeyLength);
    return key;
}

void HttpServer::requireOperatorsWord(const HttpCall& call, std::span<const std::string_view> keys) {
    require(!operatorKey_.empty() && call.query.hasFlag(call.query.signature(keys, operatorKey_)),
            HttpStatus::Forbidden);
    const std::optional<int64_t> time = wholeSeconds(call.query["time"]);
    const int64_t now = game_.world().now();
    require(time && *time >= now - kOperatorWordWindow && *time <= now + kOperatorWordWindow, HttpStatus::Forbidden);

    auto& heard = game_.world().state<OperatorWordsHeard>().flags;
    // A word outside the window is refused by its time alone.
    std::erase_if(heard, [now](const auto& entry) { return std::abs(entry.first - now) > kOperatorWordWindow; });
    std::set<std::string>& atThatTime = heard[*time];
    require(!atThatTime.contains(call.query["flag"]), HttpStatus::Forbidden);
    size_t remembered = 0;
    for (const auto& [_, flags] : heard) remembered += flags.size();
    require(remembered < kMostOperatorWords, HttpStatus::Unavailable);
    atThatTime.insert(call.query["flag"]);
}

}  // namespace server
