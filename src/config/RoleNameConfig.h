#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Random.h"

/// The words for one part of a random name. A word that stands twice is drawn twice as often.
struct RoleNameRow {
    std::string key;
    std::vector<std::string> value;
    FIELDS(key, value)
};

inline const ConfigTable<RoleNameRow, std::string> RoleNameConfig{"RoleNameConfig"};

/// An adjective, a particle and a noun.
inline std::string drawRoleName(Random& random) {
    std::string name;
    for (const char* part : {"name1", "name2", "name3"}) {
        const std::vector<std::string>& words = RoleNameConfig.at(part).value;
        name += words.at(random.between(0, std::ssize(words) - 1));
    }
    return name;
}
