/*
 * Loads the fight-area layout and fills the left list with ten copies of one template row; the
 * right list stays as loaded.
 */
#include "ui/championShip/CCChampionFightArea.h"

#include "engine/widget/ListView.h"
#include "ui/championShip/CCChampionCom.h"

namespace {

constexpr int kAreas = 10;

}  // namespace

CCChampionFightArea::CCChampionFightArea(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionFightArea");
    auto& areas = at<ListView>("leftList");
    for (int area = 1; area <= kAreas; ++area) areas.pushBackCustomItem(at("leftItem").deepClone<Widget>());
}
