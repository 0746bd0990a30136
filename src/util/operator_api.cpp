#include "util/operator_api.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "data/ServerListConfig.h"
#include "engine/core/Json.h"
#include "engine/platform/Platform.h"
#include "lib/TimeEx.h"
#include "protocol/operator_query.h"
#include "ui/common/ComTipUI.h"
#include "ui/role/PlayerDB.h"
#include "util/HttpCom.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace {

constexpr const char* kDesktopDeviceId = "88888888";

/// The address in use, and the run of the game that chose it: a hot reload starts from the first one again.
struct Mirror {
    Weak<LoginDB> run;
    int index = 1;
};

int& mirrorIndex() {
    Mirror& mirror = service<Mirror>();
    if (!mirror.run) mirror = {*Game.loginDB};
    return mirror.index;
}

const std::string& apiHost() {
    return settings().apiHosts.at(mirrorIndex() - 1);
}

int64_t deviceTime() {
    return int64_t(TimeUtil.getDeviceTime());
}

void addChannel(OperatorQuery& query) {
    query.add("channel_id", Game.loginDB->getPlatformChanleId()).add("from_id", Game.loginDB->getDisbuteId());
}

void addVersions(OperatorQuery& query) {
    query.add("version", platform_util::getAppVersionName()).add("full_version", installation().ClientAppVersion);
}

void addDevice(OperatorQuery& query) {
    query.add("did", platform().isDesktop() ? kDesktopDeviceId : Game.loginDB->getDeviceId());
    query.add("mac", Game.loginDB->getMacAddress());
}

/// `answered` gets an absent value when the request fails or its reply is no JSON.
void getJson(const std::string& url, Callback<void(const Value&)> answered = {}) {
    Game.httpCom->httpGet(url,
                          {&Game, [=](const std::string& body) { answered(tryParseJson(body).value_or(Value())); }},
                          {&Game, [=] { answered(Value()); }});
}

void readText(const Value& field, std::optional<std::string>& text) {
    text = field.isNil() ? std::nullopt : std::optional(field.toString());
}

void readNumber(const Value& field, std::optional<int>& number) {
    number = field.toNumber() ? std::optional(field.asInt()) : std::nullopt;
}

void fetchNoticeBoard(const std::string& url) {
    notice_url_tab().normal = url;
    Game.httpCom->httpGetZip(url, {&Game, [](const std::string& page) { notice_url_tab().webContent = page; }},
                             {&Game, [] {}});
}

void readChannelInfo(const Value& reply) {
    ChannelInfo& info = g_channelInfo();
    info.noticeUrl = reply["board_url"].toString();
    info.isChangeAcct = reply["switch"].asInt(info.isChangeAcct);
    info.isExchange = reply["exchange"].asInt(info.isExchange);
    info.isPay = reply["pay"].asInt(info.isPay);
    readNumber(reply["tel_bind"], info.isTelBind);
    if (!reply["is_copyright"].isNil()) readNumber(reply["is_copyright"], info.isCopyright);
    info.package_verify = reply["package_verify"].asInt(1);
    info.tel = reply["tel"].toString();
    info.weixin = reply["weixin"].toString();
    readText(reply["full_version"], info.full_version);
    readText(reply["gamein_version"], info.gamein_version);
    readText(reply["url"], info.update_url);
    readText(reply["apkpath"], info.apkpath);
    readNumber(reply["update_status"], info.update_status);
}

ServerRow readServer(const Value& record) {
    ServerRow row{.server_id = record["server_id"].asInt(),
                  .host_name = record["host"].toString(),
                  .port = record["port"].asInt(),
                  .desc = record["server_name"].toString(),
                  .show = record["show"].asInt(1),
                  .start_date = record["start_date"].toString(),
                  .prefectures = record["prefectures"].toString(),
                  .message = record["message"].toString(),
                  .status = SvrState(record["status"].asInt())};
    readText(record["message_url"], row.message_url);
    return row;
}

/// False when the reply lists no server.
bool takeInServerList(const Value& reply) {
    if (reply["status"].text() != "success") return false;
    if (reply["board_url"].isText()) fetchNoticeBoard(reply["board_url"].text());
    readChannelInfo(reply);
    sdk_util::saveSvrListInfo(g_channelInfo());
    std::vector<ServerRow> rows;
    for (const Value& record : reply["data"].items()) rows.push_back(readServer(record));
    ServerListConfig().update(rows);
    return !rows.empty();
}

}  // namespace

