#pragma once

#include "config/SkillShowConfig.h"
#include "engine/widget/Widget.h"

enum class EBatSide;
class BattleActor;
class BattleView;
struct rec_bat_attack;

/// Plays the presentation of one attack: schedules its timeline on the battle clock, shows its effects and sounds,
/// brings the attacking attendant on and off the stage, and hands control back to the battle at its "hurt", "atk",
/// "showEnd" and "next_skill" actions. One exists per battle view, made by the battle controller.
class Skill : public Widget {
public:
    /// Frames after a show begin, besides the appear time, before the skill's name shows.
    static constexpr int kDefaultPhaseFrames = 10;
    /// The z-order of every effect in its layer.
    static constexpr int kEffectZ = 999;

    Skill();

    /// Cuts off whatever timeline is still pending and plays this skill for the side; `end` runs at its
    /// "next_skill" when no extra attack follows.
    void doSkill(int skillId, EBatSide side, Task end);
    /// Cancels every timeline action not yet run.
    void stopAllSkillAct();
    int getSkillId() const { return skillId_; }
    EBatSide getUseSide() const { return useSide_; }
    bool isShowBegun() const { return showBeginFlag_; }

    // ---- The skill-name banners
    void onShowSkillName(EBatSide side, int skillId, int atdId);
    void onHideSkillName(EBatSide side);
    void onShowFabaoSkillName(EBatSide side, int skillId);
    void onHideFabaoSkillName(EBatSide side);

    /// Runs one action now, as the timeline would.
    void doAct(const SkillAction& act);

private:
    BattleView* view() const;
    /// The battle view's node that carries the timeline; it runs on the battle clock.
    Node* skillPanel() const;
    bool isFinished() const;
    /// The list that the attack's target chooses, made to end; a skill without one strikes plainly.
    const std::vector<SkillAction>& chooseTimeline(int skillId);
    const std::vector<SkillAction>& fallbackTimeline(const rec_bat_attack* attack);
    BattleActor* bringOn(int atdId);
    /// Advances the chain cursors to the attack's next multiple or double hit; null when none is left.
    const rec_bat_attack* nextExtraAttack();
    Vec2 effectPosition(const SkillEffect& effect, Node& layer) const;

    void handleShowBegin(const SkillAction& act);
    void handlePullBegin(const SkillAction& act) { handleShowBegin(act); }
    void handleShowEnd(const SkillAction& act);
    void handlePullEnd(const SkillAction& /*act*/) {}
    void handlePreAtk(const SkillAction& /*act*/) {}
    void handleSufAtk(const SkillAction& /*act*/) {}
    void handleSoundShow(const SkillAction& /*act*/) {}
    void handleAtk(const SkillAction& act);
    void handleHurt(const SkillAction& act);
    void handleControler(const SkillAction& act);
    void handleNextSkill(const SkillAction& act);

    void showEffects(const SkillAction& act);
    void showEffect(const SkillEffect& effect, Node& layer, bool enemyLayer);
    void playSound(const SkillAction& act);
    void playVoice();

    int skillId_ = 0;
    EBatSide useSide_{};
    Task skillCallback_;
    bool showBeginFlag_ = false;
    /// The action being run; null between actions.
    const SkillAction* g_actdata_ = nullptr;
    /// A timeline made for the skill that plays, when its file gives none that ends.
    std::vector<SkillAction> ended_;
};
