/*
 * Holds the item table and turns a row's image numbers and quality into icon paths, a name colour
 * and a frame.
 */
#include "config/ItemConfig.h"

#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "engine/core/Format.h"

const ConfigTable<ItemRow> ItemConfig{"ItemConfig"};

std::string goodsIconPath(int number) {
    return formatText("uires/icon/goods/%s.png", number);
}

std::string ItemRow::iconPath() const {
    return goodsIconPath(icon);
}

std::string ItemRow::icon2Path() const {
    return goodsIconPath(icon2);
}

Color ItemRow::nameColor() const {
    // A quality outside this range is replaced before the lookup, so ColorConfig is not asked for
    // a colour beyond it.
    const bool known = color >= E_COLOR_TYPE::WHITE && color <= E_COLOR_TYPE::DARKGRAY;
    return ColorConfig.color(E_TYPE_FOR_COLOR::TOOL, known ? color : E_COLOR_TYPE::WHITE);
}

std::string ItemRow::qualityIcon() const {
    const std::string frame = E_COLOR_ICON(color);
    return frame.empty() ? E_COLOR_ICON(E_COLOR_TYPE::WHITE) : frame;
}
