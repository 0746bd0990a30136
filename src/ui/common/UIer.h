#pragma once

#include <map>

#include "engine/scene/Scheduler.h"
#include "types/CommType.h"
#include "types/ViewType.h"
#include "ui/common/Topic.h"
#include "ui/common/clicks.h"

class Actor;
class BaseCom;
class ScrollView;
class VirtualRocker;

/// The name by which the registry, controllers and guide data know a view class.
const std::string& classNameOf(const std::type_info& type);

/// Base of every view: a screen-sized layer with one layout, registered as open while it is on stage.
/// Whatever a view binds through these operations ends with the view.
class UIer : public Node {
public:
    explicit UIer(BaseCom* ctrler = nullptr);
    ~UIer() override;

    // ---- Life and identity
    const std::string& getClassName() const { return classNameOf(typeid(*this)); }
    /// The layout file's name without folders; empty without a layout.
    std::string getLayoutName() const;
    /// Adds the view to the current scene, by default at `defaultZOrder`.
    virtual UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {});
    /// Closes the view. `closed` must belong to someone else, since the view's own calls end here.
    virtual void destroy(Task closed = {});
    /// What the layout's close button does.
    virtual void onClose() { destroy(); }
    /// True from the moment it begins to close.
    bool isDirty() const { return dirty_; }
    /// Several views of a repeatable class may be open at once; otherwise a new one closes the old.
    virtual bool isRepeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }
    /// Higher for a view that registered later.
    int getViewIndex() const { return viewIndex_; }
    void setViewIndex(int index) { viewIndex_ = index; }
    virtual Task getResumeFunc() { return {}; }
    /// Runs at the end of `destroy`.
    Task onDestroy;

    // ---- Kind
    ViewType getViewType() const { return viewType_; }
    /// Also gives the view the dark layer and the touch behaviour of that kind.
    void setViewType(ViewType type);
    void setDark(bool shown);
    /// Whether the view hides or darkens what lies below it: a full-screen view, or one with its dark layer shown.
    bool coversBelow() const;

    // ---- Being told
    /// Any number of requests lead to one `refresh`, which waits while the view is hidden.
    void requestRefresh() { refreshRequested_ = true; }
    /// Whether a refresh was asked for since the last call.
    bool takeRefreshRequest() { return std::exchange(refreshRequested_, false); }
    virtual void refresh() {}
    virtual void tryToRefresh();
    /// Adds the screen's boxes that a toast must not cross while the view shows: by default its title plate, the
    /// "panTitle" that dialogs and pages have (`ui/common/ToastPlacement.h`).
    virtual void addToastKeepOuts(std::vector<Rect>& boxes) const;
    /// Starts polling for refresh requests; `Game.addLayer` does.
    void scheduleInner();
    /// Hears every server command and change that is passed to the open views; the base serves `onNotify`.
    virtual void notify(Topic topic, const EventData& data);
    /// The HUD hears whether another view covers it.
    virtual void onPause() {}
    virtual void onResume() {}
    /// A view whose animation must not be disturbed does not count as shown.
    virtual bool isPlayingSpineAction() const { return false; }

    // ---- Layout
    Node& getRoot() const { return *root_; }
    Node* getMainPanel() const;
    /// The first widget with that tag.
    virtual Node* getWidget(int tag) const;
    /// A widget that the layout marks with the code "__name".
    Node* getLogicWidget(std::string_view name) const;
    void addLogicWidget(std::string_view name, Node& widget);
    /// Binds the layout's click names and logic widgets below that node to this view.
    void bindChildren(Node& node);
    /// For a page inside another view: takes on the parent's size.
    void fixParentSize();

    // ---- Guide
    void pauseGuideUpdate();
    void resumeGuideUpdate();
    void ignoreGuideUpdate() { ignoresGuide_ = true; }
    virtual bool checkViewGuideCanSkip(Node& /*widget*/, int /*guideId*/) { return false; }
    struct FoundWidget {
        Node* widget;
        /// It was searched for, not remembered.
        bool fresh;
    };
    FoundWidget getWidgetByPath(std::string_view path);
    void clearWidgetCache() { widgetCache_.clear(); }
    Node* getWidgetFromCache(std::string_view path) const;
    void addWidgetToCache(std::string_view path, Node* widget);
    /// Scrolls the enclosing scroll view so that the widget is seen.
    virtual void moveToWidget(Node& widget);
    void delayMoveToWidget(Node& widget);
    /// The scroll view or list that the widget is or lies in.
    static ScrollView* isInScvAndGet(Node& widget);
    /// Lists do not count here.
    static bool isInScv(Node& widget);
    /// The scroll percentages that centre the widget's item.
    static Vec2 getPercent(Node& widget, ScrollView& scrollView);

