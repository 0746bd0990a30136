// A node's place in the tree, its life on stage and what is attached to it.
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>

#include "engine/core/Services.h"
#include "engine/scene/NodeExtras.h"
#include "engine/scene/Scheduler.h"

namespace {

// Links parents and children and carries nodes on and off stage. Adding a node refuses one that
// has a parent or would close a loop, links it, and, if the parent is running, enters the subtree
// from the top down. Removing one exits it from the bottom up, cleans it up if asked, and only
// then unlinks it. A change of order only marks the list, which getChildren sorts when next asked.
// Hooks may change the tree during a walk, so the walks that call them go over copies of the
// lists.
size_t liveNodes = 0;
// Raised for each add, each move on stage and each change of z-order, and never lowered, so that
// it settles the order of siblings with equal z-orders.
uint64_t lastArrival = 0;

// Cuts the first name off `path` and leaves the rest: "a/b/c" gives "a" and leaves "b/c"; "c"
// gives "c" and leaves nothing. Both uses of min turn a missing slash into the end of the path.
std::string_view takeName(std::string_view& path) {
    const size_t slash = std::min(path.find('/'), path.size());
    const std::string_view name = path.substr(0, slash);
    path.remove_prefix(std::min(slash + 1, path.size()));
    return name;
}

}  // namespace

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    --liveNodes;
    // A node on stage leaves it before it goes; this covers one that a stage's end destroys without its exit.
    if (auto* timing = findService<Scheduler>(); scheduled_ && timing) timing->forget(*this);
    // A child that someone else also holds outlives this node, and would otherwise keep a dangling
    // parent.
    for (const Ref<Node>& child : children_) child->parent_ = nullptr;
    auto* dispatcher = findService<EventDispatcher>();
    if (!extras_ || !dispatcher) return;
    for (ListenerId& listener : extras_->listeners) dispatcher->removeListener(listener);
}

size_t Node::liveCount() {
    return liveNodes;
}
void Node::setName(std::string_view name) {
    name_ = name;
}

std::string Node::getPath() const {
    const std::string own = name_.empty() ? "(" + typeName(typeid(*this)) + ")" : name_;
    return parent_ ? parent_->getPath() + "/" + own : own;
}

void Node::addChild(const Ref<Node>& child) {
    addChild(child, child->zOrder_);
}

// A holder takes the child in this node's place, so the child's parent is then the holder. The
// checks come before any change, so a refused child leaves both nodes as they were; a node counts
// as its own descendant, which also refuses adding it to itself.
void Node::addChild(const Ref<Node>& child, int zOrder) {
    if (holder_) return holder_->addChild(child, zOrder);
    Node& node = *child;
    if (node.parent_ || isDescendantOf(node)) fail("%s cannot be added to %s", node.getPath(), getPath());
    node.parent_ = this;
    node.zOrder_ = zOrder;
    node.arrival_ = ++lastArrival;
    // The last child of a sorted list has the highest z-order, so only a lower newcomer breaks the
    // order. An equal one belongs at the end anyway, having the latest arrival.
    if (!children_.empty() && children_.back()->zOrder_ > zOrder) childrenUnsorted_ = true;
    children_.push_back(node);
    node.noteMoved();
    // Comes before entering, so that calls owned by a node that was cleaned up earlier work again
    // by the time its enter hooks run.
    node.revive();
    if (!running_) return;
    node.enter();
    node.announceToSubtree(NodeEvent::EnterTransitionFinish, &Node::onEnterTransitionFinish);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_ || leaving_) return;
    // Guards against a hook that removes this same node again while it is leaving. The parent
    // stays set until the hooks are done, so they can still reach it.
    leaving_ = true;
    if (running_) {
        announceToSubtree(NodeEvent::ExitTransitionStart, &Node::onExitTransitionStart);
        exit();
    }
    if (cleanup) cleanUp();
    leaving_ = false;
    Node* parent = std::exchange(parent_, nullptr);
    std::erase_if(parent->children_, [this](const Ref<Node>& child) { return child.get() == this; });
    parent->noteShapeChanged();
    parent->onChildRemoved(*this);
}

void Node::moveToParent(Node& parent) {
    moveToParent(parent, zOrder_);
}

void Node::moveToParent(Node& parent, int zOrder) {
    if (parent.holder_) return moveToParent(*parent.holder_, zOrder);
    // Keeps the node alive while neither parent's list holds it.
    const Ref<Node> self(this);
    // Only a move between two running parents can skip exit and enter. Otherwise the node is
    // removed without clean-up, which keeps its actions and listeners, and added in the usual way.
    if (!parent_ || !running_ || !parent.running_ || leaving_) {
        removeFromParent(false);
        return parent.addChild(self, zOrder);
    }
    if (parent.isDescendantOf(*this)) fail("%s cannot be moved into %s", getPath(), parent.getPath());
    Node* old = std::exchange(parent_, &parent);
    std::erase_if(old->children_, [this](const Ref<Node>& child) { return child.get() == this; });
    old->noteShapeChanged();
    old->onChildRemoved(*this);
    zOrder_ = zOrder;
    arrival_ = ++lastArrival;
    if (!parent.children_.empty() && parent.children_.back()->zOrder_ > zOrder) parent.childrenUnsorted_ = true;
    parent.children_.push_back(self);
    noteMoved();
}

