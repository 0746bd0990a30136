#pragma once

/// Shop pages. `SCORE` and `STERY_ALL` are tabs that group others; a cave's shop is `SLG_CAVE_SHOP` + its id.
enum class E_SHOP_TYPE {
    COMMON_SHOP = 1,
    TOOL_SHOP = 2,
    RANDOM = 3,
    BOW = 4,
    LEAGUE = 6,
    LUNDAO = 10,
    TALISMAN = 11,
    MKTEAM = 12,
    RANDOM_TAL = 21,
    SCORE = 100,
    STERY_ALL = 101,
    SLG_CAVE_SHOP = 1000,
};

/// Kinds of purchase limit, as `ShopConfig.reset_type` names them; 0 is no limit.
enum class E_SHOP_LIMIT_TYPE {
    PERSONAL_DAILY = 1,
    PERSONAL_FOREVER = 2,
    SERVER_DAILY = 3,
    SERVER_FOREVER = 4,
    PERSONAL_WEEKLY_LIMIT = 5,
};
