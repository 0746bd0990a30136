/*
 * Keeps the stacks by id and derives two summaries from them, the totals by tid and the tids that
 * are ready to compose. A full list replaces the stacks and a push changes some of them; both then
 * run `updateTotalNum`, so lookups need not count. Anything new that writes `items_` must do the
 * same. After a push the update event is put off, while the gains are dealt with at once.
 */
#include "ui/tool/ToolDB.h"

#include "Game.h"
#include "config/CanpuExchangeConfig.h"
#include "config/RecoverConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "ui/equip/EquipDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/gain_feedback.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/tool/ToolCom.h"
#include "util/sound_util.h"
#include "util/table_util.h"

GAME_MODULE(ToolDB)

namespace {

bool isOnPage(int itemPage, int page) {
    return page == toInt(E_BAG_PAGE::ALL) || itemPage == page;
}

// Only a RECOVER gift that has a row can be full. With a limit of 100, both 100 and 120 are full
// and 99 is not.
bool isFullCounter(const AttrTriple& gift) {
    const RecoverRow* counter = gift.type == E_ROLE_ATTR_TYPE::RECOVER ? RecoverConfig.find(gift.subtype) : nullptr;
    return counter && Game.playerDB->getRoleRecoverValue(gift.subtype) >= counter->limit;
}

}  // namespace

void ToolDB::onProtocol(const s2c_item_list& reply) {
    items_.clear();
    // Emptied so that `updateTotalNum` compares with nothing: a list with an item ready to compose
    // then notifies even if the same items were ready before.
    composeReady_.clear();
    for (const ItemRecord& record : reply.item_list) items_[record.id] = parseToolData(record);
    updateTotalNum();
    Game.dispatchCustomEvent(GlobalEvent::ON_TOOL_UPDATE);
}

void ToolDB::onProtocol(const s2c_item_update& push) {
    const std::vector<GainedTool> gains = updateToolList(push);
    updateTotalNum();
    scheduleUpdateEvent();
    dealWithShowGetGoodsView(gains, push.source);
}

void ToolDB::clear() {
    items_.clear();
    totals_.clear();
    composeReady_.clear();
    // A waiting update must not fire for the bag that was just emptied.
    unschedule(pendingUpdate_);
}

std::vector<GainedTool> ToolDB::updateToolList(const s2c_item_update& push) {
    std::vector<GainedTool> gains;
    for (const ItemRecord& record : push.update_items) {
        // An unknown id gets an empty stack here, so its whole number counts as gained; a stack
        // that goes from 3 to 5 gains 2. The comparison has to come before the record overwrites
        // the old number.
        ToolData& stack = items_[record.id];
        if (record.num > stack.tool_num)
            gains.push_back({record.id, record.tid, saturatingSub(record.num, stack.tool_num)});
        stack = parseToolData(record);
    }
    for (const DeletedItem& deleted : push.del_items) {
        if (items_.erase(deleted.id) == 0) printLog("bag", "stack %d of item %d is not held", deleted.id, deleted.tid);
    }
    return gains;
}

void ToolDB::updateTotalNum() {
    totals_.clear();
    for (const auto& [id, stack] : items_)
        totals_[stack.tool_tid] = saturatingAdd(totals_[stack.tool_tid], stack.tool_num);
    std::set<int> ready;
    for (const auto& [tid, total] : totals_) {
        if (isEnoughToCompose(tid, total)) ready.insert(tid);
    }
    // Stores the new set before notifying, so a listener that asks for red dots sees it; an
    // unchanged set notifies nobody.
    if (std::exchange(composeReady_, ready) != ready) Game.notify(GlobalEvent::ON_COMPOSE_NUM_CHANGE);
}

void ToolDB::scheduleUpdateEvent() {
    if (pendingUpdate_) return;
    pendingUpdate_ = doSthDelay([this] {
        // Reset before the events, so that a push handled while they run can schedule another
        // update.
        pendingUpdate_ = {};
        Game.dispatchCustomEvent(GlobalEvent::ON_TOOL_UPDATE);
        Game.notify(cmd::ItemUpdate);
    });
}

