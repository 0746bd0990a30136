#pragma once

#include "engine/scene/Node.h"
#include "lib/BaseCom.h"
#include "ui/equip/EquipData.h"

/// The levels of a refine-all that can be paid, a template id each and cheapest first, and the price of all asked for.
struct RefineBatch {
    std::vector<int> tids;
    AttrList cost;
};

/// Wears, refines and decomposes equipment. The stores change by the pushes that follow, except for a take-off.
class EquipCom : public BaseCom {
public:
    EquipCom();

    void reqEquipInfo();
    void reqEquipDeployInfo();
    void reqWear(int position, const std::vector<int64_t>& ids);
    void reqOff(int position, const std::vector<int>& tids);
    void reqRefine(int position, const std::vector<int>& tids);
    void reqRefineOne(int64_t id);
    /// `currentTid` is 0 unless the slot holds a god piece.
    void reqUpstep(int position, int currentTid, int targetTid);
    void reqDecompose(const std::vector<int64_t>& ids);

    static RefineBatch calcRefineCostByIdx(int position, int levels);
    /// Why a piece of that level cannot be refined; empty when it can.
    static std::string checkAndGetDHLimitTips(int level);
    static std::string checkLstAndGetDHLimitTips(const WornEquipment& pieces);

    /// Fills a node of the style `equipCell`; without a piece, with the slot's silhouette.
    static void updateEquipItemPnl(Node& cell, const EquipData* piece, int slot = 0);
    static std::string getPosName(int slot);

    void openCCEquipDeployUI(int position, bool showControls, Node& parent);
    void openEquipDetailUI(const EquipData& equipment, std::optional<int> position = {}, bool disableControls = false);
    void openEquipUseUI(int position, int slot);
    void openEquipRefineUI(const EquipData& piece, std::optional<int> position);
    void openEquipRefineAllUI(int position);
    void openEquipGodUpgradePnl(int position);
    /// Begins with the keep step when some of them are better than what is worn.
    void openEquipDescomposeUI(const EquipList& candidates);
    void openEquipDescomposeTipsUI(const EquipList& pieces);
};
