#pragma once

#include "engine/app/WindowInput.h"
#include "engine/core/Ref.h"

class Label;

/// The window and the main loop. It is no service, so the game may be torn down and rebuilt between its frames.
class Application {
public:
    /// Opens the window, which shrinks to fit the desktop, and tells the director its size. Throws when it cannot.
    explicit Application(const std::string& title, Size windowSize = {640, 1136});

    /// Runs frames until the window is closed or the director is asked to end.
    void run();
    /// Input, one step of the director, drawing, and sleep until the next frame is due. A frame that shows nothing
    /// new is not presented. In the background nothing is drawn, and the frames are just frequent enough to keep
    /// connections alive.
    void runFrame();
    /// From now on each frame steps the director by `step`, however long it took, as a frame counted under a slow
    /// profiler would move at the animation interval; none goes back to the clock.
    void setSteadyStep(std::optional<double> step) { steadyStep_ = step; }

    bool isInBackground() const { return inBackground_; }
    /// Frames presented.
    uint64_t getFramesDrawn() const { return framesDrawn_; }
    /// The pixels of the last frame drawn, as the window shows them.
    Image readWindow() const { return window_.read(); }

private:
    void handle(const SDL_Event& event);
    void setInBackground(bool inBackground);
    void draw(double dt);
    void showStats(double dt);
    void sleepUntilNextFrame();

    Window window_;
    WindowInput input_{window_};
    bool inBackground_ = false;
    uint64_t framesDrawn_ = 0;
    std::optional<double> lastFrame_;
    std::optional<double> steadyStep_;
    double nextFrame_ = 0;
    Weak<Label> stats_;
    double meanFrameTime_ = 1.0 / 60;
};
