#pragma once

#include <array>
#include <map>

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "types/Code.h"
#include "types/HallBuildingType.h"
#include "ui/mainhall/BuildingData.h"

struct HomeLevel;
struct HomeResource;

/// The home city's buildings, technologies and resources.
class CCBuildingCom : public BaseCom {
public:
    CCBuildingCom();

    /// `done` also runs after a refusal.
    void reqBuidingsInfo(Task done = {});
    void jumpToBuilding(E_BUILDING building, std::optional<int> clickParam = {});
    /// Shows a tree, with that technology selected at that level.
    void openTechTreePanel(int tree, std::optional<int> tech = {}, std::optional<int> level = {});
    void clear() override;

    // ---- Buildings; one that the server never sent reads as level 1
    /// The building of the highest level, which stands for its type.
    int getFirstBuildingId(Code buildingType) const;
    BuildingData getBuildingData(int buildingId) const;
    bool checkBuildingLv(Code buildingType, int64_t level) const;
    /// The soldiers the city has now, and their level (a row of `SlgSoldierConfig`).
    int64_t getSoldierNum() const;
    int soldierLv() const;
    /// What the cave's level expects of each power category, from the first.
    std::vector<int64_t> getPowerManualConfig() const;

    // ---- Technologies
    bool checkTechLv(Code tech, int64_t level) const;
    int getTechTotalLv(int tree) const;

    // ---- Resources
    int64_t getResourceNum(Code resource) const;
    bool isResourceEnough(Code resource, int64_t amount) const { return amount <= getResourceNum(resource); }
    int64_t getResCapacity(Code resource) const;
    /// The gains that the HUD has yet to show, in the order of `E_BUILDING_SOURCE`.
    const std::array<int64_t, 4>& getAnmResQueue() const { return anmResQueue_; }
    void resetAnmResQueue() { anmResQueue_ = {}; }
    /// Whether those gains were collected by a tap on a building.
    bool isBuildingResCollect() const;
    int64_t getTotalProsperity() const;
    int64_t getCurProsperity() const;

private:
    void storeBuildings(const std::vector<HomeLevel>& buildings);
    void storeResource(const HomeResource& resource);
    int levelOf(int buildingId) const;

    std::map<int, int> buildingLevels_;
    std::map<int, int64_t> resources_;
    std::array<int64_t, 4> anmResQueue_{};
};
