/*
 * Keeps the training slots the server has opened and derives from them what the views show. The
 * slots are filled by setGridInfo and then updated by pushes; requests send an action and leave
 * the stored slots alone, so a view sees a change only after the push. The slot list also mixes in
 * positions that are not open yet, judged by building level and VIP level. The remaining methods
 * count and sort attendants, reckon the cost in experience cards and open the views.
 */
#include "ui/mainhall/CCJuLingTaiCom.h"

#include <cmath>

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/ConvergerConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingJuLingTai.h"
#include "ui/mainhall/CCJuLingTaiOpt.h"
#include "ui/mainhall/CCJuLingTaiSelectView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolDB.h"

GAME_MODULE(CCJuLingTaiCom)

namespace {

using enum JLT_ITEM_STATE;

int64_t now() {
    return int64_t(TimeUtil.getCurTimeStamp());
}

// Sort key for the slot list: open slots first, then those that can be unlocked, then the locked
// ones.
int groupOf(JLT_ITEM_STATE state) {
    return state == NEED_UNLOCK ? 1 : state == LOCKED ? 2 : 0;
}

}  // namespace

CCJuLingTaiCom::CCJuLingTaiCom() {
    registerNetHandler(cmd::TrainingSlots, [this](const s2c_training_slots& push) { onGridUpdate(push); });
}

void CCJuLingTaiCom::clear() {
    gridInfo_.clear();
}

void CCJuLingTaiCom::setGridInfo(const std::vector<TrainingSlot>& grids) {
    // A full replacement: slots missing from the new list disappear. onGridUpdate, by contrast,
    // overwrites just the slots it is sent and keeps the others.
    gridInfo_.clear();
    for (const TrainingSlot& slot : grids) gridInfo_[slot.id] = slot;
}

void CCJuLingTaiCom::onGridUpdate(const s2c_training_slots& push) {
    for (const TrainingSlot& slot : push.conveger) gridInfo_[slot.id] = slot;
    // Sent on only after the map is updated, so that a listener asking for the slot list already
    // gets the new state.
    Game.notify(cmd::TrainingSlots, push);
}

// ---- Requests; the slots change only by push 31008

void CCJuLingTaiCom::reqUnlock(int pos) {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(kTrainingSystem, true)) return;
    request(cmd::TrainingUnlock, {pos});
}

void CCJuLingTaiCom::reqSelectToTrain(int pos, int attTid) {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(kTrainingSystem, true)) return;
    request(cmd::TrainingSelect, {pos, attTid}, [attTid](const CodeReply& reply) {
        // A tid of 0 marks an empty slot, so there is no attendant to name in the message.
        if (reply.code != 0 || attTid == 0) return;
        Game.tipMsg(stringCfgCom.contentfmt("slg_jlt_att_train", Game.attendantDB->getAttendantDataByTid(attTid).name));
    });
}

void CCJuLingTaiCom::reqUseExpCard(int attTid, int64_t count) {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(kTrainingSystem, true)) return;
    request(cmd::TrainingUseCard, {attTid, count}, [](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.tipMsg(stringCfgCom.content("slg_jlt_tool_succ"));
        // Carries no data; it only tells listeners that cards were used.
        Game.notify(cmd::TrainingUseCard, Value());
    });
}

// ---- What the views show

std::vector<TrainingSlotEntry> CCJuLingTaiCom::getPosDataList() const {
    std::vector<TrainingSlotEntry> entries;
    for (const auto& [id, slot] : gridInfo_) {
        entries.push_back({.pos = id,
                           .attId = slot.att_tid,
                           .state = slot.att_tid == 0 ? NEED_TRAIN : TRAINING,
                           .startTime = slot.start_time,
                           .endTime = saturatingAdd(slot.start_time, int64_t(kRunSeconds))});
    }
    const int level = Game.ccBuildingCom->getBuildingJuLingTai().lv;
    const int vip = Game.playerDB->getVip();
    bool levelLockShown = false;
    bool vipLockShown = false;
    const int rows = int(ConvergerConfig.getIds().size());
    for (int pos = 1; pos <= rows; ++pos) {
        const ConvergerRow* row = ConvergerConfig.find(pos);
        // Open positions were added above, so only the ones not yet open are judged here.
        if (!row || gridInfo_.contains(pos)) continue;
        TrainingSlotEntry entry{.pos = pos, .cost = {E_CURRENCY_ATTR::GOLD, row->cost}};
        const bool levelMet = level >= row->converger_lv;
        const bool vipMet = vip >= row->vip_lv;
        // At most one level lock and one VIP lock are shown, the first found in position order. At
        // building level 5 with VIP met, a slot that needs level 6 is listed, and a later one that
        // needs level 8 is skipped. Positions failing both conditions are skipped too.
        if (!levelLockShown && !levelMet && vipMet) {
            levelLockShown = true;
            entry.state = LOCKED;
            entry.conditionStr = stringCfgCom.contentfmt("slg_jlt_unlock_lv", row->converger_lv);
        } else if (!vipLockShown && levelMet && !vipMet) {
            vipLockShown = true;
            entry.state = LOCKED;
            entry.conditionStr = stringCfgCom.contentfmt("slg_jlt_unlock_vip", row->vip_lv);
        } else if (levelMet && vipMet) {
            entry.state = NEED_UNLOCK;
            entry.conditionStr = stringCfgCom.content("slg_jlt_can_unlock");
        } else {
            continue;
        }
        entries.push_back(entry);
    }
    // The sort is stable, so within each group the entries stay in the order they were added.
    std::ranges::stable_sort(entries, {}, [](const TrainingSlotEntry& entry) { return groupOf(entry.state); });
    return entries;
}

