/*
 * Runs one card draw, from the offered cards to the reveal of the picked one. Each server reply
 * goes through setData(), which stores it, and then initView(), which redraws every slot from the
 * stored state. Picking a card sets m_cur_selected, which ends changing and previewing, and flips
 * that card. The view presenting the gain opens after a delay, and its closing notification makes
 * playRestAction() turn the other cards. flipped_ keeps a card from turning twice, and blocked_
 * holds back taps during the slide of a change.
 */
#include "ui/ghostDup/GhostDrawUI.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/TalismanRules.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/wards/WardsCom.h"
#include "util/common_util.h"

namespace {

using namespace GhostDupRule;

constexpr std::string_view kBackEffect = "uieffect/ghost_card_back/skeleton";
constexpr std::string_view kFrontEffect = "uieffect/ghost_card_front/skeleton";
// Out of 255, so about 39 percent: the card beneath stays readable during a preview. flip() sets
// the full 255.
constexpr double kVeilOpacity = 100;
constexpr double kFlipFollowUp = 0.7;
constexpr double kItemFadeIn = 1;
constexpr double kGotViewDelay = 1;
constexpr int kRaisedZ = 10;
constexpr int kBreachOfSkill = 9;
constexpr double kSlideOut = 200, kSlideIn = 250;
constexpr double kLevelBarMargin = 20;

// Takes the first entry of a configured price list. With an empty list there is no price:
// initView() hides the price cell and the button handlers return without sending anything.
std::optional<AttrTriple> firstPrice(int param) {
    const auto prices = systemParam<AttrList>(param);
    if (prices.empty()) return std::nullopt;
    return prices.front();
}

}  // namespace

GhostDrawUI::GhostDrawUI(GhostDupCom* ctrler, const s2c_ghost_dup_draw& record) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostDrawUI", ViewType::modal);
    for (int i = 1; Node* slot = slotAt(i); ++i) {
        for (const auto& [face, file] : {std::pair{"back", kBackEffect}, std::pair{"front", kFrontEffect}}) {
            const Ref<Spine> anim = Spine::create(file, {.ani = "animation", .isLoop = true});
            // animOf() finds the animation by this name, so it must be set before initView() first
            // touches a slot.
            anim->setName("spine");
            slot->at(formatText("%s/panAnim", face)).addChild(anim);
        }
        onClick(slot->at("back"), [this, i] { onSelect(i); });
    }
    onClick("btnChange", [this] { onBtnChangeClicked(); });
    onClick("btnShow", [this] { onBtnShowClicked(); });
    // Tapping the background closes the view only after a card has been picked; until then the tap
    // does nothing.
    onClick("panBg", [this] {
        if (m_cur_selected) destroy();
    });
    // Either of the two views that present the picked card may close, depending on whether it was
    // an attendant or a talisman.
    onNotify({"recruitSucceedUI_close", "on_close_getNewTalismanUI"}, [this] { playRestAction(); });
    onNotify({cmd::GhostDupReset}, [this] { destroy(); });
    setData(record);
    initView(false);
}

void GhostDrawUI::destroy(Task closed) {
    // Sent before the base class tears the view down, so listeners are told while it still exists.
    Game.notify("on_ghost_draw_ui_close");
    UIer::destroy(closed);
}

// Slots are named p1, p2 and so on without gaps. The loops over slots stop at the first null, so a
// missing number would cut off all slots after it.
Node* GhostDrawUI::slotAt(int index) {
    return at("panCards").getChildByName(formatText("p%s", index));
}

Spine& GhostDrawUI::animOf(Node& slot, std::string_view face) {
    return slot.at(formatText("%s/panAnim/spine", face)).as<Spine>();
}

