#pragma once

#include "engine/core/Findings.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "lib/ModuleSlot.h"
#include "lib/NetMessage.h"

class UIer;
struct ModalDialogParams;

/// The whole body of an opener whose view does not exist yet: notes it and tells the player.
void notYetBuiltOpener(std::string_view operation);

/// Base of the modules that `Game` owns. Where an operation takes a callable, that may be a bare lambda or a member
/// function, which then belongs to the module, or a `Callback` with an owner of its own.
class BaseCom : public Owner {
public:
    BaseCom();
    BaseCom(const BaseCom&) = delete;
    ~BaseCom() override;

    // ---- Hooks
    /// All of a login's data has arrived.
    virtual void onDataReady() {}
    /// Logout: drop whatever belongs to the player.
    virtual void clear() {}
    /// Local midnight has passed.
    virtual void onBeforeDawn() {}
    virtual void onDisconnected() {}
    /// Runs only between `scheduleUpdate` and `unscheduleUpdate`.
    virtual void update(double /*dt*/) {}
    virtual void preload() {}
    /// Ends the module: `doDestroy`, then its timers, listeners and cached views.
    void destroy();

    // ---- Server
    /// Sends a request. `onReply` takes the command's record, after a code other than 0 has been shown.
    template <class Reply, class F = std::nullptr_t>
    void request(const Command<Reply>& command, const Payload& payload, F onReply = nullptr) {
        sendRequest(command, payload, own<ReplyCallback<Reply>>(std::move(onReply)));
    }
    /// The same, and `onLost` runs in place of `onReply` when the reply is lost: none came in time, it could not be
    /// read, or the connection went. A reply that comes late still reaches `onReply`.
    template <class Reply, class F>
    void request(const Command<Reply>& command, const Payload& payload, F onReply, const Task& onLost) {
        sendRequest(command, payload, own<ReplyCallback<Reply>>(std::move(onReply)), onLost);
    }
    /// Hears the command's replies and pushes, before the request's own callback; without `keep`, only the next one.
    /// With `notifyViews` the open views get each record afterwards. The handler may be `nullptr`.
    template <class Reply, class F>
    void registerNetHandler(const Command<Reply>& command, F handler, bool keep = true, bool notifyViews = false) {
        const auto describe = +[](const void* record) { return EventData(*static_cast<const Reply*>(record)); };
        addNetHandler(command, own<ReplyCallback<Reply>>(std::move(handler)), keep, notifyViews ? describe : nullptr);
    }

    // ---- Time and events
    template <class F>
    TimerId schedule(F tick, double interval = 0) {
        return scheduler().schedule(own<Tick>(std::move(tick)), interval);
    }
    /// Calls once; with no delay, in the next frame.
    template <class F>
    TimerId doSthDelay(F task, double seconds = 0) {
        return scheduler().scheduleOnce(own<Task>(std::move(task)), seconds);
    }
    void unschedule(TimerId& timer);
    /// Nothing happens while the update is scheduled.
    void scheduleUpdate(double interval = 0);
    void unscheduleUpdate();

    template <class F>
    ListenerId registerEventListener(std::string_view name, F listener, int priority = 1) {
        return addListener(name, own<EventListener>(std::move(listener)), priority);
    }
    /// Nothing happens for a listener of someone else's.
    void removeEventListener(ListenerId& listener);

    // ---- The views that have this module as their controller
    /// Views call these as they enter and leave the scene.
    void addView(UIer& view);
    void eraseView(UIer& view);

    template <class View>
    View* getView() const {
        return static_cast<View*>(findView(typeid(View)));
    }
    template <class View>
    bool isOpen() const {
        return findView(typeid(View)) != nullptr;
    }
    /// `call(&MailBox::select, id)` does nothing, and answers the result's default, unless such a view is open.
    template <class Result, class View, class... Taken, class... Args>
    Result call(Result (View::*method)(Taken...), Args&&... arguments) {
        View* view = getView<View>();
        return view ? (view->*method)(std::forward<Args>(arguments)...) : Result();
    }
    template <class View>
    void refreshView() {
        refreshViews(&typeid(View));
    }
    /// All of them.
    void refreshView() { refreshViews(nullptr); }
    template <class View>
    void closeView(bool cleanup = false) {
        closeViews(&typeid(View), cleanup);
    }
    /// All of them.
    void closeView(bool cleanup = false) { closeViews(nullptr, cleanup); }

    /// Builds a view from this module and the arguments, and keeps it off stage.
    template <class View, class... Args>
    void preloadView(Args&&... arguments) {
        if (!findCachedView(typeid(View))) viewCache_.push_back(make<View>(this, std::forward<Args>(arguments)...));
    }
    /// Shows the preloaded view, or failing that a new one.
    template <class View, class... Args>
    void addViewToScene(Args&&... arguments) {
        if (!showCachedView(typeid(View))) make<View>(this, std::forward<Args>(arguments)...)->addToScene();
    }
    /// Drops the preloaded views that nothing else holds.
    void removeUnusedViews();

    /// Asks a question that the player may silence for the day; then it confirms at once. Returns the storage key.
    std::string tryShowModalDialog(const ModalDialogParams& params, const Value& keySuffix = {});

protected:
    virtual void doDestroy() {}

private:
    template <class Wanted, class F>
    Wanted own(F function) {
        if constexpr (BareCallable<F>) {
            return Wanted(this, std::move(function));
        } else if constexpr (std::is_same_v<F, Task> && !std::is_convertible_v<Task, Wanted>) {
            return Wanted(this, [function] { function(); });
        } else {
            return function;
        }
    }
    template <class Wanted, class Module, class Result, class... Taken>
    Wanted own(Result (Module::*method)(Taken...)) {
        return Wanted(static_cast<Module*>(this), method);
    }

    void sendRequest(const AnyCommand& command, const Payload& payload, const MessageCallback& onReply,
                     const Task& onLost = {});
    void addNetHandler(const AnyCommand& command, const MessageCallback& handler, bool keep,
                       EventData (*describe)(const void* record));
    ListenerId addListener(std::string_view name, EventListener listener, int priority);
    UIer* findView(const std::type_info& type) const;
    /// Null stands for every type.
    void refreshViews(const std::type_info* type);
    void closeViews(const std::type_info* type, bool cleanup);
    UIer* findCachedView(const std::type_info& type) const;
    bool showCachedView(const std::type_info& type);

    std::vector<Weak<UIer>> views_;
    std::vector<Ref<UIer>> viewCache_;
    std::vector<ListenerId> listeners_;
    TimerId updateEntry_;
};
