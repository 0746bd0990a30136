#pragma once

#include "config/EquipmentRules.h"
#include "lib/BaseCom.h"
#include "protocol/equip.h"
#include "ui/equip/EquipData.h"

/// Sums over the equipment that the line-up wears.
struct WornEquipTotals {
    int levels = 0;
    int steps = 0;
};

/// What could be done for a line-up position now.
struct EquipRedDots {
    bool equip = false;
    bool refine = false;
    bool god = false;

    bool any() const { return equip || refine || god; }
};

/// The equipment bag, and what the five line-up positions wear.
class EquipDB : public BaseCom, public EquipmentRules {
public:
    void clear() override;
    void handleEquipInfo(const s2c_equip_bag& bag);
    void handleEquipUpdate(const s2c_equip_update& update);
    void handleEquipDeployData(const s2c_equip_deploy& deploy);
    void handleUpdateEquipDeployData(const rec_equip_queue& position);
    void handleEquipOff(int position, const std::vector<int>& tids);

    static void fixEquipData(EquipData& piece, bool force = false);
    static EquipData makeEquipData(int tid, int level = 0, int64_t id = 0);
    /// The best that there can be in each slot.
    static WornEquipment SuperGodEquip();

    // ---- The bag, best first
    const EquipList& getEquipLst() const { return bag_; }
    const EquipData* getEquipById(int64_t id) const;
    EquipList getEquipListByColor(E_COLOR_TYPE color) const;
    int getEquipCnt() const { return int(bag_.size()); }
    int getSlotCnt() const { return capacity_; }
    int getSlotEmptyCnt() const { return std::max(capacity_, getEquipCnt()) - getEquipCnt(); }
    bool canBuySlots() const;
    bool checkEquipToolRedDot() const { return getSlotEmptyCnt() == 0 || canBuySlots(); }
    static AttrList calcEquipLstDecomposeAward(const EquipList& pieces);

    // ---- Wearing
    WornEquipment getDeployEquipListByIdx(int position) const;
    WornEquipTotals getAllEquitedEquipTotalLv(std::optional<E_COLOR_TYPE> color = {}) const;
    static bool isPositionOpen(int position);
    /// Both are compared at `level`, by default the current piece's.
    static bool checkEquipBetter(const EquipData* current, const EquipData& candidate, std::optional<int> level = {});
    bool isBetterThanWorn(int position, const EquipData& candidate) const;
    static int getCurrEquipLevelLimit();
    /// The step that a slot's god upgrade aims at; `none` where its piece names none.
    static int recommendedGodStep(const EquipData* worn, int none);
    EquipRedDots getDeployRedDot(int position) const;
    bool calcEquipAllRed() const;

private:
    static constexpr int kCapacityUnknown = 999999;

    void sortBag();

    EquipList bag_;
    std::map<int, WornEquipment> worn_;
    int capacity_ = kCapacityUnknown;
};
