#pragma once

#include "ui/common/UIer.h"

/// The end of every fight: the win or defeat animation, the stars of a star-rated section, the rewards and the rising
/// experience of the player's attendants, what to try after a defeat, the arena rank change, and a replay.
class BattleResultUI : public UIer {
public:
    BattleResultUI();

    void onCloseBtn();
    void onReplay();

private:
    void initButtons();
    void initBatRetDup();
    void initBatParamsInfo();
    void initUIWithResult();
    void playWinEffect();
    void playFailEffect();
    void onFinishWinEffect(bool withStars);
};
