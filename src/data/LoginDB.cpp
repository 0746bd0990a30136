/*
 * Keeps the facts of the current login, the device and the channel, and stores up to five accounts
 * in numbered slots of local storage. The constructor reads the slots once and fills the login
 * fields from the most recent account through setLoginInfo, the path that later logins and picks
 * from the list also take. Saving writes to local storage and leaves the list in memory alone, so
 * that list changes only when an account is deleted. List indices count from 1 and follow recency,
 * not slot numbers.
 */
#include "data/LoginDB.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/LocalDB.h"
#include "engine/platform/Platform.h"
#include "lib/TimeEx.h"
#include "protocol/account.h"
#include "protocol/record_text.h"
#include "util/common_util.h"
#include "util/platform_util.h"

GAME_MODULE(LoginDB)

namespace {

constexpr int kSlotCount = 5;
constexpr const char* kDeviceIdKey = "deviceid";
constexpr int kDeviceIdLength = 16;
constexpr int kDeviceIdTimeDigits = 6;
constexpr double kMismatchTipTime = 5;
constexpr double kNoRecordTipTime = 1.5;

int64_t unixTime() {
    return int64_t(TimeUtil.getDeviceTime());
}

// Tries the platform's id, then the stored one, and last makes a random one. An empty text counts
// as missing in both places. The new id is stored before it is returned, so that the next start
// finds the same one.
std::string lastingDeviceId() {
    if (const auto native = platform_util::getUdid(); native && !native->empty()) return *native;
    if (const auto stored = Game.localDB->getUsrValue(kDeviceIdKey); stored && !stored->empty()) return *stored;
    const std::string id = common_util::randomString(kDeviceIdLength, kDeviceIdTimeDigits);
    Game.localDB->insertUsrValue(kDeviceIdKey, id);
    return id;
}

std::string slotKey(int slot) {
    return "LoginSInfo" + std::to_string(slot);
}

/// The most recent first.
std::vector<SavedAccount> readSlots() {
    std::vector<SavedAccount> accounts;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const Value record = common_util::tableFromString(Game.localDB->getStringForKey(slotKey(slot)));
        // A slot whose text does not parse to a map is left out. The list can thus be shorter than
        // kSlotCount, which is why each account carries the key of its own slot.
        if (!record.isMap()) continue;
        accounts.push_back({slotKey(slot), record["uid"].toString(), record["acnt"].toString(),
                            record["rem"].asInt() == 1, record["auto"].asInt() == 1,
                            SDK_AGENT_CFG(record["agent"].asInt()), record["ltime"].asInt64()});
    }
    // slotForNewAccount and the constructor rely on this order: the front is the newest and the
    // back the oldest. Accounts with equal times stay in slot order.
    std::ranges::stable_sort(accounts, std::greater(), &SavedAccount::ltime);
    return accounts;
}

void writeSlot(const SavedAccount& account) {
    // The flags go out as 1 or 0, because readSlots takes only 1 as true.
    const Value record = Value::map({{"key", account.key},
                                     {"uid", account.uid},
                                     {"acnt", account.acnt},
                                     {"psw", ""},
                                     {"rem", int(account.rem)},
                                     {"auto", int(account.autoLogin)},
                                     {"agent", account.agent},
                                     {"sign", ""},
                                     {"ltime", account.ltime}});
    Game.localDB->setStringForKey(account.key, common_util::tableToString(record));
}

/// The first empty one, else the oldest account's.
std::string slotForNewAccount(const std::vector<SavedAccount>& accounts) {
    // With slots 1, 2 and 4 in use this gives "LoginSInfo3". Only when all the slots are taken
    // does the last line run, so the list is not empty there.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (std::ranges::count(accounts, slotKey(slot), &SavedAccount::key) == 0) return slotKey(slot);
    }
    return accounts.back().key;
}

// The password is given as an empty text, not left out: setLoginInfo would otherwise keep the
// password of the account before.
LoginInfo infoOf(const SavedAccount& account) {
    return {.uid = account.uid, .psw = "", .rem = account.rem, .autoLogin = account.autoLogin, .agent = account.agent};
}

}  // namespace

// Reads local storage and the settings at once, so both must be ready before this is built. With
// no saved account an empty LoginInfo still goes through setLoginInfo, which sets the defaults
// and, on mobile, replaces the channel ids taken from the settings.
LoginDB::LoginDB()
    : platformChannelId_(settings().DebugCfg.Windows_ChannelId),
      distributionId_(settings().DebugCfg.Windows_ChannelId),
      saved_(readSlots()) {
    setLoginInfo(saved_.empty() ? LoginInfo{} : infoOf(saved_.front()));
}

const std::string& LoginDB::getDeviceId() const {
    // The stored one lies in the encrypted database, whose key takes milliseconds to derive: not before the logo.
    if (!deviceId_) deviceId_ = lastingDeviceId();
    return *deviceId_;
}

