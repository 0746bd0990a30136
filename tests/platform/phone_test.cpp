/*
 * Checks the bridge between the game and a phone: calls that go out to the SDK and the system, and
 * answers that come back as text. A scripted phone records the calls, supplies readings and can
 * break chosen methods, so tests compare what was sent and then feed replies in. Tests on
 * EitherPhone run once as Android and once as iPhone, since the two name their calls differently
 * and fall back to different defaults. Voice messages go through a shared helper that also fetches
 * the uploaded recording from the server.
 */
#include "Startup.h"
#include "data/LoginDB.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "support/PhoneStart.h"
#include "support/Publishing.h"
#include "ui/role/PlayerDB.h"
#include "util/HttpCom.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

class Phone : public PhoneStart {
protected:
    /// Ends the voice message that `startVoice` began, and fetches what the chat would be told to send.
    std::string sendAndFetchVoice() {
        // Cleared first, so an address left by an earlier message cannot pass for this one's. If
        // no upload event arrives within the wait, the result is an empty string.
        voiceUrl.clear();
        const auto told = [&](const Event& event) { voiceUrl = event.data.as<VoiceUploaded>().url; };
        ListenerId listener = eventDispatcher().addListener(GlobalEvent::ON_CHAT_VOICE_UPLOAD_FINISHED, {this, told});
        sdk_util::endVoice();
        sdk_util::playVoice();
        wait(1.2);
        // Without this, every further call would leave one more listener behind.
        eventDispatcher().removeListener(listener);
        return voiceUrl.empty() ? "" : fetchFromWeb(voiceUrl);
    }

    // Kept as a member so that a test can read the address itself after the helper has returned
    // the bytes.
    std::string voiceUrl;
};

// The phone is chosen in the constructor, so a test body starts with the right platform already in
// place.
class EitherPhone : public Phone, public testing::WithParamInterface<Platform::Target> {
protected:
    EitherPhone() { usePhone(GetParam()); }
    bool android() const { return GetParam() == Target::Android; }
};

INSTANTIATE_TEST_SUITE_P(Phones, EitherPhone, testing::Values(Platform::Target::Android, Platform::Target::IPhone));

TEST_P(EitherPhone, TheSdkLogsInTakesAPurchaseAndHearsOfTheRole) {
    playOnPhone();
    EXPECT_EQ(Game.loginDB->getAccount(), "demo");
    EXPECT_TRUE(logged("SDKLoginCallback param is"));
    // The callback is logged, but the player's token must not appear in the log.
    EXPECT_FALSE(logged(phone->token));

    sdk_util::recharge(2);
    // Android names the request "SDKPay", whereas the iPhone uses the code "1" for it.
    const Value purchase = phone->sdkRequests(android() ? "SDKPay" : "1").at(0);
    const Value expected = Value::map({{"product_id", 2},
                                       {"product_money", 12},
                                       {"region_id", 1},
                                       {"from_id", "12001"},
                                       {"channel_id", "7"},
                                       {"user_id", "demo"},
                                       {"svr_id", Game.loginCom->getCurSvrId()}});
    // Compares only the expected keys, so a purchase may carry further fields.
    for (const auto& [key, value] : expected.entries()) EXPECT_EQ(purchase[key], value) << key.text();

    // The login's report is sent once, however often the pending ones are asked for.
    sdk_util::sendPendingExtData();
    sdk_util::sendPendingExtData();
    sdk_util::extDataSend(SDK_ExtDataType::UpgradeRole);
    std::vector<int> kinds;
    // Collects the reports from both routes, the Android method and the iPhone request "5", so one
    // expectation serves either phone. The login's report has kind 2 and the upgrade kind 3; a
    // repeated login report would show up as a second 2.
    for (const Value& call : phone->calls("sendRoleDataWithType")) kinds.push_back(call[0].asInt());
    for (const Value& record : phone->sdkRequests("5")) kinds.push_back(record["sendRoleDateType"].asInt());
    EXPECT_THAT(kinds, testing::ElementsAre(2, 3));

    sdk_util::showGMView("http://help");
    if (android()) {
        EXPECT_EQ(phone->calls("showGMView").at(0)[0], "http://help");
    } else {
        EXPECT_EQ(phone->sdkRequests("3").back(), Value::map({{"method", "showGMView"}, {"handleType", ""}}));
    }
}

