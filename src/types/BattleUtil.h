#pragma once

#include <array>
#include <string>

#include "protocol/battle.h"
#include "types/BattleType.h"

/// A buff operation's change of HP, in the form of a hit: every field of the operation, with the side it acts for and
/// the side hit (the operation's `buff_part`).
struct BatBuffDamage : rec_bat_buff {
    int side = 0;
    int damage_part = 0;
};

/// The skeleton path of a battle model, without its file suffix.
std::string GetBatModelSpinePath(int modelId);

/// A copy of the buff operation as a hit on its `buff_part`, for the model and the screen; the amount is carried only
/// by the operation itself.
BatBuffDamage buildDamInfo(int64_t amount, EBatSide side, const rec_bat_buff& entry);

/// A colour matrix: the colour (r, g, b, 1) as a row, times the matrix.
using HueMatrix = std::array<std::array<double, 4>, 4>;

/// Rotates colours about the grey axis by the angle in radians, so that grey stays grey.
HueMatrix g_buildHMat(double angle);
/// Multiplies every entry by the factor.
HueMatrix& g_setHMatAlpha(HueMatrix& matrix, double factor);
/// The entries row by row, for the shader.
std::array<float, 16> g_hMatToSix(const HueMatrix& matrix);

/// The pairs of a parameter text "k=v;k2=v2": the first part of each piece is the key and the second its value; what
/// follows a second "=" is dropped, and a piece without a key is skipped.
std::map<std::string, std::string> paramSplit(std::string_view text);
