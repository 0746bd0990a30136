#pragma once

#include <map>

#include "ui/slg/SlgBaseLayout.h"

struct SlgBulletInfo;

/// The map layer of the projectiles that attacking marches fire: it holds each from its launch until its explosion
/// has played, and keeps the map-wide count of those in flight, by which the marches hold their fire.
class SlgBulletLayout : public SlgBaseLayout {
public:
    SlgBulletLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& bullet);

    /// For every projectile announced with `SLG_START_BULLET`.
    void addWorldBullet(const EventData& bullet);
    void addWorldBullet(SlgBulletInfo info);
    void onProLoadComplete() override;
    void doDestroy() override;
    const std::map<int64_t, Ref<Node>>& getAllBullet() const { return m_tAllBullet; }

    static constexpr int kPreMadeBullets = 10;
    static constexpr int kBulletZ = 1;

private:
    void removeBullet(int64_t id);

    Weak<Node> m_itemBullet;
    int64_t m_nBulletGuid = 0;
    std::map<int64_t, Ref<Node>> m_tAllBullet;
};
