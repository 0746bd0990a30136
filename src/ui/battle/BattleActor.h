#pragma once

#include "engine/scene/Scheduler.h"
#include "ui/common/Actor.h"

enum class EBatSide;

/// The animated figure of a fight: a side's lead, an attendant that comes out for its skill, or a skill's effect. It
/// runs on the battle clock, returns to its idle clip, and has the battle's hurt, attack, appear, disappear, death,
/// freeze and dodge presentations.
class BattleActor : public Actor {
public:
    /// A dodge's default length, in battle seconds.
    static constexpr double kDodgeTime = 0.6;
    /// How long a nihility fade takes when no time is given.
    static constexpr double kNihilityTime = 0.1;

    explicit BattleActor(std::string_view file, ActorParams params = {}, std::string_view state = {});

    /// The clip to return to; "idle" unless set.
    void setDefaulIdle(std::string_view name);
    const std::string& getDefaulIdle() const { return defaulIdle_; }

    /// A lead's reaction to a hit number on its side: a flash, a shake, and the hurt clip (slowed and held on the
    /// killing blow).
    void onHurt();
    /// Model 12 swings one of two clips at random.
    void onAttack(int modelId);
    void onIdle();

    /// Half transparent over `seconds`; turning it off changes nothing.
    void setNihility(bool on, double seconds = kNihilityTime);
    /// The coming-on motion of an attendant for its skill, half transparent or frozen as the side's buffs say.
    void onAppear(EBatSide side);
    /// Fades and shrinks, then calls `then`; with `remove` takes itself away.
    void onDisappear(Task then = {}, bool remove = false);
    /// Fades out with the "die" effect; half a second later the fight finishes.
    void onDie();

    // ---- Placement and looks that a skill effect asks for
    /// A point of the 640 × 1136 design, centred on the screen's height.
    void setPosFromEditor(Vec2 position);
    /// Sets the brightness at once; the duration has no effect.
    void doActBright(double seconds, double brightness);
    void doActScale(double seconds, double scale);
    void doActRotate(double seconds, double degrees);
    /// Mirrors both axes.
    void setFlip(bool on);
    /// On draws additively.
    void setLvSeEnable(bool on);

    // ---- Freeze and dodge
    void setFreeze(bool on);
    /// The same freeze for any figure, such as a talisman's: its ice tint when it is an actor, the ice at its feet,
    /// and a pause.
    static void setFreeze(Node& figure, bool on);
    /// Steps aside for a side's dodge; a second dodge while away only renews the time.
    void playDodge(EBatSide side, double seconds = kDodgeTime);
    /// Steps back when away.
    void playRedodge();
    bool isDodging() const { return static_cast<bool>(actDodgeRev_); }
    double getEndBright() const { return endBright_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    /// Asks for a model whose files are not there yet, and shows it when they arrive.
    void requestMissingModel();
    void tick(double dt);

    ActorParams params_;
    std::string defaulIdle_ = "idle";
    double endBright_ = 0;
    double dodgeTime_ = 0;
    /// The move back of a dodge that is away.
    Ref<Action> actDodgeRev_;
    TimerId schedulerEntry_;
};
