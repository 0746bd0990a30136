/*
 * Lets the player browse group-buy activities and claim their tiers, in a chain where each step
 * ends in the next: `updateActList` picks an activity, `onSelectActItem` draws its banner,
 * `updateSelctActContent` deals its tiers onto the cards and `onSelectActContent` fills the
 * details from the centred card's tag. Two numbers tie cards to data: `windowStart_` is the card
 * that is leftmost, and `cur_` is the data index at window position 1, so position k shows index
 * `cur_ + k - 1`. Drags and slides only shift the cards' x; `updateActContentWidPos` then moves
 * cards from one end to the other and changes both numbers together. `updateFunc` drives the slide
 * and the countdown, and an activity that runs out rebuilds the whole chain.
 */
#include "ui/activity/CCNewGroupBuy.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/BaseAttendantConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/activity.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/view_util.h"

namespace {

// The x of window position 1, and also how far an outer card may pass its resting place before it
// changes ends.
constexpr double kEdge = 20;
// Pixels to either side of a resting x within which a tap counts for that card.
constexpr double kTapReach = 60;
// Pixels a second: the first is for the step after a tap, the second for settling after a drag.
// With a spacing of 200, a tapped step takes about 0.22 seconds.
constexpr double kStepSpeed = 900;
constexpr double kSnapSpeed = 500;
// The scale of a card away from the centre. The attendant figure in `onSelectActItem` uses it too,
// so a change here resizes both.
constexpr double kFocusScale = 0.8;
const Color kFocusColor{255, 234, 0};
const Color kPlainColor{255, 255, 255};
const Color kRed = Color::rgb(0xee1813);
const Color kDefault = Color::rgb(0x414a6b);

// The activity's group-buy kind; 0 when the config has no such activity.
int kindOf(int activityId) {
    const ActivityRow* activity = ActivityConfig.find(activityId);
    return activity ? activity->groupbuy_flag : 0;
}

// For these kinds a tier's red mark also waits for the claimer's own conditions, not just for the
// claimable state.
bool asksConditions(int kind) {
    return kind == 5 || kind == 6;
}

// The count a tier needs is its first value; a tier without values needs 0.
int threshold(const ActivityContentRow& tier) {
    return tier.value.empty() ? 0 : tier.value.front();
}

const ActivityContent* recordOf(int contentId) {
    return Game.actCom->getDB().getActContent(contentId);
}

// A tier without a record gets the default state instead of an error, so the cards can be drawn
// before records exist.
ActState stateOf(int contentId) {
    const ActivityContent* record = recordOf(contentId);
    return record ? record->state : ActState{};
}

}  // namespace

