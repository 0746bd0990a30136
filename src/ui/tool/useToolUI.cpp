/*
 * Lets the player pick a count on a slider and sends one request for it. Both constructors work
 * out a maximum and a starting count and pass them to show, which loads the layout and binds the
 * slider. The slider's callback keeps count_ up to date, and confirming sends that count with the
 * request that mode_ selects.
 */
#include "ui/tool/useToolUI.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/StringTable.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/tool_views.h"
#include "ui/wards/TavernCom.h"

namespace {

using enum E_USE_TOOL_MODE;

/// Negative when more chips are held than the attendant's star takes.
int64_t missingChips(int attendantTid) {
    // With a cost of 30 and 12 chips held the result is 18; with 50 held it is -20.
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(attendantTid);
    return saturatingSub(int64_t(AttendantStarConfig.get(attendant.star).chips_cost),
                         Game.toolDB->getToolNum(attendant.chip_id));
}

}  // namespace

useToolUI::useToolUI(const ToolData& stack, std::optional<E_USE_TOOL_MODE> mode, const UseToolParams& params)
    : mode_(mode.value_or(tool_views::isTalismanSpirit(stack) ? TALISMAN : USE_TOOL)),
      params_(params),
      tid_(stack.tool_tid) {
    const bool composes = ToolDB::isShowComposeInBag(tid_);
    const int64_t held = Game.toolDB->getToolNum(tid_);
    // Composing is bounded by the chips in the stack and ignores nMaxUseNum. Otherwise the smaller
    // bound counts: 7 held with a limit of 5 gives 5, without a limit 7.
    const int64_t maximum =
        composes ? tool_views::possibleComposes(stack) : std::min(held, params.nMaxUseNum.value_or(held));
    show(AttrTriple::item(tid_), composes ? "smelt_combine" : "common_use", maximum, presetFor(stack, maximum));
}

// tid_ stays 0 here, because this mode's request goes by contentId. The caption is set after show,
// which loads the layout it belongs to.
useToolUI::useToolUI(const UseToolParams& params) : mode_(ACTECHANGE), params_(params) {
    const int64_t maximum = params.nMaxUseNum.value_or(1);
    show(params.award, "common_exchange", maximum, maximum);
    at<Text>("labCaption").setString(stringCfgCom.content("common_exchange_num"));
}

int64_t useToolUI::presetFor(const ToolData& stack, int64_t maximum) const {
    if (mode_ == UNIVERSAL) return params_.award.num;
    if (mode_ == EXCHANGE) {
        // A shortfall of 0 is returned as it is; a negative one falls through to the general rule
        // below.
        if (const int64_t missing = missingChips(params_.attendant_id); missing >= 0) return missing;
    }
    return stack.batch_min ? 1 : maximum;
}

void useToolUI::show(const AttrTriple& thing, std::string_view actionKey, int64_t maximum, int64_t preset) {
    loadLayout("ui/tool/useToolUI", ViewType::partScr);
    tool_views::showThing(at("card"), thing);
    at("cell/labNum").setVisible(thing.num > 0);
    for (const char* name : {"labTitle", "btnOk"}) at<Widget>(name).setContent(stringCfgCom.content(actionKey));
    onClick("btnOk", &useToolUI::onConfirm);

    // This must come before the clamp below, whose upper bound may not be less than 0; the
    // callback also captures the corrected value.
    maximum = std::max<int64_t>(maximum, 0);
    const auto onChanged = [this, maximum](int64_t count) {
        count_ = count;
        at<Text>("labCount").setString(formatText("%s/%s", count, maximum));
        at<Widget>("btnOk").changeEnabled(count != 0);
    };
    // A preset above the maximum starts at the maximum: 18 wanted with 12 possible starts at 12.
    ComponentRender::renderSlider(at("picker"), {0, maximum, std::clamp<int64_t>(preset, 0, maximum)},
                                  {this, onChanged});
}

void useToolUI::onConfirm() {
    send();
    destroy();
}

void useToolUI::send() const {
    switch (mode_) {
        case USE_TOOL: return Game.toolCom->reqToUseItemByTid(tid_, count_);
        case EXCHANGE: return Game.tavernCom->reqToExchangeChip(params_.attendant_id, count_);
        case TALISMAN: return Game.talismanCom->reqCombineTalisman(tid_, count_);
        case UNIVERSAL: return Game.toolCom->reqToExchange(tid_, count_, params_.award.type, params_.award.subtype);
        case ADDSPITE: return Game.attendantCom->reqAddAttSpirit(params_.attendant_id, count_);
        case ACTECHANGE: return Game.actCom->c2sActivityExChange(params_.contentId, count_);
        case BUY_CHIP: return;
    }
}