bool CCJuLingTaiCom::isFull(const AttendantData& attendant) {
    // Needs both the highest level allowed at present and a filled experience bar; at that level
    // with a partly filled bar, an attendant can still train.
    return attendant.level >= Game.ccBuildingCom->getAttMaxLv() &&
           attendant.exp >= AttendantRules::getAttendantLevelExp(attendant.level);
}

std::vector<AttendantData> CCJuLingTaiCom::getSortedAttList() const {
    std::vector<AttendantData> list = Game.attendantDB->getAttendantsList();
    // Attendants already in a slot are left out, so none can be picked for a second one.
    std::erase_if(list, [this](const AttendantData& attendant) {
        return std::ranges::any_of(gridInfo_, [&](const auto& each) { return each.second.att_tid == attendant.tid; });
    });
    // Whatever is not full counts as short, so that the order is strict and whole.
    std::ranges::stable_sort(list, [](const AttendantData& a, const AttendantData& b) {
        const bool fullA = isFull(a);
        const bool fullB = isFull(b);
        // Attendants that are not full come first: one at level 30 with room left stands before a
        // full one at level 40. Within each half the higher level leads, then the greater
        // experience.
        if (fullA != fullB) return fullB;
        if (a.level != b.level) return a.level > b.level;
        return a.exp > b.exp;
    });
    return list;
}

int CCJuLingTaiCom::getTrainFullExpAttNum() const {
    return int(std::ranges::count_if(gridInfo_, [](const auto& each) {
        // The tid is tested first, so empty slots never reach the attendant lookup.
        return each.second.att_tid > 0 && isFull(Game.attendantDB->getAttendantDataByTid(each.second.att_tid));
    }));
}

int CCJuLingTaiCom::getTrainOverAttNum() const {
    const int64_t at = now();
    return int(std::ranges::count_if(gridInfo_, [at](const auto& each) {
        // Finished means that at least kRunSeconds have passed since the start; a start time still
        // ahead gives a negative difference and does not count.
        return each.second.att_tid > 0 && saturatingSub(at, each.second.start_time) >= kRunSeconds;
    }));
}

int CCJuLingTaiCom::getNeedTrainNum() const {
    return int(std::ranges::count_if(gridInfo_, [](const auto& each) { return each.second.att_tid == 0; }));
}

double CCJuLingTaiCom::getAttAddExpPerMin() {
    return double(Game.slgCom->getParams().exp_min);
}

AttrTriple CCJuLingTaiCom::getUpgradeToNextLvCostTool(int attTid, bool quickUse) {
    if (!quickUse) return getExpCardCost();
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(attTid);
    const int64_t missing = AttendantRules::getMissingExp(attendant.level, attendant.exp);
    const double perCard = double(kCardMinutes) * getAttAddExpPerMin();
    // Until the world's parameters arrive the rate is 0, and nothing can be reckoned: one card.
    int64_t count = perCard > 0 ? clampedTo<int64_t>(std::ceil(double(missing) / perCard)) : 1;
    // Limited to the cards owned, and only afterwards raised to at least 1. With 3 cards in stock,
    // a need of 4 becomes 3; with none in stock, the cost still names one card.
    count = std::min(count, Game.toolDB->getToolNum(kExpCard));
    return AttrTriple::item(kExpCard, std::max<int64_t>(count, 1));
}

// ---- Views

void CCJuLingTaiCom::openJuLingTaiOpt(std::optional<int> clickParam, Vec2 worldPos) {
    openView<CCJuLingTaiOpt>(this, clickParam, worldPos);
}

void CCJuLingTaiCom::openJuLingTaiView() {
    openView<CCBuildingJuLingTai>(this);
}

void CCJuLingTaiCom::openSelectAttView(int pos) {
    openView<CCJuLingTaiSelectView>(this, pos);
}
