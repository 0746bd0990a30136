/*
 * Turns the viewport's place over the tile plane into tile keys and hands the changes to
 * callbacks. Pictures are queued first, then loaded in the background; when the last one is in, a
 * flag is set without which update does nothing. From then on each update projects the viewport's
 * four corners into tile units, lets the visibility grid work out what entered and left, and
 * reports the difference. Detaching drops the nodes, the grid and the callbacks, so later updates
 * return at once.
 */
#include "ui/slg/CSlgMapMgr.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Pictures.h"

namespace {

// Packs a cell into one number: x 12 and y 7 become 12007. The key splits again by / 1000 and %
// 1000 as long as y stays below 1000.
std::vector<int> keysOf(const std::vector<GridVisibility::Cell>& cells) {
    std::vector<int> keys;
    keys.reserve(cells.size());
    for (const GridVisibility::Cell cell : cells) keys.push_back(cell.x * 1000 + cell.y);
    return keys;
}

}  // namespace

CSlgMapMgr::CSlgMapMgr() = default;

CSlgMapMgr::~CSlgMapMgr() = default;

void CSlgMapMgr::setMapView(int wide, int high, int /*surfaceWide*/, int /*surfaceHigh*/) {
    wide_ = wide;
    high_ = high;
}

void CSlgMapMgr::addPreLoadImagePath(std::string_view path) {
    images_.emplace_back(path);
}

void CSlgMapMgr::addPreLoadAtlasPath(std::string_view path) {
    atlases_.emplace_back(path);
}

void CSlgMapMgr::setAttachedMap(int /*bufferTiles*/, int gridCount, int gridLength, int bigGrid, Node& viewport,
                                Node& /*effectPanel*/, Node& mapPlane, Node& /*actorPanel*/) {
    gridLength_ = gridLength;
    bigGrid_ = bigGrid;
    viewport_ = &viewport;
    mapPlane_ = &mapPlane;
    visibility_ = std::make_unique<GridVisibility>(
        GridVisibility::Config{.cells = gridCount, .blockSize = bigGrid, .nearMargin = 1, .farMargin = 2});
}

void CSlgMapMgr::doPreLoadAssest() {
    std::vector<std::string> paths = images_;
    for (const std::string& atlas : atlases_) {
        if (pictures().find(atlas)) paths.push_back(atlas);
    }
    // The full count stands before the first load starts, so a picture that is ready at once
    // cannot bring it to zero while others are still to be requested.
    pending_ = int(paths.size());
    if (pending_ == 0) return finishPreload();
    for (const std::string& path : paths) {
        pictures().loadInBackground(path, Task(this, [this] {
                                        if (--pending_ == 0) finishPreload();
                                    }));
    }
}

void CSlgMapMgr::finishPreload() {
    loaded_ = true;
    if (preloaded_) preloaded_();
    update();
}

void CSlgMapMgr::setDetachedMap() {
    viewport_ = nullptr;
    mapPlane_ = nullptr;
    visibility_.reset();
    onView_ = {};
    onCentre_ = {};
    preloaded_ = {};
}

void CSlgMapMgr::update() {
    if (!loaded_ || !viewport_ || !mapPlane_ || !visibility_) return;
    const Size size = viewport_->getContentSize();
    const std::array<Vec2, 4> screen = {
        viewport_->convertToWorldSpace({0, 0}), viewport_->convertToWorldSpace({size.width, 0}),
        viewport_->convertToWorldSpace({size.width, size.height}), viewport_->convertToWorldSpace({0, size.height})};
    std::array<Vec2, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = mapPlane_->convertToNodeSpace(screen[i]) / gridLength_;
    const GridVisibility::Change change = visibility_->update(corners);

    std::vector<int> blocks = keysOf(change.blocks);
    const bool blocksChanged = blocks != blocks_;
    blocks_ = std::move(blocks);
    if (onView_ && (blocksChanged || !change.nearEntered.empty() || !change.nearLeft.empty() ||
                    !change.farEntered.empty() || !change.farLeft.empty())) {
        onView_(blocks_, keysOf(change.farEntered), keysOf(change.farLeft), keysOf(change.nearEntered),
                keysOf(change.nearLeft));
    }
    // The centre tile takes the screen's own rule: tile n spans map units above 106 (n − 1) + 3 up to 106 n + 3.
    const Vec2 middle =
        mapPlane_->convertToNodeSpace(viewport_->convertToWorldSpace({size.width / 2, size.height / 2}));
    // With a grid length of 106, the value 109 gives whole 1 and a rest of 3, which stays in tile
    // 1; 110 leaves 4 and gives tile 2. The clamp holds a centre beyond the edge on the map's
    // border tile.
    const auto axis = [this](double value) {
        const int whole = int(std::floor(value / gridLength_));
        return std::clamp(whole + (value - whole * gridLength_ > kTileSlack ? 1 : 0), 1, visibility_->config().cells);
    };
    const int centre = axis(middle.x) * 1000 + axis(middle.y);
    if (centre != centre_ && onCentre_) {
        centre_ = centre;
        onCentre_(centre / 1000, centre % 1000);
    }
}
