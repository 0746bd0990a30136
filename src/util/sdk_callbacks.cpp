// The functions that the SDK calls by name, and the little that the bridge remembers.
#include "Game.h"
#include "data/LoginCom.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "util/native_classes.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace sdk_util {
namespace {

// The `retcode` of the speech component.
constexpr int kVolumeChanged = 1;
constexpr int kSpeechRecognised = 2;

// Role reports that wait to be sent: the setters raise a flag and `sendPendingExtData` lowers it.
// The record is also the owner under which `load` registers the callbacks.
struct PendingReports : Owner {
    bool ExtDataStateCreateRole = false;
    bool ExtDataStateLoginRole = false;
};

PendingReports& pending() {
    return service<PendingReports>();
}

/// Absent unless the text is a JSON object.
Value recordOf(const std::string& text) {
    const std::optional<Value> record = tryParseJson(text);
    return record && record->isMap() ? *record : Value();
}

/// Logs what the SDK has said, without the login token, and gives it as a record.
Value hear(std::string_view callback, const std::string& text) {
    // Parsed before the masking, so the caller still gets the token that the log hides.
    const Value record = recordOf(text);
    std::string logged = text;
    // The search is in the raw text, so the word triggers masking wherever it stands. With a
    // "token" field at the top level only that field is masked and the rest stays readable; in
    // broken JSON, or with the token nested deeper, there is no such field and the whole text is
    // replaced.
    if (text.find("token") != std::string::npos)
        logged = record["token"].isNil() ? "********" : toJson(Value(record).set("token", "********"));
    printRelease("==============%s param is: %s", callback, logged);
    return record;
}

void SDKInitCallback(const std::string& text) {
    hear("SDKInitCallback", text);
}

void SDKCommonCallback(const std::string& text) {
    hear("SDKCommonCallback", text);
}

void SDKLoginCallback(const std::string& text) {
    const Value answer = hear("SDKLoginCallback", text);
    // An answer that is no JSON object ends here, already logged by `hear`.
    if (platform().isDesktop() || answer.isNil()) return;
    if (answer["plat"].isNil()) return printRelease("======SDKLoginCallback 未知平台登录=======");
    // The login data gets the raw text and not the parsed record, and takes the check for a bound
    // phone along as its callback.
    Game.loginCom->onOpenSDKLogin(platform_util::getOpAgent(answer["plat"].toString()), text,
                                  {&Game, [] { checkBindPhone(); }});
}

// The text is neither read nor logged. Listeners learn only that the SDK has come back from a
// purchase, not whether it was paid.
void SDKPayCallback(const std::string& /*text*/) {
    Game.notify(GlobalEvent::ON_SDK_RECHARGE_CALLBACK);
}

// The text decides nothing: whatever it holds, the player goes back to the login scene.
void SDKLogoutCallback(const std::string& text) {
    hear("SDKLogoutCallback", text);
    Game.loginCom->doChangeToLoginScence();
}

void SDKExitCallback(const std::string& text) {
    hear("SDKExitCallback", text);
    Game.exitGame(true);
}

// Called by the SDK directly or by way of `SDKCommonHandleCallback`. That one hands on the raw
// text, which is then parsed and logged a second time under this name.
void SDKRealNameCallback(const std::string& text) {
    const Value answer = hear("SDKRealNameCallback", text);
    if (platform().isMobile() && !answer.isNil()) Game.loginCom->onSDKRealNameCallback(answer);
}

void SDKPhoneBindCallback(const std::string& text) {
    const Value answer = hear("SDKPhoneBindCallback", text);
    if (platform().isMobile() && !answer.isNil()) Game.loginCom->onSDKPhoneBindCallback(answer);
}

// One entry for several kinds of answer, told apart by "handleType". "plat" must be present, but
// its value is not used.
void SDKCommonHandleCallback(const std::string& text) {
    const Value answer = hear("SDKCommonHandleCallback", text);
    if (answer.isNil()) return;
    if (answer["plat"].isNil()) return printRelease("======SDKCommonHandleCallback unknow plat=======");
    const Value& type = answer["handleType"];
    if (type.isNil()) return printRelease("======SDKCommonHandleCallback unknow handleType=======");
    // The others, "cancelCharge" among them, ask nothing of the game.
    if (type.text() == "sdkRealNameCallback") SDKRealNameCallback(text);
    // These type names begin with a small "sdk", unlike the registered names, and the comparison
    // is exact.
    if (type.text() == "sdkPhoneBindCallback") SDKPhoneBindCallback(text);
}

void voiceret(const std::string& text) {
    printInfo("voiceret: %s", text);
    const Value answer = recordOf(text);
    // A change of volume goes out to the game as an event, while recognised speech is only logged.
    if (answer["retcode"].asInt() == kVolumeChanged)
        Game.dispatchCustomEvent(GlobalEvent::ON_CHAT_VOICE_RECORD_VOLUME_CHANGE,
                                 VoiceVolume{answer["volume"].asReal()});
    if (answer["retcode"].asInt() == kSpeechRecognised) printInfo("%s", answer["result"]);
}

// The strings are the names that the native side calls, so they must match it exactly. `load`
// walks the table, so a new callback needs a row here and no other registration.
constexpr std::pair<const char*, void (*)(const std::string&)> kCallbacks[] = {
    {"SDKInitCallback", SDKInitCallback},
    {"SDKCommonCallback", SDKCommonCallback},
    {"SDKLoginCallback", SDKLoginCallback},
    {"SDKPayCallback", SDKPayCallback},
    {"SDKLogoutCallback", SDKLogoutCallback},
    {"SDKExitCallback", SDKExitCallback},
    {"SDKRealNameCallback", SDKRealNameCallback},
    {"SDKPhoneBindCallback", SDKPhoneBindCallback},
    {"SDKCommonHandleCallback", SDKCommonHandleCallback},
    {"voiceret", voiceret},
};

}  // namespace

void load() {
    // Drops reports still waiting from before, so that they are not sent for the next player.
    pending().ExtDataStateCreateRole = pending().ExtDataStateLoginRole = false;
    for (const auto& callback : kCallbacks) {
        // `run` holds its own copy of the function pointer, so the callback does not depend on the
        // loop's variable.
        nativeBridge().registerFunction(callback.first,
                                        {&pending(), [run = callback.second](const std::string& text) { run(text); }});
    }
}

void setExtDataStateCreateRole(bool isPending) {
    pending().ExtDataStateCreateRole = isPending;
}

void setExtDataStateLoginRole(bool isPending) {
    pending().ExtDataStateLoginRole = isPending;
}

void sendPendingExtData() {
    // The flag is lowered before the report goes out, so each request is sent once at most, and
    // one that fails is not tried again. When both wait, the creation of the role is reported
    // before its login.
    if (std::exchange(pending().ExtDataStateCreateRole, false)) extDataSend(SDK_ExtDataType::CreateRole);
    if (std::exchange(pending().ExtDataStateLoginRole, false)) extDataSend(SDK_ExtDataType::LoginRole);
}

}  // namespace sdk_util
