#include <GLES3/gl3.h>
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
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

#include "Bench.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Error.h"
#include "engine/render/Batch.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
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
/// A screen shape that the rows measure, with its own client and bare window, each a child of its own.
struct Shape {
    /// Follows each screen's name in the rows: empty for the phone, whose rows came first.
    const char* suffix;
    Size pixels;
    const char* client;
    const char* bare;
    std::vector<Screen> screens;
};
constexpr Size kPhone{640, 1136};
/// The tall phone (9:19.5) and the tablet (3:4) show more of the main screen's landscape than the phone does, so
/// their first view is held to the same limit.
const std::vector<Shape> kShapes = {
    {"",
     kPhone,
     "RestingClient",
     "BarePicture",
     {
         {"the main screen", {}},
         {"the attendants' hub", {"btnAttendant"}},
         {"the world map around the demo castle", {"btnSwitch"}},
     }},
    {" on the tall phone", {540, 1170}, "RestingClientTall", "BarePictureTall", {{"the main screen", {}}}},
    {" on the tablet", {768, 1024}, "RestingClientTablet", "BarePictureTablet", {{"the main screen", {}}}},
};

const Shape& shapeOf(std::string_view child) {
    for (const Shape& shape : kShapes) {
        if (shape.client == child || shape.bare == child) return shape;
    }
    fail("no shape has the child %s", child);
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The CPU seconds that a frame takes on this thread, the one that steps, walks and paints with the software
/// rasterizer, over frames run one after another: neither side then waits between frames, so that the core is as busy,
/// and its caches as warm, while either is measured. Each frame shows what a frame at 60 a second shows (the client's
/// step by the animation interval however long the frame took), so that what it paints does not hang on the machine.
double cpuPerFrame(FunctionRef<void()> frame) {
    const double before = threadSeconds();
    for (int i = 0; i < kFrames; ++i) frame();
    return (threadSeconds() - before) / kFrames;
}

/// Frames run before a side is measured, half of them drawn whole: the first frame drawn whole on a screen takes 150 to
/// 400 ms, once, which is no frame's work at rest.
constexpr int kSettlingFrames = 60;

/// Ends the figures of a child's turn.
constexpr std::string_view kTurnEnd = "@turn";

/// In a child that takes turns: waits until it is given its turn, and gives what it is asked to do in it; nothing once
/// there are no more.
std::optional<std::string> awaitTurn() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
}

