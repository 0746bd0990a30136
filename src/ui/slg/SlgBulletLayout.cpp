/*
 * Runs each projectile from launch to removal under an id of its own. addWorldBullet fills in the
 * id and the explosion callback, takes a widget from the pool, records it and starts it; the
 * callback leads to removeBullet, which returns the widget and lowers the shared count.
 */
#include "ui/slg/SlgBulletLayout.h"

#include "Game.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/WorldBullet.h"

SlgBulletLayout::SlgBulletLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                 Node& bullet)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), m_itemBullet(&bullet) {
    getObjPool().setMapObjPoolFunc(
        SLG_MAP_POOL_OBJ_TYPE::Bullet,
        [this](const SlgMapObjPool::Args&) -> Ref<Node> {
            if (!m_itemBullet) return nullptr;
            const Ref<Node> widget = m_itemBullet->deepClone();
            BaseActor::create<WorldBullet>(*widget, getObjPool());
            return widget;
        },
        [](Node& widget, const SlgMapObjPool::Args&) { widget.setVisible(true); });
}

void SlgBulletLayout::onProLoadComplete() {
    getObjPool().initPoolObjCount(SLG_MAP_POOL_OBJ_TYPE::Bullet, kPreMadeBullets);
}

void SlgBulletLayout::addWorldBullet(const EventData& bullet) {
    if (const auto* info = bullet.find<SlgBulletInfo>()) addWorldBullet(*info);
}

void SlgBulletLayout::addWorldBullet(SlgBulletInfo info) {
    const int64_t id = ++m_nBulletGuid;
    info.id = id;
    // The callback holds the id, not the widget, so a second call finds no entry in removeBullet
    // and changes nothing.
    info.explodeCallback = [this, id] { removeBullet(id); };
    const Ref<Node> widget = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Bullet);
    if (!widget) return;
    WorldBullet& bullet = widget->component<WorldBullet>();
    bullet.updateInfo(&info);
    // Recorded and counted before startBullet, so an explosion reported during the start still
    // finds its entry.
    m_tAllBullet.emplace(id, widget);
    bullet.setParentLayout(layerNode(), kBulletZ);
    Game.slgMapCom->addMapBulletCount();
    bullet.startBullet();
}

void SlgBulletLayout::removeBullet(int64_t id) {
    const auto found = m_tAllBullet.find(id);
    if (found == m_tAllBullet.end()) return;
    // This reference keeps the widget alive once the map entry is erased.
    const Ref<Node> widget = found->second;
    m_tAllBullet.erase(found);
    retObjToPool(widget);
    Game.slgMapCom->deMapBulletCount();
}

void SlgBulletLayout::doDestroy() {
    // Projectiles are never filed under tiles, so the base clean-up would not reach them; they
    // must return before it destroys the pool.
    for (const auto& [id, widget] : m_tAllBullet) retObjToPool(widget);
    m_tAllBullet.clear();
    SlgBaseLayout::doDestroy();
}
