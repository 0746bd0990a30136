#pragma once

#include "engine/scene/Component.h"
#include "ui/common/UIer.h"

struct rec_bat_exp;

/// The end of every fight: the win or defeat animation, the stars of a star-rated section, the rewards and the rising
/// experience of the player's attendants, what to try after a defeat, the arena rank change, and a replay.
class BattleResultUI : public UIer {
public:
    /// The experience bars wait, then rise over this long.
    static constexpr double kExpDelay = 0.5;
    static constexpr double kExpRiseTime = 2.5;
    /// The controls come this long after a defeat's animation began.
    static constexpr double kFailUiDelay = 1.5;
    /// Stars come in one after another, each in two moves.
    static constexpr double kStarStep = 0.3;

    BattleResultUI();

    void onCloseBtn();
    void onReplay();
    /// The strategy kind of a section's `DungeonConfig.type`; none for the types without strategies.
    static std::optional<int> strategyKindOf(int dungeonType);

protected:
    int defaultZOrder() const override;

private:
    void initButtons();
    void initBatRetDup();
    void initBatParamsInfo();
    void initUIWithResult();
    void fillRewards();
    void fillExperience();
    void fillTips();
    Ref<Node> getRechargeBtn();
    Ref<Node> makeTip(std::string_view icon, const std::string& name, Task action);
    void leaveThen(Task then);
    void playWinEffect();
    void playFailEffect();
    void onWinEvent(std::string_view name);
    void onFinishWinEffect(bool withStars);
    void showStars();
    void showHpLeft(int stars);
    Vec2 starCentreIn(Node& parent) const;

    void tickExperience(double dt);

    bool win_ = false;
    bool finished_ = false;
    Weak<Node> winSpine_;
    /// Seconds since the experience began to rise; absent before.
    std::optional<double> expElapsed_;
};

/// One attendant's experience bar on the result screen, a component of its cell: the gain counts up over a few
/// seconds and the level rises with it, up to the level cap.
class BattleResultExpCell : public Component {
public:
    BattleResultExpCell(Node& cell, const rec_bat_exp& exp, int levelCap);

    /// Shows the gain after `seconds` of its rise; from `BattleResultUI::kExpRiseTime` on, the whole gain.
    void showAt(double seconds);
    int level() const { return level_; }
    double barPercent() const { return percent_; }

private:
    void drawLevel();

    int startLevel_ = 1;
    int64_t oldExp_ = 0;
    int64_t addExp_ = 0;
    int levelCap_ = 1;
    int level_ = 1;
    double percent_ = 0;
    Weak<Node> levelUpEffect_;
};
