/*
 * Times 5,000 moving sprites drawn through the scene graph, through a single bare GL call and
 * through SDL's renderer, then measures frames where nothing moves and an idle application window.
 * The three moving versions take their positions from the same function and end each round with
 * glFinish, so their times can be divided by one another. A Stage has to exist before sprites are
 * added, since they hang under its running scene. Results go out through reportFigure, mostly as
 * ratios instead of raw times.
 */
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <ctime>

#include "Bench.h"
#include "engine/app/Application.h"
#include "engine/core/Services.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kWidth = 640, kHeight = 1136;
constexpr int kSpriteCount = 5000;
constexpr int kSide = 32;
constexpr Color kSpriteColor{200, 120, 60, 200};

// Scatters sprites by remainder, shifting each by one pixel a frame until it wraps. Sprite 20 at
// frame 0 gets x = 740 % 608 + 0.3 = 132.3 and y = 2020 % 1104 + 0.3 = 916.3. Taking the remainder
// by the size less kSide keeps the whole square inside the target, and the 0.3 keeps it off whole
// pixels.
Vec2 placeOf(int sprite, int frame) {
    return {(sprite * 37 + frame) % (kWidth - kSide) + 0.3, (sprite * 101 + frame) % (kHeight - kSide) + 0.3};
}

/// A running scene, and a clean process afterwards.
struct Stage {
    Stage() {
        director().replaceScene(make<Scene>());
        director().step(0);
    }
    // Runs after locals declared later than the stage are destroyed, so a bench's target texture
    // reference is dropped before the services shut down.
    ~Stage() {
        director().clearScenes();
        shutDownServices();
    }
    Scene& scene() const { return *director().getRunningScene(); }
};

// The sprites share one picture, and the returned group stays owned by the parent.
Node& addSprites(Node& parent, int count) {
    const Ref<Picture> picture = Picture::fromImage(Image(kSide, kSide, kSpriteColor));
    Node& group = parent.emplace<Node>();
    for (int i = 0; i < count; ++i) group.emplace<Sprite>(picture).align({0, 0}, placeOf(i, 0));
    return group;
}

// Moving every sprite each round leaves no round with an unchanged scene. glFinish waits for the
// drawing to complete, so the time covers more than handing over commands.
double timeEngine(Texture& target, Node& sprites) {
    int frame = 0;
    return secondsPerCall([&] {
        int index = 0;
        for (const Ref<Node>& sprite : sprites.getChildren()) sprite->setPosition(placeOf(index++, frame));
        ++frame;
        director().step(1.0 / 60);
        renderer().drawFrameInto(target);
        glFinish();
    });
}

GLuint bareProgram() {
    const std::pair<GLenum, const char*> stages[] = {
        {GL_VERTEX_SHADER, R"(attribute vec4 place; attribute vec4 color; varying vec2 uv; varying vec4 tint;
            void main() { gl_Position = vec4(place.xy, 0.0, 1.0); uv = place.zw; tint = color; })"},
        {GL_FRAGMENT_SHADER, R"(precision highp float; uniform sampler2D picture; varying vec2 uv; varying vec4 tint;
            void main() { gl_FragColor = texture2D(picture, uv) * tint; })"}};
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : stages) {
        const GLuint stage = glCreateShader(kind);
        glShaderSource(stage, 1, &source, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
    }
    // Locations take effect only at linking, so they are bound first; the caller's attribute
    // pointers rely on 0 and 1.
    glBindAttribLocation(program, 0, "place");
    glBindAttribLocation(program, 1, "color");
    glLinkProgram(program);
    return program;
}

/// The same quads in one call, with no scene graph.
double timeBareCall(Texture& target) {
    struct Vertex {
        float x, y, u, v;
        Color color;
    };
    std::vector<Vertex> vertices(kSpriteCount * 4);
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSpriteCount; ++i) {
        // Two triangles share the diagonal from corner 0 to 3; sprite 1 yields 4, 5, 7, 4, 7, 6.
        // The highest index here is 19,999; beyond 16,384 sprites the 16-bit indices would wrap.
        for (const int corner : {0, 1, 3, 0, 3, 2}) indices.push_back(uint16_t(4 * i + corner));
    }
    target.bindAsTarget();
    const Ref<Texture> picture = make<Texture>(kSide, kSide);
    picture->upload(Image(kSide, kSide, kSpriteColor), 0, 0, 0);
    glUseProgram(bareProgram());
    // With no buffers bound, GL reads the pointers below as client memory rather than as buffer
    // offsets. The vectors must therefore not reallocate while the loop draws from them.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 4, GL_FLOAT, false, sizeof(Vertex), &vertices[0].x);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), &vertices[0].color);
    int frame = 0;
    const double seconds = secondsPerCall([&] {
        for (int i = 0; i < kSpriteCount * 4; ++i) {
            // The low two bits of i pick the corner and i / 4 the sprite. Vertex 7 is corner (1,
            // 1) of sprite 1: at frame 0 its place (37.3, 101.3) grows by 32 to (69.3, 133.3), and
            // x becomes 69.3 * 2 / 640 - 1, about -0.78.
            const Vec2 uv{double(i & 1), double(i >> 1 & 1)};
            const Vec2 at = placeOf(i / 4, frame) + uv * kSide;
            vertices[i] = {float(at.x * 2 / kWidth - 1), float(at.y * 2 / kHeight - 1), float(uv.x), float(uv.y)};
        }
        ++frame;
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    });
    // GL keeps an error flag until it is read, so one check after the timing covers every round
    // without slowing any.
    if (glGetError() != GL_NO_ERROR) fail("the bare draw call failed");
    return seconds;
}

