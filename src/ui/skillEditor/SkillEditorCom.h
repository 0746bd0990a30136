#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "lib/BaseCom.h"

enum class EBatSide;
class BattleDB;
class BattleView;

/// The skill preview: with `DebugCfg.USE_SKILL_TEST` on, the battle scene plays the skill of the preview file
/// battle/skillCfg/file_for_show between two figures, again and again, reading the file afresh before each
/// repetition, so that an edit of the file shows at the next one. Its `battle_info` names the attacking side
/// (`ES_acker` "m" or "e"), the figures (`ES_my_role`, `ES_emy_role_1`, `ES_emy_lead`), whether the enemy is a boss
/// (`ES_is_boss`) and the background (`ES_scene_id`).
class SkillEditorCom : public BaseCom {
public:
    /// Seconds between the scene's start and the first skill, and between a skill's end and the next repetition.
    static constexpr double kStartDelay = 0.4;
    static constexpr double kRepeatDelay = 1;
    static constexpr double kPrepareDelay = 1;

    /// The battle scene's start in place of its own: `createView` makes the battle view.
    void skillEditorOnStart(Task createView);
    /// Takes the battle store and the battle view.
    void initRef();
    /// The battle's prepare step: the file is read again a second later.
    void battlePrepare();
    /// The model of a side's attacking figure: `ES_my_role` for the own side, `ES_emy_role_1` for the enemy.
    int getRoleRes(EBatSide side) const;
    /// A hit of the skill, shown on the side that the attacker faces.
    void onDamage(const Value& hurt, EBatSide attackerSide);
    void onSkillFinish();

    /// The side that `ES_acker` names.
    EBatSide attackerSide() const;
    /// How many times the skill has started since the scene opened.
    int getRepetitions() const { return repetitions_; }

private:
    const Value& info() const;
    void playSkill();
    void nextRepetition();
    void reloadEnemyFigure(int modelId);

    Weak<BattleView> view_;
    BattleDB* model_ = nullptr;
    /// `battle_info` of the reading before the current one.
    Value previous_;
    int repetitions_ = 0;
};
