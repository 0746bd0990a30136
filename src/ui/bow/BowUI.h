#pragma once

#include "ui/common/UIer.h"

class Actor;
class BowCom;

/// The season arena's screen: the season and its dates, the player's section and score, the fights left, the own and
/// the matched opponent's cards, matching (single or double), changing the opponent and fighting; and on a second page
/// the sections' daily awards, with the claim.
class BowUI : public UIer {
public:
    enum State { COMBAT = 1, DEPLOY = 2, DAILY_BONUS = 3, BOW_SHOP = 4 };

    explicit BowUI(BowCom* ctrler, std::optional<int> state = {});

    void init();
    void onChangeState(int state);
    void updateViewState();
    void initPanCombat();
    void initPanDailyBonus();
    void updateMatch();
    void checkBowDefLose();
    void updateBowReordRed();
    void updateBowDefenseRed();

    /// The win rate, "%2d%%"; no fight yet reads 0%.
    static std::string rateText(int64_t wins, int64_t losts);
    /// The device key of the chosen match kind.
    static std::string matchTypeKey();

    int getState() const { return m_cur_state; }
    int getMatchType() const { return m_matchType; }
    bool isMatchAsked() const { return m_is_start_match; }

protected:
    void onEnter() override;
    void onSecondEvent(double dt) override;

private:
    void initSeasonTitle();
    void initSeasonTime();
    void initGrade();
    void initDetail();
    void initTime();
    void initDoubleChallenge();
    void updateDoubleCheckState();
    void initFigure();
    void initEnemyFigure();
    void placeFigure(Node& area, Actor& figure);

    void onMatch();
    void onDoubleTapped();
    void onChangeEnemy();
    void buyChange();
    void onFight();
    void onClaim();
    void buyTimes();
    bool enoughFights() const;

    int m_cur_state = COMBAT;
    int m_matchType = 0;
    bool m_is_start_match = false;
    int ownFigureId_ = -1;
    Actor* ownFigure_ = nullptr;
};
