#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/WorldLineAnimationConfig.h"
#include "engine/render/Sprite.h"

class FrameAnimation;
class WorldLineAnimate;
class WorldLineAnimateCache;

/// The frames of a march's soldiers. Soldiers that play one animation from the same moment show the same frame at
/// every moment after: the march moves each such group on once a frame, and reaches its soldiers only when the
/// frame changes. A soldier that the march pauses, or whose animation starts at another moment, plays on its own.
class SoldierSteps : public RefCounted {
public:
    /// Moves every soldier's frames on by that many seconds, as each one's own `advanceFrames` would.
    void advance(double seconds);
    /// How many groups play in step, and how many soldiers play on their own: for tests.
    size_t groupCount() const { return groups_.size(); }
    size_t aloneCount() const { return alone_.size(); }

private:
    friend class WorldLineAnimate;
    struct Group : RefCounted {
        Ref<FrameAnimation> animation;
        double played = 0;
        size_t shown = SIZE_MAX;
        std::vector<WorldLineAnimate*> soldiers;
    };

    std::vector<Ref<Group>> groups_;
    std::vector<WorldLineAnimate*> alone_;
};

/// One march soldier: a sprite that plays the frames of "run", "attack" or "idle" in the one direction it faces, with
/// the animations of the layer's shared cache. It is one node, since a busy map walks a thousand of them every frame.
/// The left-facing directions show the right-facing frames, mirrored by the march that made it. Its frames follow the
/// march's clock (`advanceFrames`), one for all its soldiers, rather than an action of each soldier's own.
class WorldLineAnimate : public Sprite {
public:
    WorldLineAnimate(SoldierModel model, int dir, WorldLineAnimateCache& cache);
    ~WorldLineAnimate() override;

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
    /// From now on its frames follow the march's clock through `steps`, in step with the soldiers that play what it
    /// plays from the same moment.
    void marchWith(SoldierSteps& steps);
    /// Takes its frames out of its group, to play on its own from where they are, as a paused soldier must.
    void playAlone();

    const SoldierModel& getModel() const { return m_strSpineName; }
    /// The model whose frames it shows: its own, or its race's generic soldier when its own are not there.
    const SoldierModel& getSpriteAltasName();
    int getDir() const { return m_nDir; }
    bool isValid() const { return m_bvalidFlag; }
    const std::string& getCurAction() const { return m_sCurAction; }
    /// The sprite that shows its frames: the soldier itself.
    Sprite& getFrameSprite() { return *this; }

    // What the march keeps on each of its soldiers.
    int index = 0;
    int atttype = 0;
    bool archSoldier = false;
    std::optional<double> fAcktCd;

private:
    void onAnimationReady(std::string action, int imageSet, const Ref<FrameAnimation>& animation);
    /// Stops the held animation and gives it back, at once or after the delay.
    void removeLastAnimation(double delay);
    /// Leaves the march's lists; what its group played becomes its own.
    void leaveSteps();

    Ref<WorldLineAnimateCache> m_cacheInstance;
    SoldierModel m_strSpineName;
    int m_nDir;
    bool m_bvalidFlag = true;
    std::optional<SoldierModel> m_strSpriteAlstaName;
    std::string m_sCurAction;
    int m_nCurResIdx = 0;
    /// What plays, how long it has played and the frame on show.
    Ref<FrameAnimation> m_oPlaying;
    double m_fPlayed = 0;
    size_t m_nShownFrame = SIZE_MAX;
    /// The march whose clock moves its frames, and its group there; while in a group, the group's time and frame
    /// stand for its own.
    Ref<SoldierSteps> m_steps;
    Ref<SoldierSteps::Group> m_inStep;
    bool m_bAlone = false;
};
