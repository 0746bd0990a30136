/*
 * Keeps small values beyond the end of a run. Typed values go straight to the key-value store,
 * while text pairs pass through `routedDefault`, which sends some keys to that same store and the
 * rest to a database table. `insertUsrValue` and `getUsrValue` must both ask it, or a pair would
 * be written in one place and sought in the other. The per-player methods join a prefix and the
 * player's uid into a key for the key-value store.
 */
#include "data/LocalDB.h"

#include <fmt/format.h>

#include <iterator>

#include "Game.h"
#include "config/Settings.h"
#include "data/Installation.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqlStore.h"
#include "lib/TimeEx.h"
#include "ui/role/PlayerDB.h"

GAME_MODULE(LocalDB)

namespace {

// Joined to the writable path as it stands, so that path has to end in a separator.
constexpr const char* kDatabaseFile = "games.db";
constexpr std::string_view kSavedAccountKey = "LoginSInfo";

/// What a pair reads as while it is unset, for the keys that live in the key-value store; absent for the others.
std::optional<std::string> routedDefault(const std::string& key) {
    // A key matches when it contains the marker anywhere, so LoginSInfo2 is routed just as
    // LoginSInfo is.
    if (key.find(GSubVerKey) != key.npos) return installation().ClientAppVersion;
    if (key.find(kSavedAccountKey) != key.npos) return "";
    return std::nullopt;
}

// Absent both before the player module exists and while it has no uid to give.
std::optional<int64_t> playerUid() {
    return Game.playerDB ? Game.playerDB->getPlayerUid() : std::nullopt;
}

// The prefix seen and the uid 42 give seen42. `getPlayerIntValue` composes the same text by other
// means, and the two must agree.
std::optional<std::string> playerKey(const std::string& prefix) {
    const std::optional<int64_t> uid = playerUid();
    return uid ? std::optional(prefix + std::to_string(*uid)) : std::nullopt;
}

}  // namespace

LocalDB::LocalDB() = default;

SqlStore& LocalDB::database() const {
    // Deriving the key takes milliseconds, which the launch need not wait for.
    if (database_) return *database_;
    database_ = std::make_unique<SqlStore>(files().getWritablePath() + kDatabaseFile, settings().databasePassPhrase);
    // Runs at each opening and leaves an existing table alone. The primary key is what lets
    // REPLACE overwrite a pair instead of adding a second row.
    if (!database_->execute("CREATE TABLE IF NOT EXISTS USERINFO (userkey, uservalue, PRIMARY KEY (userkey))"))
        printError("%s: cannot create USERINFO", kDatabaseFile);
    return *database_;
}

// Defined here, where `SqlStore` is complete: `unique_ptr` cannot delete a type that is only
// declared, as it is in the header.
LocalDB::~LocalDB() = default;

void LocalDB::setStringForKey(const std::string& key, const std::optional<std::string>& value) {
    // When the new value is absent, an earlier one stays stored; this is no way to erase it.
    if (value) keyValueStore().setStringForKey(key, *value);
}

void LocalDB::setFloatForKey(const std::string& key, std::optional<double> value) {
    if (value) keyValueStore().setFloatForKey(key, *value);
}

void LocalDB::setIntForKey(const std::string& key, std::optional<int64_t> value) {
    if (value) keyValueStore().setIntegerForKey(key, *value);
}

void LocalDB::setBoolForKey(const std::string& key, std::optional<bool> value) {
    if (value) keyValueStore().setBoolForKey(key, *value);
}

std::string LocalDB::getStringForKey(const std::string& key, const std::string& fallback) const {
    return keyValueStore().getStringForKey(key, fallback);
}

double LocalDB::getFloatForKey(const std::string& key, double fallback) const {
    return keyValueStore().getFloatForKey(key, fallback);
}

int64_t LocalDB::getIntForKey(const std::string& key, int64_t fallback) const {
    return keyValueStore().getIntegerForKey(key, fallback);
}

bool LocalDB::getBoolForKey(const std::string& key, bool fallback) const {
    return keyValueStore().getBoolForKey(key, fallback);
}

void LocalDB::insertUsrValue(const std::string& key, const Value& value) {
    if (routedDefault(key)) return setStringForKey(key, value.toString());
    if (!database().execute("REPLACE INTO USERINFO (userkey, uservalue) VALUES (?, ?)", {key, value.toString()}))
        printError("%s: cannot write USERINFO", kDatabaseFile);
}

std::optional<std::string> LocalDB::getUsrValue(const std::string& key) const {
    if (const auto fallback = routedDefault(key)) return getStringForKey(key, *fallback);
    const auto rows = database().query("SELECT uservalue FROM USERINFO WHERE userkey = ?", {key});
    if (!rows) printError("%s: cannot read USERINFO", kDatabaseFile);
    // A failed query and an unknown key both come back absent; only the failure is logged.
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front().front().toString();
}

void LocalDB::setPlayerIntValue(const std::string& prefix, int64_t value) {
    if (const auto key = playerKey(prefix)) setIntForKey(*key, value);
}

std::optional<int64_t> LocalDB::getPlayerIntValue(const std::string& prefix) const {
    // The HUD reads these on every pass: the key is composed on the stack.
    const std::optional<int64_t> uid = playerUid();
    if (!uid) return std::nullopt;
    fmt::memory_buffer key;
    fmt::format_to(std::back_inserter(key), "{}{}", prefix, *uid);
    // The buffer carries no terminating zero, so its length goes along.
    return keyValueStore().getIntegerForKey({key.data(), key.size()});
}

void LocalDB::setDailyRecord(const std::string& prefix) {
    setPlayerIntValue(prefix, Value(TimeUtil.getCurTimeStamp()).asInt64());
}

bool LocalDB::isResetDailyRecord(const std::string& prefix) const {
    const std::optional<int64_t> seenAt = getPlayerIntValue(prefix);
    // A time from yesterday gives true, one from earlier today gives false, and so does an absent
    // time.
    return seenAt && !TimeUtil.isSameDay(double(*seenAt));
}
