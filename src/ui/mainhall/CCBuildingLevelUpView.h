#pragma once

#include <map>
#include <optional>

#include "types/HallBuildingType.h"
#include "ui/common/UIer.h"
#include "ui/mainhall/BuildingData.h"

/// The upgrade screen of one kind of home building: the building itself (or the list of its sub-buildings), its
/// output, the cave's prosperity and protection, and below it the detail panel with the level's conditions, its time,
/// its price and the buttons that queue, hurry, finish or cancel the upgrade.
class CCBuildingLevelUpView : public UIer {
public:
    /// Seconds between two refreshes of the clocks.
    static constexpr double kTick = 0.2;
    /// A protection longer than this shows as unlimited.
    static constexpr int64_t kForeverSafeTime = 2'592'000;

    CCBuildingLevelUpView(BaseCom* ctrler, std::vector<int> buildings, std::optional<int> selected,
                          std::optional<int> extParam);

    int getCurBuildingId() const;
    int getBuildingIndex() const { return buildingIndex_; }
    const std::vector<int>& getBuildingList() const { return buildingList_; }

    void refreshBuildingInfo();

    // ---- Effects, also used by the sub-building list
    void playUpgradeAnimation(double xOffset = 0, Node* parent = nullptr);
    static void startSharkAction(Node& node);
    void onCollect(Node& button);
    void playAddResAnimation();

    // ---- The sub-building list of the producing kinds
    void initSubBuildingList();
    void refreshSubBuildings();
    void onSubBuildingSelected(Node* entry, std::optional<int> position = {});
    void updateResCollectPos();
    void initFigureAction();
    void updateJade();
    void updateNewResPray();
    /// (jades needed, jades put in) of a plot.
    std::pair<int64_t, int64_t> getActiveProgress(int buildingId) const;
    int64_t getJadeCost(int buildingId) const;
    void checkActiveBuilding(int buildingId, int position);
    void doActiveBuilding(int buildingId, int position);
    /// The entry at a position of the list, counted from 1.
    Node* getSubBuildingItem(int position) const;
    bool isActivating() const { return bool(activeMask_); }
    /// A plot whose jade is still flying is asked for at once: the player has paid for it with the tap.
    void destroy(Task closed = {}) override;

    /// A step on 升级 is done already while the building's raise waits in the queue or runs: the button then cancels
    /// or hurries that raise.
    bool checkViewGuideCanSkip(Node& widget, int guideId) override;

protected:
    void updateFunc(double dt) override;
    // The touch light over the sub-building list.
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;

private:
    // ---- The upper half (CCBuildingLevelUpView.cpp)
    void selectBuilding(int position);
    void refreshTopPanel();
    void initBuildingPanel();
    void refreshProsperity();
    void updateSafeTime();
    void refreshCollectInfo();
    void refreshOutput();
    void onUpgradeEvent(const BuildingOptRecord& record);
    void onBuildingOpt(const BuildingOptRecord& record);

    // ---- The sub-building list (CCBuildingLevelUpSubBuildings.cpp)
    /// What an entry of the list remembers beside its widgets.
    struct SubEntry {
        int index = 0;
        int id = 0;
        bool upgradeFinish = false;
        bool upgradeFree = false;
        bool collect = false;
        bool shaking = false;
        Weak<Node> lockFlag;
    };
    void createBuildingItem(int position, int buildingId);
    void refreshState(int position);
    void refreshName(int position);
    void refreshLock(int position);
    void drawJadeSlots(Node& entry, int buildingId);
    void updateTime(int position);
    void updateOptBtn(int position, std::optional<E_BUILDING_STATE> state = {}, std::optional<int64_t> left = {});
    void updateCollectOptBtn(int position, std::optional<E_BUILDING_STATE> state = {});
    void onOptClicked(int position);
    void showRunJade(int buildingId, Task done);
    void playActivated(int position, Task done);
    void initClickEff();
    void tickSubBuildings();

    // ---- The detail panel (CCBuildingLevelUpDetail.cpp)
    void initInfoPanel();
    void refreshConditonList();
    /// A row of the condition list, its name and text coloured by whether it is met.
    Node& createStateItem(Node& list, E_BUILDING_CONDTION_TYPE kind, bool met);
    void addQueueRow(Node& list, int buildingId);
    void addNormalRow(Node& list, const AttrTriple& condition);
    void addBuildingRow(Node& list, const LevelNeed& need);
    void addResourceRow(Node& list, const AttrTriple& resource);
    void refreshDetailPanelSize(int rows);
    /// Where the panel above is too short for what the building's figure draws, makes its area smaller, so that the
    /// figure stands whole between the cave's bar and its protection time; never larger than the layout makes it.
    void fitBuildingFigure();
    void refresCost();
    void refresUpgradeState();
    void refreshTime();
    void updateQueueRows();
    void onImmediateUpgrade();
    void onQueuedUpgrade();
    void onCancelUpgrade();
    void onHurry(int buildingId);

    std::vector<int> buildingList_;
    int buildingIndex_ = 1;
    std::optional<int> extParam_;
    std::map<int, std::string> buildingNames_;
    std::map<int, Weak<Node>> subBuildingItems_;
    Vec2 collectPos_;
    double descTextSize_ = 22;
    /// The height that the detail panel's list had when it was last sized.
    std::optional<double> listHeight_;
    /// The QUEUE rows by the building that each waits on.
    std::vector<std::pair<int, Weak<Node>>> queueRows_;
    Weak<Node> buildingAnimation_;
    std::map<int, SubEntry> subEntries_;
    Weak<Node> activeMask_;
    /// The plot whose jade flies and whose activation has not been asked for yet.
    std::optional<int> flyingPlot_;
    Weak<Node> touchLight_;
    bool closing_ = false;
};
