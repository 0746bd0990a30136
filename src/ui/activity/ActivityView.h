#pragma once

#include <array>

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"

class ActivityCom;
class ActivityDB;
class CheckBox;
class ListView;
class Text;
struct ActivityContentRow;
class Widget;

/// The activity hub: a strip of tabs, one per open activity of hub 1 in `order`, over the focused activity's page. A
/// page is a board (header and content list), the fund board, the treasure-bowl page, the four-pick-one page, the
/// series-recharge panel or an embedded page view, by the activity's `view_type` and first content's kind.
class ActivityView : public UIer {
public:
    ActivityView(ActivityCom* ctrler, std::optional<int> activityId = {});

    void refresh() override;
    /// The position of the focused tab, from 1.
    int getCurActIdx() const { return curActIdx_; }
    /// The activity whose page was built last.
    int getCurActId() const { return actId_; }

    // ---- Pages of the special kinds
    /// Redraws the treasure-bowl page of that activity.
    void initJubaopen(int activityId, int kind);
    /// Takes a bowl's whole log; only the shown bowl's kind is drawn.
    void updateLog(const std::vector<std::string>& log, int kind);
    /// The fund's sub-tab, 1 or 2.
    int getSubCb() const { return subCb_; }
    /// The four-pick-one card waiting to be chosen, from 1; 0 for none.
    int getCurSelectAtt() const { return m_nCurSelectAtt; }
    /// The fund total as four digits: the thousands and above, then hundreds, tens and units.
    static std::array<int64_t, 4> getNumLst(int64_t total);

private:
    void initTop(bool first);
    void onActClicked(CheckBox& tab);
    void initMid(int activityId);
    void initHeader(Node& board, int activityId);
    void dealwithPageToView(int activityId);
    void onNextClicked();
    bool showsRed(int activityId) const;

    // ---- The treasure bowl
    void onJuClicked(Node& button);

    // ---- The growth fund: its own rewards, and the rewards of all players
    /// A sub-tab chosen, by the hub or the player.
    void onSubCbClicked(CheckBox& tab);
    /// The sub-tab's red counts, digits and list.
    void initFundPage(int subTab);
    void initSubLv(const std::vector<ActivityContent>& own);
    void initItem2(Node& cell, const ActivityContent& record, int position, bool focused);
    void initBottom3(int activityId, const std::vector<ActivityContent>& list, bool force);
    Ref<Widget> initSimpleItem(const ActivityContent& record);
    /// A content cell's styles, rewards and its go and claim buttons.
    void finishCell(Node& cell, Text& progress, const ActivityContentRow& content);

    // ---- Four-pick-one
    void initAttendantAct(int activityId);
    void updateAttendantActView(int activityId, int kind);
    void initAttendanActView(int activityId, int kind);
    void onSelectAttendant(int index, const std::vector<int>& options, int kind);
    void onClickChoseAttendant(const std::vector<int>& options);

    // ---- The board's content list and its cells
    /// Fills the content list of the board of `activityId` from `list`, else from the store. The list is rebuilt
    /// only for another activity, a record marked new, or `force`; cells appear two at a time.
    void initBottom(int activityId, std::optional<std::vector<ActivityContent>> list = {}, bool force = false);
    /// The cells of one record by its content's kind; none for a kind without a cell.
    std::vector<Ref<Widget>> createItem(int contentId, int activityId, const ActivityContent& record, int n);
    Ref<Widget> createSimpleItem(const ActivityContent& record);
    Ref<Widget> createRMBItem(const ActivityContent& record);
    void initRMBItem1(Node& cell, const ActivityContent& record);
    void initRMBItem2(Node& cell, const ActivityContent& record);
    /// The countdown to `expire_time`, then the conditions of `buy_con`.
    void initTime(Node& cell, const ActivityContent& record);
    Ref<Widget> createGotoItem(const ActivityContent& record);
    Ref<Widget> createCopyItem(const ActivityContent& record);
    Ref<Widget> createExchangeItem(const ActivityContent& record);
    Ref<Widget> createExchangeItem2(const ActivityContent& record);
    /// One cell per counted login day, each with that day's rewards.
    std::vector<Ref<Widget>> createSignInItems(const ActivityContent& record);
    Ref<Widget> createRewardItem(const AttrTriple& thing, int discount = 0);
    /// The go and claim buttons of every cell; the button's tag is its content.
    void onGoClicked(Node& button);
    void onGetRewardClicked(Node& button);
    /// The price button of a pack sold for money.
    void onBuyRmbPack(int contentId, bool limited);
    void stopPendingCells();
    /// The list that shows the board of that activity; none for a page view.
    ListView* boardList(int activityId);

    ActivityCom& ctrler_;
    ActivityDB& db_;
    int curActIdx_ = 1;
    Weak<CheckBox> curCb_;
    int actId_ = 0;
    int curActId_ = 0;
    int subCb_ = 1;
    Weak<Action> countdown_;
    /// The cells still to be made for the list being built.
    std::vector<std::pair<Weak<Node>, Weak<Action>>> pendingCells_;
    Weak<Node> pan4_;
    /// The bowl whose page is shown, by content kind; 0 while none is.
    int bowlKind_ = 0;
    Weak<Action> bowlCountdown_;
    int m_nCurSelectAtt = 0;
    int m_bInitAttActContentId = 0;
    /// The content kind of the four-pick-one phase shown.
    int attKind_ = 0;
    Weak<Action> attCountdown_;
};
