/*
 * Builds the ground in one pass when loading completes. A tiled sprite as large as the layout goes
 * in first, followed by a plane that copies the map panel's position, scale and skew and carries a
 * tiled sprite for each accepted area. An area's id picks its picture and also its drawing order.
 */
#include "ui/slg/SlgBgLayout.h"

#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"

namespace {
constexpr int kAreasWithGround = 7;
}

SlgBgLayout::SlgBgLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& content)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), content_(&content) {}

std::string SlgBgLayout::areaGround(int areaId) {
    return "uires/slg/surface" + std::to_string(areaId) + ".png";
}

void SlgBgLayout::onProLoadComplete() {
    // A repeated call returns here, so the sprites are not stacked twice.
    if (std::exchange(built_, true)) return;
    const Size size = layoutSize();
    const Ref<Sprite> whole = make<Sprite>(kWholeGround);
    whole->setTiled(true);
    whole->setContentSize(size);
    whole->setAnchorPoint({0.5, 0.5});
    whole->setPosition(size.width / 2, size.height / 2);
    layerNode().addChild(whole);

    // The areas are squares of the tile plane: drawn on a node that carries the map plane's own projection, so that
    // each texture lies on its tiles exactly.
    const Ref<Node> plane = make<Node>();
    const Node& map = mapPanel();
    plane->setPosition(map.getPosition());
    plane->setScale(map.getScaleX(), map.getScaleY());
    plane->setSkew(map.getSkew());
    layerNode().addChild(plane);
    const double texelScale = SlgMapGridLen / kTexelsPerTile;
    for (const WorldAreaRow& area : WorldAreaConfig) {
        if (area.id < 1 || area.id > kAreasWithGround) continue;
        // Both ends are inclusive: tiles 5 to 8 make 8 - 5 + 1 = 4.
        const int tilesX = area.end_pos.x - area.start_pos.x + 1;
        const int tilesY = area.end_pos.y - area.start_pos.y + 1;
        const Ref<Sprite> ground = make<Sprite>(areaGround(area.id));
        ground->setTiled(true);
        ground->setAnchorPoint({0, 0});
        // The size is in texture pixels, and texelScale brings it back to map units: 4 tiles give
        // 512 pixels, which scale to 4 * SlgMapGridLen.
        ground->setContentSize({tilesX * kTexelsPerTile, tilesY * kTexelsPerTile});
        ground->setScale(texelScale);
        // Tile numbers start at 1, so an area starting at tile 5 begins 4 tile lengths in.
        ground->setPosition((area.start_pos.x - 1) * SlgMapGridLen, (area.start_pos.y - 1) * SlgMapGridLen);
        plane->addChild(ground, area.id);
    }
}
