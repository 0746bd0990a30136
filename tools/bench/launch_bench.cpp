#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "Bench.h"
#include "Startup.h"
#include "engine/app/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"

namespace {

constexpr int kLaunches = 5;

/// Starts the lines that tell when a stage ended, among whatever else the child prints.
constexpr std::string_view kStageMark = "@stage ";
constexpr std::string_view kFirstFrame = "the first frame";

/// Tells the parent when a stage of the launch ended.
void stageEnds(std::string_view stage) {
    fmt::print("{}{:.6f} {}\n", kStageMark, steadySeconds(), stage);
    std::fflush(stdout);
}

/// Tells the parent when the first frame was out, and leaves without tearing down, which is no part of a launch.
[[noreturn]] void firstFrameIsOut() {
    stageEnds(kFirstFrame);
    _exit(EXIT_SUCCESS);
}

struct Launched {
    double seconds = INFINITY;
    /// What each stage took, for the best launch.
    std::string stages;
};

/// The seconds from starting the child to its first frame: the best of several launches.
Launched secondsToFirstFrame(std::string_view child) {
    Launched best;
    for (int launch = 0; launch < kLaunches; ++launch) {
        const double started = steadySeconds();
        const ChildRun run = runChild(child);
        if (!run.succeeded) fail("the child %s failed: %s", child, run.output);
        Launched launched;
        double stageStart = started;
        for (const auto& [end, stage] : markedLines(run.output, kStageMark)) {
            if (stage == kFirstFrame) launched.seconds = end - started;
            launched.stages += fmt::format(" {} {:.0f} ms;", stage, (end - stageStart) * 1000);
            stageStart = end;
        }
        if (launched.seconds < best.seconds) best = launched;
    }
    return best;
}

}  // namespace

/// The least a program does to show a frame: an OpenGL window like the game's, cleared and shown.
BENCH_CHILD(BareWindow) {
    useOffscreenWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 640, 1136, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return EXIT_FAILURE;
    glClearColor(0.98f, 0.97f, 0.93f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    printResidentMemory();
    firstFrameIsOut();
}

/// The game's own start, as its `main` does it, up to the end of its first frame, before which it opens no sound.
BENCH_CHILD(Launch) {
    useOffscreenWindows();
    std::optional<Application> application;
    trap([&] {
        application.emplace("云路");
        stageEnds("the window");
        service<Random>().seed(uint64_t(service<DeviceClock>().now() * 1000));
        startup::launch();
        stageEnds("the start-up");
        application->runFrame();
        glFinish();
        firstFrameIsOut();
    });
    return EXIT_FAILURE;
}

BENCH(Launch) {
    const Launched bare = secondsToFirstFrame("BareWindow");
    const Launched game = secondsToFirstFrame("Launch");
    fmt::print("    (the game {:.0f} ms:{} the bare window {:.0f} ms)\n", game.seconds * 1000, game.stages,
               bare.seconds * 1000);
    reportFigure("launch to first frame, against a bare SDL window", game.seconds / bare.seconds, 2, "x");
}
