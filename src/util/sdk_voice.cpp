// Recording a voice message on the phone, and uploading it.
#include "Game.h"
#include "config/Settings.h"
#include "data/LoginCom.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/scene/Node.h"
#include "lib/TimeEx.h"
#include "ui/role/PlayerDB.h"
#include "util/HttpCom.h"
#include "util/native_classes.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"
#include "util/string_util.h"

namespace sdk_util {
namespace {

/// Gives the speech component time to close its file.
constexpr double kUploadDelay = 1;
/// Every message claims this length.
constexpr int kShownSeconds = 5;

enum class VoiceCommand { Start = 1, ToText = 2, End = 3 };

// Both native calls are made for every command. Android receives the command and the text by
// position, iOS a map that holds the command alone.
void voiceControl(VoiceCommand command, const std::string& text = "") {
    native::android(native::AppActivity, "voiceControl", {command, text});
    native::ios("voiceControl", Value::map({{"contolId", command}}));
}

void announce(const std::string& url) {
    Game.dispatchCustomEvent(GlobalEvent::ON_CHAT_VOICE_UPLOAD_FINISHED, VoiceUploaded{kShownSeconds, url});
}

// A body that is not JSON becomes an empty value, so it ends here without an event, as does a
// reply whose code is not 0 or whose address is not text.
void onUploaded(const std::string& body) {
    const Value reply = tryParseJson(body).value_or(Value());
    const Value& url = reply["data"]["source_url"];
    if (reply["code"].toNumber() == 0 && url.isText()) announce(url.text());
}

/// The ticket is a JSON object with the address and its signature, a "|", and the form's boundary.
void post(const std::string& recording, const std::string& ticket, Node& scene) {
    // The split drops empty pieces, so two are left only when both the JSON and the boundary have
    // content: `{"url":"u"}|b1` gives the JSON and `b1`. The size is tested before `pieces[0]` is
    // parsed.
    const std::vector<std::string> pieces = string_util::split_string(ticket, "|");
    const std::optional<Value> target = pieces.size() >= 2 ? tryParseJson(pieces[0]) : std::nullopt;
    if (!target || !(*target)["url"].isText()) return printError("failed111111");

    const std::string& boundary = pieces[1];
    // The hash is taken from the same bytes that go into the form. The boundary that separates the
    // parts here is also handed to `yunPost`, and the two must be the same.
    const std::string body = multipartBody(
        boundary,
        {{"biz_attr", ""}, {"op", "upload"}, {"sha", crypto::sha1Hex(recording)}, {"filecontent", recording}});
    Game.httpCom->yunPost({(*target)["signature"].toString(), boundary, body}, (*target)["url"].text(),
                          {&scene, [](const std::string& reply) { onUploaded(reply); }},
                          {&scene, [](const std::string& message) { printInfo("failed %s", message); }});
}

/// The answers belong to the scene, so that a message never follows a logout into another account's chat.
void uploadRecording(Node& scene) {
    const std::optional<std::string> recording = readWholeFile(recordingPath());
    if (!recording) return printRelease("Nothing was recorded to %s", recordingPath());

    const std::string url =
        formatText("%s/upload_test.php?filename=%d_%s.wav&server_id=%d", settings().soundUploadHost,
                   TimeEx::getDeviceTime(), Game.playerDB->getPlayerUid(), Game.loginCom->getCurSvrId());
    // Uploading takes two requests: this one fetches the ticket, and `post` then sends the sound.
    // The callback holds its own copy of the recording, so a `startVoice` that deletes the file in
    // the meantime does not change what is sent.
    Game.httpCom->httpGet(url,
                          {&scene, [recording, &scene](const std::string& ticket) { post(*recording, ticket, scene); }},
                          {&scene, [] { printError("failed111111"); }});
}

}  // namespace

std::string recordingPath() {
    return platform_util::getStorageEx() + "/AAmsc/iat.wav";
}

void startVoice() {
    // The old file goes first. If nothing new is recorded, `uploadRecording` then finds no file
    // instead of sending the previous message again.
    files().removeFile(recordingPath());
    voiceControl(VoiceCommand::Start);
}

void endVoice() {
    voiceControl(VoiceCommand::End);
}

void parseVoiceToText(const std::string& text) {
    voiceControl(VoiceCommand::ToText, text);
}

void playVoice() {
    Node* scene = Game.getNowScenceObj();
    if (!scene) return;
    // Only Android uploads. A desktop build announces the configured test address after the same
    // delay, so the chat can be tried without a recorder, and on other platforms nothing is
    // scheduled.
    if (platform().isAndroid()) scene->doSthDelay({scene, [scene] { uploadRecording(*scene); }}, kUploadDelay);
    if (platform().isDesktop()) scene->doSthDelay({scene, [] { announce(settings().testRecordingUrl); }}, kUploadDelay);
}

}  // namespace sdk_util
