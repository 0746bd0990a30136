#pragma once

#include "config/RoleResConfig.h"
#include "types/GainSource.h"
#include "types/PlayerType.h"

/// An avatar, pendant, title, figure or protagonist skin that the player owns.
struct AppearanceData {
    int id = 0;
    /// When it expires, by the server's clock; 0 or less for never.
    int64_t left_time = 0;
    /// 1 while it is worn.
    int state = 0;
    std::string name;
    std::string desc;
    RoleResType type{};
    int order = 0;
    std::string icon;
};

using AppearanceList = std::vector<AppearanceData>;

/// The own player's record.
struct RoleData {
    /// Absent until the record has arrived.
    std::optional<int64_t> uid;
    std::string player_name;
    int gender = Gender::Male;
    /// 0 without a guild.
    int64_t league_id = 0;
    AppearanceList avatar;
    AppearanceList pendant;
    AppearanceList title;
    AppearanceList figure;
    AppearanceList fish_skin;
    std::vector<int> open_system_list;
    /// By `E_ROLE_ATTR` or `E_BASE_ATTR`.
    std::map<int, int64_t> values;
};

/// The data of `ON_ROLE_ATTR_ADD`.
struct RoleAttrAdd {
    E_ROLE_ATTR_TYPE type{};
    int sub_type = 0;
    int64_t value = 0;
    int64_t old_value = 0;
    /// New less old; only for the fight power can it be 0 or less.
    int64_t val = 0;
    E_SOURCE source{};

    bool is(const AttrTriple& thing) const { return thing.is({type, sub_type}); }
};
