#pragma once

#include <memory>
#include <optional>

#include "GameModules.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "ui/common/Topic.h"

/// Whether a list of conditions holds, and if not, the first one that does not.
struct ConditionCheck {
    std::optional<AttrTriple> unmet;
    explicit operator bool() const { return !unmet; }
};

/// The class of `Game`, the client's one global object: it owns the modules, switches scenes and offers the services
/// that every feature uses. A call that should outlive its view may belong to it: `{&Game, [] { ... }}`.
class GameClass : public Owner, public GameModules {
public:
    GameClass();
    ~GameClass() override;

    // ---- Life
    /// Registers the frame modules and starts the frame update and the keys.
    void init();
    void initFrameModule();
    /// Registers the feature modules, which need all tables loaded.
    void initGameModule();
    /// Ends the scenes and all modules, and leaves `Game` as new. Only where no callback is on the stack.
    void destroy();
    /// Opens the logo, or after a hot reload the login scene.
    void gameStart();
    /// Opens the update and entry screen.
    void openUpdate();
    /// Unless forced, a publisher's SDK or the player is asked first.
    void exitGame(bool force = false);
    bool isFore() const { return true; }

    TimerId schedule(Tick tick, double interval = 0);
    void scheduleUpdate();
    void unScheduleUpdate();
    void update(double dt);

    // ---- Hooks that reach every module
    void onDataReady();
    void resetData();
    void onBeforeDawn();
    void onDisconnected(const std::string& host, int port);

    // ---- Events
    void dispatchCustomEvent(std::string_view name, const EventData& data = {});
    ListenerId addEventListenerWithFixedPriority(std::string_view name, EventListener listener, int priority = 1);
    void removeEventListener(ListenerId& listener);
    void addEventListenerWithSceneGraphPriority(Node& node, std::string_view name, EventListener listener);
    void dispatchClickEvent(Node& widget);
    void dispatchDragEvent(Node& widget, Node* target);
    /// Passes a server command or a named change to every open view.
    void notify(Topic topic, const EventData& data = {});

    // ---- Scenes
    /// `extra` runs once the new scene takes views, and before anyone hears of the change.
    void openGameWithIdx(SCENCE_ID scene, Task extra = {});
    /// Equal to no scene until the first one opens.
    SCENCE_ID getScenceIdx() const;
    void setScenceIdx(SCENCE_ID scene);
    /// Runs the task at the next entry of that scene, and also at once when it is the current one.
    void addSceneCallBackFunc(SCENCE_ID scene, Task task);
    /// The node that views are added to; null before the first scene.
    Node* getNowScenceObj() const;
    void setNowScenceObj(Node& node);
    /// Gives the developer keys to this node, for as long as it is on stage.
    void registerKeyboard(Node& node);

    // ---- Layers
    /// `NetCloseTips` puts the view above the scene object; every other order ranks it inside.
    void addLayer(const Ref<Node>& view, int zOrder = UIZorder::UILayer, bool centred = false);
    void addDark(Node* parent = nullptr, int zOrder = UIZorder::UILayer);
    void removeDark();
    void addMask(Node* parent = nullptr, int zOrder = UIZorder::Highest);
    void removeMask();
    void openGMView();
    void openSnapshootUI(std::optional<double> holdTime = {}, Task captured = {}, Task done = {});
    void cacheAllClear();

    // ---- Tips
    void tipMsg(const std::string& text, std::optional<double> stayTime = {}, Task done = {}, bool force = false);
    /// Shows a server result code as its `MsgConfig` row says.
    void tipError(int code, std::optional<double> stayTime = {}, Task done = {});

    // ---- Conditions
    bool checkEnough(const AttrTriple& condition) const;
    bool checkEnough(E_ROLE_ATTR_TYPE kind, Code subtype, int64_t number) const;
    ConditionCheck checkConditionList(const AttrList& conditions) const;
    /// How much the player holds; the triple's own number is ignored.
    int64_t getNum(const AttrTriple& thing) const;
    int64_t getNum(E_ROLE_ATTR_TYPE kind, Code subtype) const;
    /// How much more of the thing the player needs than holds; 0 when what is held covers the triple's number.
    int64_t getLack(const AttrTriple& need) const;
    /// Points the player to the remedy of the first unmet condition; `tip` is shown for one on attendants.
    bool checkEnoughAndTips(const AttrList& conditions, Task ifMet = {}, const std::string& tip = {});
    /// One met condition is enough; with none, each points to its remedy.
    bool checkSatisfyOne(const AttrList& conditions, Task ifMet = {});
    /// Turns each cost in gold-or-diamonds into the one that alone covers it, gold first.
    AttrList& convertGoldAnDiamond2EnougthOne(AttrList& costs) const;
    bool checkIsHadBlock(std::string_view text) const;

    // ---- Connection
    void initNetWork();
    void onGameFinishLogin();
    void logOut();
    void closeNetWork(bool noReconnect = false);
    void reconnect(Task connected = {});
    bool isGameNeedReconn() const;
    void setLoginTime(double serverTime);
    std::optional<double> getLoginTime() const;
    void setNetCloseReason(std::optional<GAME_NETCLOSE_REASON> reason);
    std::optional<GAME_NETCLOSE_REASON> getNetCloseReason() const;
    /// Whether the player was kicked or refused, so that nothing should reconnect.
    bool checkStopReason() const;
    void showNetCloseTips();
    void destroyNetBadUI();

private:
    struct State;

    template <class T>
    void require(ModuleSlot<T>& slot) {
        registerModule(slot.module_, [] { return createModule<T>(nullptr); });
    }
    void registerModule(BaseCom*& slot, BaseCom* (*create)());
    void addGlobalEvent();

    std::unique_ptr<State> state_;
};

extern GameClass Game;
