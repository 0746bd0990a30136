#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GridVisibility.h"
#include "engine/scene/Node.h"

/// The world-map rules over the engine's grid visibility: it follows the world-map screen's viewport over the tile
/// plane, reports the big grids, surface tiles and object tiles that enter and leave view and the tile at the centre,
/// and loads the map's pictures before the map is shown. Keys are tile keys, x × 1000 + y.
class CSlgMapMgr : public Owner {
public:
    using ViewCallback = std::function<void(const std::vector<int>& bigGrids, const std::vector<int>& surfaceIn,
                                            const std::vector<int>& surfaceOut, const std::vector<int>& objectIn,
                                            const std::vector<int>& objectOut)>;
    using CentreCallback = std::function<void(int x, int y)>;

    CSlgMapMgr();
    ~CSlgMapMgr() override;

    /// The view in big grids at the present scale; the object ring reaches half the width beyond the screen and the
    /// surface ring the whole width.
    void setMapView(int wide, int high, int surfaceWide, int surfaceHigh);
    void addPreLoadImagePath(std::string_view path);
    /// An atlas named by its image; loaded when such a file exists.
    void addPreLoadAtlasPath(std::string_view path);
    void setPreLoadCompleteCallBack(std::function<void()> done) { preloaded_ = std::move(done); }
    void setUpdateViewCallBack(ViewCallback callback) { onView_ = std::move(callback); }
    void setCentreGridChangCallBack(CentreCallback callback) { onCentre_ = std::move(callback); }
    void setAttachedMap(int bufferTiles, int gridCount, int gridLength, int bigGrid, Node& viewport, Node& effectPanel,
                        Node& mapPlane, Node& actorPanel);
    void doPreLoadAssest();
    void setDetachedMap();

    /// Once a frame: looks where the viewport is now and reports what changed.
    void update();
    bool isAttached() const { return bool(viewport_); }
    const std::vector<int>& getViewBigGrids() const { return blocks_; }

private:
    void finishPreload();

    int wide_ = 2;
    int high_ = 5;
    int gridLength_ = 106;
    int bigGrid_ = 5;
    int centre_ = 0;
    /// Map units by which a tile reaches past its own side.
    static constexpr double kTileSlack = 3;
    std::vector<std::string> images_;
    std::vector<std::string> atlases_;
    std::function<void()> preloaded_;
    ViewCallback onView_;
    CentreCallback onCentre_;
    Weak<Node> viewport_;
    Weak<Node> mapPlane_;
    std::unique_ptr<GridVisibility> visibility_;
    std::vector<int> blocks_;
    bool loaded_ = false;
    int pending_ = 0;
};