void ToolDB::dealWithShowGetGoodsView(const std::vector<GainedTool>& gains, std::optional<E_SOURCE> source) {
    // A return here also leaves out `ON_TOOL_ADD`, while a shielded source or an unlisted item
    // loses only its tip.
    if (gains.empty() || !source || AttrCom::checkShowGetGoodsView(source)) return;
    for (const GainedTool& gain : gains) {
        const auto show = [gain] {
            common_util::playSoundByConfig("all_get_item");
            Game.attrCom->showGetToolTip(AttrTriple::item(gain.tool_tid, gain.tool_num));
        };
        if (!isShieldedSource(*source) && ItemConfig.contains(gain.tool_tid))
            gain_feedback::present(*source, {this, show});
    }
    Game.dispatchCustomEvent(GlobalEvent::ON_TOOL_ADD, ToolAdd{.list = gains, .source = *source});
}

int64_t ToolDB::getToolNum(int tid) const {
    return table_util::valueOr(totals_, tid);
}

const ToolData* ToolDB::getToolDataById(int64_t id) const {
    return table_util::findIn(items_, id);
}

ToolData ToolDB::getToolDataByTid(int tid, std::optional<int64_t> num) const {
    ToolData tool = parseToolData({.tid = tid, .num = num.value_or(getToolNum(tid))});
    tool.id = getToolSidByTid(tid);
    return tool;
}

std::optional<int64_t> ToolDB::getToolSidByTid(int tid) const {
    const ToolData* soonest = nullptr;
    for (const auto& [id, stack] : items_) {
        // Strictly less, so of equal times the lowest id wins, as the map is in order of id. With
        // times 300 and 0, the stack with 0 is taken.
        if (stack.tool_tid == tid && (!soonest || stack.time_can_use < soonest->time_can_use)) soonest = &stack;
    }
    return soonest ? soonest->id : std::nullopt;
}

std::vector<ToolData> ToolDB::getToolListByPage(Code page) const {
    std::vector<ToolData> stacks;
    for (const auto& [id, stack] : items_) {
        if (isOnPage(stack.page, page)) stacks.push_back(stack);
    }
    // False sorts before true, hence the negation. The id comes last to settle ties, since this
    // sort is not stable.
    std::ranges::sort(stacks, {}, [](const ToolData& stack) {
        return std::tuple(!stack.use_in_bag, stack.order, stack.tool_tid, stack.id);
    });
    return stacks;
}

bool ToolDB::checkCanComposeRed(Code page) const {
    return std::ranges::any_of(composeReady_, [page](int tid) { return isOnPage(ItemConfig.at(tid).page, page); });
}

bool ToolDB::checkHasTalismanCanCombine() const {
    return Game.talismanDB->checkHasTalismanCanCombine();
}

int ToolDB::getToolRedNum() const {
    // Adds nothing up: the answer is 1 if any of the three holds and 0 otherwise.
    return Game.equipDB->checkEquipToolRedDot() || checkHasTalismanCanCombine() || checkCanComposeRed(E_BAG_PAGE::ALL);
}

ToolDB::UseFunc ToolDB::getUseToolFunc(int tid) const {
    if (tid == kRenameCard) return {this, [] { Game.playerCom->openRoleChangeNameUI(); }};
    const ItemRow& item = ItemConfig.get(tid);
    if (item.isChooseOne()) return {this, [](int chosen) { Game.toolCom->openToolExchangeUI(chosen); }};
    // One full counter is enough to put a tip in place of the use. The search runs from the back,
    // so of several full ones the last listed is named.
    const auto full = std::find_if(item.effect_param.rbegin(), item.effect_param.rend(), isFullCounter);
    if (full == item.effect_param.rend()) return {};
    return {this, [name = Game.attrCom->getName(*full)] { Game.tipMsg(stringCfgCom.contentfmt("tool_tips_4", name)); }};
}

CanpuPlan ToolDB::calcCanpuExchange(int tid, int64_t need) const {
    return planCanpuExchange(tid, need, [this](int material) { return getToolNum(material); });
}
