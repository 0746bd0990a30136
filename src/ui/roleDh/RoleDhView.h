#pragma once

#include <set>

#include "data/GameSystemCom.h"
#include "ui/common/UIer.h"
#include "ui/roleDh/RoleDhCom.h"
#include "util/component/MultiSizeItemScrollViewListControlorV.h"

class ProgressTimer;
class Spine;

/// A row of the rank view's task list: a title, a task (or the prayer), a gain way or a gift bag.
struct DhListRow {
    enum Kind { Title = 1, Task = 2, GainWay = 3, GiftBag = 4 };
    Kind widget_type = Title;
    std::string titleStr;
    DhTaskRecord task;
    /// The prayer row has no task id.
    bool isPrayer = false;
    ActContent content;
    GameSystemData way;
    int value = 0;
    int star_num = 1;
    bool is_open = false;
    bool operator==(const DhListRow& other) const { return this == &other; }

    /// The state by which the list jumps: a claimable task or gift bag.
    int state() const;
};

/// The player's cultivation rank: the current rank on one page, the way to the next on the other.
class RoleDhView : public UIer {
public:
    enum State { curDh = 1, nextDh = 2 };

    RoleDhView(BaseCom* ctrler, int state = 0);
    void notify(Topic topic, const EventData& data) override;
    void destroy(Task closed = {}) override;
    /// The task list stays where the player left it, whatever the guide points at in it.
    void moveToWidget(Node& widget) override;
    /// Scrolls the list to the task whose id is the first element.
    void jumpToItem(const std::vector<int>& ids);

    int getCurState() const { return curState_; }
    /// A guide step on the page that is not shown is done: the player has turned it already; so is a task's 前往 or
    /// 领取 that is no more to tap.
    bool checkViewGuideCanSkip(Node& widget, int guideId) override;
    /// "task/ID" and "claim/ID": the 前往 and the 领取 of that task's row, which the list brings into view; the list
    /// itself for a task done or claimed already.
    Node* seekGuideWidget(std::string_view path) override;
    /// Where pearl `pearl` (from 1) of a gain rises to, beside where the pearls start.
    static Vec2 pearlOffset(int pearl);

private:
    static int getDefaultState();
    static std::string stateKey();
    void bindWidgets();
    void onChangeState(int state);
    void updatePanState();

    // ---- Page 1
    void updateCurDhView();
    void updateDhAward();
    void updateWarShipState(bool pop);
    void updateCurInfo(int rankId, bool pop);
    void panelRollIn();
    void flyDhFuncList();
    void onWorshipBox(std::vector<int> pending);
    void playGetBoxAward(Spine& box, Task then);

    // ---- Page 2
    void updateNextDhView();
    void updateSysOpenPreview();
    void updateDhExpBottom();
    double expRatio() const;
    void updateExpProgress(bool animated = false, Task done = {});
    void moveTaskInfoList();
    void updateDhFuncList(Node& model, Node& list, int rankId, bool pixels);
    void updateDhTaskView(bool jump = false);
    static DhListRow getPrayItem();
    std::vector<DhListRow> getGainList() const;
    void updateTaskLvItem(Node& row, const DhListRow& item, int index);
    void createTitleItem(Node& row, const DhListRow& item);
    void createTaskItem(Node& row, const DhListRow& item);
    void initGiftBagItem(Node& row, const DhListRow& item);
    void initItemWithData(Node& row, const DhListRow& item);
    void onGiftGo(const DhListRow& item);
    void onGoClicked(const DhListRow& item);
    void buyTimes(int dungeonId);
    void openDhPreview();

    // ---- Flows
    void onSubmit(Node& row, int taskId);
    void onGetDhExp(const Event& event);
    void onViewClose(const Event& event);
    void checkShowGetExp();
    void blinkItem();
    void showGetDhAnim(Task followUp);
    void showCollect(Vec2 start, Vec2 end, Task arrived);
    void scaleRemoveItem();
    void showAddExpTips(int64_t amount);
    void showDhExpFull();
    void onUpgradeDh();
    void onDhUpgraded();
    Spine& checkCreateShowSpine();
    void showJuanzhou(int rankId);
    void showUpgrade(std::vector<std::string> names);
    void showStarUpgrade(int rankId);

    int curState_ = curDh;
    bool canClickDhBox_ = true;
    bool updateTaskListNow_ = true;
    bool rollIn_ = true;
    int64_t oldDhExp_ = 0;
    Weak<Node> curSelectedItem_;
    bool shouldShowGetDhExpAction_ = false;
    bool guidePaused_ = false;
    /// The guide waits from a rise until the new rank's page shows, and from a claim until the list is drawn again,
    /// so that it does not take the page or the rows being left for those that come.
    bool risePaused_ = false;
    bool claimPaused_ = false;
    static void holdGuide(bool& hold, bool held);
    std::vector<DhListRow> taskDataList_;
    std::set<int> giftActContentIdsMap_;
    MultiSizeItemScrollViewListControlorV<DhListRow> taskLvControl_;
    std::optional<double> taskLvBaseHeight_;
    double taskLvBaseY_ = 0;
    double markPercent_ = 0;
    Weak<Spine> worshipBoxSpine_;
    Weak<Spine> showSpine_;
    Weak<ProgressTimer> ring_;
    Weak<Node> panCur_;
    Weak<Node> panNext_;
};