double timeSdlRenderer() {
    useOffscreenWindows();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming a driver by hint makes SDL turn batching off by default, so it is requested
    // explicitly. The hints come before the renderer and texture are created, which is when SDL
    // reads them.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) fail("no SDL renderer: %s", SDL_GetError());
    SDL_Texture* picture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(picture, nullptr, Image(kSide, kSide, kSpriteColor).pixels.data(), kSide * sizeof(Color));
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    int frame = 0;
    const double seconds = secondsPerCall([&] {
        SDL_RenderClear(sdl);
        for (int i = 0; i < kSpriteCount; ++i) {
            const Vec2 at = placeOf(i, frame);
            const SDL_FRect box{float(at.x), float(at.y), kSide, kSide};
            SDL_RenderCopyF(sdl, picture, nullptr, &box);
        }
        ++frame;
        // SDL queues the copies; without this flush glFinish could return before they had been
        // issued.
        SDL_RenderFlush(sdl);
        glFinish();
    });
    // This also frees the picture, which belongs to the renderer.
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    glContext::setWindowOpen(false);
    return seconds;
}

}  // namespace

BENCH(DrawingMovingSprites) {
    // The three take turns, and each keeps its best, so that a busy spell of the machine does not pick the winner.
    const Stage stage;
    const Ref<Texture> target = make<Texture>(kWidth, kHeight);
    Node& sprites = addSprites(stage.scene(), kSpriteCount);
    const std::vector<double> least =
        steadyLeasts({[&] { return timeEngine(*target, sprites); }, [&] { return timeBareCall(*target); },
                      [] { return timeSdlRenderer(); }});
    const double engine = least[0], bare = least[1], sdl = least[2];
    reportFigure("5,000 moving sprites against one bare draw call", engine / bare, 1.25, "x");
    reportFigure("5,000 moving sprites against SDL's renderer", engine / sdl, 1, "x");
    reportFigure("5,000 moving sprites, draw calls", renderer().getStats().drawCalls, 1, "calls");
}

BENCH(DrawingAStillFrame) {
    const Stage stage;
    const Ref<Texture> target = make<Texture>(kWidth, kHeight);
    Node& clipped = addSprites(stage.scene(), 200);
    clipped.setContentSize({300, 300});
    clipped.setClippingEnabled(true);
    addSprites(stage.scene(), 200).setGray(true);
    renderer().drawFrameInto(*target);
    // The driver's own allocations are left out by rehearsing.
    const auto frame = [] {
        director().step(1.0 / 60);
        renderer().rehearseFrame();
    };
    reportFigure("a frame in which nothing changes", allocationsIn(frame), 0, "allocs");

    // The extra sprites hang under one node that is shown or hidden between turns: hiding it takes them out of the
    // frame as surely as never adding them, and taking turns keeps a busy spell of the machine from deciding.
    Node& extra = stage.scene().emplace<Node>();
    addSprites(extra, 20'000).hide();
    // This group stays visible but sits two widths to the right, beyond the target's edge, so it
    // tests clipping while the group above tests hiding.
    Node& away = addSprites(extra, 20'000);
    away.setContentSize({kWidth, kHeight});
    away.setPositionX(2 * kWidth);
    away.setClippingEnabled(true);
    const std::vector<double> least = steadyLeasts({[&] {
                                                        // The switch happens before the timing starts, so
                                                        // its own cost is not part of the frame time.
                                                        extra.hide();
                                                        return secondsPerCall(frame);
                                                    },
                                                    [&] {
                                                        extra.show();
                                                        return secondsPerCall(frame);
                                                    }});
    const double plain = least[0], loaded = least[1];
    reportFigure("the same with 40,000 hidden or clipped-away sprites", loaded / plain, 1.25, "x");
}

BENCH(DrawingAnIdleWindow) {
    useOffscreenWindows();
    // Declared before the stage, so the scene is cleared while the application still exists.
    Application app("bench");
    const Stage stage;
    addSprites(stage.scene(), 50);
    for (int warmUp = 0; warmUp < 5; ++warmUp) app.runFrame();
    const auto start = std::chrono::steady_clock::now();
    const double busyBefore = threadSeconds();
    for (int frame = 0; frame < 60; ++frame) app.runFrame();
    const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
    // Thread time over wall time, in percent: 0.1 s of work in 1 s gives 10.
    reportFigure("main thread awake while idle", 100 * (threadSeconds() - busyBefore) / passed.count(), 15, "%");
}
