#pragma once

#include "types/AttendantType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantPage.h"
#include "util/component/ScrollViewListControlorH.h"

/// The hub in which one attendant at a time is looked at and developed; each tab is an `AttendantPage`.
class attendantDetailUI : public UIer {
public:
    attendantDetailUI(BaseCom* ctrler, const AttendantHubArgs& args);
    void destroy(Task closed = {}) override;

private:
    using Tab = E_ATTENDANT_DETAIL_TAB;

    void bindButtons();
    void bindNotices();
    void updateData();
    void init();
    void showPower();
    void showSoldiers();
    void showSpirit();
    void showDots();
    void showFigure();
    void playVoice() const;
    void playLevelUp();

    void chooseTab(Tab tab);
    void openPage();
    void redrawAll();

    void fillStripItem(Node& item, const AttendantData& entry);
    void onStripItem(int tid);
    void toggleSkins();

    bool isOther_;
    AttendantList list_;
    AttendantData data_;
    Tab tab_;
    /// The worn skin, or the one last tried on; and the one that the figure shows.
    int skin_;
    std::optional<int> shownSkin_;
    /// Since the attendant was chosen, for the animations of a rise.
    std::optional<int64_t> lastPower_;
    std::optional<int> lastSoldiers_;
    ScrollViewListControlorH<AttendantData> strip_;
};