TEST_P(EitherPhone, TheClipboardGoesBothWays) {
    startup::prepare();
    platform_util::setCopyToClipboard("10086", false);
    // Pasting returns what was last fetched, not what the system clipboard holds now. It stays
    // empty until delayGetFromClipboard has run and its delay has passed.
    EXPECT_EQ(platform_util::pasteFromClipboard(), "");
    platform_util::delayGetFromClipboard();
    wait(0.5);
    EXPECT_EQ(platform_util::pasteFromClipboard(), "10086");
}

TEST_P(EitherPhone, FailedCallsGiveTheirDefaults) {
    startup::prepare();
    EXPECT_EQ(platform_util::getAppVersionName(), "1.4.0");
    EXPECT_EQ(platform_util::getUdid(), android() ? "udid-android" : "udid-ios");
    EXPECT_EQ(platform_util::getBattery(), android() ? "80" : "0");
    EXPECT_EQ(platform_util::getMarketId(), android() ? "game_test" : "game_test_ios");
    phone->readings["getPitch"] = 10;
    phone->readings["updateMotion"] = 85;
    EXPECT_DOUBLE_EQ(platform_util::getPitch().value_or(0), 10);

    phone->readings["getAppInfo"] = "{not json";
    phone->broken = {"getCurrentNetType", "getGalleryPath", "IsThirdSDK", "getBDBindChanleId", "doSDKHandle"};
    EXPECT_EQ(platform_util::getAppVersionName(), "18.12.7.1");
    EXPECT_EQ(platform_util::getCurrentNetType(), NET_STATE::NET_NO);
    EXPECT_EQ(platform_util::getWifiRsii(), "0");
    EXPECT_EQ(platform_util::getGalleryPath(), android() ? phone->storage() + "/DCIM/" : "");
    // A broken call has no common default: here Android yields no value while the iPhone still
    // yields one, and isThirdSDK below turns false on Android but true on the iPhone.
    EXPECT_EQ(platform_util::getBDBindChanleId().has_value(), !android());
    EXPECT_EQ(sdk_util::isThirdSDK(), !android());
    EXPECT_EQ(sdk_util::doSDKHandle(sdk_util::BRIDGE::login), false);
    platform_util::fileRename("/no/a", "/no/b");
    EXPECT_TRUE(logged("fileRename fail rename_file is: /no/a, new_file is:/no/b"));
}

TEST_F(Phone, TheSdksAnswersAreRoutedAndBadOnesIgnored) {
    usePhone();
    startup::prepare();
    // Four kinds of bad answer: empty text, an array instead of an object, an object cut short,
    // and a well-formed one that names no platform. None may log the player in, and "secret" must
    // not reach the log even when parsing fails.
    for (const char* text : {"", "[1]", R"({"token": "secret")", R"({"uid": "demo", "token": "secret"})"})
        phone->tell("SDKLoginCallback", text);
    EXPECT_FALSE(Game.loginCom->isLogined());
    EXPECT_TRUE(logged("未知平台登录"));
    EXPECT_FALSE(logged("secret"));

    // The same message is sent twice, and only the second names its platform. The first has to
    // leave the binding unchanged.
    phone->tell("SDKCommonHandleCallback", R"({"handleType": "sdkPhoneBindCallback", "code": "0", "state": "1"})");
    EXPECT_FALSE(Game.loginDB->getIsPhoneBind());
    phone->tell("SDKCommonHandleCallback",
                R"({"plat": "qemsdk", "handleType": "sdkPhoneBindCallback", "code": "0", "state": "1"})");
    EXPECT_TRUE(Game.loginDB->getIsPhoneBind());

    double volume = 0;
    eventDispatcher().addListener(GlobalEvent::ON_CHAT_VOICE_RECORD_VOLUME_CHANGE,
                                  {this, [&](const Event& event) { volume = event.data.as<VoiceVolume>().volume; }});
    // The volume arrives as the text "35" and has to reach listeners as a number.
    phone->tell("voiceret", R"({"retcode": 1, "volume": "35"})");
    EXPECT_EQ(volume, 35);
}

