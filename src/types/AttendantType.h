#pragma once

/// The item id of attendant spirit.
inline constexpr int SpitetItemId = 10226;

/// An attendant's role in a fight.
enum class E_ATTENDENT_TYPE { ATK = 1, MATK = 2, DEFENSE = 3, CONTROL = 4, DATK = 5 };