protected:
    /// Loads the view's layout at the size of the screen. A `click="onClose"` in it is bound already.
    Node& loadLayout(std::string_view path);
    Node& loadLayout(std::string_view path, ViewType type);
    virtual int defaultZOrder() const { return UIZorder::UILayer; }
    /// Closing takes the view off the stage without ending what it binds, so that it can be shown again as it was.
    void keepWhenClosed() { keptWhenClosed_ = true; }
    /// Stores the kind for the registry, without its dark layer and touches.
    void storeViewType(ViewType type) { viewType_ = type; }
    /// Darkens the screen when the layout's "panel" does not fill it.
    void checkDark();
    /// Cuts the layout off at its edges.
    void addClippingLayer();
    /// The layout's extension data for that node, decoded.
    static Value getChildUserdata(const Node& node);

    /// `onClick("btnUse", [this] { use(); })`, `onClick(row, &MailBox::onRow)`. The handler may take the widget and
    /// the touch type.
    template <class Handler>
    void onClick(Node& widget, Handler handler, ClickOptions options = {}) {
        bindClickFunc(widget, own<ClickHandler>(handler), std::move(options));
    }
    template <class Handler>
    void onClick(std::string_view path, Handler handler, ClickOptions options = {}) {
        onClick(at(path), handler, std::move(options));
    }
    /// Handles every widget whose layout says `click="name"`.
    template <class Handler>
    void onLayoutClick(std::string_view name, Handler handler) {
        addLayoutClick(name, own<ClickHandler>(handler));
    }

    /// `onNotify(cmd::MailLock, [this](const s2c_mail_lock& reply) { ... })`; the record may be left out, and a
    /// handler without it hears the command whatever comes with it, a record of its own or nothing.
    template <class Reply, class Handler>
    void onNotify(Command<Reply> command, Handler handler) {
        if constexpr (std::is_invocable_v<Handler&>) {
            addNotifyHandler({command}, own<NotifyHandler>(handler));
        } else {
            addNotifyHandler({command},
                             {this, [typed = own<Callback<void(const Reply&)>>(handler)](const EventData& data) {
                                  typed(data.as<Reply>());
                              }});
        }
    }
    /// The handler may take the `EventData`.
    template <class Handler>
    void onNotify(std::initializer_list<Topic> topics, Handler handler) {
        addNotifyHandler(topics, own<NotifyHandler>(handler));
    }
    /// Each of these requests a refresh.
    void refreshOn(std::initializer_list<Topic> topics);

    /// Hears the custom event whenever the view is on stage. The handler may take the `Event`.
    template <class Handler>
    void listenCustomEvent(std::string_view name, Handler handler, int priority = 1) {
        addStageListener(name, own<EventListener>(handler), priority);
    }
    /// Hears it from now until the view next leaves the stage.
    template <class Handler>
    ListenerId registerGlobalEventListener(std::string_view name, Handler handler, int priority = 1) {
        return addGlobalListener(name, own<EventListener>(handler), priority);
    }
    void removeGlobalEventListener(ListenerId& listener) { eventDispatcher().removeListener(listener); }

    /// Calls `tick`, or else `updateFunc`, until the view leaves the stage. A second call changes nothing.
    void scheduleUpdate(double interval = 0, Tick tick = {});
    /// The base calls `onSecondEvent` once a second.
    virtual void updateFunc(double dt);
    virtual void onSecondEvent(double /*dt*/) {}

    void onEnter() override;
    void onExit() override;
    /// The window has changed its shape; the base lays the layout out again.
    virtual void onScreenResized();
    /// At every enter; at the next exit.
    void addEnterFunction(Task task) { enterFunctions_.push_back(task); }
    void addExitFunction(Task task) { exitFunctions_.push_back(task); }
    /// For a view that takes time to close: it counts as closed from now on, and removes itself when it is done.
    void beginSlowClose();

    // ---- The view's own touches: those that none of its widgets takes
    void addTouchListener(bool swallow);
    void setModal(bool swallow) { addTouchListener(swallow); }
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCanceled(const Touch& touch);
    void addMultTouch();
    virtual void onTouchesBegan(const std::vector<Touch>&) {}
    virtual void onTouchesMoved(const std::vector<Touch>&) {}
    virtual void onTouchesEnded(const std::vector<Touch>&) {}
    virtual void onTouchesCanceled(const std::vector<Touch>&) {}

    void addVirtualRocker();
    VirtualRocker* getVirtualRocker() const;
    void stopRocker();
    virtual void onRockBegan(VirtualRocker&) {}
    virtual void onRock(VirtualRocker&, double /*dt*/) {}
    virtual void onRockerRelease(VirtualRocker&, const Touch&) {}

    void setTouchEffEnabled(bool enabled, Node* host = nullptr);
    Actor& getTouchEff();
    void showTouchEff(const Touch& touch);
    void hideTouchEff();

    /// A chain of names, each the nearest of that name below the one before, so that unnamed containers may stand
    /// between them. Views with keys of their own for the guide override this.
    virtual Node* seekGuideWidget(std::string_view path);
    /// The scroll percentages that bring a point of the content to the middle of the screen.
    virtual Vec2 getPosPercent(Vec2 point, ScrollView& scrollView) const;
    virtual Vec2 getPosInScv(Node& widget, ScrollView& scrollView) const;

    /// A lambda or member function as a callback of this view; a callback stays as it is.
    template <class Result, class Handler>
    Result own(const Handler& handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return Result(selfFor(handler), handler);
        } else if constexpr (BareCallable<Handler>) {
            return Result(this, handler);
        } else {
            return handler;
        }
    }

