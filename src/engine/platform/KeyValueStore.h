#pragma once

#include "engine/core/Value.h"

/// Small typed values that last between runs, in one file of the writable folder. Every change is written at once.
/// A damaged file is set aside, and the store starts empty.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    KeyValueStore();

    std::string getStringForKey(std::string_view key, std::string_view fallback = "") const;
    int64_t getIntegerForKey(std::string_view key, int64_t fallback = 0) const { return find(key).asInt64(fallback); }
    double getFloatForKey(std::string_view key, double fallback = 0) const { return find(key).asReal(fallback); }
    bool getBoolForKey(std::string_view key, bool fallback = false) const { return find(key).asBool(fallback); }

    void setStringForKey(std::string_view key, std::string_view value) { set(key, value); }
    void setIntegerForKey(std::string_view key, int64_t value) { set(key, value); }
    void setFloatForKey(std::string_view key, double value) { set(key, value); }
    void setBoolForKey(std::string_view key, bool value) { set(key, value); }
    void deleteValueForKey(std::string_view key) { set(key, {}); }

    /// Absent when the key is. Reads in place, without making a value of the key.
    const Value& find(std::string_view key) const;

private:
    void set(std::string_view key, const Value& value);

    std::string path_;
    Value values_ = Value::map();
};

KeyValueStore& keyValueStore();
