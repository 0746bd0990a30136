/*
 * Shows the login days as cells in two lists, with the chosen day's rewards and one claim button
 * below. initView rebuilds the cells from the activity database and hands one of them to
 * chooseDay, which a click on a cell also calls. chooseDay marks the cell, fills the rewards and
 * keeps the record that onGet sends. Once the claim is answered, onGet closes the view or runs
 * initView again, so the cells follow the database.
 */
#include "ui/activity/SignInView.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityLoginConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"

namespace {

constexpr int kDaysOfFirstLine = 4;
constexpr int kSignInDays = 7;
/// The day cells' shimmer, which plays its second clip on most days.
constexpr const char* kDayEffect = "uieffect/qiridenglu/skeleton";

std::string dayTitle(int day) {
    return formatText("第%s天", day);
}

bool shimmers(const LoginDayRecord& record) {
    // An unfinished day 4 shimmers, an unfinished day 3 does not, and a finished day never does.
    return record.state != ActState::Finish && record.day != 1 && record.day != 3 && record.day != 6;
}

}  // namespace

SignInView::SignInView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/activity/SignIn", ViewType::modal);
    onClick("btnConfirm", &SignInView::onGet);
    // makeDay clones itemDay, so anything left in the template's panAnim would be copied into the
    // cells along with their own effect. This has to happen before initView makes the first clone.
    at("itemDay/panAnim").removeAllChildren();
    initView();
}

void SignInView::initView() {
    auto& first = at<ListView>("lv1");
    auto& second = at<ListView>("lv2");
    first.removeAllItems();
    second.removeAllItems();
    chosen_ = {};
    Node* claimable = nullptr;
    Node* ahead = nullptr;
    for (const LoginDayRecord& record : Game.actCom->getDB().get7DayLst()) {
        const Ref<Widget> cell = makeDay(record);
        (record.day <= kDaysOfFirstLine ? first : second).pushBackCustomItem(cell);
        // The first claimable day wins; without one, the first day in state Got is opened. With
        // days 1 to 3 finished and day 4 claimable, day 4 is chosen.
        if (record.state == ActState::CanSubmit && !claimable) claimable = cell.get();
        if (record.state == ActState::Got && !ahead) ahead = cell.get();
    }
    if (Node* choice = claimable ? claimable : ahead) {
        chooseDay(*choice);
    } else {
        chosenRecord_.reset();
        at<Button>("btnConfirm").setEnabled(false);
    }
}

Ref<Widget> SignInView::makeDay(const LoginDayRecord& record) {
    const Ref<Widget> cell = at("itemDay").deepClone<Widget>();
    cell->at<Text>("txtDay").setString(dayTitle(record.day));
    cell->at("got").setVisible(record.state == ActState::Finish);
    const ActivityLoginRow* row = ActivityLoginConfig.find(record.day);
    cell->at<ImageView>("imgIcon").loadTexture(row ? row->iconPath() : "");
    cell->at<ImageView>("imgName").loadTexture(row ? row->namePath() : "");
    cell->at("board").setVisible(false);
    cell->setExData(Value(record.day));
    Node& anim = cell->at("panAnim");
    anim.setVisible(shimmers(record));
    if (record.day != 2 && record.day != kSignInDays) {
        anim.add(Spine::create(kDayEffect, {.ani = "animation1"})).fixParentCenterPos();
    } else {
        anim.add(Spine::create(kDayEffect, {.ani = "animation"})).fixParentCenterPos();
    }
    // Weak because the handler belongs to the cell itself: a strong reference there could keep the
    // cell alive.
    const Weak<Node> self = cell;
    onClick(*cell, [this, self] {
        if (self) chooseDay(*self);
    });
    return cell;
}

void SignInView::chooseDay(Node& cell) {
    if (chosen_.get() == &cell) return;
    const int day = int(cell.getExData().asInt64());
    // Read again at each choice, so the button follows the record's present state; a day that is
    // not listed leaves the selection unchanged.
    const std::vector<LoginDayRecord> days = Game.actCom->getDB().get7DayLst();
    const auto record = std::ranges::find(days, day, &LoginDayRecord::day);
    if (record == days.end()) return;
    if (Node* previous = chosen_.get()) previous->at("board").setVisible(false);
    cell.at("board").setVisible(true);
    chosen_ = cell;
    chosenRecord_ = *record;

    auto& rewards = at<ListView>("lv3");
    rewards.removeAllItems();
    const ActivityLoginRow* row = ActivityLoginConfig.find(day);
    for (const AttrTriple& thing : row ? row->award : AttrList{}) {
        const Ref<Widget> item = at("itemRwd").deepClone<Widget>();
        decorator::addToolAttr(*item, thing);
        rewards.pushBackCustomItem(item);
    }
    at("pan1").setVisible(day <= 2);
    at("pan2").setVisible(day >= 3);
    at<Text>("panReward/txtDay").setString(dayTitle(day));
    at<Button>("btnConfirm").setEnabled(record->state == ActState::CanSubmit);
}

void SignInView::onGet() {
    if (!chosenRecord_) return;
    Game.actCom->c2sGetSignInReward(
        chosenRecord_->day,
        {this, [this](int) {
             const std::vector<LoginDayRecord> days = Game.actCom->getDB().get7DayLst();
             // With seven finished records the view closes; with six it stays and rebuilds its
             // cells.
             if (std::ranges::count(days, ActState::Finish, &LoginDayRecord::state) >= kSignInDays) {
                 return destroy();
             }
             chosenRecord_.reset();
             initView();
         }});
}
