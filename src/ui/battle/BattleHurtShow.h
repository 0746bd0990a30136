#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"

enum class EBatSide;
class BattleView;
struct rec_bat_hit;

/// What a hit number carries besides its amount.
struct HurtExtraInfo {
    int damage_res = 0;
    std::string param;
    /// The skill or buff whose damage a shield absorbed; they choose the absorb icon.
    std::optional<int> dmgSkillId;
    std::optional<int> dmgBuffId;
};

/// The left and right bounds of a random number position.
struct RandomPosEdges {
    std::optional<double> leftEdge;
    std::optional<double> rightEdge;
};

/// What the battle screen shows for each hit: a pooled floating number (damage, heal or absorb) with its critical,
/// block, dodge and restrain marks, the red edges of a hit on the own side, the screen shakes, the lead's dodge and
/// the death of a side. The battle view holds one and passes its calls on.
class BattleHurtShow {
public:
    /// Numbers made with the view; more only when all are in use.
    static constexpr int kPoolSize = 8;
    /// Successive numbers on a side climb by this much.
    static constexpr double kRandPosStep = 30;
    static constexpr double kRandPosEdge = 100;

    explicit BattleHurtShow(BattleView& view);

    /// A hit on the own side or the enemy, placed where the skill's action `act` strikes; nothing without a hit.
    void onSelfHurt(const Value& act, const rec_bat_hit* hit);
    void onEnemyHurt(const Value& act, const rec_bat_hit* hit);

    /// Shows an amount on the side's number area at the position.
    void hpEffect(EBatSide side, double amount, int damageType, Vec2 position, const HurtExtraInfo& extra = {});
    /// x at random between the edges, y from the one rolling cursor of the view.
    Vec2 getRandomPos(Size area, RandomPosEdges edges = {});
    Vec2 getRandomPosInRect(Size area);
    /// The red edges, for a hit on the own side.
    void playScreenHurtEff(EBatSide side);
    /// The small shake of a critical hit.
    void shake();
    /// The large left-right shake of a timeline action; nothing without a value.
    void bigShake(bool value = true);
    /// The side's lead dies, its buffs go, and its cards fade.
    void onPlayerDie(EBatSide side);

    /// Makes the pool's first numbers, which copying would otherwise cost the frame of the first hit.
    void fillPool();
    /// Nodes waiting in the pool, and all that were made.
    size_t pooledCount() const { return pool_.size(); }
    size_t madeCount() const { return made_; }

private:
    void onHurt(EBatSide side, const Value& act, const rec_bat_hit* hit);
    Ref<Node> takeNumber();
    void giveBack(const Ref<Node>& number);
    /// Gives the number back to the pool when its float ends.
    Task returning(const Ref<Node>& number);
    void showHurt(Node& number, double amount, const HurtExtraInfo& extra);
    void showAbsorb(Node& number, double amount, const HurtExtraInfo& extra);
    /// The killing blow of the last round begins the finish.
    void checkFinish(EBatSide side);
    void enemyFloat(const Ref<Node>& number);
    void selfHurtFloat(const Ref<Node>& number);
    void selfCureFloat(const Ref<Node>& number);
    void absorbFloat(const Ref<Node>& number);

    BattleView& view_;
    std::vector<Ref<Node>> pool_;
    size_t made_ = 0;
    double lastRandPosY_ = 0;
};