void GhostDrawUI::setData(const s2c_ghost_dup_draw& record) {
    m_data = record;
    m_draw_type = record.type;
    m_draw_list = record.ids;
    m_change_times = record.change_times;
    m_view_times = record.view_times;
    // A reply without a total leaves the previous one standing.
    if (record.ttl_gradation) m_total_value = *record.ttl_gradation;
    // This can only raise the flag, never lower it, so reply handlers that want the cards hidden
    // clear it before calling setData(). Through it a draw that arrives with ids and a total opens
    // already previewed.
    if (!record.ids.empty() && record.ttl_gradation) m_is_show_view = true;
}

std::vector<GhostDrawUI::Card> GhostDrawUI::getList() const {
    std::vector<Card> cards;
    for (const int tid : m_draw_list) {
        if (m_draw_type == toInt(E_GHOST_DRAW_TYPE::ATTENDANT)) {
            // The card shows the attendant at maximum level and star, not as the player may own
            // it. The skill is looked up for breach 9, while the displayed breach comes from a
            // system parameter.
            rec_attendant shown{.tid = tid,
                                .level = AttendantRules::getAttendantMaxLevel(),
                                .breach = systemParam<int>(kShownBreachParam),
                                .star = AttendantRules::maxStar()};
            shown.skill = Game.attendantDB->getFinalSkillId(tid, kBreachOfSkill);
            cards.emplace_back(AttendantDB::parseAttendantData(shown));
        } else {
            cards.emplace_back(Game.talismanDB->parseTalismanData(
                {.tid = tid, .level = TalismanRules::MaxStrengLv, .star = TalismanRules::MaxStartLv}));
        }
    }
    return cards;
}

// ---- Drawing

void GhostDrawUI::initView(bool animated) {
    const std::vector<Card> cards = getList();
    // Must come before the slots are refilled, because the slide clones the old cards from them.
    if (animated) slideCards();
    for (int i = 1; Node* slot = slotAt(i); ++i) {
        if (m_is_show_view) {
            showVeiled(*slot);
        } else if (!flipped_.contains(i)) {
            showFaceDown(*slot);
        }
        // Slots count from 1 and cards from 0: slot 3 takes cards[2], and with only two cards it
        // gets null, which hides both item kinds.
        fillSlot(*slot, i <= std::ssize(cards) ? &cards[size_t(i - 1)] : nullptr);
        slot->at("item/panMark").setVisible(m_cur_selected == i);
    }
    const auto tip = [](Node& panel, std::optional<AttrTriple> price, int left) {
        panel.at("cell").setVisible(price.has_value());
        if (price) decorator::addToolAttr(panel.at("cell"), *price);
        panel.at<Text>("labLeft").setString(formatText("%s次", left));
    };
    tip(at("panChangeTip"), firstPrice(kChangePriceParam), changesLeft());
    tip(at("panShowTip"), firstPrice(kPreviewPriceParam), previewsLeft());
    const bool attendants = m_draw_type == toInt(E_GHOST_DRAW_TYPE::ATTENDANT);
    at("imgTitle1").setVisible(attendants);
    at("imgTitle2").setVisible(!attendants);
    at("panValue").setVisible(attendants);
    // Once a card is picked, the total already on display is left alone.
    if (!m_cur_selected) at<Text>("labValue").setString(formatText("%s", m_total_value));
    const bool offering = !m_cur_selected;
    at("btnChange").setVisible(offering);
    at("btnShow").setVisible(offering);
    at("panTips").setVisible(offering);
    at<Button>("btnShow").changeEnabled(!m_is_show_view);
}

