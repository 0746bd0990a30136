/*
 * Runs the game's web requests against the test server's HTTP side: server list, gift codes,
 * tracking and test purchases. The client's own calls are checked down to the order, escaping and
 * signature of their queries, and hand-made requests then show what the server refuses. Replies
 * arrive through callbacks, so each request is followed by a wait before its result is read.
 */
#include "util/operator_api.h"

#include "config/Settings.h"
#include "data/ChannelInfo.h"
#include "data/LoginDB.h"
#include "data/ServerListConfig.h"
#include "engine/platform/HttpClient.h"
#include "protocol/operator_query.h"
#include "server/http/operator.h"
#include "support/Journey.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/UIManager.h"
#include "util/common_util.h"
#include "util/track_util.h"

using testing::EndsWith;
using testing::HasSubstr;

namespace {

constexpr const char* kServerList = "/api/serverlist.php";

struct OperatorApi : Journey {
    void fetch() {
        // The callback runs only for a list that could be used; after a failed attempt the count
        // stays as it was and a dialog opens instead.
        platform_util::getSvrList({this, [this] { ++fetched; }});
        wait(0.1);
    }
    static ComTipUI* dialog() { return Game.uiManager->getLayer<ComTipUI>(); }
    // The reply is written by the callback during the wait, so the wait must stay between the send
    // and the return. If no reply has come by then, the caller gets a default HttpResponse.
    HttpResponse get(const std::string& target, HttpRequest request = {}) {
        HttpResponse answer;
        request.url = server.http().url() + target;
        httpClient().send(request, {this, [&](const HttpResponse& response) { answer = response; }});
        wait(0.1);
        return answer;
    }

