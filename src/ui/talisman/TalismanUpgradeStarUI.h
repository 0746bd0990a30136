#pragma once

#include "ui/talisman/TalismanData.h"
#include "ui/talisman/TalismanPage.h"

/// The second page of a talisman's hub: the talisman at this star and the next, what the rise changes and unlocks,
/// and the talismans and items that it uses up, which the page chooses by itself.
class TalismanUpgradeStarUI : public TalismanPage {
public:
    explicit TalismanUpgradeStarUI(const TalismanData& talisman);
    void changeTalisman(int64_t talismanId) override;
    void onBtnTipsClicked();

private:
    void init();
    void initPanel(Node& panel, const TalismanData& talisman);
    void initAttrList(const TalismanData& next);
    void refresFullStarShow();
    void refresCostTalismanList();
    void updateMaterialPanel();
    void initMaterialItemWtihData(Node& cell, const TalismanStarMaterial& row);
    void createCostItem(Node& cell);
    void onBtnUpgradeClicked();
    void checkComposeTalisman(int needed, int chosen);
    int chosenFor(const TalismanStarMaterial& row) const;

    int64_t m_talisman_id;
    TalismanData m_talisman;
    std::vector<TalismanStarMaterial> p_material_data;
    /// By material kind.
    std::map<int, std::vector<int64_t>> p_mat_selected_lst;
    bool p_firstInit = true;
    std::map<Node*, double> layoutPlaces_;
};
