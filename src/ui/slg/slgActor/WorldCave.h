#pragma once

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

struct WorldFairyLandRow;

/// A fairy land: its animated figure, calm, burning or fallen by its hit points, with the fires of its fight; a bar of
/// stacked layers of hit points; the damage numbers that float up; the attack mark while the contest is on and the
/// shield while it is not; and the explosion when it falls.
class WorldCave : public MapActor<WorldCaveRecord> {
public:
    explicit WorldCave(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Cave) {}
    void attachWidget() override;
    void updateInfo(const WorldCaveRecord* record) override;
    /// The hit points change by `change` from `oldValue`; a loss floats up as a number.
    void onCaveHpChange(int64_t oldValue, int64_t change);
    void onHurted() override;
    void removeFromParent() override;

    void updateWithConfig(const WorldFairyLandRow& /*row*/) {}
    void updateCaveFigure(int64_t hp);
    void updateHp(int64_t hp, int64_t total);
    void updateAttState();
    void updateSafeSpine();
    void showFireSpine(bool shown);
    void showSafeSpine();
    void hideSafeSpine();
    void showBoomb();
    void doDecHpAnimation(int64_t change);
    void updateAckAction();

    const std::string& getAnimationName() const { return aniName_; }
    bool isHurting() const { return hurting_; }
    bool isDied() const { return died_; }
    Node* getFigure() const { return figure_.get(); }

    static constexpr double kBarWidth = 272;
    static constexpr int kRuinParam = 194;
    static constexpr int kHeavyHitParam = 195;
    static constexpr std::string_view kPlate = "other_dt01.png";
    static constexpr std::string_view kFire = "slgcave_fire";
    static constexpr std::string_view kBoom = "slgcave_boomb";
    static constexpr std::string_view kShield = "slghuzhao";

private:
    const WorldFairyLandRow* row() const;
    /// Point `index` (from 1) of the row's `pos_params`.
    Vec2 paramPoint(size_t index) const;
    bool belowRuin(int64_t hp, int64_t total) const;

    Weak<Node> oProgress_;
    Weak<Node> labDecHp_;
    Weak<Node> labDecHp2_;
    Weak<Node> panTxt_;
    double ruinPercent_ = 0;
    double heavyHit_ = 0;
    Ref<Node> figure_;
    std::string aniName_;
    bool landChanged_ = false;
    bool hurting_ = false;
    bool died_ = false;
    Ref<Node> fire1_;
    Ref<Node> fire2_;
    Ref<Node> shield_;
    bool attackMarked_ = false;
};
