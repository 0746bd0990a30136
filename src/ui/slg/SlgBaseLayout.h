#pragma once

#include <map>
#include <memory>
#include <optional>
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

protected:
    Node& layerNode() const { return *layerNode_; }
    std::vector<Ref<Node>>* gridObjList(int key);
    /// Forgets a tile's list once nothing is left on it.
    void dropEmptyGridList(int key);
    /// Off its parent (an actor through its own removal) and back to the pool.
    void retObjToPool(const Ref<Node>& object);
    Node& mapPanel() const { return *mapPanel_; }
    Size layoutSize() const { return layoutSize_; }

private:
    SLG_MAP_BASE_ORDER order_;
    Size layoutSize_;
    Weak<Node> mapPanel_;
    Weak<Node> layerNode_;
    std::map<int, std::vector<Ref<Node>>> tiles_;
    SlgMapObjPool pool_;
};