private:
    using NotifyHandler = Callback<void(const EventData&)>;
    struct Notified {
        int cmd;
        std::string name;
        NotifyHandler handler;
    };

    template <class View, class Member>
    View* selfFor(Member View::*) {
        return static_cast<View*>(this);
    }
    void addLayoutClick(std::string_view name, ClickHandler handler);
    void addNotifyHandler(std::initializer_list<Topic> topics, NotifyHandler handler);
    void addStageListener(std::string_view name, EventListener listener, int priority);
    ListenerId addGlobalListener(std::string_view name, EventListener listener, int priority);
    void unregister();
    void tellGuide(bool opened);
    void releaseRocker(const Touch& touch);

    Weak<BaseCom> ctrler_;
    Weak<Node> root_;
    Weak<Node> darkLayer_;
    Weak<Node> touchEffHost_;
    /// Given while the layout loads, which may be in the constructor of a base class.
    std::string provisionalName_;
    ViewType viewType_ = ViewType::fullScr;
    int viewIndex_ = 0;
    bool repeat_ = false;
    bool dirty_ = false;
    bool keptWhenClosed_ = false;
    bool registered_ = false;
    bool refreshRequested_ = false;
    bool holdsGuidePause_ = false;
    bool ignoresGuide_ = false;
    bool touchEffEnabled_ = false;
    bool fitsParent_ = false;
    double sinceSecond_ = 0;
    TimerId refreshPoll_;
    std::vector<Task> enterFunctions_;
    std::vector<Task> exitFunctions_;
    std::vector<ListenerId> listeners_;
    std::vector<Notified> notified_;
    std::map<std::string, ClickHandler, std::less<>> layoutClicks_;
    std::map<std::string, Weak<Node>, std::less<>> logicWidgets_;
    std::map<std::string, Weak<Node>, std::less<>> widgetCache_;
};

/// Makes a view and adds it to the current scene: `openView<MailBox>(this, box)`.
template <class View, class... Args>
View& openView(Args&&... arguments) {
    const Ref<View> view = make<View>(std::forward<Args>(arguments)...);
    view->addToScene();
    return *view;
}
