/*
 * Runs the main loop on an offscreen window and checks what comes in as SDL events and what goes
 * out as frames. Each send pushes one event and runs one frame, so an event is also a step of the
 * director. The tests follow input into world space, the pause of drawing in the background, the
 * skipping of unchanged frames, and partial repainting, which must give the same pixels as
 * painting everything.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/input/InputDispatcher.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/GlContext.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace {

/// A base before `EngineTest`, so that the services go while their GL context is still there.
struct WindowHolder {
    std::optional<Application> app;
};

class MainLoop : public WindowHolder, public EngineTest {
protected:
    MainLoop() {
        // The driver must be chosen before the Application creates its window, and the override
        // priority beats a driver named in the environment. The app is filled in this body, after
        // EngineTest is built, but as a member of the first base it is destroyed after EngineTest.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        app.emplace("test", Size{320, 568});
        stage();
    }
    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        app->runFrame();
    }
    void sendWindowEvent(SDL_WindowEventID id) { send({.window = {.type = SDL_WINDOWEVENT, .event = uint8_t(id)}}); }
};

TEST_F(MainLoop, ClicksArriveInWorldSpaceAndEscIsBack) {
    std::vector<Vec2> touches;
    std::vector<Key> keys;
    inputDispatcher().addTouchObserver({this, [&](const Touch& touch) { touches.push_back(touch.location); }});
    inputDispatcher().addKeyListener({this, [&](const KeyEvent& event) { keys.push_back(event.key); }});
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 1, .y = 1}});
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 80, .y = 142}});
    // The window is 320 by 568 and the world twice that, with y pointing up: x is 80 * 2 = 160 and
    // y is 1136 - 142 * 2 = 852. The right click leaves no touch.
    EXPECT_THAT(touches, testing::ElementsAre(Vec2{160, 852}));

    const SDL_Event escape{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}};
    // While the input method holds unfinished text, Esc belongs to it. The empty editing event
    // further down ends the composition, and then the same key arrives as Back.
    send({.edit = {.type = SDL_TEXTEDITING, .text = {'y', 'u', 'n'}}});
    send(escape);
    EXPECT_THAT(keys, testing::IsEmpty()) << "the input method was composing";
    send({.edit = {.type = SDL_TEXTEDITING}});
    send(escape);
    EXPECT_THAT(keys, testing::ElementsAre(Key::Back));
}

TEST_F(MainLoop, InTheBackgroundItStepsButDoesNotDraw) {
    std::vector<std::string_view> heard;
    for (const std::string_view name : {EngineEvent::EnterBackground, EngineEvent::EnterForeground})
        stage().listenCustomEventWithSceneGraphPriority(name, {this, [&heard, name] { heard.push_back(name); }});
    app->runFrame();
    const uint64_t steps = director().getFrameCount();
    // Hidden and minimized both mean the background, yet EnterBackground is heard once. The two
    // sends add two steps and no drawn frame, and the restore draws the second.
    sendWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(director().getFrameCount(), steps + 2);
    EXPECT_EQ(app->getFramesDrawn(), 1u);
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(app->getFramesDrawn(), 2u);
    EXPECT_THAT(heard, testing::ElementsAre(EngineEvent::EnterBackground, EngineEvent::EnterForeground));
    send({.type = SDL_QUIT});
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(MainLoop, AStillScreenIsPresentedOnceUntilSomethingChangesOrTheWindowIsUncovered) {
    Node& box = stage().emplace<LayerColor>(Color{200, 40, 40}, Size{50, 50});
    const Ref<Texture> pixels = make<Texture>(4, 4);
    pixels->upload(Image(4, 4, Color{0, 90, 200}), 0, 0, 0);
    stage().emplace<Sprite>(Picture::fromTexture({40, 40}, pixels)).setPosition({200, 300});
    app->runFrame();
    const uint64_t first = app->getFramesDrawn();
    // Runs two frames after the change, so drawing the same state twice would be noticed. The
    // result counts from first on, which is why the expected numbers rise from 0 to 5 and do not
    // start again at each change.
    const auto framesAfter = [&](const std::function<void()>& change) {
        change();
        app->runFrame();
        app->runFrame();
        return app->getFramesDrawn() - first;
    };
    EXPECT_EQ(framesAfter([] {}), 0u);
    EXPECT_EQ(framesAfter([&] { box.setPositionX(10); }), 1u);
    EXPECT_EQ(framesAfter([&] {
                  pixels->upload(Image(4, 4, Color{250, 250, 0}), 0, 0, 0);
              }),
              2u)
        << "the same quads over other pixels";
    EXPECT_EQ(framesAfter([&] { sendWindowEvent(SDL_WINDOWEVENT_EXPOSED); }), 3u);
    EXPECT_EQ(framesAfter([&] { sendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }), 4u);
    EXPECT_EQ(framesAfter([&] {
                  sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                  sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
              }),
              5u);
}

TEST_F(MainLoop, AFrameThatReachesTheWindowFromTheCanvasIsTheOnePaintedWhole) {
    Image backdrop(320, 568);
    for (int y = 0; y < 568; ++y) {
        // The colours change along both axes, so a piece copied to the wrong place shows. The
        // casts wrap past 255, so x = 319 gives 63.
        for (int x = 0; x < 320; ++x) backdrop.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 210};
    }
    const Ref<Picture> back = Picture::fromImage(backdrop);
    const Ref<Picture> spot = Picture::fromImage(Image(30, 30, Color{200, 40, 90, 140}));
    // Each change moves or changes a little of the screen, some by half a pixel.
    struct Step {
        const char* change;
        std::function<void(Node& moving, Node& veil, DrawNode& stencil)> take;
    };
    const std::vector<Step> steps{
        {"the first frame", [](Node&, Node&, DrawNode&) {}},
        {"a move", [](Node& moving, Node&, DrawNode&) { moving.setPosition(14, 300); }},
        {"a move by half a pixel", [](Node& moving, Node&, DrawNode&) { moving.setPosition(14.5, 300.5); }},
        {"a move under the mask", [](Node& moving, Node&, DrawNode&) { moving.setPosition(200, 40); }},
        {"a mask that moves", [](Node&, Node&, DrawNode& stencil) { stencil.setPosition(10, 25.5); }},
        {"the veil", [](Node&, Node& veil, DrawNode&) { veil.setOpacity(120); }},
        {"a last move", [](Node& moving, Node&, DrawNode&) { moving.setPosition(100, 500); }},
    };
    // Plays the steps, each frame painted whole or where it differs from the last, and reads what the window shows.
    const auto play = [&](bool whole) {
        // Every run needs the same start, so the scene is built anew. The steps build on each
        // other and have to be played in order.
        stage().removeAllChildren();
        Sprite& sprite = stage().emplace<Sprite>(back);
        sprite.align({0, 0}, {0, 0});
        auto& clip = stage().emplace<ClippingNode>();
        clip.align({0, 0}, {180, 20});
        const Ref<DrawNode> stencil = make<DrawNode>();
        stencil->drawSolidRect({0, 0, 60, 60}, Color());
        clip.setStencil(stencil);
        clip.emplace<LayerColor>(Color{0, 255, 0}, Size{100, 100});
        Node& moving = stage().emplace<Sprite>(spot);
        moving.align({0, 0}, {0, 140});
        Node& veil = stage().emplace<LayerColor>(Color{20, 30, 60, 90}, Size{320, 568});
        std::vector<Image> frames;
        for (const Step& step : steps) {
            step.take(moving, veil, *stencil);
            if (whole) renderer().invalidate();
            app->runFrame();
            // The first two frames are exempt from the limit. The veil takes 320 by 568 of a world
            // of 640 by 1136, a quarter, so even a change of its opacity stays below 0.5.
            if (!whole && frames.size() > 1)
                EXPECT_LT(renderer().getStats().renewed, 0.5) << step.change << " painted the window whole";
            frames.push_back(app->readWindow());
        }
        return frames;
    };
    const auto expectSame = [&](const std::vector<Image>& frames, const std::vector<Image>& expected, const char* how) {
        for (size_t i = 0; i < steps.size(); ++i) {
            // The sizes are asserted first because the loop below indexes both images with the
            // same p.
            ASSERT_EQ(frames[i].pixels.size(), expected[i].pixels.size());
            size_t differ = 0;
            for (size_t p = 0; p < frames[i].pixels.size(); ++p) differ += frames[i].pixels[p] != expected[i].pixels[p];
            EXPECT_EQ(differ, 0u) << how << ", after " << steps[i].change;
        }
    };
    // The frames painted whole are the reference for the three runs that follow.
    const std::vector<Image> painted = play(true);
    expectSame(play(false), painted, "from the canvas");
    // Where frames cannot be copied between framebuffers, they are copied by drawing, and look the same.
    glContext::assumeBlit(false);
    expectSame(play(false), painted, "from the canvas, drawn over");
    expectSame(play(true), painted, "painted whole, drawn over");
    // Takes the assumption back, since it would otherwise stay in force for whatever is drawn
    // next.
    glContext::assumeBlit({});
}

}  // namespace
