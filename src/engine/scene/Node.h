#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventDispatcher.h"

class Clock;
class ProgramState;
class Renderer;
struct DrawState;

enum class NodeEvent { Enter, Exit, EnterTransitionFinish, ExitTransitionStart, Cleanup };
enum class Dir { both = 0, vertical = 1, horizontal = 2 };

/// An element of the scene graph. Its own space has the origin at the bottom-left corner of its content, and y up.
/// Children with a negative z-order are drawn below it, the others above; equal ones in order of arrival.
class alignas(64) Node : public RefCounted {
public:
    Node();
    Node(const Node&) = delete;
    ~Node() override;

    /// How many nodes exist in the process.
    static size_t liveCount();

    // ---- Identity
    const std::string& getName() const { return name_; }
    void setName(std::string_view name);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The names from the root down, for messages.
    std::string getPath() const;

    // ---- Tree
    /// Throws when the child already has a parent.
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int zOrder);
    template <class T>
    T& add(const Ref<T>& child) {
        addChild(child);
        return *child;
    }
    template <class T>
    T& add(const Ref<T>& child, int zOrder) {
        addChild(child, zOrder);
        return *child;
    }
    /// Makes a `T` and adds it: `auto& glow = panel.emplace<Sprite>("uires/glow.png")`.
    template <class T, class... Args>
    T& emplace(Args&&... arguments) {
        return add(make<T>(std::forward<Args>(arguments)...));
    }
    /// With `cleanup`, the subtree's actions, updates and listeners stop, and the calls that its nodes own do nothing
    /// until it is added again.
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Puts the node under another parent. When both are on stage it never leaves it, so that a touch, an action or a
    /// timer of its subtree goes on, as a card that the finger drags onto another layer must.
    void moveToParent(Node& parent);
    void moveToParent(Node& parent, int zOrder);
    /// Nothing happens without such a child.
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);

    Node* getParent() const { return parent_; }
    bool isDescendantOf(const Node& ancestor) const;
    /// In drawing order. Copy the list before adding, removing or reordering while walking it.
    const std::vector<Ref<Node>>& getChildren() const;
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    /// Follows "a/b/c" through direct children only.
    Node* seekObjectByPath(std::string_view path) const;

    /// Follows "a/b", where each name is the nearest descendant so called; null when there is none, or it is no `T`.
    template <class T = Node>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(findNode(path));
    }
    /// As `find`, but throws an error that names this node and the path.
    template <class T = Node>
    T& at(std::string_view path) const {
        T* found = find<T>(path);
        if (!found) failMissing(path, typeid(T));
        return *found;
    }
    /// This node as a `T`; throws when it is none.
    template <class T>
    T& as() {
        T* self = dynamic_cast<T*>(this);
        if (!self) failMissing(".", typeid(T));
        return *self;
    }
    /// Visits the subtree, children before their parent, until the visitor answers false.
    bool traverseChildren(FunctionRef<bool(Node&)> visitor);

    int getLocalZOrder() const { return zOrder_; }
    /// Also puts the node in front of its siblings of that order.
    void setLocalZOrder(int zOrder);
    uint64_t getOrderOfArrival() const { return arrival_; }

    /// A copy of the subtree's looks, without actions, listeners or handlers; nodes that cannot be copied are left out.
    Ref<Node> clone() const;
    /// As `clone`, and typed. The copy of a template is an ordinary, visible node.
    template <class T = Node>
    Ref<T> deepClone() const {
        const Ref<Node> copy = clone();
        if (template_) copy->setTemplate(false);
        return copy->as<T>();
    }
    /// A template is hidden, and only there to be copied.
    bool isTemplate() const { return template_; }
    void setTemplate(bool isTemplate) {
        template_ = isTemplate;
        setVisible(!isTemplate);
    }

    // ---- Place and size
    Vec2 getPosition() const { return position_; }
    double getPositionX() const { return position_.x; }
    double getPositionY() const { return position_.y; }
    void setPosition(Vec2 position);
    void setPosition(double x, double y) { setPosition({x, y}); }
    void setPositionX(double x) { setPosition({x, position_.y}); }
    void setPositionY(double y) { setPosition({position_.x, y}); }
    void moveVec2(Vec2 offset) { setPosition(position_ + offset); }
    /// Moves the node by an offset that is laid on top of its place, as a bob or a shake does: a layout that places the
    /// node again keeps the offset, where a position set outright makes the place the code's.
    void shiftBy(Vec2 offset);
    /// A shift that ends exactly there.
    void shiftTo(Vec2 position);
    /// The sum of the shifts since the node was last put somewhere, by code or by a layout.
    Vec2 getShift() const { return shift_; }
    /// The part of the shift that rides on the place that a layout gave the node: none on an axis where code has set
    /// the position since, so that a node that code moves away and a shift brings back is simply at its place.
    Vec2 getPlacedShift() const { return {displacedX_ ? 0 : shift_.x, displacedY_ ? 0 : shift_.y}; }
    /// For layouts: puts the node where they place it, with its placed shift already added.
    void place(Vec2 position);
    /// Sets the anchor, then the position.
    void align(Vec2 anchor, Vec2 position);
    /// Places the node at fractions of its parent's size; nothing happens without a parent.
    void setRelativePos(std::optional<double> fractionX, std::optional<double> fractionY);
    void alignCenter(Dir direction = Dir::both);

    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);

    /// Virtual, since a text knows its size only once it has been laid out.
    virtual Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size);
    double getContentWidth() const { return getContentSize().width; }
    double getContentHeight() const { return getContentSize().height; }
    void setContentWidth(double width) { setContentSize({width, getContentHeight()}); }
    void setContentHeight(double height) { setContentSize({getContentWidth(), height}); }
    /// Lets whatever is placed or sized relative to its parent follow, through the whole subtree.
    void refreshLayout();

    double getScale() const { return scale_.x; }
    double getScaleX() const { return scale_.x; }
    double getScaleY() const { return scale_.y; }
    void setScale(double x, double y);
    void setScale(double scale) { setScale(scale, scale); }
    void setScaleX(double x) { setScale(x, scale_.y); }
    void setScaleY(double y) { setScale(scale_.x, y); }
    double getTotalScaleX() const;
    double getTotalScaleY() const;

    /// Degrees, clockwise.
    double getRotation() const { return rotation_; }
    void setRotation(double degrees);
    Vec2 getSkew() const { return skew_; }
    void setSkew(Vec2 degrees);

    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 point) const { return getNodeToWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getNodeToWorldTransform().inverted().apply(worldPoint); }
    /// Where the node's origin, not its anchor, lies in the world.
    Vec2 getWorldPosition() const { return convertToWorldSpace({}); }
    /// The content's box in the parent's space, and in the world.
    Rect getBoundingBox() const;
    Rect getGlobalFixedBoundingBox() const;

    // ---- Looks
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible == visible_) return;
        visible_ = visible;
        noteShapeChanged();
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /// As `setVisible`, and tells the components, so that a self-aligning row closes up.
    void changeVisible(bool visible);
    void setChildrenVisible(bool visible);
    /// On stage, and visible with all of its ancestors.
    bool canSeen() const;

    // ---- Changes of shape: where the nodes of a subtree lie, how large they are, whether they show, and which nodes
    // it holds. What works something out from them may keep its answer while the subtree's stamp stays at or below
    // the epoch in which it was worked out. Colour and opacity are no part of the shape.
    /// The epoch of the last change of shape in the subtree; 0 for none since the node was made.
    uint32_t getShapeStamp() const { return shapeStamp_; }
    /// Ends the present epoch and gives it: what changes from now on is stamped later.
    static uint32_t takeShapeEpoch();
    /// Stamps the node and its ancestors, for a change that the node's own setters do not see, as a text's
    /// characters are.
    void noteShapeChanged();
    /// The same for colour and opacity, in the same epochs: the last change of either in the subtree.
    uint32_t getTintStamp() const { return tintStamp_; }
    /// Stamps the node and its ancestors for a change of colour that its own setters do not see, as a panel's
    /// background colour.
    void noteTintChanged();

    /// Multiplies what the node draws. Colour and opacity pass on to the children unless switched off.
    Color getColor() const { return tint_.withAlpha(255); }
    void setColor(Color color) {
        const Color tint = color.withAlpha(tint_.a);
        if (tint == tint_) return;
        tint_ = tint;
        noteTintChanged();
    }
    /// 0 to 255.
    int getOpacity() const { return tint_.a; }
    void setOpacity(double opacity);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    /// Draws the node and its subtree without colour.
    bool isGray() const { return gray_; }
    void setGray(bool gray) { gray_ = gray; }
    /// A shader of its own for what this node itself draws; null for the standard one.
    const Ref<ProgramState>& getProgramState() const { return programState_; }
    void setProgramState(const Ref<ProgramState>& state) {
        programState_ = state;
        program_ = state.get();
    }
    /// Whether children are cut off at the content's box, for drawing and for touches.
    bool isClippingEnabled() const { return clipsChildren_; }
    void setClippingEnabled(bool enabled) { clipsChildren_ = enabled; }
    /// Code slides it sideways across the screen, as a landscape's layer: what lies in it leaves the screen by design.
    bool isPannedX() const { return pannedX_; }
    void setPannedX(bool panned) { pannedX_ = panned; }
    /// The same up and down, as a map that is dragged every way: what lies in it leaves the screen by design.
    bool isPannedY() const { return pannedY_; }
    void setPannedY(bool panned) { pannedY_ = panned; }

    /// Draws the subtree. Overridden only by nodes that change how their children are drawn.
    virtual void visit(Renderer& renderer, const DrawState& parentState);

    // ---- Time. Nothing runs while the node is off stage or paused.
    /// Returns the action, for `stopAction`. It makes its first step in the next frame.
    Weak<Action> runAction(const Ref<Action>& action);
    Weak<Action> runSeq(std::vector<Ref<Action>> actions);
    /// Nothing happens when the action is over or the handle empty.
    void stopAction(const Weak<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    /// Whether one of its running actions carries it from place to place.
    bool isBeingMoved() const;
    /// A delay and a call, as an action on this node.
    Weak<Action> doSthDelay(Task task, double seconds = 0);
    /// Repeats the call every `interval` seconds (0: every frame), as an action on this node.
    Weak<Action> schedule(Task task, double interval);
    /// The node's one update callback; it replaces an earlier one.
    void scheduleUpdate(Tick tick, double interval = 0);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;

    /// Speeds up, slows down or stops the whole subtree.
    void setTimeScale(double scale);
    double getTimeScale() const;
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Frees the subtree from the time scales and pauses of its ancestors.
    void restoreDefaultScheduler() {
        ownClock_ = true;
        setClock(nullptr);
    }
    /// Puts the subtree on that clock's time in place of its ancestors'; null gives it back to them.
    void setClock(const Ref<Clock>& clock);
    Clock* getClock() const { return clock_; }
    /// The factor by which time passes here, ancestors included.
    double getEffectiveTimeScale() const;

    // ---- Stage and events
    /// Part of the running scene.
    bool isRunning() const { return running_; }
    /// The node's one callback for that event, called after the virtual hook.
    void onNodeEvent(NodeEvent event, Task task);
    /// Hears the named event whenever this node is on stage, until it is cleaned up.
    void listenCustomEventWithSceneGraphPriority(std::string_view name, EventListener listener);

    // ---- Attached data
    void setExData(Value value) { setExData("", std::move(value)); }
    void setExData(std::string_view key, Value value);
    const Value& getExData(std::string_view key = "") const;

    /// Constructs a `T` from this node and the arguments, and keeps it.
    template <class T, class... Args>
    T& addComponent(Args&&... arguments) {
        const Ref<T> component = make<T>(*this, std::forward<Args>(arguments)...);
        attach(component);
        return *component;
    }
    template <class T>
    T* findComponent() const {
        for (const Ref<Component>& component : getComponents()) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// The node's `T`, added when it has none.
    template <class T>
    T& component() {
        T* found = findComponent<T>();
        return found ? *found : addComponent<T>();
    }
    const std::vector<Ref<Component>>& getComponents() const { return components_; }
    void removeComponent(const Component& component);

protected:
    // A node may hand itself a bare lambda, since it is then the owner.
    template <BareCallable F>
    Weak<Action> doSthDelay(F function, double seconds = 0) {
        return doSthDelay(Task(this, std::move(function)), seconds);
    }
    template <BareCallable F>
    Weak<Action> schedule(F function, double interval) {
        return schedule(Task(this, std::move(function)), interval);
    }
    template <BareCallable F>
    void scheduleUpdate(F function, double interval = 0) {
        scheduleUpdate(Tick(this, std::move(function)), interval);
    }

    // Hooks. A node enters before its children and exits after them.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onCleanup() {}
    virtual void onSizeChanged() {}
    virtual void onLayout() {}
    virtual void onChildRemoved(Node& /*child*/) {}

    /// For a class whose `getContentSize` works its size out when asked: the transform asks it before every use.
    void setSizedOnDemand() { sizedOnDemand_ = true; }

    /// From now on children are added to, looked up in and cleared from this child of the node; null ends that.
    void setChildHolder(Node* holder) { holder_ = holder; }

    /// For nodes that animate themselves: while enabled, `animate` is called every frame. Clean-up leaves it on.
    void setAnimating(bool enabled);
    virtual void animate(double /*dt*/) {}
    /// For an `animate` that, for now, would only add its time up: while set, and the node has no action and no
    /// update, the scheduler adds each frame's time here without calling the node, and `takeOwedTime` gives it.
    void setOwingTime(bool owing) const { owesTime_ = owing; }
    void oweTime(double seconds) { owedTime_ += seconds; }
    double takeOwedTime() const { return std::exchange(owedTime_, 0); }

    /// Draws this node alone; `state` already holds its own transform and tint.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}

    /// A new node of this class with this class's own properties; null when the class cannot be copied.
    /// `clone` adds what `Node` itself keeps, and the children.
    virtual Ref<Node> cloneSelf() const;
    /// Overridden by a class that makes some of its children itself.
    virtual void cloneChildrenOnto(Node& copy) const;

private:
    friend class Director;
    friend class Scheduler;
    struct Extras;

    Node* findNode(std::string_view path) const;
    Node* findNearest(std::string_view name, int& depth) const;
    [[noreturn]] void failMissing(std::string_view path, const std::type_info& type) const;
    Extras& extras();
    void attach(const Ref<Component>& component);
    void tellComponents(void (Component::*hook)());
    void announce(NodeEvent event, void (Node::*hook)());

    void enter();
    void exit();
    void cleanUp();
    void revive();
    void announceToSubtree(NodeEvent event, void (Node::*hook)());

    /// Stamps the node, newly under its parent, and the parent's chain, whatever the node's own stamp was.
    void noteMoved();

    void wake();
    void advance(double dt);
    bool staysAnimated();

    // What every frame's walk reads of every node comes first, within the node's first two cache lines: a busy
    // screen walks thousands of nodes a frame, and each further line that a node's walk touches is one more read
    // from memory shared with the rest of the machine. The flags are bits, and the program a bare pointer beside the
    // handle that holds it, so that the size fits there too: a text is asked its size at every walk, and a sprite
    // draws over it.
    bool visible_ : 1 = true;
    bool cascadeColor_ : 1 = true;
    bool cascadeOpacity_ : 1 = true;
    bool gray_ : 1 = false;
    bool clipsChildren_ : 1 = false;
    mutable bool transformStale_ : 1 = false;
    mutable bool childrenUnsorted_ : 1 = false;
    /// `getContentSize` may change the size when asked, as a text that is laid out only then does.
    bool sizedOnDemand_ : 1 = false;
    Color tint_;
    int zOrder_ = 0;
    mutable Affine transform_;
    mutable std::vector<Ref<Node>> children_;
    /// What `programState_` holds.
    const ProgramState* program_ = nullptr;
    Size size_;

    // What the scheduler reads of an animated node and of its ancestors every frame, in the third line alone.
    alignas(64) Node* parent_ = nullptr;
    /// The clock that the node's time follows, held in the extras.
    Clock* clock_ = nullptr;
    /// See `oweTime`.
    mutable double owedTime_ = 0;
    std::vector<Ref<Action>> actions_;
    std::unique_ptr<Extras> extras_;
    bool running_ : 1 = false;
    bool paused_ : 1 = false;
    bool ownClock_ : 1 = false;
    bool animating_ : 1 = false;
    bool scheduled_ : 1 = false;
    /// An update has been scheduled and not stopped since; its tick may have lost its owner.
    bool updating_ : 1 = false;
    /// The time scale is not 1, and lies in the extras.
    bool timeScaled_ : 1 = false;
    mutable bool owesTime_ : 1 = false;
    /// The shape epoch of the last change in the subtree (`getShapeStamp`), beside the parent that a change climbs to.
    uint32_t shapeStamp_ = 0;

    Ref<ProgramState> programState_;
    bool leaving_ = false;
    bool template_ = false;
    bool pannedX_ = false;
    bool pannedY_ = false;
    /// On each axis, whether code has set the position since a layout last placed the node.
    bool displacedX_ = false, displacedY_ = false;
    /// The epoch of the last change of colour or opacity in the subtree (`getTintStamp`).
    uint32_t tintStamp_ = 0;
    int tag_ = -1;
    Node* holder_ = nullptr;
    Vec2 position_;
    Vec2 shift_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Vec2 skew_;
    double rotation_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
    std::vector<Ref<Component>> components_;
};
