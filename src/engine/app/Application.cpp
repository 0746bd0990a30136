/*
 * Drives the frame loop that ties window, input, director and renderer together. A frame takes the
 * waiting SDL events, steps the director, updates text input, draws unless in the background, and
 * sleeps until the next one is due. Window events act back on the loop: they resize the frame, end
 * the director, or move the loop in and out of the background, where it runs slower.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr double kBackgroundInterval = 0.1;
/// After a stall, animations go on from where they were instead of jumping to their end.
constexpr double kLongestStep = 0.25;
constexpr int kFramesPerStatsUpdate = 20;

/// Pacing follows the real clock even where the game's is simulated.
double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Application::Application(const std::string& title, Size windowSize) : window_(title, windowSize) {
    director().setFrameSize(window_.getSizeInPixels());
}

void Application::run() {
    while (!director().hasEnded()) runFrame();
}

void Application::runFrame() {
    director().setFrameSize(window_.getSizeInPixels());
    for (SDL_Event event; SDL_PollEvent(&event);) trap([&] { handle(event); });
    const double now = realSeconds();
    // The first frame has none before it and steps by 0. A stall of 3 s counts as 0.25 s, while a
    // steady step is taken without that limit.
    const double dt = steadyStep_.value_or(std::min(now - lastFrame_.value_or(now), kLongestStep));
    lastFrame_ = now;
    trap([&] { director().step(dt); });
    trap([&] { input_.update(); });
    if (!inBackground_) trap([&] { draw(dt); });
    sleepUntilNextFrame();
}

void Application::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return director().end();
    if (event.type != SDL_WINDOWEVENT) return input_.handle(event);
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer().invalidate();
            return director().setFrameSize(window_.getSizeInPixels());
        case SDL_WINDOWEVENT_EXPOSED: return renderer().invalidate();
        case SDL_WINDOWEVENT_FOCUS_LOST: return inputDispatcher().cancelAllTouches();
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return setInBackground(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return setInBackground(false);
    }
}

void Application::setInBackground(bool inBackground) {
    // Hiding and minimizing may both be reported; only a real change goes on to cancel touches and
    // tell listeners.
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    if (!inBackground) renderer().invalidate();
    if (inBackground) inputDispatcher().cancelAllTouches();
    eventDispatcher().dispatch(inBackground ? EngineEvent::EnterBackground : EngineEvent::EnterForeground);
}

void Application::draw(double dt) {
    showStats(dt);
    // A frame that would show what the window shows already is not presented.
    if (!renderer().drawFrame()) return;
    window_.present();
    ++framesDrawn_;
}

void Application::showStats(double dt) {
    if (!director().isDisplayStats()) return renderer().setOverlay(nullptr);
    if (!stats_) {
        const Ref<Label> label = make<Label>("", 18, Color::rgb(0xe5705a));
        label->align({0, 0}, {6, 6});
        renderer().setOverlay(label);
        stats_ = label;
    }
    // A running mean that each frame moves by a twentieth of the difference: from 1/60 s, one
    // frame of 0.1 s lifts it to about 0.0208 s, so 60 fps falls to 48.
    meanFrameTime_ += (dt - meanFrameTime_) / kFramesPerStatsUpdate;
    if (framesDrawn_ % kFramesPerStatsUpdate != 0) return;
    const FrameStats& cost = renderer().getStats();
    stats_->setString(
        fmt::format("{:.0f} fps  {} calls  {} vertices", 1 / meanFrameTime_, cost.drawCalls, cost.vertices));
}

// Due times follow from the last due time, not from waking, so small delays do not add up. At 1/60
// s after a due time of 10.000, arriving at 10.010 sleeps 6.7 ms; arriving at 10.050 sleeps none
// and counts on from there.
void Application::sleepUntilNextFrame() {
    const double now = realSeconds();
    const double interval = inBackground_ ? kBackgroundInterval : director().getAnimationInterval();
    // A late frame is not made up for.
    nextFrame_ = std::max(nextFrame_ + interval, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
}
