/*
 * Shows the fixed buildings and answers taps on them, using two separate lookups.
 * SlgFuncBuildingMap decides on which tile's arrival a building is drawn, while
 * SlgFuncBuildBlockMap decides which tiles respond to a tap. Widgets come from the pool by row id
 * and are dressed from that row both when created and when reused.
 */
#include "ui/slg/SlgFuncLayout.h"

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "ui/slg/slgActor/FuncBuilding.h"

namespace {

const SlgFuncBuildingRow* rowIn(const SlgRowsByKey& rows, int key) {
    const auto row = rows.find(key);
    return row == rows.end() ? nullptr : row->second;
}

/// Shows the row's figure and name on a building's widget.
void dress(Node& building, const SlgFuncBuildingRow& row) {
    building.setVisible(true);
    FuncBuilding* actor = BaseActor::of<FuncBuilding>(building);
    if (!actor) return;
    actor->updateInfo(&row.id);
    actor->setActorSprite(row.imgName);
    actor->setName(row.name);
    actor->adjustNamePosX();
}

}  // namespace

SlgFuncLayout::SlgFuncLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                             Node& itemTemplate)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), template_(&itemTemplate) {
    getObjPool().setMapObjPoolFunc(
        SLG_MAP_POOL_OBJ_TYPE::FuncBuilding,
        [this](const SlgMapObjPool::Args& args) -> Ref<Node> {
            const SlgFuncBuildingRow* row = args.empty() ? nullptr : SlgFuncBuildingConfig.find(args.front().asInt());
            // An absent argument, an unknown id or a lost template yields no widget, and
            // updateAppendGridView then leaves the tile empty.
            if (!row || !template_) return nullptr;
            Ref<Node> building = template_->deepClone();
            // The actor must exist before dress runs, since dress stops after making the node
            // visible if it finds none.
            BaseActor::create<FuncBuilding>(*building, getObjPool());
            dress(*building, *row);
            return building;
        },
        [](Node& building, const SlgMapObjPool::Args& args) {
            if (const SlgFuncBuildingRow* row =
                    args.empty() ? nullptr : SlgFuncBuildingConfig.find(args.front().asInt())) {
                // A reused widget may last have shown another building, so its figure and name are
                // set again.
                dress(building, *row);
            }
        },
        [](Node& building) { building.removeFromParent(); });
}

void SlgFuncLayout::updateAppendGridView(int key) {
    if (getGridObjList(key)) return;
    const SlgFuncBuildingRow* row = rowIn(*SlgFuncBuildingMap, key);
    if (!row) return;
    const Ref<Node> building = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::FuncBuilding, {row->id});
    if (!building) return;
    building->setPosition(converMapGridToLayout(row->pos.x, row->pos.y));
    addObjToLayout(key, building);
}

std::optional<SlgGridHit> SlgFuncLayout::onClickGrid(int key) {
    const SlgFuncBuildingRow* row = rowIn(*SlgFuncBuildBlockMap, key);
    if (!row) return {};
    // Only the first target is opened. A building without one still answers the tap and gets its
    // highlight.
    if (!row->funcGoto.empty()) Game.gameSystemCom->gotoById(row->funcGoto.front());
    // The anchor is the building's own tile, not the tapped one: for a building at (10, 10), a tap
    // on another of its tiles still answers the key of (10, 10). The null actor means that no info
    // panel opens.
    return SlgGridHit{convetGridToKey(row->pos.x, row->pos.y), kHighlightScale, nullptr};
}
