/*
 * Carries `Game` from `init` through the frame updates to `destroy`, and passes events and hooks
 * on to the modules. Modules are listed in the order of their registration: hooks walk the list
 * forwards, teardown deletes it backwards, so a module can count on earlier ones until its own
 * end. The private state holds that list, the listeners to remove and the update timer, and is
 * replaced as a whole by `destroy`, after which `init` may run again.
 */
#include "GameState.h"
#include "config/DeviceModelConfig.h"
#include "data/GameCom.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "lib/BaseCom.h"
#include "lib/TimeEx.h"
#include "types/ReplayMark.h"
#include "types/ShellEvents.h"
#include "ui/common/UIManager.h"
#include "util/platform_util.h"

GameClass Game;

namespace {

constexpr double kDayCheckInterval = 2;
constexpr double kFrameInterval = 1.0 / 60;
// 40 frames a second, where other devices get 60.
constexpr double kSlowFrameInterval = 0.025;

bool isSlowDevice() {
    return platform().isAndroid() && DeviceModelConfig.contains(platform_util::getAppInfo()["mobileType"].toString());
}

}  // namespace

void failUnregisteredModule(const std::type_info& pointerType) {
    std::string name = typeName(pointerType);
    // The name passed in is that of a pointer type, so its last character goes: `ToolCom*` becomes
    // `ToolCom`.
    name.pop_back();
    fail("the module %s is not registered", name);
}

GameClass::GameClass() : state_(std::make_unique<State>()) {}
GameClass::~GameClass() = default;

void GameClass::init() {
    // `exchange` sets the flag and returns its old value, so the first call goes on and a second
    // one only logs. The flag belongs to the state, so `destroy` clears it.
    if (std::exchange(state_->initFlag, true)) return printError("GameClass Init twice!!!");
    state_->nowScenceObj.reset();
    director().setAnimationInterval(isSlowDevice() ? kSlowFrameInterval : kFrameInterval);
    initFrameModule();
    addGlobalEvent();
    scheduleUpdate();
}

// A filled slot is left alone, which makes a repeated registration harmless. The slot is still
// null while `create` runs, so a constructor cannot reach its own module through `Game`. The list
// keeps the slot's address too, for teardown to reset it.
void GameClass::registerModule(BaseCom*& slot, BaseCom* (*create)()) {
    if (slot) return;
    slot = create();
    state_->modules.push_back({&slot, slot});
}

void GameClass::destroy() {
    unScheduleUpdate();
    // Views talk to their modules as they leave, so they go first.
    director().clearScenes();
    // All modules hear of the end while every one of them still exists; deletion starts only
    // afterwards.
    state_->tellModules(&BaseCom::destroy);
    for (ListenerId& listener : state_->listeners) eventDispatcher().removeListener(listener);
    // Released objects are destroyed before the first deletion and after each one, so they go
    // while the modules registered earlier are still there. With three modules that makes four
    // rounds.
    for (RefCounted::destroyReleased(); !state_->modules.empty(); RefCounted::destroyReleased()) {
        const State::Module last = state_->modules.back();
        state_->modules.pop_back();
        *last.slot = nullptr;
        delete last.instance;
    }
    // A new object in the old one's place, so that the calls that belonged to the old one end with it.
    std::destroy_at(this);
    // The address stays the same, so `&Game` remains valid, while the slots and the state start
    // empty.
    std::construct_at(this);
}

TimerId GameClass::schedule(Tick tick, double interval) {
    return scheduler().schedule(tick, interval);
}

void GameClass::scheduleUpdate() {
    // The test keeps a second call from running `update` twice a frame.
    if (!state_->updateEntry) state_->updateEntry = schedule({this, &GameClass::update});
}

void GameClass::unScheduleUpdate() {
    scheduler().unschedule(state_->updateEntry);
}

void GameClass::update(double dt) {
    if (tinyCom) tinyCom->update(dt);
    // Before the day check, which reads this time; the views come last and so see a new day
    // already handled.
    TimeUtil.update();
    if (state_->hasDayChanged()) onBeforeDawn();
    if (uiManager) uiManager->update(dt);
}

bool GameClass::State::hasDayChanged() {
    const double now = TimeUtil.getCurTimeStamp();
    // Takes a new sample only when the clock has moved by more than 2 either way; the first call
    // just records. A sample at 23:59:59 followed by one at 00:00:02 reports a new day, while
    // 00:00:02 followed by 00:00:05 does not.
    if (lastUpdateStamp && std::abs(now - *lastUpdateStamp) <= kDayCheckInterval) return false;
    const std::optional<double> before = std::exchange(lastUpdateStamp, now);
    return before && TimeUtil.getYTD(*before).hour == 23 && TimeUtil.getYTD(now).hour == 0;
}

void GameClass::State::tellModules(void (BaseCom::*hook)()) {
    // Walks a copy, since a hook may register a module and so move the list. Each call is trapped
    // on its own, so one failing module does not keep the hook from the rest.
    for (const Module& module : std::vector(modules)) trap([&] { (module.instance->*hook)(); });
}

void GameClass::onDataReady() {
    state_->tellModules(&BaseCom::onDataReady);
}

void GameClass::resetData() {
    state_->tellModules(&BaseCom::clear);
}

void GameClass::onBeforeDawn() {
    // Modules first, so that listeners to the event find them already told.
    state_->tellModules(&BaseCom::onBeforeDawn);
    dispatchCustomEvent(GlobalEvent::ON_BEFORE_DAWN);
}

void GameClass::onDisconnected(const std::string& host, int port) {
    dispatchCustomEvent(GlobalEvent::CMD_NET_EVENT, NetEvent{.act = "c", .net = formatText("%s:%d", host, port)});
    state_->tellModules(&BaseCom::onDisconnected);
}

void GameClass::dispatchCustomEvent(std::string_view name, const EventData& data) {
    eventDispatcher().dispatch(name, data);
}

ListenerId GameClass::addEventListenerWithFixedPriority(std::string_view name, EventListener listener, int priority) {
    // Remembered so that `destroy` can remove listeners that nobody took back.
    return state_->listeners.emplace_back(eventDispatcher().addListener(name, listener, priority));
}

void GameClass::removeEventListener(ListenerId& listener) {
    // Forgotten here too, or `destroy` would remove the listener a second time.
    std::erase_if(state_->listeners, [&](ListenerId kept) { return kept.number == listener.number; });
    eventDispatcher().removeListener(listener);
}

void GameClass::addEventListenerWithSceneGraphPriority(Node& node, std::string_view name, EventListener listener) {
    node.listenCustomEventWithSceneGraphPriority(name, listener);
}

void GameClass::dispatchClickEvent(Node& widget) {
    dispatchCustomEvent(GlobalEvent::CMD_CLICK_EVENT, WidgetEvent{widget.getName(), widget.getTag(), &widget});
}

void GameClass::dispatchDragEvent(Node& widget, Node* target) {
    dispatchCustomEvent(GlobalEvent::CMD_DRAG_EVENT, WidgetEvent{widget.getName(), widget.getTag(), &widget, target});
}

void GameClass::notify(Topic topic, const EventData& data) {
    // Before the view manager is registered, the news is dropped.
    if (uiManager) uiManager->notify(topic, data);
}

void announceMoment(std::string_view what, std::string_view name) {
    printRelease("===GameClass %s: %s", what, name);
    Game.dispatchCustomEvent(REPLAY_MARK, ReplayMark{std::string(what), std::string(name)});
}
