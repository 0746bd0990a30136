#pragma once

/// Kinds of item.
enum class E_TOOL_TYPE {
    GIFT = 1,
    PELLET = 2,
    ATTENDANT = 3,
    NORMAL = 4,
    ATTR = 5,
    CURRENCY = 6,
    ACCESSORY = 7,
    UNIVERSAL = 9,
    SPECIAL = 10,
    SLG_MOVE = 11,
};

/// Subtypes of the items of type `ATTENDANT`.
enum class E_TOOL_ATTENDANT_SUBTYPE {
    CARD = 2,
    CHIP = 3,
    TALISMAN_CARD = 10,
    TALISMAN_CHIP = 11,
    TALISMAN_SPIRIT = 12
};
