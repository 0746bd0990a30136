#pragma once

#include "lib/BaseCom.h"

class SqlStore;

/// What the client remembers on the device: typed values in the key-value store, written through at once, and text
/// pairs in an encrypted database.
class LocalDB : public BaseCom {
public:
    LocalDB();
    ~LocalDB() override;

    // An absent value writes nothing.
    void setStringForKey(const std::string& key, const std::optional<std::string>& value);
    void setFloatForKey(const std::string& key, std::optional<double> value);
    void setIntForKey(const std::string& key, std::optional<int64_t> value);
    void setBoolForKey(const std::string& key, std::optional<bool> value);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    double getFloatForKey(const std::string& key, double fallback = 0) const;
    int64_t getIntForKey(const std::string& key, int64_t fallback = 0) const;
    bool getBoolForKey(const std::string& key, bool fallback = false) const;

    /// Stored as text. Resource versions and saved accounts go to the key-value store, the rest to the database.
    void insertUsrValue(const std::string& key, const Value& value);
    std::optional<std::string> getUsrValue(const std::string& key) const;

    // Kept apart for each player; before the player's data has arrived these write nothing and answer absent or false.
    void setPlayerIntValue(const std::string& prefix, int64_t value);
    std::optional<int64_t> getPlayerIntValue(const std::string& prefix) const;
    /// Notes that the player has seen something today.
    void setDailyRecord(const std::string& prefix);
    /// Whether the player has yet to see it today.
    bool isResetDailyRecord(const std::string& prefix) const;

private:
    /// Opened when it is first asked for.
    SqlStore& database() const;

    mutable std::unique_ptr<SqlStore> database_;
};
