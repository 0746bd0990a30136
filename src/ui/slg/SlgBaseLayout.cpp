#include "ui/slg/SlgBaseLayout.h"

#include "ui/slg/slgActor/BaseActor.h"

SlgBaseLayout::SlgBaseLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode)
    : order_(order), layoutSize_(layoutSize), mapPanel_(&mapPanel), layerNode_(&layerNode) {}

SlgBaseLayout::~SlgBaseLayout() = default;

void SlgBaseLayout::retAllGridMapObj() {
    std::vector<int> keys;
    for (const auto& [key, objects] : tiles_) keys.push_back(key);
    for (const int key : keys) retGridMapObjBykey(key);
    tiles_.clear();
}

void SlgBaseLayout::doDestroy() {
    retAllGridMapObj();
    pool_.onDestroy();
}

void SlgBaseLayout::addObjToLayout(int key, const Ref<Node>& object, int z) {
    const int zOrder = z != 0 ? getBaseLayoutZOrder() + z : int(calcLayoutZOrder(key, order_));
    if (BaseActor* actor = BaseActor::of(*object)) {
        if (layerNode_) actor->setParentLayout(*layerNode_, zOrder);
    } else if (object->getParent()) {
        object->setLocalZOrder(zOrder);
    } else if (layerNode_) {
        layerNode_->addChild(object, zOrder);
    }
    tiles_[key].push_back(object);
}

std::vector<Ref<Node>>* SlgBaseLayout::gridObjList(int key) {
    const auto tile = tiles_.find(key);
    return tile == tiles_.end() ? nullptr : &tile->second;
}

void SlgBaseLayout::dropEmptyGridList(int key) {
    const auto tile = tiles_.find(key);
    if (tile != tiles_.end() && tile->second.empty()) tiles_.erase(tile);
}

void SlgBaseLayout::retObjToPool(const Ref<Node>& object) {
    if (BaseActor* actor = BaseActor::of(*object)) {
        actor->removeFromParent();
    } else {
        object->removeFromParent(false);
    }
    pool_.retMapObjToPool(object);
}

const std::vector<Ref<Node>>* SlgBaseLayout::getGridObjList(int key) const {
    const auto tile = tiles_.find(key);
    return tile == tiles_.end() ? nullptr : &tile->second;
}

Vec2 SlgBaseLayout::converMapGridToLayout(double x, double y) {
    const SlgPoint point = transGridToLayoutPos(x, y);
    return {point.x, point.y};
}

Vec2 SlgBaseLayout::converMapGridKeyToLayout(int key) {
    const SlgGrid grid = convertKeyToGrid(key);
    return converMapGridToLayout(grid.x, grid.y);
}

Vec2 SlgBaseLayout::convertMapPosToLayout(double mapX, double mapY) {
    return converMapGridToLayout(mapX / SlgMapGridLen, mapY / SlgMapGridLen);
}

void SlgBaseLayout::retGridMapObjBykey(int key) {
    const auto tile = tiles_.find(key);
    if (tile == tiles_.end()) return;
    const std::vector<Ref<Node>> objects = std::move(tile->second);
    tiles_.erase(tile);
    for (const Ref<Node>& object : objects) {
        if (SlgMapObjPool::kindOf(*object)) retObjToPool(object);
    }
}
