// A view's life, layout, kind and listeners.
#include "ui/common/UIer.h"

#include <typeindex>

#include "Game.h"
#include "data/GameCom.h"
#include "engine/layout/LayoutData.h"
#include "engine/render/LayerColor.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/common/layouts.h"
#include "ui/guide/GuideCom.h"

namespace {

constexpr double kRefreshPoll = 0.01;
constexpr Color kDark{0, 0, 0, 153};
/// The dark layer reaches that far beyond the screen, so that a view may slide or shake.
constexpr double kDarkMargin = 1000;

// Searches depth first: a child's whole subtree comes before its next sibling, and `parent` itself
// is not tested.
Node* findByTag(const Node& parent, int tag) {
    for (const Ref<Node>& child : parent.getChildren()) {
        if (Node* found = child->getTag() == tag ? child.get() : findByTag(*child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

// The name is worked out once per type and kept in a static map, whose entries do not move, so the
// returned reference stays valid. Classes of the same name in different namespaces share one name.
const std::string& classNameOf(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    std::string& name = names[type];
    if (name.empty()) {
        name = typeName(type);
        // "ui::MailBox" becomes "MailBox". Without a colon, `rfind` gives `npos`, and `npos + 1`
        // wraps to 0, so nothing is cut.
        name.erase(0, name.rfind(':') + 1);
    }
    return name;
}

UIer::UIer(BaseCom* ctrler) : ctrler_(ctrler) {
    setContentSize(display::size());
    // Entered before any layout loads, so that `bindChildren` finds it. The lambda makes a virtual
    // call, so an overridden `onClose` is the one that runs.
    layoutClicks_["onClose"] = {this, [this] { onClose(); }};
    addStageListener(EngineEvent::ScreenResized, {this, [this] { onScreenResized(); }}, 1);
}

UIer::~UIer() = default;

std::string UIer::getLayoutName() const {
    for (const Ref<Node>& child : getChildren()) {
        if (std::string name = layoutNameOf(*child); !name.empty()) return name;
    }
    return "";
}

UIer& UIer::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    repeat_ = repeat.value_or(repeat_);
    Game.addLayer(*this, zOrder.value_or(defaultZOrder()));
    return *this;
}

void UIer::destroy(Task closed) {
    // Set before the removal, so that whatever runs while the view leaves already sees it as
    // closing.
    dirty_ = true;
    removeFromParent(!keptWhenClosed_);
    closed();
    onDestroy.take()();
    if (Game.tinyCom) Game.tinyCom->clearMem();
}

void UIer::beginSlowClose() {
    dirty_ = true;
    // The view stays in its parent. When it is removed later, `onExit` finds `registered_` false
    // and does nothing more.
    unregister();
}

void UIer::onEnter() {
    // A view kept after closing may enter again, and then counts as open once more.
    dirty_ = false;
    registered_ = true;
    // While a base constructor runs, `getClassName` yields the base's name, so a provisional name
    // is replaced here. A name given by someone else stays.
    if (getName().empty() || getName() == provisionalName_) setName(getClassName());
    if (!fitsParent_ && getContentSize() != display::size()) onScreenResized();
    // Runs over a copy, since a task may add enter functions. `registered_` is already true, so a
    // stage listener added by such a task starts at once, and is not run a second time by this
    // loop.
    for (const Task& task : std::vector(enterFunctions_)) task();
    if (Game.uiManager) Game.uiManager->addLayer(*this);
    if (ctrler_) ctrler_->addView(*this);
    tellGuide(true);
}

void UIer::onExit() {
    unregister();
}

void UIer::unregister() {
    // Both `beginSlowClose` and `onExit` come here; the flag lets the work happen once per enter.
    if (!std::exchange(registered_, false)) return;
    resumeGuideUpdate();
    unscheduleUpdate();
    eventDispatcher().removeKeptListeners(listeners_);
    if (Game.uiManager) Game.uiManager->erase(*this);
    if (ctrler_) ctrler_->eraseView(*this);
    // Exit functions are used up, whereas enter functions stay for the next enter. Taking the list
    // out first means that a function added meanwhile waits for the next exit.
    for (const Task& task : std::exchange(exitFunctions_, {})) task();
    tellGuide(false);
}

void UIer::tellGuide(bool opened) {
    if (!ignoresGuide_ && Game.guideCom) Game.guideCom->onViewChanged(getClassName(), getLayoutName(), opened);
}

void UIer::pauseGuideUpdate() {
    // However often a view asks, it holds one pause, which `unregister` gives back if the view has
    // not. Without a guide controller the flag stays unset, so no resume follows.
    if (Game.guideCom && !std::exchange(holdsGuidePause_, true)) Game.guideCom->pauseGuideUpdate();
}

void UIer::resumeGuideUpdate() {
    if (std::exchange(holdsGuidePause_, false) && Game.guideCom) Game.guideCom->resumeGuideUpdate();
}

Node& UIer::loadLayout(std::string_view path) {
    if (getName().empty()) setName(provisionalName_ = getClassName());
    root_ = add(createLayoutNode(path));
    bindChildren(*root_);
    return *root_;
}

Node& UIer::loadLayout(std::string_view path, ViewType type) {
    setViewType(type);
    return loadLayout(path);
}

// Handlers stored before the layout loads are bound here; `addLayoutClick` binds later ones
// itself.
void UIer::bindChildren(Node& node) {
    if (const auto* data = node.findComponent<LayoutData>()) {
        if (const auto click = layoutClicks_.find(data->clickName); click != layoutClicks_.end()) {
            bindClickFunc(node, click->second);
        }
        const Value codes = data->decodeExtensionData();
        for (const Value& code : codes.items()) {
            // The code "__btnUse" registers the node as "btnUse". If two nodes share a code, the
            // later one replaces the earlier.
            if (code.text().starts_with("__")) addLogicWidget(code.text().substr(2), node);
        }
    }
    for (const Ref<Node>& child : node.getChildren()) {
        // A nested view is left out with all below it, or its clicks and logic widgets would go to
        // this view.
        if (!dynamic_cast<UIer*>(child.get())) bindChildren(*child);
    }
}

void UIer::addLayoutClick(std::string_view name, ClickHandler handler) {
    layoutClicks_[std::string(name)] = handler;
    if (!root_) return;
    root_->traverseChildren([&](Node& node) {
        const auto* data = node.findComponent<LayoutData>();
        if (data && data->clickName == name) bindClickFunc(node, handler);
        return true;
    });
}

void UIer::addLogicWidget(std::string_view name, Node& widget) {
    logicWidgets_[std::string(name)] = widget;
}

Node* UIer::getLogicWidget(std::string_view name) const {
    const auto found = logicWidgets_.find(name);
    return found == logicWidgets_.end() ? nullptr : found->second.get();
}

Node* UIer::getMainPanel() const {
    return root_ ? root_->getChildByName("panel") : nullptr;
}
Node* UIer::getWidget(int tag) const {
    return root_ ? findByTag(*root_, tag) : nullptr;
}

Value UIer::getChildUserdata(const Node& node) {
    return getUserData(node);
}

void UIer::fixParentSize() {
    if (!getParent()) return;
    // Stays set, so later screen changes follow the parent's size and `onEnter` no longer compares
    // with the screen.
    fitsParent_ = true;
    setContentSize(getParent()->getContentSize());
    if (root_) root_->setContentSize(getContentSize());
    refreshLayout();
}

void UIer::onScreenResized() {
    if (fitsParent_) return fixParentSize();
    // Must come before the view's own resize: a layout as large as the view is taken to fill it
    // and grows along, while one with a size of its own keeps it.
    if (root_ && root_->getContentSize() == getContentSize()) root_->setContentSize(display::size());
    setContentSize(display::size());
    // Passing the current visibility changes only the layer's size, not whether it is shown.
    if (darkLayer_) setDark(darkLayer_->isVisible());
}

void UIer::addClippingLayer() {
    root_->setClippingEnabled(true);
}

void UIer::setViewType(ViewType type) {
    viewType_ = type;
    const bool covers = type == ViewType::modal || type == ViewType::pageScr || type == ViewType::partScr;
    setDark(covers);
    if (covers) addTouchListener(true);
}

void UIer::setDark(bool shown) {
    if (!darkLayer_ && !shown) return;
    // Created when first needed, and at order -1 to lie behind the view's content. On a screen
    // 1280 wide it starts at -1000 and is 3280 wide.
    if (!darkLayer_) darkLayer_ = add(make<LayerColor>(kDark), -1);
    darkLayer_->setPosition(-kDarkMargin, -kDarkMargin);
    darkLayer_->setContentSize({display::width() + 2 * kDarkMargin, display::height() + 2 * kDarkMargin});
    darkLayer_->setVisible(shown);
}

bool UIer::coversBelow() const {
    return viewType_ == ViewType::fullScr || (darkLayer_ && darkLayer_->isVisible());
}

void UIer::checkDark() {
    if (const Node* panel = getMainPanel()) setDark(panel->getContentSize() != display::size());
}

void UIer::scheduleInner() {
    // A repeated call replaces the poll instead of adding a second one.
    scheduler().unschedule(refreshPoll_);
    const auto poll = [this] {
        if (isRunning()) tryToRefresh();
    };
    refreshPoll_ = scheduler().schedule({this, poll}, kRefreshPoll);
}

void UIer::tryToRefresh() {
    // Visibility is tested first, so a hidden view keeps its request. The flag is cleared before
    // `refresh`, so a request made during it leads to another at a later poll.
    if (isVisible() && std::exchange(refreshRequested_, false)) refresh();
}

void UIer::addToastKeepOuts(std::vector<Rect>& boxes) const {
    // Dialogs and pages have their title plate a few levels down; a view's deeper nodes are its content.
    constexpr int kTitleDepth = 4;
    // The lambda receives itself in order to recurse. Direct children are looked at with depth 4
    // and the last level with depth 1, four levels in all. A hidden node rules out everything
    // below it.
    const auto look = [&](const auto& self, const Node& node, int depth) -> void {
        for (const Ref<Node>& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == "panTitle") {
                boxes.push_back(child->getGlobalFixedBoundingBox());
            } else if (depth > 1) {
                self(self, *child, depth - 1);
            }
        }
    };
    look(look, *this, kTitleDepth);
}

void UIer::scheduleUpdate(double interval, Tick tick) {
    if (isUpdateScheduled()) return;
    Node::scheduleUpdate(tick ? tick : Tick(this, [this](double dt) { updateFunc(dt); }), interval);
}

void UIer::updateFunc(double dt) {
    sinceSecond_ += dt;
    if (sinceSecond_ + kTimeSlack < 1) return;
    // Subtracting keeps the remainder: with steps of 0.4 the sum reaches 1.2, the event fires and
    // 0.2 is carried over. One call fires at most one event, so after a step of 2.5 the remaining
    // 1.5 is worked off by the next calls.
    sinceSecond_ -= 1;
    onSecondEvent(dt);
}

void UIer::notify(Topic topic, const EventData& data) {
    // The count is taken beforehand, so a handler added by another handler first hears the next
    // notification. An index still works when the vector grows, where an iterator would not.
    for (size_t i = 0, count = notified_.size(); i < count; ++i) {
        if (notified_[i].cmd == topic.cmd && notified_[i].name == topic.name) notified_[i].handler(data);
    }
}

void UIer::addNotifyHandler(std::initializer_list<Topic> topics, NotifyHandler handler) {
    for (const Topic& topic : topics) notified_.push_back({topic.cmd, std::string(topic.name), handler});
}

void UIer::refreshOn(std::initializer_list<Topic> topics) {
    addNotifyHandler(topics, {this, [this] { requestRefresh(); }});
}

void UIer::addStageListener(std::string_view name, EventListener listener, int priority) {
    const Task listen(this, [=, this, name = std::string(name)] { addGlobalListener(name, listener, priority); });
    // `unregister` drops the listeners at each exit, so listening is repeated at every enter. A
    // view already on stage has had its enter, hence the direct call below.
    addEnterFunction(listen);
    if (registered_) listen();
}

ListenerId UIer::addGlobalListener(std::string_view name, EventListener listener, int priority) {
    return eventDispatcher().addKeptListener(listeners_, name, listener, priority);
}