int platform_util::url_index() {
    return mirrorIndex();
}

void platform_util::getSvrList(Task fetched) {
    OperatorQuery query;
    addChannel(query);
    addVersions(query);
    query.add("internal_version", installation().gClientVersion);
    addDevice(query);
    query.add("time", deviceTime());
    query.add("flag", query.signature(SignedKeys::ServerList));
    // The patch tester's build asks for the servers of the Android release.
    query.add("platform", settings().UPDATE_PATCH_TESTER ? "android" : platform().getName())
        .add("dev", debugLevel())
        .add("package", getAppInfo()["packageName"]);

    const std::string url = apiHost() + "/api/serverlist.php" + query.toString();
    printLog("DOT", "%s", url);
    getJson(url, {&Game, [=](const Value& reply) { takeInServerList(reply) ? fetched() : onFailGetSvrList(fetched); }});
}

void platform_util::onFailGetSvrList(Task fetched) {
    mirrorIndex() = mirrorIndex() % int(settings().apiHosts.size()) + 1;
    showConfirmTip({.sTip = stringCfgCom.content("entry_upd_fail"),
                    .sBtnName1 = stringCfgCom.content("entry_upd_retry"),
                    .sBtnName2 = stringCfgCom.content("exit"),
                    .fCallBack1 = {&Game, [fetched] { getSvrList(fetched); }},
                    .fCallBack2 = {&Game, [] { Game.exitGame(true); }}});
    if (Game.getScenceIdx() == SCENCE_ID::LOGIN) Game.loginCom->closeNoticeView();
}

void platform_util::c2sExchangeGift(const std::string& code, Callback<void(int)> answered) {
    OperatorQuery query;
    addChannel(query);
    query.add("player_id", Game.playerDB->getPlayerUid()).add("coupon", code);
    query.add("server_id", Game.loginCom->getCurSvrId()).add("time", deviceTime());
    query.add("flag", query.signature(SignedKeys::GiftCode));

    const std::string url = apiHost() + "/api/exchange_coupons.php" + query.toString();
    printInfo("%s", url);
    getJson(url, {&Game, [answered](const Value& reply) {
                      if (!reply.isMap()) return;
                      Game.tipMsg(reply["msg"].toString());
                      answered(reply["result"].asInt());
                  }});
}

void platform_util::describeClient(OperatorQuery& query) {
    addChannel(query);
    addVersions(query);
    addDevice(query);
}

void platform_util::pushGamePoint(std::string_view point) {
    OperatorQuery query;
    describeClient(query.add("point_str", point));
    query.add("time", deviceTime()).add("platform", platform().getName());
    if (Game.playerDB && Game.loginCom) {
        if (const auto uid = Game.playerDB->getPlayerUid()) query.add("player_id", *uid);
        if (const ServerRow* server = Game.loginCom->findCurSvr()) query.add("server_id", server->server_id);
    }
    const std::string url = settings().pointsHost + "/api/add_point.php" + query.toString();
    printLog("DOT", "%s", url);
    getJson(url);
}

void platform_util::rcgTest(const Value& productId) {
    OperatorQuery query;
    query.add("player_id", Game.playerDB->getPlayerUid()).add("product_id", productId);
    query.add("server_id", Game.loginCom->getCurSvrId());
    query.add("flag", query.signature(SignedKeys::TestPurchase));

    const auto urlWith = [&](const std::string& token) {
        return settings().testPurchaseHost + "/api/test_" + token + "_innerpay.php" + query.toString();
    };
    printInfo("Test Recharge Url : %s", urlWith("********"));
    // The goods arrive from the game server; only a refusal or silence is the payment's to tell.
    getJson(urlWith(settings().testPurchaseToken), {&Game, [](const Value& reply) {
                                                        printInfo("%s", toJson(reply));
                                                        if (!reply.isMap())
                                                            return Game.tipMsg("支付未完成，请稍后再试");
                                                        if (reply["result"].asInt() != 1)
                                                            Game.tipMsg(reply["msg"].toString());
                                                    }});
}