void endTurn() {
    fmt::print("{}\n", kTurnEnd);
    std::fflush(stdout);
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

/// The real client on the local server, as the mid-game account, shown on each screen in turn; once a screen has
/// settled, `measure` is given it and a frame to run.
struct RestingClient : Journey {
    using Measure = std::function<void(const std::string& screen, FunctionRef<void()> frame)>;
    explicit RestingClient(Measure measure, const Shape& shape = kShapes.front())
        : Journey(""), measure_(std::move(measure)), shape_(shape) {
        // The main scene is laid out for the screen it first opens on.
        director().setFrameSize(shape.pixels);
        login();
    }
    /// Steps each frame by the animation interval, however long it takes, as frames counted under valgrind must: many
    /// times slower than the real ones, each would otherwise move as far as the longest step. Timed frames too: stepped
    /// by the clock, what a frame shows would hang on how long the last one took.
    RestingClient& steadily() {
        steady_ = true;
        return *this;
    }

    void TestBody() override {
        wait(3);
        Application window("bench", shape_.pixels);
        if (steady_) window.setSteadyStep(kInterval);
        const auto frame = [&] {
            server.settle();
            window.runFrame();
        };
        for (const Screen& screen : shape_.screens) {
            for (const char* button : screen.taps) player.tap(button).wait(1.5);
            for (int settling = 0; settling < 30; ++settling) frame();
            measure_(screen.name + std::string(shape_.suffix), frame);
            for (size_t i = 0; i < screen.taps.size(); ++i) player.back().wait(1.5);
        }
    }

private:
    Measure measure_;
    const Shape& shape_;
    bool steady_ = false;
};

/// Frames whose instructions are counted, a screen's or the bare window's.
constexpr int kCountedFrames = 8;

/// Runs `work` under a name that valgrind's call graph collects by, and which tells the Nth measure apart in its
/// totals: the instructions that it counts are the same for any load of the machine.
template <size_t N>
[[gnu::noinline]] void countedFrames(FunctionRef<void()> work) {
    work();
}
template <size_t... Ns>
void countAs(size_t measure, FunctionRef<void()> work, std::index_sequence<Ns...>) {
    if (!((measure == Ns && (countedFrames<Ns>(work), true)) || ...)) fail("no name for measure %d", measure);
}
void countAs(size_t measure, FunctionRef<void()> work) {
    countAs(measure, work, std::make_index_sequence<32>());
}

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

/// A child of this program that measures at each turn that it is given, and waits in between, on the same core: so the
/// bare window and the client take turns within a round, each measure beside the other's in time, and what the machine
/// does meanwhile falls on both alike.
class TakingTurns {
public:
    explicit TakingTurns(std::string_view child) : name_(child) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) fail("no pipes for the child %s", name_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&actions, end);
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string option = fmt::format("--child={}", name_);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()), nullptr};
        const int refused = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fdopen(fromChild[0], "r");
        if (refused != 0) fail("cannot start the child %s", name_);
    }
    ~TakingTurns() { finish(); }

    /// Gives the child a turn that must end in a figure, and gives that.
    double measure(std::string_view what = {}) {
        const double figure = turn(what);
        if (std::isnan(figure)) fail("the child %s gave no figure: %s", name_, output_);
        return figure;
    }

    /// Gives the child its turn, asking it to do `what`, and waits for the end of it; gives its one figure, if any.
    double turn(std::string_view what = {}) {
        const std::string line = fmt::format("{}\n", what);
        if (write(toChild_, line.data(), line.size()) != ssize_t(line.size())) failed();
        double figure = NAN;
        for (std::string line = readLine(); line != kTurnEnd; line = readLine()) {
            if (std::feof(fromChild_)) failed();
            output_ += line + "\n";
            for (const auto& [found, name] : markedLines(line, kFigureMark)) figure = found;
        }
        return figure;
    }

    /// Lets the child end, and waits for it.
    bool finish() {
        if (pid_ == 0) return succeeded_;
        close(toChild_);
        for (std::string line; !(line = readLine()).empty();) output_ += line + "\n";
        fclose(fromChild_);
        int status = 0;
        waitpid(std::exchange(pid_, 0), &status, 0);
        return succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    /// A line without its end; empty at the end of the output.
    std::string readLine() {
        std::string line;
        for (int c; (c = std::fgetc(fromChild_)) != EOF && c != '\n';) line += char(c);
        return line;
    }
    [[noreturn]] void failed() {
        finish();
        fail("the child %s failed: %s", name_, output_);
    }

    std::string name_;
    pid_t pid_ = 0;
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
    std::string output_;
    bool succeeded_ = false;
};

/// A texture as large as the window, of translucent pixels that differ from their neighbours.
GLuint fullScreenTexture(int width, int height) {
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
    return texture;
}

/// The plainest program that shows a picture: its texel, as it is, at each pixel.
GLuint bareProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, R"(attribute vec4 place; varying vec2 uv;
        void main() { gl_Position = vec4(place.xy, 0.0, 1.0); uv = place.zw; })"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, R"(precision highp float; uniform sampler2D picture;
        varying vec2 uv; void main() { gl_FragColor = texture2D(picture, uv); })"));
    glBindAttribLocation(program, 0, "place");
    glLinkProgram(program);
    return program;
}

constexpr float kBareQuad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};

}  // namespace

/// The least a window does to show a full-screen picture at 60 fps: one blended quad of a texture as large as the
/// window, the same size as the client's.
struct BareWindow {
    Window window;

    explicit BareWindow(Size shape = kPhone) : window("bench", shape) {
        const Size pixels = window.getSizeInPixels();
        fullScreenTexture(int(pixels.width), int(pixels.height));
        glUseProgram(bareProgram());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, false, 0, kBareQuad);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    void frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        window.present();
    }
};

