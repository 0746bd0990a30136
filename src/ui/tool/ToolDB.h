#pragma once

#include "lib/BaseCom.h"
#include "protocol/item.h"
#include "ui/tool/ToolData.h"

struct CanpuPlan;

/// The client's copy of the bag; it turns the bag's changes into tips, sounds and events. A "tid" is a row of
/// `ItemConfig`, and an "id" is a stack.
class ToolDB : public BaseCom {
public:
    /// What the client does with an item in place of asking the server to use it.
    using UseFunc = Callback<void(int tid)>;

    // ---- What the server says
    /// Replaces the bag, and dispatches `ON_TOOL_UPDATE` at once.
    void onProtocol(const s2c_item_list& reply);
    /// All pushes of a frame share one `ON_TOOL_UPDATE` and one notification of the views, in the next frame.
    void onProtocol(const s2c_item_update& push);
    void clear() override;

    // ---- What is held
    int64_t getToolNum(int tid) const;
    bool isHaveTool(int tid) const { return getToolNum(tid) > 0; }
    /// Null when there is no such stack; valid until the bag changes.
    const ToolData* getToolDataById(int64_t id) const;
    /// Describes that many, by default all that are held.
    ToolData getToolDataByTid(int tid, std::optional<int64_t> num = {}) const;
    /// A held stack of the item; one without a time lock, if there is any.
    std::optional<int64_t> getToolSidByTid(int tid) const;
    /// Of an `E_BAG_PAGE`: the usable stacks first, then by order and tid.
    std::vector<ToolData> getToolListByPage(Code page) const;
    int getToolListCount() const { return int(items_.size()); }

    // ---- Red dots
    bool checkToolsComposeRed(int tid) const { return composeReady_.contains(tid); }
    bool checkCanComposeRed(Code page) const;
    bool checkHasTalismanCanCombine() const;
    int getToolRedNum() const;

    // ---- Using and converting
    /// Unset for an item that is used by a request.
    UseFunc getUseToolFunc(int tid) const;
    /// How the other recruit items that are held can make `need` more of this one.
    CanpuPlan calcCanpuExchange(int tid, int64_t need) const;

    // ---- The catalogue
    static std::string getToolName(int tid);
    static std::string getToolIcon(int tid);
    static Color getToolNameColor(int tid);
    static std::string getToolColorIcon(int tid);
    static bool isCanUseInBag(int tid);
    static bool isCanUseBatch(int tid);
    static bool isBatchMin(int tid);
    static bool isShowComposeInBag(int tid);
    static bool isEnoughToCompose(int tid, int64_t count);
    static bool isAttendantCard(int tid, E_ROLE_ATTR_TYPE kind = E_ROLE_ATTR_TYPE::TOOL);
    static bool checkIsTalismanChip(int tid);
    /// These answer 0 for an item that leads to none.
    static int getCardToAttendantId(int tid);
    static int getChipToAttendantId(int tid);
    static int getItemToAttendantId(int tid);
    static int getAttendantCardId(int attendantTid);
    static int getCardToTalismanId(int tid);
    static int getTalismanIdByChipId(int tid);

private:
    static ToolData parseToolData(const ItemRecord& record);
    std::vector<GainedTool> updateToolList(const s2c_item_update& push);
    void updateTotalNum();
    void scheduleUpdateEvent();
    void dealWithShowGetGoodsView(const std::vector<GainedTool>& gains, std::optional<E_SOURCE> source);

    std::map<int64_t, ToolData> items_;
    /// By tid.
    std::map<int, int64_t> totals_;
    std::set<int> composeReady_;
    TimerId pendingUpdate_;
};