void LoginDB::setLoginInfo(const LoginInfo& info, std::optional<int> savedIndex, bool save) {
    // What `info` lacks in this group keeps its former value.
    visitorName_ = info.visitor.value_or(visitorName_);
    password_ = info.psw.value_or(password_);
    remember_ = info.rem.value_or(remember_);
    autoLogin_ = info.autoLogin.value_or(autoLogin_);
    sid_ = info.sid.value_or(sid_);
    // The account follows the uid on every call, so a name given to setAccount lasts until the
    // next one.
    account_ = uid_ = info.uid.value_or(uid_);
    agent_ = info.agent.value_or(agent_);
    loginData_ = info.data.value_or(loginData_);
    bindingState_ = info.is_binding_phone.value_or(bindingState_);
    savedIndex_ = savedIndex.value_or(savedIndex_);

    // This group belongs to a single login: what `info` lacks falls back to a default and does not
    // carry over.
    tick_ = info.timestamp.value_or(unixTime());
    accountName_ = info.userName.value_or("");
    guid_ = info.guid.value_or("--");
    cpExt_ = info.cp_ext.value_or("");
    loginSign_ = info.token.value_or("");

    if (platform().isMobile()) {
        const Value app = platform_util::getAppInfo();
        const Value& channel = app["QEMVEL_Platform_ChanleId"];
        distributionId_ = app["QEMVEL_ChanleId"].toString();
        platformChannelId_ = channel.isNil() ? "0" : channel.toString();
    }
    if (info.market_id) platform_util::setMarketId(*info.market_id);
    // Comes last, since saveAccount reads the fields set above.
    if (save) saveAccount();
}

const std::string& LoginDB::getPlatformChanleId() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kPatchTesterChannel = "0";
    return settings().UPDATE_PATCH_TESTER ? kPatchTesterChannel : platformChannelId_;
}

void LoginDB::saveAccount() {
    savedIndex_ = 1;
    // Storage is read afresh, since saved_ does not hear of accounts saved after start-up. An
    // account with the same uid and visitor name goes back into its own slot and so never takes up
    // a second one.
    const std::vector<SavedAccount> stored = readSlots();
    const auto known = std::ranges::find_if(
        stored, [this](const SavedAccount& account) { return account.uid == uid_ && account.acnt == visitorName_; });
    SavedAccount account =
        known != stored.end()
            ? *known
            : SavedAccount{slotForNewAccount(stored), uid_, visitorName_, remember_, autoLogin_, agent_};
    // Set for both cases: a new record still has 0 here, and a known one has the time of its last
    // login.
    account.ltime = unixTime();
    writeSlot(account);
}

std::string LoginDB::getMacAddress() const {
    return platform().isMobile() ? platform_util::getAppInfo()["macAddr"].toString() : "00:00:00:00:00:00";
}

bool LoginDB::isVerifying() const {
    return g_channelInfo().package_verify == 0;
}

std::string LoginDB::getCliProtocolVer() const {
    return std::string(kProtocolVersion);
}

bool LoginDB::checkSvrAndCliProtocolVer() const {
    // Until the server's version is set the optional is empty and equals no text, so the check
    // fails.
    if (serverProtocolVersion_ == getCliProtocolVer()) return true;
    Game.tipMsg(stringCfgCom.content("protocol_ver_not_match"), kMismatchTipTime);
    return false;
}

// Index 1 is saved_[0]; 0, a negative index or one past the end gives null. The pointer leads into
// saved_, so it does not outlast a deletion.
const SavedAccount* LoginDB::findSaved(int index) const {
    return index >= 1 && index <= std::ssize(saved_) ? &saved_[index - 1] : nullptr;
}

const SavedAccount* LoginDB::getSavedAcntList(int index, bool apply) {
    const SavedAccount* account = findSaved(index);
    if (account && apply) setLoginInfo(infoOf(*account), index);
    return account;
}

SDK_AGENT_CFG LoginDB::getQuickLoginAgent(int index) const {
    const SavedAccount* account = findSaved(index);
    return account ? account->agent : SDK_AGENT_CFG::AGENT_SELFUSE;
}

std::optional<int64_t> LoginDB::lastLoginTime() const {
    return saved_.empty() ? std::nullopt : std::optional(saved_.front().ltime);
}

void LoginDB::deleteSaved(int index, Callback<void(const std::string&)> done) {
    if (const SavedAccount* account = findSaved(index)) {
        // The slot is emptied first, because `account` points into saved_ and erasing shifts the
        // rows. After deleting index 2 of 3, the former third account has index 2.
        Game.localDB->setStringForKey(account->key, "");
        saved_.erase(saved_.begin() + index - 1);
        done("");
    } else if (done) {
        done(stringCfgCom.content("recorde_not"));
    } else {
        Game.tipMsg(stringCfgCom.content("recorde_not"), kNoRecordTipTime);
    }
}

// The saved list, the device id and the channel ids stay.
void LoginDB::clear() {
    remember_ = autoLogin_ = false;
    savedIndex_ = 1;
    sid_ = 0;
}
