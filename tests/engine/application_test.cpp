#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/input/InputDispatcher.h"
#include "engine/render/LayerColor.h"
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
    EXPECT_THAT(touches, testing::ElementsAre(Vec2{160, 852}));

    const SDL_Event escape{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}};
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

}  // namespace
