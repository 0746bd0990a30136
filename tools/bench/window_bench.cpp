#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include "Bench.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Error.h"
#include "engine/render/Renderer.h"
#include "support/Journey.h"

namespace {

constexpr int kFrames = 120;
constexpr double kInterval = 1.0 / 60;
constexpr double kLimit = 3;
/// Starts each line on which a child gives a figure.
constexpr std::string_view kFigureMark = "@figure ";

/// The screens whose frames are measured, each with the buttons that lead there from the main screen. The busiest
/// view of the world map joins them once it can be reached.
struct Screen {
    const char* name;
    std::vector<const char*> taps;
};
const std::vector<Screen> kScreens = {
    {"the main screen", {}},
    {"the attendants' hub", {"btnAttendant"}},
    {"the world map around the demo castle", {"btnSwitch"}},
};

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The CPU seconds, of all threads, that a frame takes when `frame` is run 60 times a second.
double cpuPerFrame(FunctionRef<void()> frame) {
    const double before = processSeconds();
    double next = steadySeconds();
    for (int i = 0; i < kFrames; ++i) {
        frame();
        next = std::max(next + kInterval, steadySeconds());
        std::this_thread::sleep_for(std::chrono::duration<double>(next - steadySeconds()));
    }
    return (processSeconds() - before) / kFrames;
}

void giveFigure(std::string_view name, double figure) {
    fmt::print("{}{:.9f} {}\n", kFigureMark, figure, name);
    std::fflush(stdout);
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    return stage;
}

/// The real client on the local server, as the mid-game account; each screen is measured at rest, and again with
/// every frame drawn anew.
struct RestingClient : Journey {
    void TestBody() override {
        wait(3);
        Application window("bench");
        const auto frame = [&] {
            server.settle();
            window.runFrame();
        };
        for (const Screen& screen : kScreens) {
            for (const char* button : screen.taps) player.tap(button).wait(1.5);
            for (int settling = 0; settling < 30; ++settling) frame();
            giveFigure(fmt::format("{} at rest", screen.name), cpuPerFrame(frame));
            giveFigure(fmt::format("{}, every frame drawn", screen.name), cpuPerFrame([&] {
                           renderer().invalidate();
                           frame();
                       }));
            for (size_t i = 0; i < screen.taps.size(); ++i) player.back().wait(1.5);
        }
    }
};

/// An X server of its own, drawn in memory, on which the children open their windows as on a desktop: presenting a
/// frame there copies it out as it would to a real screen, where a window of the offscreen driver would not even draw.
class VirtualDisplay {
public:
    VirtualDisplay() {
        constexpr int kFirst = 90, kLast = 99;
        for (int number = kFirst; number <= kLast; ++number) {
            const std::string socket = fmt::format("/tmp/.X11-unix/X{}", number);
            if (std::filesystem::exists(socket)) continue;
            const std::string name = fmt::format(":{}", number);
            const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "1400x1400x24", "-nolisten", "tcp", nullptr};
            if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
                fail("cannot start Xvfb, which the package xvfb has");
            for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(socket)) break;
            setenv("DISPLAY", name.c_str(), 1);
            return;
        }
        fail("no X display could be started");
    }
    ~VirtualDisplay() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        unsetenv("DISPLAY");
    }

private:
    pid_t server_ = 0;
};

std::map<std::string, double> runFigures(std::string_view child) {
    const ChildRun run = runChild(child);
    if (!run.succeeded) fail("the child %s failed: %s", child, run.output);
    std::map<std::string, double> figures;
    for (const auto& [figure, name] : markedLines(run.output, kFigureMark)) figures[name] = figure;
    return figures;
}

}  // namespace

/// The least a window does to show a full-screen picture at 60 fps: one blended quad of a texture as large as the
/// window, the same size as the client's.
BENCH_CHILD(BarePicture) {
    Window window("bench", {640, 1136});
    const Size pixels = window.getSizeInPixels();
    const int width = int(pixels.width), height = int(pixels.height);
    std::vector<Color> image(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image[size_t(y) * width + x] = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 200};
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, R"(attribute vec4 place; varying vec2 uv;
        void main() { gl_Position = vec4(place.xy, 0.0, 1.0); uv = place.zw; })"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, R"(precision highp float; uniform sampler2D picture;
        varying vec2 uv; void main() { gl_FragColor = texture2D(picture, uv); })"));
    glBindAttribLocation(program, 0, "place");
    glLinkProgram(program);
    glUseProgram(program);
    constexpr float kQuad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, false, 0, kQuad);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    giveFigure("a full-screen picture", cpuPerFrame([&] {
                   glClear(GL_COLOR_BUFFER_BIT);
                   glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
                   window.present();
               }));
    if (glGetError() != GL_NO_ERROR) fail("the bare window failed to draw");
    _exit(EXIT_SUCCESS);
}

BENCH_CHILD(RestingClient) {
    trap([] { RestingClient().TestBody(); });
    // Tearing down is no part of the measure.
    _exit(EXIT_SUCCESS);
}

BENCH(WindowAtRest) {
    // Both draw with the software rasterizer, on the thread that asks it to, so that the CPU it takes is counted the
    // same way in both programs however busy the machine is.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    const VirtualDisplay display;
    // Each round runs the bare window and the client once, and the shared rounds go on until two rounds agree on
    // every ratio of a screen's frame to the bare window's.
    std::vector<std::string> names;
    std::map<std::string, double> round;
    const auto clientRound = [&] {
        round = runFigures("RestingClient");
        if (names.empty()) {
            for (const auto& [name, seconds] : round) names.push_back(name);
        }
    };
    clientRound();
    if (names.empty()) fail("the resting client gave no figures");
    std::vector<FunctionRef<double()>> measures;
    const auto barePicture = [] { return runFigures("BarePicture").at("a full-screen picture"); };
    measures.emplace_back(barePicture);
    // The first measure of a round runs the client anew; the others read what that run gave.
    bool fresh = true;
    const auto firstScreen = [&] {
        if (!std::exchange(fresh, false)) clientRound();
        return round.at(names.front());
    };
    measures.emplace_back(firstScreen);
    std::vector<std::function<double()>> readers;
    for (size_t i = 1; i < names.size(); ++i) readers.emplace_back([&, i] { return round.at(names[i]); });
    for (const auto& reader : readers) measures.emplace_back(reader);
    const std::vector<double> least = steadyLeasts(measures);
    const double picture = least.front();
    const std::string bare = fmt::format("{:.2f} ms of CPU a frame", picture * 1000);
    fmt::print("    (the bare window: {})\n", bare);
    for (size_t i = 0; i < names.size(); ++i)
        reportFigure(fmt::format("{}, against a bare full-screen picture", names[i]), least[i + 1] / picture, kLimit,
                     "x");
}
