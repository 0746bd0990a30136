#pragma once

#include "ui/talisman/TalismanData.h"
#include "ui/talisman/TalismanPage.h"

class Spine;

/// The first page of a talisman's hub: how it looks, its skill and level, and the strengthening, locking, reset,
/// sharing and comments of it.
class TalismanInfoUI : public TalismanPage {
public:
    explicit TalismanInfoUI(int64_t talismanId);
    /// The hub has chosen another talisman.
    void changeTalisman(int64_t talismanId) override;

private:
    bool readTalisman();
    void fillAll();
    void updateTitle();
    void updateSkill();
    void updateDisplay();
    /// The level and bar; without arguments as the record has them.
    void initPanPencentView(std::optional<int64_t> shownExp = {}, std::optional<int> shownLevel = {});
    void updateBtnState();
    void updateItemCount();
    void showShare(bool shown);
    void onTalismanUpdate();

    void onBtnUpgradeClicked();
    void onStrengthened(int code, int levelBefore, double barBefore);
    /// The strengthen's reply will not come.
    void onStrengthenLost();
    void onUpgradeAction(double barBefore, double barAfter, int gain, int levelBefore);
    void playUpgradeSucc();
    void onBtnReborth();
    void onShareTalisman(int channel);

    int64_t m_talisman_id;
    TalismanData m_talisman;
    bool m_show_share = false;
    /// A strengthen waits for its reply; the reply reads the model itself.
    bool p_lock_update = false;
    Weak<Spine> succEffect_;
};
