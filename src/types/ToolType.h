#pragma once

// The move-castle and treasure-map items are the world map's own.
#include "types/SlgType.h"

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

/// The subtype of the `UNIVERSAL` items that are exchanged for one of several things.
inline constexpr int kChooseOneSubtype = 1;
/// The subtype of the `SPECIAL` items that open slots of the equipment bag.
inline constexpr int kEquipSlotSubtype = 2;

inline constexpr int kRenameCard = 10001;

/// The pages of the bag; `CHIP` shows the equipment bag.
enum class E_BAG_PAGE { ALL = 0, ATTENDANT = 1, PELLET = 2, OTHER = 3, CHIP = 4 };

/// What the count picker does with the number.
enum class E_USE_TOOL_MODE {
    USE_TOOL = 1,
    BUY_CHIP = 2,
    EXCHANGE = 3,
    TALISMAN = 4,
    UNIVERSAL = 5,
    ADDSPITE = 6,
    ACTECHANGE = 7,
};
