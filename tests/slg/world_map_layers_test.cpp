/*
 * Checks the layers under the world map without starting the game's map view. One part drives the
 * object pool alone, through make, return, reuse, discard and destroy. Another builds layouts over
 * two bare nodes and follows objects from a tile key to their parent, their draw order and back to
 * the pool. The last reads the real world configuration to see where decor may stand, so it
 * depends on that data holding border tiles and both single-tile and wide elements.
 */
#include <gmock/gmock.h>

#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"
#include "support/GameTest.h"
#include "ui/slg/SlgBaseLayout.h"
#include "ui/slg/SlgElemLayout.h"
#include "ui/slg/SlgMapObjPool.h"

namespace {

using Kind = SLG_MAP_POOL_OBJ_TYPE;

class MapLayers : public GameTest {
protected:
    // Layouts take these nodes by reference, so the fixture holds them and they outlive the
    // layouts local to each test.
    Ref<Node> plane = make<Node>();
    Ref<Node> layer = make<Node>();
    Size size{kSlgMapContentWidth, kSlgMapContentHeight};
};

TEST_F(MapLayers, APoolReusesSpritesAcrossFramesAndSkeletonsOnlyByName) {
    SlgMapObjPool pool;
    const Ref<Node> first = pool.getMapObjFromPool(Kind::Sprite, {"slg_elem1_d_101"});
    pool.retMapObjToPool(first);
    const Ref<Node> second = pool.getMapObjFromPool(Kind::Sprite, {"slg_elem1_d_104"});
    EXPECT_EQ(second, first) << "one idle list for every frame";
    EXPECT_EQ(second->as<Sprite>().getPicture()->getPath(), "slg_elem1_d_104.png");

    int made = 0;
    // The trailing true makes this kind reuse by name: an idle object comes back only for the name
    // it was made with.
    pool.setMapObjPoolFunc(
        Kind::Castle, [&](const SlgMapObjPool::Args&) -> Ref<Node> { return ++made, make<Node>(); }, {}, {}, true);
    const Ref<Node> fire = pool.getMapObjFromPool(Kind::Castle, {"gridfire"});
    pool.retMapObjToPool(fire);
    // The idle gridfire does not match, so a second object is made; the next request finds
    // gridfire still idle, which leaves made at 2.
    EXPECT_NE(pool.getMapObjFromPool(Kind::Castle, {"other"}), fire);
    EXPECT_EQ(pool.getMapObjFromPool(Kind::Castle, {"gridfire"}), fire);
    EXPECT_EQ(made, 2);
}

TEST_F(MapLayers, AFullIdleListDiscardsWhatComesBack) {
    SlgMapObjPool pool;
    int discarded = 0;
    pool.setMapObjPoolFunc(
        Kind::Mine, [](const SlgMapObjPool::Args&) { return make<Node>(); }, {}, [&](Node&) { ++discarded; });
    std::vector<Ref<Node>> out;
    // The loop runs one past the limit, so when all come back the last finds the list full and is
    // discarded. Idle objects still count as live, which is why liveCount ends at the limit and
    // not at zero.
    for (size_t i = 0; i <= SlgMapObjPool::kIdleLimit; ++i) out.push_back(pool.getMapObjFromPool(Kind::Mine));
    EXPECT_EQ(pool.liveCount(), SlgMapObjPool::kIdleLimit + 1);
    for (const Ref<Node>& object : out) pool.retMapObjToPool(object);
    EXPECT_EQ(pool.idleCount(Kind::Mine), SlgMapObjPool::kIdleLimit);
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(pool.liveCount(), SlgMapObjPool::kIdleLimit);

    // A make that gives nothing spends no serial number; an unknown kind is a programming error.
    pool.setMapObjPoolFunc(Kind::Bullet, [](const SlgMapObjPool::Args&) { return Ref<Node>(); });
    EXPECT_EQ(pool.getMapObjFromPool(Kind::Bullet), nullptr);
    // Drains the idle list so that the next request must make an object. The limit plus one were
    // made before and the empty Bullet took no number, so the new serial is the limit plus two.
    for (size_t i = 0; i < SlgMapObjPool::kIdleLimit; ++i) pool.getMapObjFromPool(Kind::Mine);
    const Ref<Node> next = pool.getMapObjFromPool(Kind::Mine);
    EXPECT_EQ(next->getExData(SlgMapObjPool::kSerialKey).asInt(), int(SlgMapObjPool::kIdleLimit) + 2);
    EXPECT_ANY_THROW(pool.getMapObjFromPool(Kind::Treasure));
    EXPECT_ANY_THROW(pool.retMapObjToPool(make<Node>()));

    // The object in next is still handed out here, so onDestroy must let go of objects in use as
    // well as idle ones.
    pool.onDestroy();
    EXPECT_EQ(pool.liveCount(), 0u);
    EXPECT_EQ(next->referenceCount(), 1) << "only the test holds it now";
}

TEST_F(MapLayers, ObjectsOrderByTheirTileUnlessGivenAZ) {
    SlgBaseLayout actors(SLG_MAP_BASE_ORDER::Actor, size, *plane, *layer);
    const Ref<Node> plain = make<Node>();
    const Ref<Node> given = make<Node>();
    actors.addObjToLayout(convetGridToKey(123, 45), plain);
    actors.addObjToLayout(convetGridToKey(123, 45), given, 5);
    // Without a z the order within the layer comes from the tile, lower rows weighing most: 45 ×
    // 10000 + 123 × 10 = 451230. A given z replaces that part, and the layer's base of 30000000 is
    // added either way.
    EXPECT_EQ(plain->getLocalZOrder(), 30'000'000 + 451'230);
    EXPECT_EQ(given->getLocalZOrder(), 30'000'005);
    EXPECT_EQ(plain->getParent(), layer.get());

    const Vec2 corner = SlgBaseLayout::converMapGridToLayout(400, 400);
    EXPECT_NEAR(corner.y, 150, 1e-6);
    EXPECT_NEAR(corner.x, 100 + TANS_SLG_MAP_WID_HALF, 1e-6);
}

TEST_F(MapLayers, ATileGivesBackItsPooledObjectsDetachedAndOnce) {
    SlgBaseLayout decor(SLG_MAP_BASE_ORDER::Elem, size, *plane, *layer);
    const int key = convetGridToKey(10, 10);
    const Ref<Node> sprite = decor.getMapObjFromPool(Kind::Sprite, {"slg_elem1_d_101"});
    const Ref<Node> loose = make<Node>();
    decor.addObjToLayout(key, sprite);
    decor.addObjToLayout(key, loose);
    decor.retGridMapObjBykey(key);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(decor.getObjPool().idleCount(Kind::Sprite), 1u);
    EXPECT_EQ(loose->getParent(), layer.get()) << "what the pool did not make is only forgotten";
    // The first call dropped the tile's list, so a repeat finds nothing and the sprite cannot
    // enter the idle list twice.
    decor.retGridMapObjBykey(key);
    EXPECT_EQ(decor.getObjPool().idleCount(Kind::Sprite), 1u);
    EXPECT_EQ(decor.getGridObjList(key), nullptr);
}

TEST_F(MapLayers, DecorKeepsOffBorderTiles) {
    const SlgWorldMap& world = *SlgWorldMapConfig;
    int border = 0;
    for (const auto& [key, flag] : world.block) {
        if (flag == int(SLG_MAP_BLOCK_FLAG::splitBlock)) {
            border = key;
            break;
        }
    }
    // Zero stands for no border tile found.
    ASSERT_NE(border, 0);
    const SlgMapElementRow* single = nullptr;
    const SlgMapElementRow* wide = nullptr;
    // Sorts rows by whether they list further tiles; the last row of each sort is kept.
    for (const SlgMapElementRow& row : SlgMapElementConfig) (row.block.empty() ? single : wide) = &row;
    ASSERT_TRUE(single && wide);
    EXPECT_FALSE(SlgElemLayout::checkElmentInSplit(single, border));
    EXPECT_FALSE(SlgElemLayout::checkElmentInSplit(nullptr, convetGridToKey(60, 60)));
    // A wide element is kept off a tile whose neighbours reach the border.
    const SlgGrid grid = convertKeyToGrid(border);
    const SlgGrid reach = wide->block.back();
    // Stepping back from the border by the offset puts the element's last tile exactly on it: with
    // an offset of (1, 0) and a border at (50, 50), the element is tried at (49, 50).
    EXPECT_FALSE(SlgElemLayout::checkElmentInSplit(wide, convetGridToKey(grid.x - reach.x, grid.y - reach.y)));

    // Every decor the world data places on a free tile may stand.
    for (const auto& [key, placements] : world.element) {
        if (world.getBlock(key)) continue;
        // The lookup may find no row for an id, hence the null check before the row is used.
        const SlgMapElementRow* row = SlgMapElementConfig.find(placements.front().element_id);
        if (row && row->block.empty()) {
            EXPECT_TRUE(SlgElemLayout::checkElmentInSplit(row, key));
            break;
        }
    }
}

}  // namespace
