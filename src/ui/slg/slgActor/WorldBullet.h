#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/slg/slgActor/BaseActor.h"

/// A projectile that a march soldier fires: where it flies from and to, how fast, its flying and exploding effects
/// and the tile it hits. The bullet layer adds its id and what removes it again.
struct SlgBulletInfo {
    /// Layer units a second.
    double speed = 320;
    Vec2 beginPos;
    Vec2 endPos;
    std::string flyspine = "slgbulletfly1";
    std::string bombSpineName = "slgbulletbomb1";
    /// Degrees, clockwise.
    std::optional<double> rotation;
    double bomScale = 0.8;
    int ackPos = 0;
    int64_t id = 0;
    std::function<void()> explodeCallback;
};

/// One projectile on the map: it flies straight to its end, bursts there, tells the map which tile it hit and hands
/// itself back to the bullet layer.
class WorldBullet : public MapActor<SlgBulletInfo> {
public:
    explicit WorldBullet(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Bullet) {}
    /// Binds the widget only: a bullet has no name plate.
    void attachWidget() override {}
    int64_t getId() const { return getData() ? getData()->id : 0; }
    /// Flies from the record's begin to its end at its speed, then bursts.
    void startBullet();
    void removeFromParent() override;
    /// The flying or the exploding effect, whichever it holds.
    Node* getEffect() const { return m_oEffect.get(); }

private:
    void bulletExplode();
    void bomFinish();
    /// The effect back to the pool, if it holds one.
    void returnEffect();
    Ref<Node> takeEffect(const std::string& name);

    Ref<Node> m_oEffect;
};
