/*
 * Lets the player choose attendants for one trial, previews the likely results and sends the
 * choice. init builds the slots and recommendation tags from the trial's config row. A click on a
 * slot opens the selector, whose answer replaces m_tSelectAttId, and updateView redraws the slots
 * and the preview from that list. The reply to the sent choice goes to m_fCb, and the view closes.
 */
#include "ui/mystery/CCMysteryAttrTrigger.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "util/view_util.h"

namespace {
constexpr double kSlotGap = 20;
constexpr double kTagPadding = 44;
}  // namespace

CCMysteryAttrTrigger::CCMysteryAttrTrigger(int64_t logicId, int trialId, MysteryLogicCom::GearResult onResult)
    : m_nLogicId(logicId), m_nId(trialId), m_fCb(std::move(onResult)) {
    bindWidgets();
    init();
}

void CCMysteryAttrTrigger::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryAttrTrigger", ViewType::partScr);
    onClick("panMain/btnSend", [this] { onClickBtnSend(); });
}

void CCMysteryAttrTrigger::init() {
    row_ = mysteryAttTriggerConfig.find(m_nId);
    at<Text>("panMain/labRes").setString("");
    Node& recommend = at("panMain/panRecom");
    // Without a config row the view stays blank and has no slots; onClickItem and updateView check
    // row_ again for this case.
    if (!row_) {
        at<Text>("panMain/panTitle/labName").setString("");
        at<Text>("panMain/labDesc").setString("");
        recommend.setVisible(false);
        return;
    }
    at<Text>("panMain/panTitle/labName").setString(row_->name);
    at<Text>("panMain/labDesc").setString(row_->desc);

    Node& list = at("panMain/panAttList");
    common_util::Widgets slots;
    for (int k = 1; k <= row_->max_att_count; ++k) {
        const Ref<Node> slot = at("item").deepClone();
        slot->setTag(k);
        slot->setName("slot" + std::to_string(k));
        // The list keeps the clone alive; slots_ and the layout vector only refer to it.
        list.addChild(slot);
        onClick(*slot, [this, k] { onClickItem(k); });
        slots_.push_back(*slot);
        slots.push_back(slot.get());
    }
    common_util::compose_and_center_widgets(slots, list, {.gap = kSlotGap});

    common_util::Widgets row{&recommend.at("panText")};
    for (int type : row_->recommend) {
        const Ref<Node> tag = at("itemRecom").deepClone();
        const AttendantTypeRow* kind = AttendantTypeConfig.find(type);
        auto& label = tag->at<Text>("labTxt");
        label.setString(kind ? kind->type_name : std::string());
        // A label 60 pixels wide gives a tag of 104.
        tag->setContentWidth(kTagPadding + common_util::getStringPXSize(label.getString(), label.getFontSize()).width);
        recommend.addChild(tag);
        row.push_back(tag.get());
    }
    Node& none = recommend.at("labNotRecom");
    none.setVisible(row_->recommend.empty());
    // Joins the row only when visible, so a hidden label takes no room in the layout.
    if (none.isVisible()) row.push_back(&none);
    common_util::compose_widgets_leftAlign(row, recommend);
    updateView();
}

// The slot number is not needed, as the selector edits the whole choice at once.
void CCMysteryAttrTrigger::onClickItem(int /*slot*/) {
    if (!row_) return;
    Game.mysteryLogicCom->openAttTriggerSelectUI({.tRecommend = row_->recommend,
                                                  .tSelectList = m_tSelectAttId,
                                                  .maxCont = row_->max_att_count,
                                                  .cb = {this, [this](const std::vector<int>& chosen) {
                                                             m_tSelectAttId = chosen;
                                                             updateView();
                                                         }}});
}

void CCMysteryAttrTrigger::updateView() {
    if (!row_) return;
    std::vector<MysteryTrialAttendant> sent;
    for (size_t k = 0; k < slots_.size(); ++k) {
        Node* slot = slots_[k].get();
        if (!slot) continue;
        // The choice fills the slots from the first: with 3 slots and 2 attendants, k 0 and 1 show
        // heads and k 2 shows the add sign.
        const bool chosen = k < m_tSelectAttId.size();
        Node& head = slot->at("panHead");
        head.setVisible(chosen);
        slot->at("panAdd").setVisible(!chosen);
        if (!chosen) continue;
        const int tid = m_tSelectAttId[k];
        decorator::initAttendantHead(head, tid);
        const AttendantData* attendant = Game.attendantDB->findAttendant(tid);
        // An attendant the store does not know still counts in the preview, with power 0.
        sent.push_back({.tid = tid, .power = attendant ? int64_t(attendant->power) : 0});
    }
    std::string names;
    for (int result : row_->likelyResults(sent)) {
        // Two likely results read as "A/B"; with none, the line below is blank.
        if (!names.empty()) names += "/";
        names += row_->resultName(result);
    }
    at<Text>("panMain/labRes")
        .setString(names.empty() ? std::string() : stringCfgCom.contentfmt("mystery_dup_tips2", names));
}

void CCMysteryAttrTrigger::onClickBtnSend() {
    // Ignores further presses until the reply arrives, so one choice is not sent twice.
    if (waiting_) return;
    if (m_tSelectAttId.empty()) {
        Game.tipMsg(stringCfgCom.content("mystery_dup_tips3"));
        return;
    }
    const MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
    // Raised only while an instance is running, since just the reply lowers it again; otherwise
    // the button stays live. It is set before the request, so the reply's reset comes after it.
    waiting_ = instance && instance->isRuning();
    Game.mysteryLogicCom->reqMysteryGearOpen(m_nLogicId, {m_tSelectAttId.begin(), m_tSelectAttId.end()},
                                             {this, [this](const s2c_mystery_trigger_res& reply) {
                                                  waiting_ = false;
                                                  // The callback is a member of this view, so it runs
                                                  // before destroy.
                                                  m_fCb(reply.res);
                                                  destroy();
                                              }});
}