void Node::removeAllChildren(bool cleanup) {
    if (holder_) return holder_->removeAllChildren(cleanup);
    for (const Ref<Node>& child : std::vector(children_)) {
        // A hook of an earlier child may have removed or moved this one already.
        if (child->parent_ == this) child->removeFromParent(cleanup);
    }
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = getChildByName(name)) child->removeFromParent();
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) child->removeFromParent();
}

bool Node::isDescendantOf(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isDescendantOf(ancestor));
}

const std::vector<Ref<Node>>& Node::getChildren() const {
    if (childrenUnsorted_) {
        childrenUnsorted_ = false;
        // Arrival numbers make the key unique among siblings, so the sort need not be stable.
        // Z-orders 0, -1, 0 with arrivals 5, 7, 6 come out as arrivals 7, 5, 6.
        std::ranges::sort(children_, {},
                          [](const Ref<Node>& child) { return std::pair(child->zOrder_, child->arrival_); });
    }
    return children_;
}

void Node::setLocalZOrder(int zOrder) {
    zOrder_ = zOrder;
    // A fresh arrival puts the node last among its equals, even when the z-order stays the same.
    arrival_ = ++lastArrival;
    if (parent_) parent_->childrenUnsorted_ = true;
}

Node* Node::getChildByName(std::string_view name) const {
    // Reads the list as it stands, without sorting it, so among children of the same name the
    // first one stored wins. The node's own children come before the holder's.
    for (const Ref<Node>& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return holder_ ? holder_->getChildByName(name) : nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const Ref<Node>& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return holder_ ? holder_->getChildByTag(tag) : nullptr;
}

Node* Node::seekObjectByPath(std::string_view path) const {
    Node* child = getChildByName(takeName(path));
    return child && !path.empty() ? child->seekObjectByPath(path) : child;
}

// Settles each name before going on to the next and does not turn back: if the nearest "a" has no
// "b" below it, "a/b" gives null even when a farther "a" has one.
Node* Node::findNode(std::string_view path) const {
    int depth = INT_MAX;
    Node* found = findNearest(takeName(path), depth);
    return found && !path.empty() ? found->findNode(path) : found;
}

// `depth` is how far down to look, and becomes the depth of what was found.
Node* Node::findNearest(std::string_view name, int& depth) const {
    // A child found through the holder also counts as depth 1.
    if (Node* child = getChildByName(name)) {
        depth = 1;
        return child;
    }
    Node* nearest = nullptr;
    int reach = depth - 1;
    for (const Ref<Node>& child : children_) {
        if (reach < 1) break;
        if (Node* found = child->findNearest(name, reach)) {
            nearest = found;
            // Later siblings must now find something strictly nearer, so a tie goes to the earlier
            // one. A match 3 levels below a child gives depth 4 here and leaves a reach of 2 for
            // the next child.
            depth = reach-- + 1;
        }
    }
    return nearest;
}

void Node::failMissing(std::string_view path, const std::type_info& type) const {
    // Searches again without the type, to tell a node of the wrong class from one that is absent.
    // "." stands for this node, as `as` passes it.
    const Node* found = path == "." ? this : findNode(path);
    if (found) fail("%s is a %s, not a %s", found->getPath(), typeName(typeid(*found)), typeName(type));
    fail("%s has no child \"%s\"", getPath(), path);
}

bool Node::traverseChildren(FunctionRef<bool(Node&)> visitor) {
    for (const Ref<Node>& child : std::vector(getChildren())) {
        if (!child->traverseChildren(visitor)) return false;
    }
    return visitor(*this);
}

Ref<Node> Node::cloneSelf() const {
    // The exact type is compared, so a subclass without its own override gives null rather than a
    // plain Node in its place.
    return typeid(*this) == typeid(Node) ? make<Node>() : nullptr;
}

void Node::cloneChildrenOnto(Node& copy) const {
    // Going in drawing order gives the copies rising arrivals, so equal z-orders keep their order.
    for (const Ref<Node>& child : getChildren()) {
        if (const Ref<Node> childCopy = child->clone()) copy.addChild(childCopy);
    }
}

Ref<Node> Node::clone() const {
    Ref<Node> copy = cloneSelf();
    if (!copy) return nullptr;
    copy->name_ = name_;
    copy->tag_ = tag_;
    copy->zOrder_ = zOrder_;
    copy->position_ = position_;
    copy->shift_ = shift_;
    copy->displacedX_ = displacedX_;
    copy->displacedY_ = displacedY_;
    copy->anchor_ = anchor_;
    copy->scale_ = scale_;
    copy->skew_ = skew_;
    copy->rotation_ = rotation_;
    // The fields above are written directly, past their setters, so the cached transform must be
    // marked by hand.
    copy->transformStale_ = true;
    copy->tint_ = tint_;
    copy->visible_ = visible_;
    copy->cascadeColor_ = cascadeColor_;
    copy->cascadeOpacity_ = cascadeOpacity_;
    copy->gray_ = gray_;
    copy->template_ = template_;
    copy->clipsChildren_ = clipsChildren_;
    copy->pannedX_ = pannedX_;
    copy->pannedY_ = pannedY_;
    // The qualified call bypasses a subclass's override.
    copy->Node::setContentSize(size_);
    cloneChildrenOnto(*copy);
    for (const Ref<Component>& component : components_) component->cloneOnto(*copy);
    return copy;
}

void Node::enter() {
    if (running_) return;
    // Set before the hooks, so a child added in onEnter enters at once; the loop below then
    // reaches it again, and its own check returns.
    running_ = true;
    wake();
    announce(NodeEvent::Enter, &Node::onEnter);
    tellComponents(&Component::onEnter);
    for (const Ref<Node>& child : std::vector(getChildren())) {
        // A hook may have taken this node off stage, or a child out of it, since the list was
        // copied.
        if (running_ && child->parent_ == this) child->enter();
    }
}

void Node::exit() {
    if (!running_) return;
    // Cleared first, so the node's custom event listeners are already silent while the exit hooks
    // run.
    running_ = false;
    if (scheduled_) {
        scheduled_ = false;
        scheduler().forget(*this);
    }
    for (const Ref<Node>& child : std::vector(children_)) {
        if (child->parent_ == this) child->exit();
    }
    tellComponents(&Component::onExit);
    announce(NodeEvent::Exit, &Node::onExit);
}

void Node::cleanUp() {
    if (lifeToken()->retired) return;
    for (const Ref<Node>& child : std::vector(children_)) {
        if (child->parent_ == this) child->cleanUp();
    }
    tellComponents(&Component::onCleanup);
    announce(NodeEvent::Cleanup, &Node::onCleanup);
    stopAllActions();
    updating_ = false;
    if (extras_) {
        extras_->update = nullptr;
        // The update callback and these listeners are gone for good: reviving the node does not
        // bring them back. The callbacks set by onNodeEvent stay.
        eventDispatcher().removeKeptListeners(extras_->listeners);
    }
    // Comes last, since calls owned by a retired node do nothing, and the Cleanup callback above
    // must still run.
    lifeToken()->retired = true;
    for (const Ref<Component>& component : components_) component->lifeToken()->retired = true;
}

void Node::revive() {
    // A node that is not retired ends the descent here, and its subtree is left as it is.
    if (!std::exchange(lifeToken()->retired, false)) return;
    for (const Ref<Component>& component : components_) component->lifeToken()->retired = false;
    for (const Ref<Node>& child : children_) child->revive();
}

void Node::announce(NodeEvent event, void (Node::*hook)()) {
    trap([&] { (this->*hook)(); });
    // Looked up after the hook, so a callback that the hook itself has just set is called too.
    if (extras_) extras_->eventCallbacks[size_t(event)]();
}

void Node::announceToSubtree(NodeEvent event, void (Node::*hook)()) {
    if (!running_) return;
    announce(event, hook);
    for (const Ref<Node>& child : std::vector(children_)) child->announceToSubtree(event, hook);
}

void Node::onNodeEvent(NodeEvent event, Task task) {
    extras().eventCallbacks[size_t(event)] = task;
}

void Node::listenCustomEventWithSceneGraphPriority(std::string_view name, EventListener listener) {
    // Below the default priority of 1, and the dispatcher delivers the lowest number first.
    constexpr int kBeforeFixedListeners = 0;
    // The listener stays registered while the node is off stage without clean-up, and this check
    // keeps it quiet until the node returns.
    const auto whileOnStage = [this, listener](const Event& event) {
        if (running_) listener(event);
    };
    extras().listeners.push_back(eventDispatcher().addListener(name, {this, whileOnStage}, kBeforeFixedListeners));
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Node::setExData(std::string_view key, Value value) {
    extras().exData.set(key, std::move(value));
}

const Value& Node::getExData(std::string_view key) const {
    // Static, so that the returned reference stays valid after the call.
    static const Value absent{};
    if (!extras_) return absent;
    for (const auto& [name, value] : extras_->exData.entries()) {
        if (name.text() == key) return value;
    }
    return absent;
}

void Node::attach(const Ref<Component>& component) {
    components_.push_back(component);
    // A running node has already told its components that it entered, so a late one is told here.
    if (running_) component->onEnter();
}

// Calls neither the exit nor the clean-up hook of the component.
void Node::removeComponent(const Component& component) {
    std::erase_if(components_, [&](const Ref<Component>& held) { return held.get() == &component; });
}

void Node::tellComponents(void (Component::*hook)()) {
    if (components_.empty()) return;
    // The copy lets a hook add or remove components; one removed by an earlier hook is still told
    // this time.
    for (const Ref<Component>& component : std::vector(components_)) trap([&] { (component.get()->*hook)(); });
}