TEST_F(Phone, AndroidUploadsItsRecordingUnlessTheServiceFails) {
    usePhone();
    playOnPhone();
    // The length 10 is given explicitly because the zero byte would otherwise end the string after
    // "RIFF". The line break and the non-text byte check that the upload carries the recording
    // unchanged.
    phone->speech = std::string("RIFF\0\r\n--\xff", 10);
    sdk_util::startVoice();
    EXPECT_EQ(sendAndFetchVoice(), phone->speech);

    // Every listener is sent the address: another recording under the same name, as any device may send it, gets one
    // of its own and leaves the first recording where it was; the same recording again finds itself.
    const std::string first = voiceUrl;
    // Takes the name the game itself sent, so the uploads below really compete for the same one.
    const std::string fileName = server.http().received("/upload_test.php").at(0).query["filename"];
    const std::string other = uploadRecording(fileName, "RIFF other words");
    EXPECT_THAT(other, testing::StartsWith(server.http().url() + "/voice/"));
    EXPECT_NE(other, first);
    EXPECT_EQ(fetchFromWeb(other), "RIFF other words");
    EXPECT_EQ(fetchFromWeb(first), phone->speech);
    EXPECT_EQ(uploadRecording(fileName, phone->speech), first);

    // What peers send is bounded: a recording longer than a minute of speech is refused, and the newest 200 are kept.
    EXPECT_EQ(uploadRecording(fileName, std::string(2 << 20 | 1, 'x')), "");
    std::vector<std::string> addresses;
    // These 200 fill the store by themselves, so both earlier recordings drop out while number 0
    // is just kept.
    for (int kept = 0; kept < 200; ++kept)
        addresses.push_back(uploadRecording(fileName, "RIFF " + std::to_string(kept)));
    EXPECT_EQ(fetchFromWeb(first), "") << "the oldest is forgotten";
    EXPECT_EQ(fetchFromWeb(other), "");
    EXPECT_EQ(fetchFromWeb(addresses.front()), "RIFF 0");
    EXPECT_EQ(fetchFromWeb(addresses.back()), "RIFF 199");

    // Without a usable reply there is no address to announce, so the helper's wait ends with an
    // empty result.
    server.http().spoil("/upload_test.php", {"no ticket"});
    sdk_util::startVoice();
    EXPECT_EQ(sendAndFetchVoice(), "");
    EXPECT_TRUE(logged("failed111111"));
}

TEST_F(Phone, TheDesktopSendsAnAudibleTestRecording) {
    launchToLoginScreen();
    const std::string clip = sendAndFetchVoice();
    // In a WAV file, bytes 8 to 11 hold the format name. Silence would repeat a few byte values,
    // so more than 200 different ones show that there is sound.
    EXPECT_EQ(clip.substr(8, 4), "WAVE");
    EXPECT_GT(std::set<char>(clip.begin(), clip.end()).size(), 200u);
}

TEST_F(Phone, BackOnAndroidLeavesTheExitToTheSdkOrAsks) {
    usePhone();
    playOnPhone();
    // A reading of 1 means the SDK shows an exit view of its own, and the game must not add a
    // question. With 0 the game asks and ends only after the tap.
    phone->readings["showExitView"] = 1;
    player.back();
    EXPECT_EQ(phone->calls("showExitView").size(), 1u);
    EXPECT_FALSE(findTip());

    phone->readings["showExitView"] = 0;
    player.back();
    ComTipUI& question = waitForTip();
    EXPECT_FALSE(director().hasEnded());
    player.tap(question.at("btn1"));
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Phone, TheSdksOwnExitEndsTheGameWithoutAsking) {
    usePhone();
    startup::prepare();
    phone->tell("SDKExitCallback");
    EXPECT_TRUE(director().hasEnded());
}

TEST_P(EitherPhone, OnlyAListedAndroidModelRunsAtFortyFrames) {
    for (const bool listed : {false, true}) {
        // Set before prepare, which picks the frame rate. Shutting down at the end of the pass
        // lets the next one choose afresh.
        phone->appInfo.set("mobileType", listed ? "Redmi 4X" : "Redmi 99");
        startup::prepare();
        // 0.025 seconds per frame are 40 frames a second. A listed model name on an iPhone still
        // gets 60.
        EXPECT_DOUBLE_EQ(director().getAnimationInterval(), listed && android() ? 0.025 : 1.0 / 60);
        startup::shutDown();
    }
}

TEST_P(EitherPhone, GoingToTheBackgroundSkipsTheIntroductionVideo) {
    phone->account = "newcomer";
    playOnPhone();
    // Drops the scenes logged so far, so the count at the end covers only what follows the video.
    log.clear();
    Game.openGameWithIdx(SCENCE_ID::CREATEROLE);
    wait(2);
    ASSERT_TRUE(phone->video);
    EXPECT_TRUE(phone->video->playing && phone->video->fullScreen);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::CREATEROLE);

    // Copied while the video exists, so that it can still be called after going to the background
    // has ended it. Both the skip and this late completion would open the next scene, yet it may
    // be created only once.
    const Task lateCompletion = phone->video->onCompleted;
    eventDispatcher().dispatch(EngineEvent::EnterBackground);
    lateCompletion();
    wait(0.5);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);
    EXPECT_EQ(std::ranges::count(log, "onCreate: plateform scene"), 1);
}