    int fetched = 0;
};

TEST_F(OperatorApi, TheServerListQueryIsOrderedAndSigned) {
    fetch();
    // The time is taken from the request itself because it is part of the signed text, and the
    // expected flag can't be worked out without it.
    const std::string time = server.http().received(kServerList).at(0).query["time"];
    const std::string& key = settings().signingKey;
    // The signed text is the key, then names and values run together without = or &, then the key
    // again. Five fields take part, in this order; others in the target, such as did, mac and
    // platform, do not.
    const std::string flag =
        common_util::md5(key + "channel_id9999from_id9999version18.12.7.1full_version19.01.10.1time" + time + key);
    EXPECT_EQ(server.http().received(kServerList).at(0).target,
              "/api/serverlist.php?channel_id=9999&from_id=9999&version=18.12.7.1&full_version=19.01.10.1"
              "&internal_version=19.01.10.1&did=88888888&mac=00:00:00:00:00:00&time=" +
                  time + "&flag=" + flag + "&platform=windows&dev=0&package=");
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(ServerListConfig().get(42).status, SvrState::SVR_MAINTAIN);
    EXPECT_THAT(notice_url_tab().webContent.value(), HasSubstr("欢迎来到云路"));

    // A shorter list leaves the other rows, and escapes are JSON's own.
    server.http().spoil(kServerList, {R"({"status":"success","pay":"0","data":[{"server_name":"\u4e00\u0022\/"}]})"});
    // The reply has a single row, so row 1 changes and the count stays at 45. Its text decodes to
    // 一, a quotation mark and a slash. The "0" for pay arrives as text and is stored as a number,
    // while isCopyright, which the reply does not mention, is 1.
    fetch();
    EXPECT_EQ(ServerListConfig().get(1).desc, "一\"/");
    EXPECT_EQ(ServerListConfig().size(), 45);
    EXPECT_EQ(g_channelInfo().isPay, 0);
    EXPECT_EQ(g_channelInfo().isCopyright, 1);
}

TEST_F(OperatorApi, ThePatchTestersBuildAsksAsTheAndroidReleaseOnChannelZero) {
    settings().UPDATE_PATCH_TESTER = true;
    fetch();
    // The ? and & in the patterns pin down whole values, so a longer channel id that merely starts
    // with 0 would not match. from_id keeps its 9999.
    EXPECT_THAT(server.http().received(kServerList).at(0).target,
                testing::AllOf(HasSubstr("?channel_id=0&from_id=9999&"), HasSubstr("&platform=android&")));
    EXPECT_EQ(fetched, 1) << "the server took the signature over channel 0";
    EXPECT_EQ(Game.loginDB->getPlatformChanleId(), "0");
}

TEST_F(OperatorApi, EveryKindOfFailureAsksAndMovesToTheNextMirror) {
    // Nothing answers at the first address; the other two both lead to the test server. The first
    // fetch therefore fails on mirror 1 and moves the index to 2 before the loop starts.
    settings().apiHosts = {"http://127.0.0.1:1", server.http().url(), server.http().url()};
    fetch();
    const std::pair<const char*, int> failures[] = {{"<html>", 3}, {R"({"status":"success","data":[]})", 1}};
    for (const auto& [reply, nextMirror] : failures) {
        server.http().spoil(kServerList, {reply});
        ASSERT_TRUE(dialog());
        // The retry goes to the mirror that the last failure moved to. Mirror 2 answers with
        // <html>, which makes the index 3; mirror 3 answers with an empty list, which wraps it to
        // 1, as mirrors count from 1.
        dialog()->onBtn1Clicked();
        wait(0.5);
        EXPECT_EQ(platform_util::url_index(), nextMirror);
    }
    // The first retry meets the dead mirror 1 again and the second reaches mirror 2, whose reply
    // is now intact. That is why fetched is still 0 at the start of both rounds.
    for (int retry = 0; retry < 2; ++retry) {
        EXPECT_EQ(fetched, 0);
        dialog()->onBtn1Clicked();
        wait(0.5);
    }
    EXPECT_EQ(fetched, 1);
    EXPECT_FALSE(dialog());
}

TEST_F(OperatorApi, AGiftCodeIsRedeemedOnce) {
    const AttrTriple reward = AttrTriple::item(10032);
    const int64_t before = me().holds(reward);
    std::vector<int> results;
    // The third code has an & and a space in it. It must reach the server as one escaped value,
    // where it is an unknown code, and not as a second player_id.
    for (const char* code : {"1002", "1002", "1003&player_id=1 云"}) {
        platform_util::c2sExchangeGift(code, {this, [&](int result) { results.push_back(result); }});
        wait(0.1);
    }
    EXPECT_EQ(results, (std::vector{1, 0, 0}));
    EXPECT_THAT(toasts(), testing::IsSupersetOf({"兑换成功，奖励已发放", "该礼包码已经使用过了", "礼包码无效"}));
    // The count before comes from the server and the one after from the client, so this also shows
    // that the reward was passed on. One redemption is worth 5, and the two failures add nothing.
    EXPECT_EQ(Game.getNum(reward), before + 5);
}

TEST_F(OperatorApi, TracksAndTestPurchasesPassTheServersChecks) {
    track_util::pushActionTrack(TRACK_SYS_ID::Mystery, TRACK_TYPE::eMystery_enter, {12, "a b_\n", false});
    platform_util::rcgTest("no-such-product");
    wait(0.1);
    // The values are form-encoded: a space becomes +, the underscore %5F and the line break
    // %0D%0A. A false is sent as an empty value, and parameters that were not given are still
    // listed.
    EXPECT_THAT(server.http().received("/api/add_track.php").at(0).target,
                EndsWith("&param1=12&param2=a+b%5F%0D%0A&param3=&param4=&param5=&param6="));
    EXPECT_EQ(server.world().state<server::Analytics>().tracks[5], 1);
    const std::string purchase = server.http().received("/api/test_qk7wmz2t_innerpay.php").at(0).target;
    const std::string uid = std::to_string(me().uid());
    const std::string& key = settings().signingKey;
    EXPECT_EQ(purchase, "/api/test_qk7wmz2t_innerpay.php?player_id=" + uid +
                            "&product_id=no-such-product&server_id=1&flag=" +
                            common_util::md5(key + "player_id" + uid + "product_idno-such-product" + key));
    // Sending the same target again gets as far as the search for the product, which shows that
    // the server accepted the signature.
    EXPECT_THAT(get(purchase).body, HasSubstr("没有这件商品"));
}

/// The tracking key ships with every client, so the service counts only the kinds that the game sends, each under its
/// own system, and every other number leaves no entry in the world.
TEST_F(OperatorApi, TheTrackingServiceCountsOnlyTheKindsThatTheGameSends) {
    int kinds = 0;
    // The walk ends at the first number without a system, so it relies on the kinds being numbered
    // from 1 without a gap.
    for (int type = 1; trackSystemOf(type); ++type, ++kinds)
        track_util::pushActionTrack(*trackSystemOf(type), TRACK_TYPE(type), {type});
    wait(0.1);
    // Without this the comparisons below would also pass if nothing had been sent.
    ASSERT_GT(kinds, 0);
    const std::map<int, int64_t> counted = server.world().state<server::Analytics>().tracks;
    EXPECT_EQ(counted.size(), size_t(kinds));
    for (const auto& [type, count] : counted) EXPECT_EQ(count, 1) << type;

    // Signs whatever numbers it is given, so a refusal below is due to the numbers and not to the
    // flag. The flag goes in last because it is computed from the query built so far.
    const auto track = [&](const std::string& system, const std::string& type) {
        OperatorQuery query;
        query.add("time", 1741752000).add("server_id", 1).add("sys_id", system).add("type", type);
        query.add("flag", query.trackSignature());
        return get("/api/add_track.php" + query.toString()).status;
    };
    EXPECT_EQ(track("3", "5"), 200);
    // Refused are a kind under another system, empty fields, numbers outside the known range or
    // too large for an int, and other spellings of a valid number: "05", "5 " and "0x5" do not
    // pass for 5.
    for (const auto& [system, type] : std::vector<std::pair<std::string, std::string>>{{"1", "5"},
                                                                                       {"3", "1"},
                                                                                       {"4", "5"},
                                                                                       {"", "5"},
                                                                                       {"3", ""},
                                                                                       {"0", "0"},
                                                                                       {"3", std::to_string(kinds + 1)},
                                                                                       {"3", "-1"},
                                                                                       {"3", "2147483647"},
                                                                                       {"3", "99999999999"},
                                                                                       {"3", "5.5"},
                                                                                       {"3", "05"},
                                                                                       {"03", "5"},
                                                                                       {"3", "5 "},
                                                                                       {"3", "0x5"}})
        EXPECT_EQ(track(system, type), 400) << system << " " << type;
    EXPECT_EQ(server.world().state<server::Analytics>().tracks.size(), size_t(kinds));
    // One count comes from the loop over the kinds and one from the accepted call for 3 and 5; the
    // refused ones added none.
    EXPECT_EQ(server.world().state<server::Analytics>().tracks[5], 2);
}

TEST_F(OperatorApi, TheServerTurnsAwayForgeriesAndServesRanges) {
    const std::string forged = "?player_id=" + std::to_string(me().uid()) + "&coupon=1001&flag=00";
    EXPECT_EQ(get("/api/exchange_coupons.php" + forged).status, 403);
    EXPECT_EQ(get("/api/add_track.php" + forged).status, 403);
    EXPECT_EQ(get("/api/test_guess_innerpay.php" + forged).status, 404);
    // The server list reports a wrong signature in the body of its reply, so the text is checked
    // here and not the status.
    EXPECT_THAT(get(kServerList + forged).body, HasSubstr("bad signature"));
    // Both ends of a range count, so 2-8 is seven bytes: the page starts with "<!", and "doctype"
    // follows.
    EXPECT_EQ(get("/api/board.php", {.headers = {{"Range", "bytes=2-8"}}}).body, "doctype");
    // The port is already taken by the running server, and a second one must fail at construction.
    EXPECT_THROW(server::Server({.httpPort = server.http().port()}), std::exception);
}

}  // namespace
