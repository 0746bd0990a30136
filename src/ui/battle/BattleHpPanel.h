#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/scene/Node.h"

enum class EBatSide;
class BattleView;

/// Each side's HP panel on the battle screen: a front bar that slides to the side's HP, a trailing bar that catches
/// up after a pause, a glow on the bar's edge and the HP text. Changes queue and play one after another. The battle
/// view holds one for both sides and passes its calls on.
class BattleHpPanel {
public:
    /// A change's default length: 5 frames.
    static constexpr double kDefaultDuration = 5.0 / 30;
    /// The start fill takes 30 frames.
    static constexpr double kFillDuration = 1;

    struct Change {
        double percent = 0;
        bool noFlash = false;
        std::optional<double> duration;
    };

    explicit BattleHpPanel(BattleView& view);

    void refreshHP(EBatSide side, std::optional<double> duration = {}, bool noFlash = false);
    void setPlayerHpPercent(EBatSide side, double percent, std::optional<double> duration, bool noFlash);
    void playHpChange(EBatSide side);
    /// The model's HP event: {side}.
    void onPlayerHPChange(EBatSide side);
    /// Both bars empty at once.
    void clearHPNum();
    /// Both bars empty, then fill over a second from `delay` on.
    void runHPBarZeroToFull(double delay);
    void finishFullAction();

    /// The fraction a side's front bar shows; absent before its first change.
    std::optional<double> shownFraction(EBatSide side) const;
    bool isBusy(EBatSide side) const;
    size_t queued(EBatSide side) const;

private:
    struct Bar {
        std::deque<Change> queue;
        bool busy = false;
        std::optional<double> percentage;
        Size origCtsz;
        Vec2 origPos;
        Size backOrigCtsz;
        Weak<Node> spineAnim;
        Weak<Action> frontTween;
        Weak<Action> backTween;
    };

    void remember(Bar& bar, Node& front, Node& back);
    void followEdge(Bar& bar, Node& front);
    /// Moves the trailing bar after the front one: at once when the change is instant or empties the bar, else
    /// after a pause, and only when no change waits.
    void trail(Bar& bar, Node& back, double duration, double p, double w0, double w1, double from);
    void flashFull(EBatSide side);

    BattleView& view_;
    std::map<EBatSide, Bar> bars_;
};
