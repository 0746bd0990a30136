/*
 * Helpers for the battle: model paths, damage records made from buff entries, hue-rotation
 * matrices and a parser for parameter strings. A hue matrix comes from `g_buildHMat`, may be
 * scaled by `g_setHMatAlpha`, and is flattened last, since `g_hMatToSix` copies the entries.
 */
#include "types/BattleUtil.h"

#include <cmath>

#include "engine/core/Format.h"

std::string GetBatModelSpinePath(int modelId) {
    return formatText("battle/model/%s/skeleton", modelId);
}

// Copies the whole entry, then sets the side as its number and takes the part from `buff_part`;
// the amount is ignored.
BatBuffDamage buildDamInfo(int64_t /*amount*/, EBatSide side, const rec_bat_buff& entry) {
    BatBuffDamage damage{entry};
    damage.side = toInt(side);
    damage.damage_part = entry.buff_part;
    return damage;
}

namespace {

HueMatrix multiply(const HueMatrix& left, const HueMatrix& right) {
    HueMatrix product{};
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            for (size_t k = 0; k < 4; ++k) product[row][column] += left[row][k] * right[k][column];
        }
    }
    return product;
}

HueMatrix rotateX(double s, double c) {
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

HueMatrix rotateY(double s, double c) {
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

HueMatrix rotateZ(double s, double c) {
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

}  // namespace

HueMatrix g_buildHMat(double angle) {
    // Turn the grey axis onto z, rotate about it, and turn it back.
    const double c45 = 1 / std::sqrt(2.0), s45 = c45;
    const double s1 = -1 / std::sqrt(3.0), c1 = std::sqrt(2.0) / std::sqrt(3.0);
    // Colours count as row vectors, so the leftmost factor acts first: grey (1, 1, 1) becomes (0,
    // 0, √2 + 0) plus its x of 1, then (0, 0, √3), which the turn about z leaves alone.
    HueMatrix matrix = rotateX(s45, c45);
    matrix = multiply(matrix, rotateY(s1, c1));
    matrix = multiply(matrix, rotateZ(std::sin(angle), std::cos(angle)));
    matrix = multiply(matrix, rotateY(-s1, c1));
    return multiply(matrix, rotateX(-s45, c45));
}

// Scales all 16 entries in place, colour and alpha alike, and returns the same matrix.
HueMatrix& g_setHMatAlpha(HueMatrix& matrix, double factor) {
    for (auto& row : matrix) {
        for (double& entry : row) entry *= factor;
    }
    return matrix;
}

// Row by row: entry [1][2] lands at index 6.
std::array<float, 16> g_hMatToSix(const HueMatrix& matrix) {
    std::array<float, 16> entries{};
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) entries[row * 4 + column] = float(matrix[row][column]);
    }
    return entries;
}

// "a=1;b;=3;a=2=9" gives a = "2" and b = "": a later key wins, an empty key is dropped, and a
// value ends at a second '='. Spaces are kept.
std::map<std::string, std::string> paramSplit(std::string_view text) {
    std::map<std::string, std::string> pairs;
    while (!text.empty()) {
        const size_t end = text.find(';');
        const std::string_view piece = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t equals = piece.find('=');
        const std::string_view key = piece.substr(0, equals);
        if (key.empty()) continue;
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = piece.substr(equals + 1);
            value = value.substr(0, value.find('='));
        }
        pairs[std::string(key)] = std::string(value);
    }
    return pairs;
}
