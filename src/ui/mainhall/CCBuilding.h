#pragma once

#include <map>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "types/HallBuildingType.h"
#include "ui/common/Topic.h"

class Spine;
class Widget;
struct BuildingCollectRecord;
struct BuildingOutputChange;
struct HomeViewRow;

/// A heap of a resource that lies at the building that made it.
struct ResourceDrop {
    Ref<Node> node;
    Weak<Spine> spine;
    int resType = 0;
};

/// Newly gained jade that flies onto the exploration entry's counter: a picture to copy, where it starts, how many.
struct JadeGainShow {
    Vec2 pos;
    Weak<Node> node;
    std::optional<int64_t> num;
};

/// One node flying onto a jade slot.
struct JadeFlight {
    Ref<Node> flyNode;
    Node* targetNode = nullptr;
    double delay = 0;
    int index = 1;
    Task callback = {};
    double endScale = 0.2;
    double effectScale = 1;
    Vec2 effectOffset = {};
};

/// One building of the home scene, on the node of the scene's layout that hosts it: its name and level or its unlock
/// condition, the animation that fits its state, the upgrade bubble and the resource drops, the tips and speech
/// bubbles, the protection shield, and the view or jump that a tap on it leads to.
class CCBuilding : public Component {
public:
    struct Options {
        /// The exploration entry's node, whence flying jade starts.
        Node* anmTarget = nullptr;
        /// The template of the jade counter.
        Node* panJadeItem = nullptr;
    };
    /// What the upgrade bubble shows.
    enum class Bubble { IDLE, ACTIVE, PROCESSING, WAITING };

    static constexpr int kMaxDrops = 12;
    /// Seconds within which a second tap on the drops is ignored.
    static constexpr double kCollectThrottle = 3;
    static constexpr double kSoldierReaction = 7;
    static constexpr double kShieldReaction = 2.5;

    CCBuilding(Node& root, const HomeViewRow& row, Options options);

    E_BUILDING getType() const { return type_; }
    const HomeViewRow& getRow() const { return row_; }
    Node& getContener() const { return node(); }
    Node& getDisplayNode() const;
    void changeVisible(bool visible);
    bool isVisible() const { return bvisible_; }
    int getLevel() const { return level_; }

    /// A tap: `sender` is the part that was pressed, absent for the building itself.
    void onClicked(Node* sender = nullptr);
    void setClickParam(std::optional<int> param);
    const std::optional<int>& getClickParam() const { return extClickParam_; }
    bool isCanClick() const { return isCanClick_; }
    /// The once-a-second refresh.
    void updateFunc(double dt);
    /// Refreshes the tips bubble and the animation.
    void onEvent();
    /// A server command or change that the home scene passes on.
    void notify(Topic topic, const EventData& data);

    // ---- Open state and look
    bool isOpen() const;
    bool isNeedActive() const;
    bool isCanActive() const;
    bool isPreBuildingOk() const;
    void updateOpenState();
    void updateNameLv();
    std::string getAnimationName() const;
    void changeAnimation();
    /// One name loops (locked, "animation0"); a list plays once each, then `done`.
    void play(const std::vector<std::string>& names, Task done = {});
    void playUpgradeAnimation();

    // ---- Upgrade bubble and drops
    void refreshUpgradePanel();
    void updateProgress();
    void playProcessAnimation();
    void updateOutput(const BuildingOutputChange* change = nullptr);
    void showDropRes(int resource, bool animate);
    void onCollect(const BuildingCollectRecord& record);
    Bubble getBubble() const { return bubble_; }
    int getCurOptBuildingId() const { return curOptBuildingId_; }
    int getActiveBuildingId() const { return activeBuildingId_; }
    int getFreeBuildingId() const { return freeBuildingId_; }
    const std::map<int, Ref<Node>>& getDrops() const { return dropOutRes_; }
    Vec2 getCollectBtnWPos() const;
    std::vector<ResourceDrop> getDropOutResFlyNodes() const;
    /// Forgets the drops, which someone has taken over.
    void cleanDropOutResFlyNodes() { tmpFlyDropresNode_.clear(); }

    // ---- Bubbles and effects
    void playBubble(std::optional<std::string> forced = {});
    void onMakeSoldier();
    void onAddSafeTime();
    void addHuZhaoAnimation(bool cast);
    void startSharkAction(Node& button);
    void repairDone();
    void repairFail();

    // ---- Activation with jade
    /// (cost, already paid).
    std::pair<int64_t, int64_t> getActiveProgress() const;
    void updateJadeProgress();
    void doActiveBuilding();
    /// Flies the jade held (as far as it is missing) from the exploration entry into this building's slots, then
    /// pays with `pay`.
    void showRunJade(Task pay);
    void runTargetNode(JadeFlight flight);
    void doReqActiveBuilding();
    void onShowGetJade(const EventData& data);
    bool isCanClickActive() const { return canClickActive_; }
    bool isCanUpdateState() const { return canUpdateState_; }
    /// The clip that the lock loops.
    const std::string& getLockClip() const { return lockClip_; }

private:
    int systemId() const;
    bool hasLevels() const;
    bool isTechBuilding() const { return type_ == E_BUILDING::PEN || type_ == E_BUILDING::BOOK; }
    int techTree() const { return type_ == E_BUILDING::PEN ? 1 : 2; }
    bool isSubBuilding(int id) const;
    /// The first sub-building with the highest level above 0, else the first.
    int getBuildingMaxLvAndId() const;
    void bindParts();
    void listen();
    template <class Handler>
    void on(std::string_view event, Handler handler);
    void onSystemStateUpdate(const EventData& = {});
    void onTechUpgradeOpt(const EventData& = {});
    void showBubble(Bubble mode, bool flag = false, int place = 0);
    void refreshFinger();
    void onDropTapped(Node& drop);
    void onSpeedUp();
    void onTrain();
    void onTips(Node* sender);
    void flash();
    Node* jadeCounter() const;
    void releaseActive();
    void takeOff(int64_t paid, int64_t spent, bool covers, Task pay);
    void land(std::vector<Ref<Node>> jades, int64_t paid, bool covers, Task pay);
    void endActive(bool covers, Task pay);

    Node* part(std::string_view path) const;
    template <class T>
    T* part(std::string_view path) const {
        return dynamic_cast<T*>(part(path));
    }

    const HomeViewRow& row_;
    Options options_;
    E_BUILDING type_;
    int level_ = 1;
    int curOptBuildingId_ = 0;
    int activeBuildingId_ = 0;
    int freeBuildingId_ = 0;
    std::optional<int> extClickParam_;
    bool isCanClick_ = true;
    bool canClickActive_ = true;
    bool canUpdateState_ = true;
    bool isFirstInit_ = true;
    bool bvisible_ = true;
    Bubble bubble_ = Bubble::IDLE;
    std::map<int, Ref<Node>> dropOutRes_;
    std::map<int, Ref<Node>> tmpFlyDropresNode_;
    std::map<Node*, int> dropTypes_;
    std::map<Node*, Weak<Spine>> dropSpines_;
    Weak<Spine> skeleton_;
    Weak<Spine> lockSkeleton_;
    Weak<Spine> fingerSpine_;
    Weak<Node> activeMask_;
    std::string lockClip_;
    Size boardSize_;
    double lastClickTime_ = 0;
};
