/*
 * Hangs looping fire animations on the map tiles that three border tables name. The base layer
 * asks by tile key: updateAppendGridView looks the key up and files each pooled fire under it, and
 * the delete methods give them back by that key.
 */
#include "ui/slg/SlgSpliteLayout.h"

#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "ui/common/Spine.h"

namespace {
/// The tile plane's skew, by which the overlay's squares lie on their tiles.
constexpr Vec2 kPlaneSkew{63, 27};
}  // namespace

SlgSpliteLayout::SlgSpliteLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                 Node& debugItem, Node& content)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), debugItem_(&debugItem), content_(&content) {
    getObjPool().setMapObjPoolFunc(SLG_MAP_POOL_OBJ_TYPE::DeBugItem, [this](const SlgMapObjPool::Args& args) {
        // The template is held weakly; once it is gone, the request makes nothing.
        if (!debugItem_) return Ref<Node>();
        const Ref<Node> item = debugItem_->deepClone();
        item->setSkew(kPlaneSkew);
        item->setContentSize({kDebugOutline, kDebugOutline});
        if (auto* label = item->find<Text>("textGridName"); label && !args.empty()) {
            label->setString(args.front().toString());
        }
        return item;
    });
}

void SlgSpliteLayout::updateAppendGridView(int key) {
    // A tile that already has objects is left alone, so a repeated append cannot stack a second
    // set of fires.
    if (getGridObjList(key)) return;
    for (const SlgSpliteMap* pieces : {&*SlgSpliteGridMap, &*SlgSpliteGridFlipXMap, &*SlgSpliteCorner}) {
        const auto piece = pieces->find(key);
        if (piece == pieces->end()) continue;
        const Ref<Node> fire = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {std::string(kFire)});
        if (!fire) continue;
        // Flip and animation are both set on each use, as a pooled fire may still carry those of
        // its last tile.
        if (auto* spine = dynamic_cast<Spine*>(fire.get())) {
            spine->setFlippedX(piece->second.flip == SLG_SPLITE_FLIP_TYPE::FlipX);
            spine->changeAnimation(piece->second.ani, true);
        }
        fire->setPosition(converMapGridKeyToLayout(piece->second.pos));
        addObjToLayout(key, fire, int(piece->second.zorder));
    }
}
