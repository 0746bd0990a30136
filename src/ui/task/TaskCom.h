#pragma once

#include <optional>

#include "config/TaskConfig.h"
#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

struct s2c_slg_area;
struct s2c_task_boxes;
struct s2c_task_gift_offer;
struct CodeReply;

/// Fetches and hands in tasks, point boxes, achievement stages, world-area awards and award chests, and opens their
/// views.
class TaskCom : public BaseCom {
public:
    /// The daily bar's scale.
    static constexpr int kTotalAct = 100;
    /// The views that hold back the server's gift-pack offer while open.
    static constexpr const char* kOfferBlockers[] = {"ComAwardContent", "GetNewTalismanUI", "TavernUI",
                                                     "recruitSucceedUI"};

    TaskCom();

    /// Page 1 DaoHang, 2 daily (the default), 3 achievements, 4 award chests; opens once the tasks have arrived.
    void openTaskView(int page = 0);
    void openActRewardView(int boxId);
    void openAchRewardView();
    void openWorldAreaTaskUI(int area);
    void openSlgAwardBoxOpenAnim(std::optional<int> chestTid, const std::optional<AttrList>& gains);
    void openTaskCoreView();

    void reqTaskData(Task done = {});
    /// Task id 0 claims every claimable task of the kind. `failed` hears a refusal or a lost reply.
    void reqSubmitTask(TaskType kind, int taskId, Task done = {}, Task failed = {});
    void reqBoxData();
    void reqGetBox(int boxId);
    void reqAchData();
    void reqGetAchRwd(int stageId);
    void reqSlgAwardBox(bool withValue = false);
    /// Starts (0), opens (1) or opens for gold (2) a chest; nothing while another action awaits its reply.
    void reqOPSlgAwardBox(int64_t chestId, int chestTid, int op);
    /// The caller has already swapped the two chests in the store: a refusal swaps them back, and a lost reply asks
    /// for the chests again.
    void reqChangeSlgAwardIdx(int slotA, int slotB, Callback<void(int code)> done = {});
    void reqSlgWorldAreaTotalAward(int area, Callback<void(int code)> done = {});
    void reqSlgTaskData(Task done = {});
    void reqGroupBuyInfo();

    void respBoxData(const s2c_task_boxes& record);
    void respAchData(const s2c_task_boxes& record);
    /// Tells the HUD and asks the open task views to redraw.
    void refreshTaskViews();

    static int getTotalStep(TaskType kind, int taskId);
    void Goto(TaskType kind, int taskId);
    static int getTotalAct() { return kTotalAct; }
    int getCurAct() const;
    int64_t getAchPoint() const;
    int getCurStageAch() const;
    int getTotalRedNum() const;
    int getBoxRedNum() const;
    int getAchRedNum() const;
    /// The chest whose action awaits its reply.
    std::optional<int> pendingChest() const { return p_slg_award_box_id; }
    std::optional<int> pendingOffer() const { return p_ss_gift_act_con_id; }

    /// The castle's world area record of the world map, with the areas whose award was taken.
    void onProtocol(int command, const s2c_slg_area& record);
    void onGetSSGiftPack(const s2c_task_gift_offer& push);
    void tryHandleSSGiftPack();

    void update(double dt) override;
    void onDataReady() override;
    void clear() override;
    void onDisconnected() override;

private:
    std::optional<int> p_slg_award_box_id;
    std::optional<int> p_ss_gift_act_con_id;
};
