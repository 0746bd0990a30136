#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Node.h"

class Actor;
class LoadingBar;

/// What `DhAddExpEffectCtrl::showGetDhExpAnim` is asked to show.
struct DhExpAnimParams {
    /// Where the pearls start, in world space.
    Vec2 beWorldPos;
    /// Where they end, in the host panel's space; the bar's fill end by default.
    std::optional<Vec2> endPos = {};
    int count = 5;
    double fFlyTime = 1;
    double fOffSetY = 0;
    double firstShowTime = 0.1;
    double fStayTime = 0.04;
    double fDelayTime = 0.08;
    double fRandPosX = 25;
    /// Animate even when nothing has been gained since the last run.
    bool bNotCheckLastDh = false;
    /// Seconds after which the bar runs; without it the bar does not run.
    std::optional<double> fProgress = {};
    /// (fill percent, amount to show, limit, finished), on every frame of the bar's run.
    Callback<void(double, int64_t, int64_t, bool)> fProCallBack = {};
};

/// Flies pearls of cultivation experience onto a view's bar and then runs the bar to its new fill.
class DhAddExpEffectCtrl {
public:
    static constexpr int kPoolSize = 10;

    DhAddExpEffectCtrl(Node& host, LoadingBar& bar, Node& effectStrip, std::string flashEffect);

    void showGetDhExpAnim(DhExpAnimParams params);
    /// The bar's fill end, in the host panel's space.
    Vec2 getDhExpPos() const;
    int64_t getLastShownDhExp() const { return m_nLastShowDhExp; }
    size_t getPoolSize() const { return m_tDhExpAnimaPool.size(); }
    /// The offset of pearl `index` (from 1) among the ten.
    static Vec2 offsetOf(int index);
    /// The offset of pearl `index` (from 1): the one numbered from 1 by the remainder of the index over the number of
    /// offsets, the first where that remainder is 0.
    static Vec2 offsetIn(std::span<const Vec2> offsets, int index);

private:
    Actor& takePearl();
    void givePearlBack(Actor& pearl);
    void DhExpProgressAction(const Callback<void(double, int64_t, int64_t, bool)>& report);
    void playerDhProgessEffect();

    Weak<Node> m_panDhExpAnimGrp;
    Weak<LoadingBar> m_pbExp;
    Weak<Node> m_pbEffect;
    std::string m_pbAnima;
    int64_t m_nLastShowDhExp = 0;
    std::vector<Weak<Actor>> m_tDhExpAnimaPool;
    Weak<Actor> m_DhExpPregressEffect;
    double m_tActDhExpTime = 0;
};
