#pragma once

#include <string>

#include "ui/slg/SlgBaseLayout.h"

struct SlgMapElementRow;

/// The decor of the world data, tile by tile as tiles come into view: rocks, trees, flowers and their small animations.
class SlgElemLayout : public SlgBaseLayout {
public:
    using SlgBaseLayout::SlgBaseLayout;

    void updateAppendGridView(int key) override;
    void updateDelGridView(int key) override { retGridMapObjBykey(key); }
    void updateAppendSarface(int key) override { updateAppendGridView(key); }
    void updateDelSarface(int key) override { retGridMapObjBykey(key); }
    void notify(Topic topic, const EventData& data) override;

    /// Whether the element may stand on the tile: not on a border tile, nor on the player's private mine or monster.
    static bool checkElmentInSplit(const SlgMapElementRow* row, int key);
    /// The picture of the element, without its extension: in the world-map debug mode the layout project's own, when
    /// it has one, so that decor drawn there shows on the map at once; else the one installed with the game.
    static std::string elementPicture(const SlgMapElementRow& row);
    /// The chance in 100 that an element's extra animation shows when its tile comes into view.
    static constexpr int kExtraChance = 30;
    static constexpr int kExtraZ = 9'999'999;
};
