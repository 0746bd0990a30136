#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/WorldLineAnimationConfig.h"
#include "engine/scene/Node.h"

class FrameAnimation;
class Sprite;
class WorldLineAnimateCache;

/// One march soldier: a frame sprite that plays "run", "attack" or "idle" in the one direction it faces, with the
/// animations of the layer's shared cache. The left-facing directions show the right-facing frames, mirrored by the
/// march that made it. Its frames follow the march's clock (`advanceFrames`), one for all its soldiers, rather than
/// an action of each soldier's own.
class WorldLineAnimate : public Node {
public:
    WorldLineAnimate(SoldierModel model, int dir, WorldLineAnimateCache& cache);

    /// Directions 1 to 8 (down, down-right, right, up-right, up, up-left, left, down-left) to image sets.
    static int imageSetOf(int dir);
    /// A removed soldier gives its animation back this much later, so that a march back in view reloads nothing.
    static constexpr double kReleaseDelay = 30;
    /// `playAnimationOnce` calls back after this long.
    static constexpr double kOnceSeconds = 1;

    /// Loops the action in the soldier's direction, as soon as its frames are there.
    void changeAnimation(std::string_view action);
    /// As `changeAnimation`, and calls `onDone` a second later; the action loops on until it is changed.
    void playAnimationOnce(std::string_view action, Task onDone = {});
    /// Marks it invalid, gives its animation back later and takes it off its parent.
    void removeFromParent();
    /// Moves the frames on by that many seconds, as the march's clock ticks; the last frame stays once a clip that
    /// does not loop for ever has played.
    void advanceFrames(double seconds);
    void setFlippedX(bool flipped);
    bool isFlippedX() const;

    const SoldierModel& getModel() const { return m_strSpineName; }
    /// The model whose frames it shows: its own, or its race's generic soldier when its own are not there.
    const SoldierModel& getSpriteAltasName();
    int getDir() const { return m_nDir; }
    bool isValid() const { return m_bvalidFlag; }
    const std::string& getCurAction() const { return m_sCurAction; }
    Sprite& getFrameSprite() const { return *m_oFrameSprite; }

    // What the march keeps on each of its soldiers.
    int index = 0;
    int atttype = 0;
    bool archSoldier = false;
    std::optional<double> fAcktCd;

private:
    void onAnimationReady(std::string action, int imageSet, const Ref<FrameAnimation>& animation);
    /// Stops the held animation and gives it back, at once or after the delay.
    void removeLastAnimation(double delay);

    Ref<WorldLineAnimateCache> m_cacheInstance;
    SoldierModel m_strSpineName;
    int m_nDir;
    bool m_bvalidFlag = true;
    Ref<Sprite> m_oFrameSprite;
    std::optional<SoldierModel> m_strSpriteAlstaName;
    std::string m_sCurAction;
    int m_nCurResIdx = 0;
    /// What plays, how long it has played and the frame on show.
    Ref<FrameAnimation> m_oPlaying;
    double m_fPlayed = 0;
    size_t m_nShownFrame = SIZE_MAX;
};
