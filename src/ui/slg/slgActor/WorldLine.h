#pragma once

#include <functional>
#include <vector>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

class Sprite;
class WorldLineAnimateCache;

/// A march on the map: the flowing line from its start to its end, and the widget that carries the march's troops
/// towards the stop point short of the target, which builds its soldiers only while it is on screen.
class WorldLine : public MapActor<WorldLineRecord> {
public:
    explicit WorldLine(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::WorldLine) {}

    /// The flowing line, made once; without it the march works undrawn.
    void createLineSprite();
    void attachWidget() override;
    void setAninationCache(WorldLineAnimateCache& cache) { m_oAnimationCache = &cache; }
    void setCheckInListerFunction(std::function<bool(double, double)> check) { m_fCheckFunction = std::move(check); }
    void setAttackCallBack(std::function<void(int64_t)> callback) { m_AttackCallBack = std::move(callback); }
    void updateInfo(const WorldLineRecord* record) override;

    void setViewStartPos(Vec2 point) { m_ViewStartPos = point; }
    void setViewEndPos(Vec2 point) { m_ViewEndPos = point; }
    void setStartGrid(int key) { m_startGrid = key; }
    void setEndGrid(int key) { m_endGrid = key; }
    /// Lays the march out between its ends, where the clock has it, and sets it moving to its stop point.
    void recalcShowInfo(bool showCart, bool fromOrigin = false, bool afterAttack = false);
    /// The widget and the line together.
    void setPosition(Vec2 point) override;
    /// The widget at z-order 2 and the line at 1.
    void setParentLayout(Node& layerNode, int zOrder = 0) override;
    void updateAckAction();
    bool isInAck() const { return m_beginAck; }
    void removeFromParent() override;
    void clearActorSpine() override;
    void updateFunc(double dt) override;

    int64_t getId() const { return getData() ? getData()->id : 0; }
    double getDistance() const { return m_nDistance; }
    double getCurLineAngle() const { return m_CurLineAngle; }
    Vec2 getTargetPos() const { return m_targetPos; }
    Sprite* getLineSprite() const { return m_LineUVSprite.get(); }
    /// The troop panel's width, by which the march stops short of its target.
    double getTargetOffetLength() const;

    static constexpr int kWidgetZ = 2;
    static constexpr int kLineZ = 1;
    /// The visibility check runs every this many frames.
    static constexpr int kCheckEveryFrames = 6;
    static constexpr double kLineHeight = 32;

private:
    /// Hides what leaves the view and builds the soldiers of what enters it.
    void updateSoldierPos(bool forced);
    void showActorSpine();
    void updateLine();

    Ref<Sprite> m_LineUVSprite;
    Weak<Node> m_panSpine;
    WorldLineAnimateCache* m_oAnimationCache = nullptr;
    std::function<bool(double, double)> m_fCheckFunction;
    std::function<void(int64_t)> m_AttackCallBack;
    Vec2 m_ViewStartPos;
    Vec2 m_ViewEndPos;
    int m_startGrid = 0;
    int m_endGrid = 0;
    double m_nDistance = 0;
    double m_CurLineAngle = 0;
    Vec2 m_targetPos;
    bool m_bShowCar = false;
    bool m_bAtkBack = false;
    bool m_beginAck = false;
    bool m_bWaitDie = false;
    int m_nFrameCount = 0;
    int m_nAnimaPause = 0;
    std::vector<Ref<Node>> m_tSpineList;
};