/// The bare window, measured at each turn that it is given. Like the client, it does nothing outside its turns, where
/// it would share the core with the other's measure.
[[noreturn]] void barePicture(const Shape& shape) {
    if (!awaitTurn()) _exit(EXIT_SUCCESS);
    BareWindow bare(shape.pixels);
    for (int settling = 0; settling < kSettlingFrames; ++settling) bare.frame();
    do {
        giveFigure("a full-screen picture", cpuPerFrame([&] { bare.frame(); }));
        if (glGetError() != GL_NO_ERROR) fail("the bare window failed to draw");
        endTurn();
    } while (awaitTurn());
    _exit(EXIT_SUCCESS);
}

BENCH_CHILD(BarePicture) {
    barePicture(shapeOf("BarePicture"));
}
BENCH_CHILD(BarePictureTall) {
    barePicture(shapeOf("BarePictureTall"));
}
BENCH_CHILD(BarePictureTablet) {
    barePicture(shapeOf("BarePictureTablet"));
}

/// What a pixel costs in each of the batch's programs, against the bare window's: the CPU time of blended full-screen
/// quads drawn with each, over that of as many drawn with the bare program. Not a row: run it by hand, as
/// `cloudroad-bench --child=ProgramCosts`, to see which programs a software rasterizer makes dear; under valgrind,
/// `countedFrames<N>` holds the instructions of the Nth measure, in the order printed.
BENCH_CHILD(ProgramCosts) {
    constexpr int kQuads = 4, kRounds = 3;
    Window window("bench", {640, 1136});
    const Size pixels = window.getSizeInPixels();
    const int width = int(pixels.width), height = int(pixels.height);
    const GLuint texture = fullScreenTexture(width, height);
    for (int unit = 0; unit < 8; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    size_t measures = 0;
    const auto timed = [&](FunctionRef<void()> draw) {
        double least = INFINITY;
        countAs(measures++, [&] {
            for (int round = 0; round < kRounds; ++round) {
                const double before = processSeconds();
                glClear(GL_COLOR_BUFFER_BIT);
                for (int quad = 0; quad < kQuads; ++quad) draw();
                glFinish();
                least = std::min(least, processSeconds() - before);
            }
        });
        return least / (kQuads * double(width) * height);
    };
    const GLuint bare = bareProgram();
    const auto drawBare = [&] {
        glUseProgram(bare);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisableVertexAttribArray(ProgramCache::kColor);
        glDisableVertexAttribArray(ProgramCache::kStyle);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, false, 0, kBareQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    const double barePixel = timed(drawBare);
    giveFigure("ns a pixel of the bare program", barePixel * 1e9);
    // A layer or canvas is copied so: pixel for pixel, without blending.
    glDisable(GL_BLEND);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    giveFigure("times the bare program's pixel: a copy, nearest texels, not blended", timed(drawBare) / barePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (glContext::canBlit()) {
        // Or, where GL can, without drawing, out of a texture that keeps its pixels as the window does.
        const Ref<Texture> layer = make<Texture>(
            width, height,
            TextureLayout{.windowByteOrder = glContext::hasWindowByteOrder(), .topRowFirst = true, .stencil = false});
        layer->bindAsTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const double copy = timed([&] {
            layer->bindAsCopySource();
            glBlitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        });
        giveFigure("times the bare program's pixel: a copy between framebuffers", copy / barePixel);
    }
    glEnable(GL_BLEND);

    ProgramCache programs;
    struct Variant {
        const char* name;
        ProgramNeeds needs;
        uint8_t slot;
        Color color;
        uint8_t hue;
    };
    const Variant variants[] = {
        {"1 texture", {.textures = 1, .tinted = false}, 0, Color(), 0},
        {"1 texture, tinted", {.textures = 1, .tinted = true}, 0, Color(255, 200, 100, 255), 0},
        {"2 textures, from the first", {.textures = 2, .tinted = false}, 0, Color(), 0},
        {"4 textures, from the first", {.textures = 4, .tinted = false}, 0, Color(), 0},
        {"8 textures, from the first", {.textures = 8, .tinted = false}, 0, Color(), 0},
        {"8 textures, from the last", {.textures = 8, .tinted = false}, 7, Color(), 0},
        {"8 textures, tinted", {.textures = 8, .tinted = true}, 0, Color(255, 200, 100, 255), 0},
        {"1 texture, effects", {.textures = 1, .effects = true}, 0, Color(), 40},
        {"8 textures, effects", {.textures = 8, .effects = true}, 0, Color(), 40},
    };
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    for (const Variant& variant : variants) {
        const auto draw = [&] {
            const ProgramCache::Program& program = programs.use(variant.needs, nullptr);
            glUniform4f(program.projection, 1, 1, 0, 0);
            glUniform4f(program.region, 0, 0, 1, 1);
            const Batch::Style style{variant.slot, variant.hue, 0, 0};
            const Batch::Vertex quad[] = {{-1, -1, 0, 0, variant.color, style},
                                          {1, -1, 1, 0, variant.color, style},
                                          {-1, 1, 0, 1, variant.color, style},
                                          {1, 1, 1, 1, variant.color, style}};
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
            const auto attribute = [](ProgramCache::Attribute at, GLenum type, bool normalized, size_t offset) {
                glEnableVertexAttribArray(at);
                glVertexAttribPointer(at, 4, type, normalized, sizeof(Batch::Vertex), reinterpret_cast<void*>(offset));
            };
            attribute(ProgramCache::kPlace, GL_FLOAT, false, offsetof(Batch::Vertex, x));
            attribute(ProgramCache::kColor, GL_UNSIGNED_BYTE, true, offsetof(Batch::Vertex, color));
            attribute(ProgramCache::kStyle, GL_UNSIGNED_BYTE, false, offsetof(Batch::Vertex, style));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        };
        giveFigure(fmt::format("times the bare program's pixel: {}", variant.name), timed(draw) / barePixel);
        if (variant.slot || variant.needs.textures > 1 || variant.needs.effects) continue;
        // A picture that lands texel for pixel may be drawn from its nearest texels, and an opaque one without
        // blending.
        for (const bool nearest : {false, true}) {
            const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            for (const bool blended : {true, false}) {
                if (!nearest && blended) continue;
                blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
                giveFigure(fmt::format("times the bare program's pixel: {}{}{}", variant.name,
                                       nearest ? ", nearest texels" : "", blended ? "" : ", not blended"),
                           timed(draw) / barePixel);
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glEnable(GL_BLEND);
    }
    if (glGetError() != GL_NO_ERROR) fail("a program failed to draw");
    _exit(EXIT_SUCCESS);
}

/// Asks the client to lead to its next screen and settle there (the first such turn starts it), to measure its
/// frames there at rest or every one drawn whole, or to give how far a frame kept on the canvas lies from the same
/// frame drawn as it is.
constexpr std::string_view kNextScreen = "next", kAtRest = "at rest", kWhole = "whole", kKept = "kept";
/// The moments, eight frames apart, at which a screen's kept frame is held against the one drawn as it is.
constexpr int kKeptMoments = 8;

namespace {

/// How far a frame kept on a canvas, with its layer and overlay, lies from the same frame drawn as it is: frames are
/// stepped and drawn into a texture as the window's are, and then once into another.
struct Rounding {
    Image kept, alone;
    /// The most that a channel of a pixel differs, and the share of the pixels that differ at all.
    int largest = 0;
    double differ = 0;
    bool overlaid = false;
};

Rounding keptAgainstWhole() {
    const Size pixels = director().getFrameSize();
    const Ref<Texture> target = make<Texture>(int(pixels.width), int(pixels.height));
    Rounding rounding;
    for (int i = 0; i < 8; ++i) {
        director().step(kInterval);
        renderer().drawFrameInto(*target);
        rounding.overlaid = renderer().getStats().fromOverlay;
    }
    rounding.kept = target->read();
    rounding.alone = renderer().captureScreen();
    size_t differ = 0;
    for (size_t p = 0; p < rounding.kept.pixels.size(); ++p) {
        const Color a = rounding.kept.pixels[p], b = rounding.alone.pixels[p];
        const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        rounding.largest = std::max(rounding.largest, most);
        differ += most > 0;
    }
    rounding.differ = double(differ) / double(rounding.kept.pixels.size());
    return rounding;
}

}  // namespace

/// The client on one shape of screen, measured on each screen in the turns that it is given there.
[[noreturn]] void restingClient(const Shape& shape) {
    if (!awaitTurn()) _exit(EXIT_SUCCESS);
    trap([&shape] {
        RestingClient client(
            [](const std::string& screen, FunctionRef<void()> frame) {
                const auto whole = [&] {
                    renderer().invalidate();
                    frame();
                };
                // The window waits for no next frame, as the bare one does not.
                const double interval = director().getAnimationInterval();
                director().setAnimationInterval(0);
                for (int settling = 0; settling < kSettlingFrames / 2; ++settling) whole();
                for (int settling = 0; settling < kSettlingFrames / 2; ++settling) frame();
                endTurn();
                for (std::optional<std::string> asked; (asked = awaitTurn()) != kNextScreen; endTurn()) {
                    // Tearing down is no part of the measure.
                    if (!asked) _exit(EXIT_SUCCESS);
                    if (asked == kKept) {
                        // What moves shows otherwise from one moment to the next: the most of several.
                        int largest = 0;
                        for (int moment = 0; moment < kKeptMoments; ++moment)
                            largest = std::max(largest, keptAgainstWhole().largest);
                        giveFigure(screen, largest);
                        continue;
                    }
                    if (asked != kAtRest && asked != kWhole) fail("no such measure as \"%s\"", *asked);
                    giveFigure(screen, cpuPerFrame(asked == kWhole ? FunctionRef<void()>(whole) : frame));
                }
                director().setAnimationInterval(interval);
            },
            shape);
        client.steadily().TestBody();
    });
    // Only a client that failed, or was led past its last screen, comes here.
    _exit(EXIT_FAILURE);
}

BENCH_CHILD(RestingClient) {
    restingClient(shapeOf("RestingClient"));
}
BENCH_CHILD(RestingClientTall) {
    restingClient(shapeOf("RestingClientTall"));
}
BENCH_CHILD(RestingClientTablet) {
    restingClient(shapeOf("RestingClientTablet"));
}

namespace {

/// Prints how far a frame kept on a canvas lies from the same frame drawn as it is, and a fingerprint of each.
void printRounding() {
    const auto [kept, alone, largest, differ, overlaid] = keptAgainstWhole();
    fmt::print("    kept{}: {:.4f} of its pixels differ from the frame drawn as it is, by at most {} a channel\n",
               overlaid ? " with its overlay" : "", differ, largest);
    // What changes how frames are kept, and not what they show, leaves these as they were.
    const auto fingerprint = [](const Image& image) {
        uint64_t hash = 14695981039346656037u;
        for (const Color& pixel : image.pixels) {
            for (const uint8_t channel : {pixel.r, pixel.g, pixel.b, pixel.a}) hash = (hash ^ channel) * 1099511628211u;
        }
        return hash;
    };
    fmt::print("    pixels: {:016x} kept, {:016x} drawn as it is\n", fingerprint(kept), fingerprint(alone));
}

/// Counts each screen's frames at rest, or with every frame drawn whole.
[[noreturn]] void countFrames(bool whole) {
    trap([whole] {
        size_t counted = 0;
        RestingClient client([&](const std::string& screen, FunctionRef<void()> restingFrame) {
            const auto frame = [&] {
                if (whole) renderer().invalidate();
                restingFrame();
            };
            std::vector<DrawnCall> calls;
            double pixels = 0, overdraw = 0, renewed = 0;
            int fromLayer = 0;
            FrameStats::Renewal renewal;
            renderer().logDrawCalls(&calls);
            countAs(counted++, [&] {
                for (int i = 0; i < kCountedFrames; ++i) {
                    frame();
                    pixels += renderer().getStats().pixelsOfScreen;
                    overdraw += renderer().getStats().overdraw();
                    fromLayer += renderer().getStats().fromLayer;
                    renewed += renderer().getStats().renewed;
                    const FrameStats::Renewal& more = renderer().getStats().renewal;
                    renewal.below += more.below;
                    renewal.moving += more.moving;
                    renewal.above += more.above;
                }
            });
            renderer().logDrawCalls(nullptr);
            double drawn = 0;
            for (const DrawnCall& call : calls) drawn += call.pixels;
            fmt::print(
                "{}: {:.2f} screens painted a frame, {:.2f} by GL in {:.0f} calls; {} of {} frames from a layer; "
                "{:.2f} of the screen painted anew\n",
                screen, overdraw / kCountedFrames, drawn / pixels, double(calls.size()) / kCountedFrames, fromLayer,
                kCountedFrames, renewed / kCountedFrames);
            fmt::print(
                "    drawn anew in its boxes: {:.3f} screens still under the lowest that moves there, {:.3f} moving, "
                "{:.3f} still above\n",
                renewal.below / pixels, renewal.moving / pixels, renewal.above / pixels);
            // The same call frame after frame is one line.
            std::map<std::string, std::pair<double, int>> byKind;
            for (const DrawnCall& call : calls) {
                const std::string kind =
                    fmt::format("{} unit(s){}{}{}{}, {}{}", call.units, call.tinted ? ", tinted" : "",
                                call.effects ? ", effects" : "", call.custom ? ", own shader" : "",
                                call.copied    ? ", copied"
                                : call.blended ? ""
                                               : ", not blended",
                                renderer().describeTexture(call.texture), call.target ? ", into a texture" : "");
                auto& [kindPixels, count] = byKind[kind];
                kindPixels += call.pixels;
                ++count;
            }
            std::vector<std::pair<double, std::string>> largest;
            for (const auto& [kind, figures] : byKind) {
                largest.emplace_back(figures.first / pixels, fmt::format("{} ({:.1f} calls a frame)", kind,
                                                                         figures.second / double(kCountedFrames)));
            }
            std::ranges::sort(largest, std::greater{});
            for (size_t i = 0; i < std::min<size_t>(largest.size(), 12); ++i)
                fmt::print("    {:.3f} screens: {}\n", largest[i].first, largest[i].second);
            if (!whole) printRounding();
            std::fflush(stdout);
        });
        client.steadily().TestBody();
    });
    _exit(EXIT_SUCCESS);
}

}  // namespace

/// The instructions of each screen's frames at rest, the same for any load of the machine: run it as
///     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*countedFrames*' \
///         cloudroad-bench --child=CountedClient
///     callgrind_annotate --inclusive=yes callgrind.out.* | grep countedFrames
/// where countedFrames<N> holds the instructions of screen N's frames, and the same with CountedBare for the bare
/// window's. It prints what each screen's frames paint, and its draw calls that paint the most.
BENCH_CHILD(CountedClient) {
    countFrames(false);
}

/// The same with every frame drawn whole, as the rows' second figure has them.
BENCH_CHILD(CountedWholeFrames) {
    countFrames(true);
}

/// The bare window's frames, counted as CountedClient's are.
BENCH_CHILD(CountedBare) {
    BareWindow bare;
    // The first frames compile the program, as the client's settling frames do its own.
    for (int settling = 0; settling < 4; ++settling) bare.frame();
    countAs(0, [&] {
        for (int i = 0; i < kCountedFrames; ++i) bare.frame();
    });
    _exit(EXIT_SUCCESS);
}

BENCH(WindowAtRest) {
    // Both draw with the software rasterizer, on the thread that asks it to, so that the CPU it takes is counted the
    // same way in both programs however busy the machine is.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    const VirtualDisplay display;
    // A child that ends early is reported as failed, rather than ending this program as its turn is given.
    signal(SIGPIPE, SIG_IGN);
    constexpr int kMostRounds = 4, kMostPasses = 6;
    constexpr double kAgreement = 0.05;
    // The bare window and the client take turns: a pass of the bare window, then a pass of the client's frames of one
    // kind on one screen, then the bare window again, and so on, each pass as many frames. A pass of the client is
    // measured against the mean of the two bare ones beside it, and a screen's passes go on until two in a row agree
    // within 5 % on both kinds of its frames: what a frame does once, such as painting a picture that first comes
    // into view, falls in one pass only. A round does so on every screen with both children started
    // anew, and rounds go on until two agree within 5 % on every ratio.
    const auto agree = [](double a, double b) { return std::abs(a - b) <= kAgreement * std::min(a, b); };
    struct Round {
        std::map<std::string, double> ratios;
        /// The bare window's passes on each shape, by the shape's suffix.
        std::map<std::string, std::vector<double>> bares;
    };
    std::vector<Round> rounds;
    // How far a frame kept on the canvas lies from the same frame drawn as it is, screen by screen, from the first
    // round: it hangs on what the screen shows, not on the machine.
    std::map<std::string, double> keptApart;
    std::pair<size_t, size_t> closest{0, 0};
    double closestApart = INFINITY;
    while (int(rounds.size()) < kMostRounds && closestApart > kAgreement) {
        Round& round = rounds.emplace_back();
        for (const Shape& shape : kShapes) {
            TakingTurns bare(shape.bare), client(shape.client);
            std::vector<double>& bares = round.bares[shape.suffix];
            std::string seen;
            for (const Screen& screen : shape.screens) {
                const std::string name = screen.name + std::string(shape.suffix);
                client.turn(kNextScreen);
                bares.push_back(bare.measure());
                const std::string names[] = {fmt::format("{} at rest", name),
                                             fmt::format("{}, every frame drawn", name)};
                std::vector<double> last;
                for (int pass = 0; pass < kMostPasses; ++pass) {
                    std::vector<double> ratios;
                    for (const std::string_view kind : {kAtRest, kWhole}) {
                        const double frame = client.measure(kind);
                        bares.push_back(bare.measure());
                        ratios.push_back(frame / std::midpoint(bares.end()[-2], bares.back()));
                        seen += fmt::format(" {:.2f}", frame * 1000);
                    }
                    seen += " |";
                    const bool agreed = !last.empty() && agree(ratios[0], last[0]) && agree(ratios[1], last[1]);
                    for (size_t i = 0; i < ratios.size(); ++i)
                        round.ratios[names[i]] = last.empty() ? ratios[i] : std::midpoint(ratios[i], last[i]);
                    if (agreed) break;
                    last = ratios;
                }
                if (rounds.size() == 1) keptApart[name] = client.measure(kKept);
            }
            if (!client.finish() || !bare.finish()) fail("a child of the window row failed");
            std::string bareFigures;
            for (const double figure : bares) bareFigures += fmt::format(" {:.2f}", figure * 1000);
            fmt::print("    round {}{}, ms a frame: the client's passes, screen by screen:{} the bare window's:{}\n",
                       rounds.size(), shape.suffix, seen, bareFigures);
            std::fflush(stdout);
        }
        for (size_t earlier = 0; earlier + 1 < rounds.size(); ++earlier) {
            double apart = 0;
            for (const auto& [name, ratio] : round.ratios) {
                const double other = rounds[earlier].ratios.at(name);
                apart = std::max(apart, std::abs(ratio - other) / std::min(ratio, other));
            }
            if (apart < closestApart) closestApart = apart, closest = {earlier, rounds.size() - 1};
        }
    }
    // The two rounds that agree, or else came closest, each ratio at the mean of the two.
    const Round& first = rounds[closest.first];
    const Round& second = rounds[closest.second];
    for (const Shape& shape : kShapes) {
        std::vector<double> bares = first.bares.at(shape.suffix);
        bares.insert(bares.end(), second.bares.at(shape.suffix).begin(), second.bares.at(shape.suffix).end());
        std::ranges::sort(bares);
        fmt::print("    (the bare window{}: {:.2f} ms of CPU a frame, the median of its passes)\n", shape.suffix,
                   bares[bares.size() / 2] * 1000);
    }
    fmt::print("    (rounds {} and {} of {} agree within {:.1f} %)\n", closest.first + 1, closest.second + 1,
               rounds.size(), closestApart * 100);
    for (const Shape& shape : kShapes) {
        for (const Screen& screen : shape.screens) {
            const std::string name = screen.name + std::string(shape.suffix);
            for (const std::string& row :
                 {fmt::format("{} at rest", name), fmt::format("{}, every frame drawn", name)}) {
                reportFigure(fmt::format("{}, against a bare full-screen picture", row),
                             std::midpoint(first.ratios.at(row), second.ratios.at(row)), kLimit, "x");
            }
        }
    }
    // Blending still pieces from the overlay may round a channel a step or two otherwise than blending them one by one.
    constexpr double kMostApart = 2;
    for (const Shape& shape : kShapes) {
        for (const Screen& screen : shape.screens) {
            const std::string name = screen.name + std::string(shape.suffix);
            reportFigure(fmt::format("{}: kept frame against the whole one, largest difference", name),
                         keptApart.at(name), kMostApart, "steps");
        }
    }
}
