#pragma once

#include <deque>

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "types/GainSource.h"
#include "types/ViewType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/SharedViewParams.h"

class CCAttrTipsAnimUI;
class CCPowerUpAnimUI;
class LoadingWait;
class LoadSpineWait;
class LoadUnzipFile;
class MsgTip;

/// The texts of the prompt for a spent allowance, where the standard ones will not do.
struct VipPromptTexts {
    /// Takes the VIP level that gives more.
    std::string contentFmt = {};
    std::string desc = {};
    /// Shown when no level gives more.
    std::string tips = {};
};

/// How many times a VIP level allows.
struct VipTimes {
    int vip = 0;
    int times = 0;
    FIELDS(vip, times)
};

/// The UI services that any feature may use, as `Game.tinyCom`: waits, dialogs, rewards, transitions and prompts.
class GameCom : public BaseCom {
public:
    // ---- The network wait; it stays until every opening has been closed, and at most five seconds after the last.
    void openLoadingView();
    void closeLoadingView();
    void setCanShowLoading(bool allowed);
    bool isCanShowLoading() const { return canShowLoading_; }
    LoadSpineWait& openLoadSpineView();
    LoadUnzipFile& openLoadUnzipFile();

    // ---- Dialogs and rewards
    /// A ticked check box is stored under `recordKey`.
    void showModalDialog(const ModalDialogParams& params, bool showCheckBox = false, const std::string& recordKey = {});
    void openComAwardContent(const AwardFrameParams& frame, const Ref<Node>& content);
    void openGetGoodsView(const AttrList& goods, E_SOURCE source = E_SOURCE::INIT, const std::string& text = {},
                          const std::string& secondText = {});
    void openDupJieSuan(const AttrList& goods, const std::string& text = {}, Task closed = {});
    void openBoxView(const OpenBoxParams& box);
    void openErrorView(const std::string& text);

    // ---- Transitions and animations
    /// The clouds stay closed until `isReady`, if given, answers true, and at most five seconds.
    void transSceneWithCloud(Task behindClouds, Callback<bool()> isReady = {}, Task done = {});
    /// Darkens the screen, runs the task and brightens it again.
    void transition(Task inTheDark);
    void playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE kind, int64_t previousPower, int64_t newPower);
    void playCustomAttrTip(const std::vector<AttrTip>& changes);

    // ---- VIP allowances
    /// True while the privilege has uses left; otherwise names the VIP level that gives more.
    bool openBuyTimesByVipPrvge(Code type, int subtype, int used, Callback<void(int allowance, int left)> ifLeft = {},
                                const VipPromptTexts& texts = {});
    /// `allowances` ascend by level.
    void showVipBuyTimesTips(const std::vector<VipTimes>& allowances);

    // ---- The stack of tips; the tips themselves call `addTips` and `removeTips`.
    void push(const MsgTipParams& tip);
    void addTips(MsgTip& tip);
    void removeTips(MsgTip& tip);
    size_t getTipsCount() const { return shownTips_.size(); }

    void addDispEventAfterBat(std::string_view name, const Value& data = {});
    /// Dispatches the deferred events and keeps them.
    void dispEventAfterBat();
    /// Asks for the messages that the server held back during a battle.
    void send11070();
    /// Drops the pictures that nothing shows.
    void clearMem();

    void clear() override;

private:
    void checkTipQueue();
    void showNextTip();
    void stackTips();

    bool canShowLoading_ = true;
    Weak<LoadingWait> loadingView_;
    std::deque<MsgTipParams> tipQueue_;
    std::vector<Weak<MsgTip>> shownTips_;
    std::vector<std::pair<std::string, Value>> deferredEvents_;
    Ref<CCPowerUpAnimUI> powerUpPanel_;
    Ref<CCAttrTipsAnimUI> attrTipsPanel_;
};
