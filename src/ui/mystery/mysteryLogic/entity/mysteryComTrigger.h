#pragma once

#include "config/MysteryEntityConfig.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

/// A gear: a tap beside it runs the flow of its kind (a loading bar, a picture puzzle, a word question, an attendant
/// trial or a choice question), which ends in the server's result (32203). A result plays `trigger_act` once and
/// then loops `res_act`. Loading and choice gears work again after a result; picture and word gears until they are
/// answered right; an attendant trial only until it has any result.
class mysteryComTrigger : public mysteryEntity {
public:
    mysteryComTrigger(MS_ENTITY_TYPE type, int64_t logicId, const MysteryComTriggerRow& row, MS_COM_TRIGGER_TYPE kind,
                      int kindParam, int extParam, int direction = 0);

    const MysteryComTriggerRow& getConfig() const { return m_tConfig; }
    MS_COM_TRIGGER_TYPE getTriggerType() const { return m_nTriggerType; }
    /// Fills the bar over the seconds under a locked HUD, then `onDone`.
    void doProgressAction(double seconds, Task onDone);
    bool isInProgress() const { return progressElapsed_.has_value(); }
    void onEntityClick() override;
    static void playQuestionSound(int result);
    /// Whether a gear of this kind with this recorded result still takes taps.
    static bool worksAgain(MS_COM_TRIGGER_TYPE kind, std::optional<int> recorded);
    /// What the gear does with the server's result.
    void onTriggerResult(int result);

    static constexpr double kLoadingSeconds = 2;

private:
    /// The bar's lock of the HUD, held by the dungeon that the gear stands in.
    void lockScreen(bool locked) const;
    void init();
    void playResultAction();
    void track(int result) const;

    const MysteryComTriggerRow& m_tConfig;
    MS_COM_TRIGGER_TYPE m_nTriggerType;
    int m_nExtTriggerId;
    int m_nExtParam;
    std::optional<double> progressElapsed_;
};
