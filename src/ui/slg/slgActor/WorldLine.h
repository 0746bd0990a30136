#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "config/WorldLineAnimationConfig.h"
#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

class CoverFade;
class SoldierSteps;
class Sprite;
class WorldLineAnimate;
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
    /// The soldiers stop at the target, swing and fire at it for 3 seconds (longer while its monster dies), then
    /// the attack callback runs; a second call while one plays changes nothing.
    void updateAckAction();
    bool isInAck() const { return m_beginAck; }
    bool isWaitDie() const { return m_bWaitDie; }
    void removeFromParent() override;
    /// The cart back to the pool, every soldier and troop panel gone.
    void clearActorSpine() override;
    void updateFunc(double dt) override;
    void pauseSoldierAnima();
    void resumeSoldierAnima();
    /// Gathers the troops after the first at the head of the march, turned by their angles.
    void doTeamSurround();

    int64_t getId() const { return getData() ? getData()->id : 0; }
    double getDistance() const { return m_nDistance; }
    double getCurLineAngle() const { return m_CurLineAngle; }
    Vec2 getTargetPos() const { return m_targetPos; }
    Sprite* getLineSprite() const { return m_LineUVSprite.get(); }
    /// The troop panel's width, by which the march stops short of its target.
    double getTargetOffetLength() const;
    /// Troops count from 1: 1 for a monster's march, else the troop's.
    int getSoldierLv(int troop) const;
    /// The monster's name for a monster's march, else the troop's; "" without troops.
    std::string getWorldLineName(int troop) const;
    /// Rows by the troop's soldiers: 1 below 300, 2 below 1000, else 3.
    int calcSoldierCount(int troop) const;
    bool isMonsterLine() const { return getData() && getData()->mon_id > 0; }
    const std::vector<Ref<WorldLineAnimate>>& getSoldiers() const { return m_tSpineList; }
    const std::vector<Ref<Node>>& getTeamPans() const { return m_teamPans; }
    const std::vector<Weak<Node>>& getNamePans() const { return m_panNames; }
    /// Fades each troop's flag out while it lies under the cover, and back in once it has come out, as the map's
    /// name plates do.
    void keepFlagsClearOf(const CoverFade& fade) const;
    Node* getCarSpine() const { return m_oCarSpine.get(); }
    bool isShowCar() const { return m_bShowCar; }

    /// The soldier's model and race in a column of its troop.
    struct SoldierColumn {
        SoldierModel model;
        int race = 0;
    };
    std::vector<SoldierColumn> calcAttTypeList(int troop) const;
    /// The x of each row inside its troop panel.
    std::array<double, 4> rowOffsets() const;

    static constexpr int kWidgetZ = 2;
    static constexpr int kLineZ = 1;
    /// The visibility check runs every this many frames.
    static constexpr int kCheckEveryFrames = 6;
    static constexpr double kLineHeight = 32;
    static constexpr int kRows = 4;
    /// Troop panels stand this far apart along the line.
    static constexpr double kTroopSpacing = 170;
    /// Projectiles fly this many layer units a second.
    static constexpr double kBulletSpeed = 320;
    /// No projectile starts while more than this many fly on the map.
    static constexpr int kMostBullets = 100;
    static constexpr double kAttackSeconds = 3;
    static constexpr double kWaitDieSeconds = 1.2;
    static constexpr double kOffScreenAttackSeconds = 0.5;
    static constexpr double kShotDelay = 0.625;

private:
    /// Hides what leaves the view and builds the soldiers of what enters it.
    void updateSoldierPos(bool forced);
    void showActorSpine();
    void AddActorSpine(bool showCart, double elapsed, bool afterAttack, int troop);
    void updateLine();
    void doAckAction();
    void endAttack(double delay);
    void onAttackTimeUp();
    void changSoldierAnimation(SLG_SOLDIER_ATCION action);
    void updateSoldierAttack(double dt);
    void onStartBullet(WorldLineAnimate& soldier);
    void updateFocusOnLine();
    bool isMirrored(int troop) const;
    /// The tile whose monster this march fights: the anchor of the target's footprint.
    int targetAnchor() const;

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
    std::vector<Ref<WorldLineAnimate>> m_tSpineList;
    /// The clock of its soldiers' frames.
    Ref<SoldierSteps> m_soldierSteps;
    std::vector<Ref<Node>> m_teamPans;
    std::vector<Weak<Node>> m_panNames;
    Ref<Node> m_oCarSpine;
};
