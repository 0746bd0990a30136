// What the SDK is told about the player: purchases and role reports.
#include "Game.h"
#include "config/RechargeConfig.h"
#include "data/ChannelInfo.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "engine/core/Json.h"
#include "ui/league/LeagueDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "util/native_classes.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace sdk_util {
namespace {

constexpr int kRegionId = 1;
constexpr int kMale = 1;

/// A store's product ids, by recharge id. Neither store has ids of its own at present.
using StoreProducts = std::map<int, std::string>;
const StoreProducts PRODUCTS;
const StoreProducts BAIDU_PRODUCTS;

// Gives a copy, so callers may use `[]` on it without changing the constants. The app store is
// tested first and wins over Baidu; other builds get an empty table.
StoreProducts storeProducts() {
    return isAppstorePay() ? PRODUCTS : isBaiduSDK() ? BAIDU_PRODUCTS : StoreProducts();
}

// `rechargeId` must have a row in the config. The same number goes out as both "recharge_id" and
// "product_id", while "plat_rechargeid" is the row's own. The two channel ids come from the
// phone's app info, which is asked anew for each purchase.
Value payInfo(int rechargeId) {
    const Value app = platform_util::getAppInfo();
    const RechargeRow& product = Game.rcgCom->getRechargeConfig().at(rechargeId);
    return Value::map({{"recharge_id", rechargeId},
                       {"from_id", app["QEMVEL_ChanleId"]},
                       {"channel_id", app["QEMVEL_Platform_ChanleId"]},
                       {"user_id", Game.loginDB->getAccount()},
                       {"playerId", Game.playerDB->getPlayerUid()},
                       {"playerName", Game.playerDB->getPlayerName()},
                       {"playerLv", Game.playerDB->getRoleLevel()},
                       {"product_id", rechargeId},
                       {"product_money", product.rmb},
                       {"product_desc", product.gold_desc},
                       {"plat_rechargeid", product.plat_rechargeid},
                       {"region_id", kRegionId},
                       {"verify", g_channelInfo().package_verify},
                       {"svr_id", Game.loginCom->getCurSvrId()},
                       {"svrName", Game.loginCom->getCurSvrName()},
                       {"did", Game.loginDB->getDeviceId()}});
}

/// 0 while the player has no main building.
int mainBuildingLevel() {
    // Goes by the first building of this type.
    return Game.ccBuildingCom->getBuildingData(Game.ccBuildingCom->getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).lv;
}

// Each kind of report carries the same full set of fields, and only "sendRoleDateType" tells one
// from another. Some fields are constants, such as "-1" for an id and "待定", "to be decided", for a
// name. "usrMoney" is the count of diamonds, and the main building's level goes out as text.
Value roleData(SDK_ExtDataType kind) {
    const PlayerDB& player = *Game.playerDB;
    return Value::map({{"roleId", player.getPlayerUid()},
                       {"roleName", player.getPlayerName()},
                       {"roleLv", player.getRoleLevel()},
                       {"svrId", Game.loginCom->getCurSvrId()},
                       {"svrName", Game.loginCom->getCurSvrName()},
                       {"vipLv", player.getVip()},
                       {"usrMoney", Game.currencyDB->getDiamond()},
                       {"roleCTime", "1465721306"},
                       {"gender", player.getGender() == kMale ? "男" : "女"},
                       {"professionId", "-1"},
                       {"professionName", "待定"},
                       {"sendRoleDateType", kind},
                       {"power", player.getRoleFightPower()},
                       {"partyId", Game.leagueDB->getLeagueIdForSDK()},
                       {"fortlevel", std::to_string(mainBuildingLevel())},
                       {"partyName", Game.leagueDB->getLeagueNameForSDK()},
                       {"partyRoleId", "-1"},
                       {"partyRoleName", "待定"},
                       {"petlevel", ""}});
}

}  // namespace

void recharge(int rechargeId) {
    const std::string record = toJson(payInfo(rechargeId));
    printInfo("PayInfo: %s", record);
    // The result is not looked at; the SDK's answer to a purchase comes separately, through
    // `SDKPayCallback`.
    doSDKHandle(BRIDGE::recharge, record);
}

std::string getProductID(int rechargeId) {
    // An id without an entry gives an empty string. The entry that `[]` then adds is lost with the
    // copy.
    return storeProducts()[rechargeId];
}

std::vector<std::string> getProductList() {
    std::vector<std::string> ids;
    // The map is sorted, so the product ids come in the order of their recharge ids. The temporary
    // that `storeProducts` returns lives until the loop ends.
    for (const auto& [rechargeId, productId] : storeProducts()) ids.push_back(productId);
    return ids;
}

// The reverse of `getProductID`. If two recharge ids shared a product, the lower would be found:
// with 3 and 5 both on "a", "a" gives 3. As 0 means no match, no table should use it as a recharge
// id.
int getChargeID(std::string_view productId) {
    for (const auto& [rechargeId, id] : storeProducts()) {
        if (id == productId) return rechargeId;
    }
    return 0;
}

bool extDataSend(SDK_ExtDataType kind) {
    // Returns before the record is built, so the player's data is not gathered in vain.
    if (platform().isDesktop()) return false;
    const std::string record = toJson(roleData(kind));
    if (platform().isIos()) doSDKHandle(BRIDGE::sendRoleData, record);
    // True means that Android answered the call, whatever the answer says.
    return native::android(native::AppActivity, "sendRoleDataWithType", {kind, record}).has_value();
}

}  // namespace sdk_util