CCNewGroupBuy::CCNewGroupBuy() {
    loadLayout("ui/activity/CCNewGroupBuy", ViewType::fullScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnGetAward", [this] { onClickBtnAward(); });
    listenCustomEvent(GlobalEvent::NOTIFY_HUD, [this] { updateCurActView(); });
    Node& button = at("btnGetAward");
    Ref<Spine> shine = Spine::create("group_buy_btn");
    shine->setName("group_buy_btn");
    shine->setScaleX(0.77);
    button.add(shine).fixParentCenterPos();
    at("panBoxSpine1").add(Spine::create("group_buy_box1")).fixParentCenterPos();
    at("panBoxSpine2").add(Spine::create("group_buy_box2")).fixParentCenterPos();
    auto& strip = at<Widget>("panActContentList");
    // Chosen so that position 3 rests at the middle of the strip. For a width of 840, (420 - 20) /
    // 2 gives 200, and `restX(3)` is 20 + 2 * 200 = 420. It must be set before the loop below,
    // which places the cards by `restX`.
    spacing_ = std::ceil((strip.getContentWidth() / 2 - kEdge) / 2);
    for (int k = 0; k < kCards; ++k) {
        const Ref<Node> card = at("itemBox").deepClone<Node>();
        card->setVisible(true);
        card->setPosition({restX(k), strip.getContentHeight() / 2});
        strip.addChild(card);
        cards_.push_back(card);
    }
    // The cards slide through the strip, the outer ones half out of it.
    strip.setPannedX(true);
    strip.setTouchEnabled(true);
    strip.addTouchEventListener({this, [this](Widget& sender, TouchType type) { onStripTouch(sender, type); }});
    scheduleUpdate();
    // Comes last because it reaches `updateSelctActContent`, which indexes all seven cards.
    updateActList();
}

// With a spacing of 200, positions 0 to 6 rest at -180, 20, 220, 420, 620, 820 and 1020.
double CCNewGroupBuy::restX(int k) const {
    return kEdge + (k - 1) * spacing_;
}

// Turns a window position into a card through `windowStart_`: with a start of 5, position 3 is
// card (5 + 3) % 7 = 1. The second modulo keeps a negative sum in range.
Node& CCNewGroupBuy::cardAt(int position) const {
    return *cards_[size_t((windowStart_ + position) % kCards + kCards) % kCards];
}

// Maps any index, negative ones too, onto the tiers as a ring, so fewer tiers than cards simply
// repeat. It returns 0 when there are no tiers.
int CCNewGroupBuy::tierAt(int dataIndex) const {
    const int n = int(tiers_.size());
    if (n == 0) return 0;
    // Index 1 is the first tier; 0 is the last and n + 1 the first again.
    const int wrapped = ((dataIndex - 1) % n + n) % n;
    // With four tiers, index 0 gives ((-1 % 4) + 4) % 4 = 3, the last one, and index 5 gives 0,
    // the first.
    return tiers_[size_t(wrapped)];
}

// ---- Activities

void CCNewGroupBuy::updateActList() {
    const ActivityDB& db = Game.actCom->getDB();
    std::vector<int> ids;
    for (const int id : db.getAllGroudBuyList()) {
        if (Game.actCom->isOpenAct(id)) ids.push_back(id);
    }
    // A selection that is still open survives the rebuild; otherwise 0 asks for a new choice
    // below.
    if (std::ranges::find(ids, selected_) == ids.end()) selected_ = 0;
    if (ids.empty()) {
        actIds_.clear();
        if (!closing_) {
            // The close is put off because this also runs from the constructor, and `closing_`
            // keeps later rebuilds from scheduling it again.
            closing_ = true;
            doSthDelay([this] { destroy(); }, 0);
        }
        return;
    }
    // The sort is stable, so activities with the same order keep the sequence of the list they
    // came from.
    std::ranges::stable_sort(ids, {}, [](int id) { return ActivityConfig.at(id).order; });
    actIds_ = ids;
    if (selected_ == 0) {
        // Without a kept selection, the first tab with something to claim wins, else the first
        // tab.
        const auto red = std::ranges::find_if(ids, [&](int id) { return db.getUnGotNum(id) > 0; });
        selected_ = red != ids.end() ? *red : ids.front();
    }
    auto& list = at<ListView>("actList");
    list.updateItems(int(ids.size()),
                     {this, [this](Widget& tab, int index) { updateActItem(tab, actIds_[size_t(index)]); }},
                     &at<Widget>("itemAct"));
    onSelectActItem();
}

void CCNewGroupBuy::updateActItem(Widget& tab, int activityId) {
    const ActivityRow& activity = ActivityConfig.at(activityId);
    const bool focused = activityId == selected_;
    // The tag is how later redraws learn which activity a tab shows: they pass `getTag()` back
    // into this method.
    tab.setTag(activityId);
    tab.at<Text>("txt").setString(activity.name);
    tab.at<Text>("txtFocus").setString(activity.name);
    tab.at<ImageView>("imgIcon").loadTexture(ActivityConfig.path(activityId, &ActivityRow::iconPath));
    tab.at("panRed").setVisible(Game.actCom->getDB().getUnGotNum(activityId) > 0);
    tab.at("imgFocus").setVisible(focused);
    tab.at("effect_img").setVisible(focused);
    tab.at("txtFocus").setVisible(focused);
    tab.at("imgUnFocus").setVisible(!focused);
    tab.at("txt").setVisible(!focused);
    onClick(tab, [this, activityId] {
        if (activityId == selected_) return;
        selected_ = activityId;
        auto& list = at<ListView>("actList");
        // All the tabs are redrawn, since the old one has to lose its focus marks as the new one
        // gains them.
        for (const Ref<Widget>& each : list.getItems()) updateActItem(*each, each->getTag());
        onSelectActItem();
    });
}

void CCNewGroupBuy::onSelectActItem() {
    const ActivityRow& activity = ActivityConfig.at(selected_);
    showActCountDount();
    // The countdown may have rebuilt the list and found nothing open, which leaves 0 here.
    if (selected_ == 0) return;
    at<ImageView>("imgTextDes").loadTexture("uires/fonts/word/" + activity.desc_bg + ".png");
    at<Text>("labActDes").setString(activity.desc);
    at<ImageView>("ImgActBg").loadTexture(ActivityConfig.path(selected_, &ActivityRow::bgPath));
    Node& role = at("panRoleSpine");
    at("panWeekCard").setVisible(false);
    at("panMonthCard").setVisible(false);
    role.setVisible(false);
    // Kinds 2 and 3 show the weekly and monthly card panels; the others show the configured
    // attendant's figure.
    const int kind = activity.groupbuy_flag;
    if (kind == 2) {
        at("panWeekCard").setVisible(true);
    } else if (kind == 3) {
        Node& month = at("panMonthCard");
        month.setVisible(true);
        const RechargeRow* card = RechargeConfig.find(kMonthCardProduct);
        const std::vector<int> privileges = card ? card->ext : std::vector<int>{};
        for (size_t i = 0; i < privileges.size(); ++i) {
            Node* cell = month.find("cell" + std::to_string(i + 1));
            // The layout may have fewer cells than the card has privileges; the extra ones are
            // passed over.
            if (!cell) continue;
            cell->at<ImageView>("imgIcon").loadTexture(formatText("uires/icon/recharge/%s.png", privileges[i]));
            // The text goes by the cell's place, counted from 1, while the icon goes by the
            // privilege's value. Reordering the privileges therefore moves the icons but not the
            // texts.
            const std::string key = "month_card_desc" + std::to_string(i + 1);
            onClick(*cell, [key] { common_util::openComContentUI({.desc = stringCfgCom.content(key)}); });
        }
    } else {
        role.setVisible(true);
        // Clears the figure of the activity shown before, which would otherwise stay beneath the
        // new one.
        role.removeAllChildren();
        const AttendantData figure = Game.attendantDB->getAttendantDataByTid(activity.show_att);
        Ref<Spine> spine = Spine::create(
            "",
            {.ani = "idle", .scale = kFocusScale, .file_name = AttendantLooks::getAttendantSpineAni(figure.skin_id)});
        role.add(spine).fixParentBotPos();
    }
    updateSelctActContent();
}

// Shows the time left of the selected activity, or rebuilds the list once none is left. It runs on
// each selection and about once a second from `updateFunc`.
void CCNewGroupBuy::showActCountDount() {
    if (selected_ == 0) return;
    const ActivityRow& activity = ActivityConfig.at(selected_);
    const double now = TimeEx::getCurTimeStamp();
    double remaining = 0;
    if (activity.time_type == 1) {
        remaining = double(activity.end_time) - now;
    } else if (activity.time_type == 2) {
        // Here `end_time` counts days from the server's opening, not a timestamp: 7 ends the
        // activity 7 * 86400 - 1 = 604799 seconds after it.
        remaining = double(Game.playerDB->getServerOpenTime()) + activity.end_time * 86400.0 - 1 - now;
    }
    if (remaining <= 0) {
        // At most one rebuild a tick, and none from inside a rebuild.
        if (rebuilding_) return;
        rebuilding_ = true;
        updateActList();
        rebuilding_ = false;
        return;
    }
    at<Text>("labTime").setString(TimeEx::GetDayFormatStr(int64_t(remaining), stringCfgCom.content("new_groud_buy1")));
}

// ---- Tiers

void CCNewGroupBuy::updateSelctActContent() {
    tiers_ = ActivityConfig.at(selected_).content;
    // Tiers of equal order fall back to their ids, so the sequence is the same on each rebuild.
    std::ranges::sort(tiers_, [](int a, int b) {
        const int left = ActivityContentConfig.at(a).order;
        const int right = ActivityContentConfig.at(b).order;
        return left != right ? left < right : a < b;
    });
    // The tier to centre, best first: claimable with the conditions met, claimable at all, in
    // state `Got`, else the first one. In each group the earliest tier wins.
    std::optional<int> fit;
    std::optional<int> claimable;
    std::optional<int> going;
    for (size_t at = 0; at < tiers_.size(); ++at) {
        const ActState state = stateOf(tiers_[at]);
        if (state == ActState::CanSubmit && !fit && Game.actCom->checkContentExtCdn(tiers_[at], false)) fit = int(at);
        if (state == ActState::CanSubmit && !claimable) claimable = int(at);
        if (state == ActState::Got && !going) going = int(at);
    }
    const int centre = fit ? *fit : claimable ? *claimable : going ? *going : 0;
    // `centre` counts from 0 and data indices from 1, and the centred card stands two places right
    // of position 1. For the third tier, `centre` is 2 and `cur_` becomes 1, so position 3 shows
    // index 1 + 3 - 1 = 3.
    cur_ = (centre + 1) - 2;
    // With the start at 0, card k is window position k again, which the loop below relies on.
    windowStart_ = 0;
    auto& strip = at<Node>("panActContentList");
    for (int k = 0; k < kCards; ++k) {
        Node& card = *cards_[size_t(k)];
        card.stopAllActions();
        card.setPosition({restX(k), strip.getContentHeight() / 2});
        updateActContentItem(card, cur_ + k - 1);
    }
    onSelectActContent();
}

void CCNewGroupBuy::updateActContentItem(Node& card, int dataIndex) {
    const int id = tierAt(dataIndex);
    // `onSelectActContent` reads the centred tier back from this tag, so it is set even when it is
    // 0, for no tier.
    card.setTag(id);
    if (id == 0) return;
    const ActivityContentRow& tier = ActivityContentConfig.at(id);
    const ActState state = stateOf(id);
    card.at<Text>("panCont/panCondition/labCondition")
        .setString(stringCfgCom.contentfmt("new_groud_buy2", threshold(tier)));
    card.at<ImageView>("panCont/imgIcon").loadTexture(tier.iconPath());
    card.at("panCont/imgGet").setVisible(state == ActState::Finish);
    const bool red = state == ActState::CanSubmit &&
                     (!asksConditions(kindOf(tier.activity_id)) || Game.actCom->checkContentExtCdn(id, false));
    card.at("panCont/imgRed").setVisible(red);
}

// Advances the countdown and a running slide, then rescales the cards for where they now stand.
void CCNewGroupBuy::updateFunc(double dt) {
    UIer::updateFunc(dt);
    sinceCountdown_ += dt;
    if (sinceCountdown_ > 1) {
        sinceCountdown_ = 0;
        showActCountDount();
    }
    if (moving_) {
        elapsed_ += dt;
        // Steps are whole pixels on the way, and the last frame takes exactly `delta_`. As only
        // the difference from `applied_` is added, rounding does not pile up and the cards land on
        // their resting places.
        const double offset = elapsed_ >= duration_ ? delta_ : std::ceil(delta_ * elapsed_ / duration_);
        const double step = offset - applied_;
        applied_ = offset;
        for (const Ref<Node>& card : cards_) card->setPositionX(card->getPositionX() + step);
        if (elapsed_ >= duration_) {
            moving_ = false;
            // The ends must be swapped before the selection is read: after a slide of one spacing,
            // position 3 names the right card only once `windowStart_` has moved.
            updateActContentWidPos();
            onSelectActContent();
            // The callback is taken out before it is called, so it can start another slide with
            // its own `done` without that being wiped.
            std::exchange(moveDone_, {})();
        }
    }
    updateActContentWidPos();
}

// Moves a card that has passed one end over to the other, gives it the tier due there, and then
// sizes the cards by their distance from the centre.
void CCNewGroupBuy::updateActContentWidPos() {
    if (cards_.empty()) return;
    const double centre = restX(3);
    const double half = (spacing_ - 10) / 2;
    const double leftLimit = restX(0) - kEdge;
    const double rightLimit = restX(6) + kEdge;
    // Bounds the loop to seven swaps a call.
    for (int guard = 0; guard < kCards; ++guard) {
        bool moved = false;
        Node& first = cardAt(0);
        Node& last = cardAt(6);
        if (first.getPositionX() < leftLimit) {
            first.stopAllActions();
            // The card joins one spacing beyond the far end, which keeps the gaps even during a
            // drag as well.
            first.setPositionX(last.getPositionX() + spacing_);
            windowStart_ = (windowStart_ + 1) % kCards;
            ++cur_;
            // `cur_` has already gone up, and the card is now at position 6, so its index is `cur_
            // + 6 - 1`. In the other branch it is at position 0, hence `cur_ - 1`.
            updateActContentItem(first, cur_ + 5);
            moved = true;
        } else if (last.getPositionX() > rightLimit) {
            last.stopAllActions();
            last.setPositionX(first.getPositionX() - spacing_);
            windowStart_ = (windowStart_ + kCards - 1) % kCards;
            --cur_;
            updateActContentItem(last, cur_ - 1);
            moved = true;
        }
        if (!moved) break;
    }
    for (const Ref<Node>& card : cards_) {
        const double x = card->getPositionX();
        Node& content = card->at("panCont");
        auto& label = card->at<Text>("panCont/panCondition/labCondition");
        if (centre - half < x && x < centre + half) {
            // Grows from 0.8 at the edge of the centre zone to 1.0 in the middle. With a spacing
            // of 200, `half` is 95, and a card 47.5 pixels off gets 0.8 + 0.2 * 0.5 = 0.9.
            content.setScale(kFocusScale + 0.2 * (half - std::abs(centre - x)) / half);
            label.setTextColor(kFocusColor);
        } else {
            content.setScale(kFocusScale);
            label.setTextColor(kPlainColor);
        }
    }
}

// Fills the details below the strip for the tier at window position 3. With no tier there it
// leaves them as they were.
void CCNewGroupBuy::onSelectActContent() {
    const int id = cardAt(3).getTag();
    if (id == 0) return;
    const ActivityContentRow& tier = ActivityContentConfig.at(id);
    const int kind = kindOf(tier.activity_id);
    const ActState state = stateOf(id);
    // The tier's price is its awards' worth in yuan; a tier without one shows no line.
    at<Text>("labAwardDes").setString(tier.price > 0 ? stringCfgCom.contentfmt("new_groud_buy_price", tier.price) : "");
    const int64_t count = Game.taskDB->getGroupBuyCount(kind);
    auto& server = at<Text>("labServerCount");
    server.setString(stringCfgCom.contentfmt("new_groud_buy3", count));
    server.setTextColor(count < threshold(tier) ? kRed : kDefault);
    auto& condition = at<Text>("labCondition");
    const std::string text = getContentCondition(id);
    condition.setString(text.empty() ? "" : formatText("(%s)", text));
    condition.setTextColor(Game.actCom->checkContentExtCdn(id, false) ? kDefault : kRed);
    auto& link = at<Text>("labGoGet");
    const std::optional<std::vector<int>> target = checkContentShowGoto(id);
    link.setVisible(target.has_value());
    if (target) onClick(link, [jump = *target] { Game.gameSystemCom->Goto(jump); });
    // The link joins the row only when it is shown, so a hidden one takes no room in the centring.
    common_util::Widgets row = {&at("labConditionDes"), &server, &condition};
    if (target) row.push_back(&link);
    common_util::compose_and_center_widgets(row, *at("labConditionDes").getParent(), {.gap = 3});
    auto& button = at<Button>("btnGetAward");
    button.setEnabled(state == ActState::CanSubmit);
    button.at("group_buy_btn").setVisible(state == ActState::CanSubmit);
    button.at<Text>("txt").setString(stringCfgCom.content(state == ActState::Finish      ? "common_got"
                                                          : state == ActState::CanSubmit ? "rcg_get_award"
                                                                                         : "common_not_complite"));
    auto& rewards = at<ListView>("lvAward");
    // The list is emptied first, as this also runs on refreshes of the same tier.
    rewards.removeAllItems();
    for (const AttrTriple& thing : tier.award) {
        const Ref<Widget> item = at("itemRwd").deepClone<Widget>();
        decorator::addToolAttr(*item, thing);
        item->setVisible(true);
        rewards.pushBackCustomItem(item);
    }
    rewards.doLayout();
    // The claim button acts on this id, not on the centred card, so during a slide it still claims
    // the tier whose details are on show.
    shown_ = id;
}

// Words the claimer's own conditions, or returns an empty text for none. An attendant comes first,
// together with the VIP level if both are asked; a recharge is named only when neither of them is.
std::string CCNewGroupBuy::getContentCondition(int contentId) const {
    const ActivityContentRow& tier = ActivityContentConfig.at(contentId);
    if (tier.need_att > 0) {
        const BaseAttendantRow* attendant = BaseAttendantConfig.find(tier.need_att);
        const std::string name = attendant ? attendant->name : std::to_string(tier.need_att);
        return tier.vip > 0 ? stringCfgCom.contentfmt("new_groud_buy_cdn2", name, tier.vip)
                            : stringCfgCom.contentfmt("new_groud_buy_cdn1", name);
    }
    if (tier.vip > 0) return stringCfgCom.contentfmt("new_groud_buy_cdn3", tier.vip);
    if (tier.need_recharge > 0) return stringCfgCom.content("new_groud_buy_rec" + std::to_string(tier.need_recharge));
    return {};
}

// Finds where to send a player who misses a condition; no value means nothing is missing and hides
// the link.
std::optional<std::vector<int>> CCNewGroupBuy::checkContentShowGoto(int contentId) const {
    const ActivityContentRow& tier = ActivityContentConfig.at(contentId);
    const auto entry = [&](size_t index) -> std::vector<int> {
        // `Goto` is a flat list of pairs: {3, 1, 7, 2} gives {3, 1} for entry 0 and {7, 2} for
        // entry 1. A list too short for the entry is used whole.
        if (tier.Goto.size() >= 2 * (index + 1)) return {tier.Goto[2 * index], tier.Goto[2 * index + 1]};
        return tier.Goto;
    };
    const bool unmet = !tier.paymentsMet(Game.actCom->paymentsOf());
    // A missing attendant or payment is tested before the VIP level, so a player lacking both is
    // sent to the first entry.
    if ((tier.need_att > 0 && !Game.attendantDB->findAttendant(tier.need_att)) || unmet) return entry(0);
    if (tier.vip > 0 && Game.playerDB->getVip() < tier.vip) return entry(1);
    return std::nullopt;
}

// ---- Touches and moves

void CCNewGroupBuy::onStripTouch(Widget& strip, TouchType type) {
    switch (type) {
        case TouchType::began:
            touching_ = true;
            touchDown_ = strip.getTouchBeganPosition();
            previousX_ = touchDown_->x;
            break;
        case TouchType::moved: {
            if (!touching_) break;
            const double x = strip.getTouchMovePosition().x;
            const double step = std::ceil(x - previousX_);
            previousX_ = x;
            // A zero step is not recorded: `lastStep_` keeps the last real direction, and a press
            // that never moved stays empty and counts as a tap.
            if (step == 0) break;
            for (const Ref<Node>& card : cards_) card->setPositionX(card->getPositionX() + step);
            lastStep_ = step;
            updateActContentWidPos();
            break;
        }
        case TouchType::ended:
        case TouchType::canceled:
            touching_ = false;
            // Must run before the reset below, because a tap is located by `touchDown_`.
            checkContentWidget();
            touchDown_.reset();
            break;
    }
}

// Settles the strip after a touch: a tap steps towards the tapped card, a drag runs on to a
// resting place.
void CCNewGroupBuy::checkContentWidget() {
    if (!lastStep_) {
        if (moving_ || !touchDown_) return;
        const Vec2 local = at("panActContentList").convertToNodeSpace(*touchDown_);
        for (int k = 1; k <= 5; ++k) {
            if (std::abs(local.x - restX(k)) >= kTapReach) continue;
            // A tap moves one place only, even on the outer cards 1 and 5. A card on the right
            // moves the strip left.
            if (k != 3) moveWidgetAnimation(k > 3 ? -spacing_ : spacing_, kStepSpeed);
            return;
        }
        return;
    }
    const double step = *lastStep_;
    const double x0 = cardAt(0).getPositionX();
    // The last direction decides, not the nearest place. With a spacing of 200, position 0 rests
    // at -180; let go at -190, `e` is 10. A last step to the right moves 10 back to rest, one to
    // the left moves -190 on to the next place.
    const double e = std::abs(x0 - restX(0));
    double move = 0;
    if (x0 < restX(0)) {
        move = step > 0 ? e : -(spacing_ - e);
    } else {
        move = step > 0 ? spacing_ - e : -e;
    }
    lastStep_.reset();
    moveWidgetAnimation(move, kSnapSpeed);
}

// Starts a slide that `updateFunc` carries out. A new slide replaces a running one from where the
// cards are; a zero `delta` just stops it, and `done` is not called.
void CCNewGroupBuy::moveWidgetAnimation(double delta, double speed, Task done) {
    lastStep_.reset();
    if (delta == 0) {
        moving_ = false;
        return;
    }
    moving_ = true;
    elapsed_ = 0;
    applied_ = 0;
    delta_ = delta;
    duration_ = std::abs(delta) / speed;
    moveDone_ = std::move(done);
}

// ---- Claims and refreshes

void CCNewGroupBuy::onClickBtnAward() {
    if (shown_ == 0) return;
    const ActivityContent* record = recordOf(shown_);
    // Looked up afresh at the click, as the state may have changed since the button was drawn.
    if (!record || record->state != ActState::CanSubmit) return;
    if (!Game.actCom->checkContentExtCdn(shown_, true)) return;
    Game.actCom->c2sGetReward(shown_, {this, [this](int) { updateCurActView(); }});
}

// Keeps the selected activity, the tier order and the strip's position; only what the tabs, cards
// and details show is read again.
void CCNewGroupBuy::updateCurActView() {
    if (selected_ == 0) return;
    auto& list = at<ListView>("actList");
    for (const Ref<Widget>& each : list.getItems()) updateActItem(*each, each->getTag());
    for (int k = 0; k < kCards; ++k) updateActContentItem(cardAt(k), cur_ + k - 1);
    onSelectActContent();
}

void CCNewGroupBuy::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic.cmd != cmd::ActivityUpdate.id) return;
    const auto& record = data.as<s2c_activity_update>();
    if (std::ranges::any_of(record.info, [this](const ActivityContent& each) { return each.id == selected_; })) {
        updateCurActView();
    }
}
