#pragma once

#include "engine/scene/Scene.h"

/// Events of the engine itself, sent through the event dispatcher.
namespace EngineEvent {
inline constexpr std::string_view ScreenResized = "engine_screen_resized";
inline constexpr std::string_view EnterBackground = "event_come_to_background";
inline constexpr std::string_view EnterForeground = "event_come_to_foreground";
}  // namespace EngineEvent

/// A change of scene through a plain colour: half of the time out, half of it in.
struct SceneFade {
    double seconds = 0;
    Color color{0, 0, 0};
};

/// Keeps the stack of scenes and the screen's measures, and steps the frame. It neither draws nor reads devices.
class Director {
public:
    /// The scene changes at the next frame. A replaced or popped scene is cleaned up, a covered one only leaves.
    void replaceScene(const Ref<Scene>& scene, SceneFade fade = {});
    void pushScene(const Ref<Scene>& scene, SceneFade fade = {});
    void popScene(SceneFade fade = {});
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene that runs, or will once the pending change is made.
    Scene* getTopScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    /// While true, touches go nowhere.
    bool isInTransition() const { return fade_.seconds > 0; }
    /// What to draw over the scene; transparent but during a fade.
    Color getCurtain() const;
    /// Takes every scene off stage at once.
    void clearScenes();

    /// The design area is shown whole, at one scale; a screen of another shape adds room on one axis.
    void setDesignSize(Size size);
    void setFrameSize(Size pixels);
    Size getDesignSize() const { return designSize_; }
    Size getFrameSize() const { return frameSize_; }
    /// Pixels per design unit, a multiple of 0.01.
    double getFitScale() const { return fitScale_; }
    Size getVisibleSize() const { return frameSize_ * (1 / fitScale_); }

    /// One frame: the pending scene change, the scheduler, the calls put off to the frame's end, and the
    /// destruction of what was released.
    void step(double dt);
    /// Runs `task` once no other callback is on the stack: where the whole game may be torn down.
    void atFrameEnd(Task task);
    uint64_t getFrameCount() const { return frameCount_; }

    /// The seconds between frames that the main loop aims for.
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    /// Asks the main loop to end.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

private:
    void beginFade(SceneFade fade);
    void changeScene(double dt);
    void fitScreen();

    std::vector<Ref<Scene>> stack_;
    std::vector<Ref<Scene>> dropped_;
    Ref<Scene> running_;
    SceneFade fade_;
    double fadeElapsed_ = 0;
    std::vector<Task> frameEndTasks_;
    Size designSize_{640, 1136};
    Size frameSize_{640, 1136};
    double fitScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    uint64_t frameCount_ = 0;
    bool displayStats_ = false;
    bool ended_ = false;
};

Director& director();
