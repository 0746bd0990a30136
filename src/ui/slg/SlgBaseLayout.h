#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "ui/common/Topic.h"
#include "ui/slg/SlgMapObjPool.h"

/// What a layer answers for a tile that it claims.
struct SlgGridHit {
    /// The anchor tile of the object there.
    int anchor = 0;
    /// The side of the highlight, in tiles.
    int scale = 1;
    /// The object whose info panel opens, if any.
    Node* actor = nullptr;
};

/// One of the world map's layers: the objects it shows on each tile, its node pool, the z-order rule that puts what
/// stands lower on the map in front, and the operations through which the map screen drives every layer alike.
class SlgBaseLayout {
public:
    SlgBaseLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode);
    SlgBaseLayout(const SlgBaseLayout&) = delete;
    virtual ~SlgBaseLayout();

    void retAllGridMapObj();
    virtual void doDestroy();
    int getBaseLayoutZOrder() const { return int(calcMapObjZorder(order_)); }
    /// A z of 0 gives the tile's own: objects order by y, then x. An actor puts itself into the layer node.
    virtual void addObjToLayout(int key, const Ref<Node>& object, int z = 0);
    const std::vector<Ref<Node>>* getGridObjList(int key) const;
    const std::map<int, std::vector<Ref<Node>>>& getObjMap() const { return tiles_; }
    static Vec2 convertMapPosToLayout(double mapX, double mapY);
    static Vec2 converMapGridKeyToLayout(int key);
    static Vec2 converMapGridToLayout(double x, double y);
    Ref<Node> getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE kind, const SlgMapObjPool::Args& args = {}) {
        return pool_.getMapObjFromPool(kind, args);
    }
    void retMapObjToPool(const Ref<Node>& object) { pool_.retMapObjToPool(object); }
    SlgMapObjPool& getObjPool() { return pool_; }
    /// Detaches and returns every pooled object of the tile, and drops its list.
    virtual void retGridMapObjBykey(int key);

    // ---- What the map screen tells every layer; the base does nothing
    virtual void onProLoadComplete() {}
    /// A tile of the object area entered or left the view.
    virtual void updateAppendGridView(int /*key*/) {}
    virtual void updateDelGridView(int /*key*/) {}
    /// A tile of the wider decor area entered or left the view.
    virtual void updateAppendSarface(int /*key*/) {}
    virtual void updateDelSarface(int /*key*/) {}
    virtual void onCenterGridChange(int /*x*/, int /*y*/) {}
    virtual void onWorldAreaChange(int /*oldArea*/, int /*newArea*/) {}
    virtual std::optional<SlgGridHit> onClickGrid(int /*key*/) { return {}; }
    virtual void notify(Topic /*topic*/, const EventData& /*data*/) {}

    // ---- What the screen shows
    /// Follows the screen's viewport: when the part of the layer it shows has changed, the objects whose reach lies
    /// wholly outside it are hidden, so that drawing does not walk them, and those that came back in are shown. Their
    /// actions and updates run on while they are hidden, so they come back as they would have looked.
    void followView(const Node& viewport);
    /// The part of the layer on screen, in the layer's own space; empty until the screen is followed.
    const std::optional<Rect>& getViewRect() const { return view_; }
    /// Whether the object is left out of drawing because it lies off screen.
    bool isCulled(const Node& object) const { return culled_.contains(&object); }

protected:
    Node& layerNode() const { return *layerNode_; }
    std::vector<Ref<Node>>* gridObjList(int key);
    /// Forgets a tile's list once nothing is left on it.
    void dropEmptyGridList(int key);
    /// Off its parent (an actor through its own removal) and back to the pool.
    void retObjToPool(const Ref<Node>& object);
    Node& mapPanel() const { return *mapPanel_; }
    Size layoutSize() const { return layoutSize_; }
    /// The box about an object's point that its figure, plate and effects may cover, in the layer's space. A layer
    /// whose objects may lie anywhere answers nothing, and its objects are always drawn.
    virtual std::optional<Rect> reachOf(int /*key*/, const Node& /*object*/) const { return {}; }
    /// Hides or shows one object of the tile by the present view; `setVisible` calls of the layer's own go through
    /// `setObjectShown`, which keeps what was asked for apart from what the view hides.
    void cullObject(int key, Node& object);
    /// Shows or hides an object as the layer's rules ask; the view may still keep it out of drawing.
    void setObjectShown(int key, Node& object, bool shown);
    /// Runs the view's test over every object of the layer again.
    void recullAll();
    /// The view has moved: a layer whose objects lie beside its tiles tests them here.
    virtual void onViewMoved() {}

private:
    SLG_MAP_BASE_ORDER order_;
    Size layoutSize_;
    Weak<Node> mapPanel_;
    Weak<Node> layerNode_;
    std::map<int, std::vector<Ref<Node>>> tiles_;
    SlgMapObjPool pool_;
    std::optional<Rect> view_;
    /// The objects that the view hides; each was visible when it was hidden.
    std::unordered_set<const Node*> culled_;
};
