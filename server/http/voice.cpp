// Voice messages: a ticket permits one file name, the upload must match its digest, and it is kept under both for as
// long as a chat line names it.
#include "server/http/voice.h"

#include <cmath>
#include <numbers>

#include "config/Settings.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "server/http/HttpServer.h"
#include "server/http/operator.h"

namespace server {
namespace {

constexpr std::string_view kVoiceFolder = "/voice/";
constexpr std::string_view kUploadFolder = "/voice/upload/";
/// Served by a route of its own and never forgotten.
constexpr std::string_view kTestRecording = "/voice/test.wav";
/// What players send is kept within bounds: a minute of speech at the most, as the phones record it (16 kHz, 16-bit
/// mono), and of the recordings that no chat line names, the newest (`kMostUnnamedRecordings`).
constexpr size_t kLongestRecording = 2 << 20;
constexpr const char* kBoundary = "----CloudroadVoice7MA4YWxkTrZu0gW";

std::string permitFor(const std::string& path) {
    return crypto::sha1Hex(settings().signingKey + path + settings().signingKey);
}

bool isRecordingName(const std::string& name) {
    return name.ends_with(".wav") && name.find_first_not_of("0123456789_") == name.size() - 4;
}

std::string littleEndian(uint32_t number, int length) {
    std::string bytes;
    for (int index = 0; index < length; ++index) bytes += char(number >> 8 * index);
    return bytes;
}

/// Five plucked notes as a WAV file of 16-bit mono samples.
std::string testRecording() {
    constexpr int kRate = 16000;
    constexpr int kSamplesPerNote = kRate * 2 / 5;
    std::string samples;
    for (const double pitch : {392.0, 440.0, 523.3, 659.3, 523.3}) {
        for (int index = 0; index < kSamplesPerNote; ++index) {
            const double time = double(index) / kRate;
            const double level = std::min(1.0, time * 200) * std::exp(-9 * time);
            samples += littleEndian(int16_t(14000 * level * std::sin(2 * std::numbers::pi * pitch * time)), 2);
        }
    }
    const std::string format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(kRate, 4) +
                               littleEndian(kRate * 2, 4) + littleEndian(2, 2) + littleEndian(16, 2);
    const auto chunk = [](const char* name, const std::string& body) {
        return name + littleEndian(body.size(), 4) + body;
    };
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", samples));
}

bool isKept(const VoiceRecordings& recordings, const std::string& path) {
    return std::ranges::find(recordings.paths, path) != recordings.paths.end();
}

void forget(VoiceRecordings& recordings, const std::string& path) {
    if (std::erase(recordings.paths, path) > 0) recordings.forgotten.push_back(path);
}

/// Forgets the oldest of the recordings that no kept line names, beyond the newest that are kept.
void boundUnnamed(VoiceRecordings& recordings) {
    size_t unnamed = 0;
    std::vector<std::string> beyond;
    for (auto path = recordings.paths.rbegin(); path != recordings.paths.rend(); ++path) {
        if (recordings.named.contains(*path)) continue;
        if (++unnamed > kMostUnnamedRecordings) beyond.push_back(*path);
    }
    for (const std::string& path : beyond) forget(recordings, path);
}

}  // namespace

bool isOwnRecording(const World& world, std::string_view address) {
    const std::string& web = world.state<WebAddress>().url;
    const std::string folder = web + std::string(kVoiceFolder);
    if (web.empty() || !address.starts_with(folder)) return false;
    const std::string_view name = address.substr(folder.size());
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_.-") == name.npos;
}

std::optional<std::string> recordingPathOf(std::string_view address) {
    constexpr std::string_view kScheme = "http://";
    if (!address.starts_with(kScheme)) return std::nullopt;
    const size_t path = address.find('/', kScheme.size());
    if (path == address.npos || !address.substr(path).starts_with(kVoiceFolder)) return std::nullopt;
    return std::string(address.substr(path));
}

bool isKeptRecording(const World& world, std::string_view address) {
    const std::optional<std::string> path = recordingPathOf(address);
    return path && (*path == kTestRecording || isKept(world.state<VoiceRecordings>(), *path));
}

void nameRecording(World& world, std::string_view address) {
    if (const std::optional<std::string> path = recordingPathOf(address)) ++world.state<VoiceRecordings>().named[*path];
}

void unnameRecording(World& world, std::string_view address) {
    const std::optional<std::string> path = recordingPathOf(address);
    if (!path) return;
    VoiceRecordings& recordings = world.state<VoiceRecordings>();
    const auto named = recordings.named.find(*path);
    if (named == recordings.named.end() || --named->second > 0) return;
    recordings.named.erase(named);
    forget(recordings, *path);
}

ROUTE(VoiceTicket, "/upload_test.php") {
    require(isRecordingName(call.query["filename"]), HttpStatus::BadRequest);
    const std::string path = std::string(kUploadFolder) + call.query["filename"];
    const Value ticket = Value::map({{"url", server.http().url() + path}, {"signature", permitFor(path)}});
    return {toJson(ticket) + "|" + kBoundary, "text/plain"};
}

ROUTE(VoiceUpload, "/voice/upload/*") {
    require(isSameSecret(found(call.headers, "authorization", HttpStatus::Forbidden), permitFor(call.path)),
            HttpStatus::Forbidden);
    // The permit's key ships with every client, so the name is checked here as well.
    const std::string name = call.path.substr(kUploadFolder.size());
    require(isRecordingName(name), HttpStatus::BadRequest);
    const std::string& recording = found(call.parts, "filecontent", HttpStatus::BadRequest);
    const std::string digest = crypto::sha1Hex(recording);
    const auto refused = [](const char* reason) {
        return HttpAnswer::json(Value::map({{"code", -1}, {"message", reason}}));
    };
    if (found(call.parts, "sha", HttpStatus::BadRequest) != digest) return refused("the digest does not match");
    if (recording.size() > kLongestRecording) return refused("the recording is too long");

    // Every listener is sent the address, so each recording has one that no other upload can take or replace: the
    // name it was permitted, with its digest. The same recording sent again finds itself there.
    const std::string path = std::string(kVoiceFolder) + name.substr(0, name.size() - 4) + "_" + digest + ".wav";
    ObjectStore& objects = server.http().objects();
    VoiceRecordings& recordings = server.world().state<VoiceRecordings>();
    const bool kept = isKept(recordings, path);
    if (const std::optional<std::string> held = kept ? objects.find(path) : std::nullopt; !held) {
        std::erase(recordings.forgotten, path);
        objects.put(path, recording);
        if (!kept) recordings.paths.push_back(path);
        boundUnnamed(recordings);
    } else if (*held != recording) {
        return refused("another recording has this address");
    }
    // Uploads alone add files, so the files of what the chat has let go are removed here.
    for (const std::string& forgotten : std::exchange(recordings.forgotten, {})) objects.remove(forgotten);
    return HttpAnswer::json(
        Value::map({{"code", 0}, {"data", Value::map({{"source_url", server.http().url() + path}})}}));
}

/// A recording is served while it is kept, whatever files the folder still holds.
ROUTE(VoiceRecording, "/voice/*") {
    require(isKept(std::as_const(server.world()).state<VoiceRecordings>(), call.path), HttpStatus::NotFound);
    std::optional<std::string> recording = server.http().objects().find(call.path);
    require(recording.has_value(), HttpStatus::NotFound);
    return {std::move(*recording)};
}

ROUTE(TestRecording, std::string(kTestRecording)) {
    return {testRecording(), "audio/wav"};
}

}  // namespace server
