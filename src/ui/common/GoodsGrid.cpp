/*
 * Lays rewards out in rows cloned from a model and reveals them one by one with a flash. The cells
 * are placed at once but transparent, so the layout is settled before the first reveal; delayed
 * calls on the list then uncover them in order.
 */
#include "ui/common/GoodsGrid.h"

#include "engine/action/Actions.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/ListView.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "util/sound_util.h"

namespace {

constexpr double kFirstReveal = 0.3;
constexpr double kRevealInterval = 0.15;
constexpr double kFlashRise = 12;

void reveal(Node& cell, const AttrTriple& thing) {
    cell.setOpacity(255);
    auto& flash = cell.at("ani").add(Spine::create("uieffect/huodejiangli_2/skeleton"));
    flash.setPosition(cell.getContentWidth() / 2, cell.getContentHeight() / 2 + kFlashRise);
    flash.playAnimationOnce("animation", true);

    Node& icon = decorator::addToolAttr(cell.at("panel"), thing);
    // The scale that the icon came with is kept as the target of the drop: it starts at 1.8 and
    // transparent, waits 0.2 seconds under the flash, then shrinks and fades in within 0.1.
    const double scale = icon.getScale();
    icon.setScale(1.8);
    icon.setOpacity(0);
    icon.runSeq({act::delay(0.2), act::spawn({act::fadeIn(0.1), act::scaleTo(0.1, scale)})});
}

}  // namespace

// Rounds up: 4 goods take 1 row, 5 take 2, and none take 0.
int GoodsGrid::rowsFor(const AttrList& goods) {
    return (int(goods.size()) + kColumns - 1) / kColumns;
}

void GoodsGrid::fill(ListView& list, const Node& rowModel, const AttrList& goods, double pitch, double loneRowGap) {
    common_util::playSoundByConfig("use_silver");
    Ref<Widget> row;
    for (int index = 0; index < int(goods.size()); ++index) {
        const int column = index % kColumns;
        if (column == 0) {
            row = rowModel.deepClone<Widget>();
            // The clone brings the model's own children along, which must go before the real cells
            // are added.
            row->removeAllChildren();
            list.pushBackCustomItem(row);
        }
        Node& cell = row->add(rowModel.at("cell").deepClone());
        cell.moveVec2({column * pitch, 0});
        cell.setOpacity(0);
        // The third thing, index 2, appears after 0.3 + 2 * 0.15 = 0.6 seconds. The thing is
        // captured by copy, as `goods` need not live that long.
        list.doSthDelay({&cell, [&cell, thing = goods[index]] { reveal(cell, thing); }},
                        kFirstReveal + index * kRevealInterval);
    }
    // Exactly one row also means that `row` is set; with no goods it is still null and must not be
    // dereferenced.
    if (rowsFor(goods) == 1) AlignDecorator::decorate(*row, {.d = loneRowGap});
}

bool GoodsGrid::holdsExperience(const AttrList& goods) {
    return std::ranges::any_of(goods, [](const AttrTriple& thing) { return thing.is(E_BASE_ATTR::DH_EXP); });
}
