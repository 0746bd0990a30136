// Voice messages: a ticket permits one file name, the upload must match its digest, and it is kept under both.
#include <cmath>
#include <numbers>

#include "config/Settings.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "server/http/HttpServer.h"

namespace server {
namespace {

constexpr std::string_view kUploadFolder = "/voice/upload/";
/// What players send is kept within bounds: a minute of speech at the most, as the phones record it (16 kHz, 16-bit
/// mono), and the newest recordings, far more than the chat logs still show.
constexpr size_t kLongestRecording = 2 << 20;
constexpr size_t kMostRecordings = 200;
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

}  // namespace

/// The addresses of the recordings kept, oldest first.
struct VoiceRecordings {
    std::vector<std::string> paths;
    FIELDS(paths)
};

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
    const std::string path = "/voice/" + name.substr(0, name.size() - 4) + "_" + digest + ".wav";
    ObjectStore& objects = server.http().objects();
    if (const std::optional<std::string> kept = objects.find(path); !kept) {
        objects.put(path, recording);
        std::vector<std::string>& recordings = server.world().state<VoiceRecordings>().paths;
        recordings.push_back(path);
        if (recordings.size() > kMostRecordings) {
            const auto forgotten = recordings.begin() + std::ptrdiff_t(recordings.size() - kMostRecordings);
            for (auto old = recordings.begin(); old != forgotten; ++old) objects.remove(*old);
            recordings.erase(recordings.begin(), forgotten);
        }
    } else if (*kept != recording) {
        return refused("another recording has this address");
    }
    return HttpAnswer::json(
        Value::map({{"code", 0}, {"data", Value::map({{"source_url", server.http().url() + path}})}}));
}

ROUTE(TestRecording, "/voice/test.wav") {
    return {testRecording(), "audio/wav"};
}

}  // namespace server
