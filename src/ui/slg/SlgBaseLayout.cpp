/*
 * Files a map layer's nodes under their tile keys and keeps their visibility in step with the
 * screen. Adding a node parents it, files it and tests it against the present view; followView
 * works out a new view rectangle and retests the filed nodes. The culled_ set separates nodes
 * hidden by the view from those the layer itself hid, so a node that leaves its tile must leave
 * that set too.
 */
#include "ui/slg/SlgBaseLayout.h"

#include <algorithm>
#include <array>

#include "ui/slg/slgActor/BaseActor.h"

SlgBaseLayout::SlgBaseLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode)
    : order_(order), layoutSize_(layoutSize), mapPanel_(&mapPanel), layerNode_(&layerNode) {}

SlgBaseLayout::~SlgBaseLayout() = default;

void SlgBaseLayout::retAllGridMapObj() {
    std::vector<int> keys;
    // The keys are copied first because retGridMapObjBykey erases from tiles_, which would
    // invalidate an iterator walking it.
    for (const auto& [key, objects] : tiles_) keys.push_back(key);
    for (const int key : keys) retGridMapObjBykey(key);
    tiles_.clear();
    culled_.clear();
}

void SlgBaseLayout::doDestroy() {
    // Nodes have to be back in the pool before the pool is torn down.
    retAllGridMapObj();
    pool_.onDestroy();
}

void SlgBaseLayout::addObjToLayout(int key, const Ref<Node>& object, int z) {
    // A non-zero z is an offset from the layer's base: with a base of 1000, z = 5 gives 1005. Zero
    // selects the order worked out from the tile.
    const int zOrder = z != 0 ? getBaseLayoutZOrder() + z : int(calcLayoutZOrder(key, order_));
    if (BaseActor* actor = BaseActor::of(*object)) {
        if (layerNode_) actor->setParentLayout(*layerNode_, zOrder);
    } else if (object->getParent()) {
        object->setLocalZOrder(zOrder);
    } else if (layerNode_) {
        layerNode_->addChild(object, zOrder);
    }
    tiles_[key].push_back(object);
    // Tested at once, since followView skips its work while the view stands still and an
    // off-screen newcomer would stay drawn.
    cullObject(key, *object);
}

void SlgBaseLayout::followView(const Node& viewport) {
    if (!layerNode_) return;
    const Size size = viewport.getContentSize();
    const std::array<Vec2, 4> corners = {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{size.width, size.height},
                                         Vec2{0, size.height}};
    // The right-hand factor applies first: viewport space to world space, then world space into
    // the layer.
    const Affine toLayer = layerNode_->getNodeToWorldTransform().inverted() * viewport.getNodeToWorldTransform();
    Vec2 low = toLayer.apply(corners[0]);
    Vec2 high = low;
    // All four corners count, because a rotated or skewed transform can put the extremes at any of
    // them.
    for (const Vec2 corner : corners) {
        const Vec2 at = toLayer.apply(corner);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    const Rect view{low.x, low.y, high.x - low.x, high.y - low.y};
    if (view_ == view) return;
    view_ = view;
    recullAll();
    onViewMoved();
}

void SlgBaseLayout::recullAll() {
    // Rebuilt from the objects on the tiles, so that nothing that has left the layer stays counted.
    std::unordered_set<const Node*> before = std::move(culled_);
    culled_.clear();
    for (const auto& [key, objects] : tiles_) {
        for (const Ref<Node>& object : objects) {
            // The mark goes back before the test, as cullObject needs it to know that a hidden
            // node should be shown again.
            if (before.contains(object.get())) culled_.insert(object.get());
            cullObject(key, *object);
        }
    }
}

// A node that is in view, invisible and unmarked was hidden by the layer and stays so. Without a
// view or a reach, nothing counts as off screen, and a marked node is shown again.
void SlgBaseLayout::cullObject(int key, Node& object) {
    const bool culled = culled_.contains(&object);
    const std::optional<Rect> reach = view_ ? reachOf(key, object) : std::nullopt;
    const bool off = reach && !reach->intersects(*view_);
    if (off && object.isVisible()) {
        // Hidden by the view, or shown again by its own drawing while it was: either way, wanted visible.
        object.setVisible(false);
        culled_.insert(&object);
    } else if (!off && culled) {
        culled_.erase(&object);
        object.setVisible(true);
    }
}

void SlgBaseLayout::setObjectShown(int key, Node& object, bool shown) {
    // Dropping the mark first makes the layer's wish the one that counts: a node hidden here does
    // not reappear when the view returns to it.
    culled_.erase(&object);
    object.setVisible(shown);
    if (shown) cullObject(key, object);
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
    // A node hidden by the view goes back visible, so its next user does not inherit that state.
    if (culled_.erase(object.get()) > 0) object->setVisible(true);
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
    // The list is moved out and the tile erased before the nodes go back, so code run by their
    // return finds the tile already empty. Nodes of no pool kind keep their parent and only lose
    // the view's hiding.
    const std::vector<Ref<Node>> objects = std::move(tile->second);
    tiles_.erase(tile);
    for (const Ref<Node>& object : objects) {
        if (SlgMapObjPool::kindOf(*object)) {
            retObjToPool(object);
        } else if (culled_.erase(object.get()) > 0) {
            object->setVisible(true);
        }
    }
}