void GhostDrawUI::fillSlot(Node& slot, const Card* card) {
    Node& attendant = slot.at("item/itemAttendant");
    Node& talisman = slot.at("item/itemTalisman");
    attendant.setVisible(card && m_draw_type == toInt(E_GHOST_DRAW_TYPE::ATTENDANT));
    talisman.setVisible(card && m_draw_type != toInt(E_GHOST_DRAW_TYPE::ATTENDANT));
    if (!card) return;
    if (const auto* one = std::get_if<AttendantData>(card)) {
        AttendantCom::updateCardWidget(attendant, *one);
        onClick(attendant, [skill = one->skill, tid = one->tid] {
            Game.attendantCom->openSkillDescUI(skill, {.showLevel = true, .typeOf = tid});
        });
    } else if (const auto* tal = std::get_if<TalismanData>(card)) {
        TalismanCom::updateTailsmanCardWidget(talisman, *tal);
        // The card's level label tells the power instead, on a bar a little wider than the text.
        if (auto* level = talisman.find<Text>("labLevel")) {
            // The text is set before the bar is sized, since the width is measured from it: a
            // label 60 wide gives a bar 80 wide, with the height unchanged.
            level->setString(stringCfgCom.contentfmt("talisman_tips_36", common_util::unitConvert(Value(tal->power))));
            if (Node* bar = level->getParent())
                bar->setContentSize({level->getContentWidth() + kLevelBarMargin, bar->getContentHeight()});
        }
    }
}

void GhostDrawUI::showFaceDown(Node& slot) {
    animOf(slot, "back").changeAnimation("animation", true);
    slot.at("back").setVisible(true);
    slot.at("item").setVisible(false);
    slot.at("front").setVisible(false);
}

void GhostDrawUI::showVeiled(Node& slot) {
    slot.at("back").setVisible(false);
    slot.at("item").setVisible(true);
    slot.at("front").setVisible(true);
    Spine& front = animOf(slot, "front");
    front.changeAnimation("animation", true);
    front.setOpacity(kVeilOpacity);
}

void GhostDrawUI::flip(Node& slot, Task followUp) {
    // The index is the last character of the slot's name, so "p3" gives 3; this holds only for
    // single-digit slots.
    const int index = slot.getName().back() - '0';
    // A slot turns once. Further calls return here without running their follow-up.
    if (!flipped_.insert(index).second) return;
    animOf(slot, "back").playSeq({"animation1", "animation2"});
    Node& item = slot.at("item");
    item.setVisible(true);
    // The item is made visible but fully transparent, so that the delayed step can fade it in as
    // the back disappears.
    item.setOpacity(0);
    slot.setLocalZOrder(kRaisedZ);
    doSthDelay(
        [this, weak = Weak<Node>(slot), followUp] {
            if (!weak) return;
            ActionEx::fadeIn(weak->at("item"), {.time = kItemFadeIn});
            weak->at("back").setVisible(false);
            Node& front = weak->at("front");
            front.setVisible(true);
            Spine& anim = animOf(*weak, "front");
            anim.setOpacity(255);
            anim.changeAnimation("animation3", false);
            weak->setLocalZOrder(0);
            followUp();
        },
        kFlipFollowUp);
}

void GhostDrawUI::slideCards() {
    // The old cards slide out below while the new ones come in from above; touches wait until the old are gone.
    blocked_ = true;
    // Clipping is on only for the slide, so that cards moving beyond the panel's edges are not
    // drawn outside it.
    at("panCards").setClippingEnabled(true);
    for (int i = 1; Node* slot = slotAt(i); ++i) {
        Node& item = slot->at("item");
        const Ref<Node> old = item.deepClone();
        slot->addChild(old);
        old->runAction(
            act::sequence({act::spawn({act::moveBy(0.2, {0, -kSlideOut}), act::fadeOut(0.2)}), act::removeSelf()}));
        // The item starts 250 higher and moves down by 250, ending where it was. The clone made
        // above takes the old card's exit, so one slot shows both movements.
        item.shiftBy({0, kSlideIn});
        item.setOpacity(0);
        item.runAction(act::spawn({act::moveBy(0.3, {0, -kSlideIn}), act::fadeIn(0.3)}));
    }
    // Taps return after 0.2, when the old cards are gone, though the new ones need 0.3 to settle.
    doSthDelay(
        [this] {
            blocked_ = false;
            at("panCards").setClippingEnabled(false);
        },
        0.2);
}

// ---- Picking, changing and previewing

