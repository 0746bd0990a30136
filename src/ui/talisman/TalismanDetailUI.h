#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanCom.h"
#include "util/component/ScrollViewListControlorH.h"

/// The talisman hub: a strip of the owned talismans and, above it, the information, star or soul page of the one
/// chosen. It closes when its talisman is gone.
class TalismanDetailUI : public UIer {
public:
    /// After a rise in power, before its animation.
    static constexpr double kPowerUpDelay = 0.5;

    TalismanDetailUI(BaseCom* ctrler, int64_t talismanId, int tab = 0);
    /// The info page moves the hub to the star tab.
    void switchToUpStarView();
    void destroy(Task closed = {}) override;

    int64_t selectedId() const { return id_; }
    TalismanTab currentTab() const { return tab_; }

private:
    void onTalismansChanged();
    void fillStrip(bool keepOrder);
    void fillStripItem(Node& item, const TalismanData& talisman);
    void select(int64_t id);
    void chooseTab(TalismanTab tab);
    void updateTab();
    void destroyPages();
    void showTabDots();
    void showCombineDot();
    static bool inAttendantLineUp(int64_t id);

    int64_t id_;
    std::optional<TalismanData> record_;
    TalismanTab tab_;
    TalismanList stripList_;
    std::vector<Ref<TalismanPage>> pages_;
    ScrollViewListControlorH<TalismanData> strip_;
};
