/*
 * Fills tiles with configured decor as they come into view and empties them when private objects
 * arrive. Each placement passes the border and private-object check, gets a pooled node and may
 * gain an animation on top. The check covers tiles filled later, while notify clears those already
 * filled.
 */
#include "ui/slg/SlgElemLayout.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "protocol/slg.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slgMapEdite/SlgMapTemplate.h"

namespace {

bool isSplit(int x, int y) {
    return SlgWorldMapConfig->getBlock(convetGridToKey(x, y)) == SLG_MAP_BLOCK_FLAG::splitBlock;
}

}  // namespace

bool SlgElemLayout::checkElmentInSplit(const SlgMapElementRow* row, int key) {
    if (!row) return false;
    if (Game.slgMapCom->getOnePrivateMonterPos() == key || Game.slgMapCom->getOnePrivateMinePos() == key) return false;
    const SlgGrid grid = convertKeyToGrid(key);
    // Without a block list the element's own tile is tested; with one, just the listed offsets
    // are. On tile (10, 20), offsets (0, 0) and (1, 0) test (10, 20) and (11, 20).
    if (row->block.empty()) return !isSplit(grid.x, grid.y);
    for (const SlgGrid offset : row->block) {
        if (isSplit(grid.x + offset.x, grid.y + offset.y)) return false;
    }
    return true;
}

std::string SlgElemLayout::elementPicture(const SlgMapElementRow& row) {
    if (!settings().DebugCfg.SLG_DEBUG_MODOl) return row.pathName;
    const std::string own = slg_tool_paths::elementImage(row.pathName);
    if (!files().isRealFile(own)) return row.pathName;
    // Callers expect no extension, so "a/rock.png" becomes "a/rock".
    return own.substr(0, own.size() - std::string_view(".png").size());
}

void SlgElemLayout::updateAppendGridView(int key) {
    // The object area and the decor area both lead here, so a tile that is already filled must not
    // be filled twice.
    if (getGridObjList(key)) return;
    if (Game.slgMapCom->checkActorBlock(key)) return;
    const std::vector<SlgElementPlacement>* placements = SlgWorldMapConfig->getElement(key);
    if (!placements) return;
    for (const SlgElementPlacement& placement : *placements) {
        const SlgMapElementRow* row = SlgMapElementConfig.find(placement.element_id);
        if (!checkElmentInSplit(row, key)) continue;
        const Ref<Node> element = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE(row->type), {elementPicture(*row)});
        if (!element) continue;
        if (auto* sprite = dynamic_cast<Sprite*>(element.get())) {
            sprite->setAnchorPoint({0.5, 0});
            // Set in both directions, because a pooled sprite may still carry the flip of its
            // previous element.
            sprite->setFlippedX(row->isFlip > 0);
        }
        const Vec2 at = convertMapPosToLayout(placement.posX, placement.posY);
        element->setPosition(at);
        addObjToLayout(key, element, row->zOrder);
        // A roll of 30 shows the animation and 31 does not. Elements without one make no roll.
        if (row->spineName.empty() || service<Random>().between(1, 100) > kExtraChance) continue;
        if (const Ref<Node> extra = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {row->spineName})) {
            // The sprite is anchored at its bottom edge, so half the height reaches its middle: y
            // = 100 and height 60 give 130.
            extra->setPosition(at.x, at.y + element->getContentHeight() / 2);
            addObjToLayout(key, extra, row->zOrder + kExtraZ);
        }
    }
}

void SlgElemLayout::notify(Topic topic, const EventData& data) {
    if (topic != Topic(cmd::SlgPrivateObjects)) return;
    const auto* objects = data.find<s2c_slg_private_objects>();
    if (!objects) return;
    // A private mine or monster never stands on decor.
    for (const WorldMineRecord& mine : objects->mine_info) retGridMapObjBykey(mine.pos);
    for (const WorldMonsterRecord& monster : objects->monster_info) retGridMapObjBykey(monster.pos);
}
