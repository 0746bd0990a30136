#pragma once

#include <algorithm>

#include "engine/action/Easing.h"
#include "ui/talisman/TalismanData.h"
#include "ui/talisman/TalismanPage.h"

class Spine;

/// The third page of a talisman's hub: one soul type at a time, with a wheel of its cells, the current cell's
/// experience and cost, activation, upgrading, and the master level that the cells earn.
class CCTalismanSoulUI : public TalismanPage {
public:
    static constexpr int kCells = 3;

    explicit CCTalismanSoulUI(const TalismanData& talisman, int type = 1);
    void changeTalisman(int64_t talismanId) override;

private:
    void initSpine();
    void initList();
    void onItemClicked(int type);
    void changePage();
    void updateTypeList();
    void resetWheel();
    /// Turns the cells against the wheel: to that angle, or by it over the time given.
    void uprightCells(double wheel, std::optional<double> seconds = {}, Easing easing = {});
    void runRotate(int target, bool animate, bool apply);
    void finishRotate(bool fade);
    void refreshAttr(int board, int cellNumber, const SoulCellData* cell);
    void initCells();
    void refresPanMaster();
    void refreshOptPanel();
    void refresCostPan(bool offersActivation);
    void updateSoulRed();
    void refresExpProgress(const SoulCellData* cell, bool animate, bool full, Task done = {});

    void onActiveBtnClicked();
    void onSoulActived();
    void onUpgradePressed(TouchType type);
    void onUpgradeBtnClicked();
    void flyCostIcons();
    void sendUpgrade();
    void onSoulUpgrade();
    void checkActiveSoulMaster(const TalismanData& before);
    void checkShowAttrTips(const TalismanData& before);

    const std::vector<SoulCellData>& cellsOfPage() const;
    int cellsPerType() const;
    bool isTypeActive() const { return m_page <= m_talisman.t_soul_level; }
    bool isCanActive() const;
    const SoulCellData* cell(int number) const;
    /// The wheel's slot, 0 to 2, of a cell number, held to the wheel's three; cell 1 for none.
    static size_t slotOf(int cellNumber) { return size_t(std::clamp(cellNumber, 1, kCells) - 1); }
    size_t frontSlot() const { return slotOf(m_curOptSoul ? m_curOptSoul->pos : 1); }

    TalismanData m_talisman;
    int m_page = 1;
    std::optional<SoulCellData> m_curOptSoul;
    int m_speed = 1;
    bool m_canClick = true;
    bool m_talChanged = false;
    std::array<Node*, kCells> m_cells{};
    std::array<Weak<Spine>, kCells> m_cellSpines{};
    double shownRatio_ = 0;
};