void GhostDrawUI::onSelect(int slot) {
    if (m_cur_selected || blocked_) return;
    Game.ghostDupCom->reqToGhostDupDraw(
        slot, {this, [this, slot](const s2c_ghost_dup_draw& record) {
                   // The pick ends any preview: slots go face down first, so that the picked card
                   // has a back to turn from.
                   m_is_show_view = false;
                   setData(record);
                   // Set before initView(), which reads it to mark the slot and hide the buttons;
                   // from here on onSelect() ignores taps.
                   m_cur_selected = slot;
                   initView(false);
                   const std::vector<Card> cards = getList();
                   // If the reply has fewer cards than the slot number, there is nothing to reveal
                   // and no flip starts.
                   if (slot > std::ssize(cards)) return;
                   const Card card = cards[size_t(slot - 1)];
                   // The follow-up runs 0.7 after the flip starts and waits 1 more, so the view
                   // with the gain opens at about 1.7. The card is captured by value to outlast
                   // this handler.
                   flip(*slotAt(slot),
                        {this, [this, card] {
                             doSthDelay(
                                 [card] {
                                     if (const auto* one = std::get_if<AttendantData>(&card)) {
                                         Game.wardsCom->openRecruitSucceedUI(one->tid, {}, *one);
                                     } else {
                                         Game.talismanCom->openGetNewTalismanUI(std::get<TalismanData>(card));
                                     }
                                 },
                                 kGotViewDelay);
                         }});
               }});
    Node& hint = at("labHint");
    hint.setVisible(true);
    ActionEx::FadeInAndFadeOut(hint, {.time = 1, .delay_time_1 = 0, .delay_time_2 = 0});
}

void GhostDrawUI::playRestAction() {
    for (int i = 1; Node* slot = slotAt(i); ++i) {
        if (i != m_cur_selected) flip(*slot);
    }
}

void GhostDrawUI::onBtnChangeClicked() {
    if (blocked_) return;
    if (changesLeft() <= 0) return Game.tipMsg("没有更换次数");
    const std::optional<AttrTriple> price = firstPrice(kChangePriceParam);
    if (!price) return;
    const AttrData shown = Game.attrCom->getAttrData(*price);
    const Task confirmed{this, [this, price] {
                             // Checked on confirmation and not when the dialog opens, because the
                             // player may have spent the currency or picked a card in between.
                             if (!Game.checkEnoughAndTips({*price}) || m_cur_selected) return;
                             Game.ghostDupCom->reqToGetGhostDupDrawData(2, {this, [this](const s2c_ghost_dup_draw& r) {
                                                                                m_is_show_view = false;
                                                                                setData(r);
                                                                                // Only a change animates; the other redraws pass
                                                                                // false and swap the slots in place.
                                                                                initView(true);
                                                                            }});
                         }};
    Game.ghostDupCom->tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("ghost_dup_change_tips", price->num, shown.name),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [confirmed](bool) { confirmed(); }},
         .directCallback = confirmed},
        1);
}

void GhostDrawUI::onBtnShowClicked() {
    if (blocked_) return;
    if (previewsLeft() <= 0) return Game.tipMsg("没有预览次数");
    const std::optional<AttrTriple> price = firstPrice(kPreviewPriceParam);
    if (!price) return;
    const AttrData shown = Game.attrCom->getAttrData(*price);
    // Same course as a change, but it requests kind 1 and raises the preview flag, so initView()
    // shows the cards veiled and disables this button.
    const Task confirmed{this, [this, price] {
                             if (!Game.checkEnoughAndTips({*price}) || m_cur_selected) return;
                             Game.ghostDupCom->reqToGetGhostDupDrawData(1, {this, [this](const s2c_ghost_dup_draw& r) {
                                                                                m_is_show_view = true;
                                                                                setData(r);
                                                                                initView(false);
                                                                            }});
                         }};
    Game.ghostDupCom->tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("ghost_dup_show_tips", price->num, shown.name),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [confirmed](bool) { confirmed(); }},
         .directCallback = confirmed},
        1);
}
