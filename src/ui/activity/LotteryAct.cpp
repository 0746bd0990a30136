/*
 * Runs a ten-slot wheel: a press settles how the draw is paid for, asks the server for a draw, and
 * turns the pointer to the slot that the reply names. The touch flag of "btnStart" is the lock for
 * the whole trip, from request to gain tips. Work that must not give the result away early waits
 * in pending_ and is run when the pointer stops. Ten draws are a chain of single ones, where the
 * end of one spin starts the next request. The texts and slots are redrawn from the stores when
 * items or the VIP level change.
 */
#include "ui/activity/LotteryAct.h"

#include <cmath>

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/AttrTransConfig.h"
#include "config/ItemConfig.h"
#include "config/LanguageConfig.h"
#include "config/LotteryDrawConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/levels.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr size_t kSlots = 10;
// As the first number of a droplist row, marks a slot that shows a share of the pool instead of an
// item.
constexpr int kPoolSlot = 1000;
// As the first number of a droplist row, marks a slot whose tap opens the wheel's tips text.
constexpr int kRandomSlot = 1001;
constexpr int kTenDraws = 10;
/// The first whole turn, and the speed of the turn that follows it.
constexpr double kFirstTurn = 720;
constexpr double kFirstTurnSeconds = 0.4;
constexpr double kDegreesPerSecond = 1200;
/// Between two draws of a chain.
constexpr double kChainPause = 0.4;
constexpr double kEffectDelay = 0.01;
constexpr int kLogTemplate = 85;
/// The pool row stands this high with a pool, and this without.
constexpr double kPoolRowY = 82;
constexpr double kNoPoolRowY = 52;
/// The icon of gold and diamonds together.
constexpr int kGoldAndDiamondIcon = 1011;

const LotteryDrawRow* wheelOf(int activityId) {
    return LotteryDrawConfig.find(activityId);
}

std::string itemIcon(int tid) {
    return ItemConfig.path(tid, &ItemRow::iconPath);
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign of its input, so -108
// stays -108 and needs the added turn to become 252; 725 becomes 5.
double positive(double degrees) {
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360 : turned;
}

}  // namespace

LotteryAct::LotteryAct(ActivityCom* ctrler, int contentId) : UIer(ctrler), ctrler_(*ctrler), contentId_(contentId) {
    loadLayout("ui/activity/LotteryAct", ViewType::modal);
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    // An unknown content id leaves activityId_ at 0. Where the activity has no wheel row,
    // initDial, initText and a press return without doing anything.
    activityId_ = content ? content->activity_id : 0;
    onClick("btnStart", [this] { onStartClicked(); });
    onClick("btnHelp", [this] {
        if (const LotteryDrawRow* wheel = wheelOf(activityId_))
            common_util::openComContentUI({.desc = wheel->help_tips});
    });
    at<CheckBox>("cb").setSelected(false);
    at("lv").removeAllChildren();
    insertLog(ctrler_.getDB().getLog());
    initDial();
    initText();
    // The item count decides between paying with an item and with gold, and the VIP level sets the
    // gold allowance, so a change of either one redraws the texts.
    listenCustomEvent(GlobalEvent::ON_TOOL_UPDATE, [this] {
        initDial();
        initText();
    });
    listenCustomEvent(GlobalEvent::ON_ROLE_VIP_UPGRADE, [this] {
        initDial();
        initText();
    });
    // Run once by hand so that the time stands there at once, then each second. Closing goes
    // through doSthDelay because the first tick runs inside the constructor, where the view is not
    // ready to be closed.
    const auto tick = [this] {
        const ActTimeText shown = ctrler_.getShowTime(activityId_, false);
        auto& time = at<Text>("txtTime");
        time.setString(shown.text);
        time.setTextColor(shown.color);
        if (!ctrler_.isOpenAct(activityId_)) doSthDelay([this] { onClose(); });
    };
    tick();
    runAction(act::every(1, {this, tick}));
}

// The button's touch flag is the state itself, with no second variable beside it. It is cleared
// before the request goes out, so waiting for the reply counts as rolling too.
bool LotteryAct::isRolling() const {
    return !at<Widget>("btnStart").isTouchEnabled();
}

// Tasks queue up in order and run at the next stop of the pointer. One that is added while nothing
// turns waits for a later spin, which is why updateLog asks isRolling first.
void LotteryAct::setCallback(Task task) {
    pending_.push_back(std::move(task));
}

bool LotteryAct::isContinuous() const {
    return at<CheckBox>("cb").isSelected();
}

int LotteryAct::goldAllowance() const {
    const LotteryDrawRow* wheel = wheelOf(activityId_);
    return wheel ? wheel->goldDraws(Game.playerDB->getVip()) : 0;
}

// Slots lie 36 degrees apart, counted against the direction of rotation. If levelBefore(pos) is 3,
// the target is -108, or 252; from 300 the way there is -48, made 312, and the extra turn gives
// 672. The result is thus at least 360, even when the pointer already stands on the slot.
double LotteryAct::spinDelta(double current, int pos) {
    const double target = positive(-36.0 * levelBefore(pos));
    return positive(target - positive(current)) + 360;
}

// Runs again on item and VIP changes, so each step must bear repeating on a slot that is already
// filled.
void LotteryAct::initDial() {
    const LotteryDrawRow* wheel = wheelOf(activityId_);
    if (!wheel) return;
    Node& dial = at("dial");
    int pools = 0;
    // Bounded by both the ten slots and the list's length; the nodes are named from p1, hence k +
    // 1.
    for (size_t k = 0; k < std::min(kSlots, wheel->droplist.size()); ++k) {
        Node* slot = dial.find(formatText("p%d", k + 1));
        if (!slot) continue;
        Node& item = slot->at("item");
        item.at("got").setVisible(false);
        const std::vector<int>& row = wheel->droplist[k];
        const int kind = row.empty() ? 0 : row[0];
        auto& icon = item.at<ImageView>("imgIcon");
        if (kind == kPoolSlot) {
            ++pools;
            // Pool slots take their pictures in order of appearance: the first loads 101.png, the
            // second 102.png.
            icon.loadTexture(formatText("uires/active/lotterydraw/10%d.png", pools));
            item.at("txtNum").setVisible(false);
            // The share is in hundredths of a percent: 2500 is shown as 25%. The division is in
            // integers, so 2550 is shown as 25% as well. A row without a third number shows 0%.
            const int share = row.size() > 2 ? row[2] : 0;
            onClick(icon, [share] {
                common_util::openComContentUI(
                    {.desc = stringCfgCom.contentfmt("lottery_yuanbao", formatText("%d%%", share / 100))});
            });
            if (Node* holder = item.find("__itemEffect")) {
                // The effect is added after a delay, by which time the slot may be gone. The weak
                // handle lets the task notice that and stop.
                const Weak<Node> held = holder;
                doSthDelay(
                    [held] {
                        Node* effect = held.get();
                        if (!effect) return;
                        // Clears the effect of an earlier initDial, which would otherwise pile up
                        // under the new one.
                        effect->removeAllChildren();
                        effect->add(Spine::create("uieffect/firstRcgView/skeleton", {.ani = "animation"}))
                            .fixParentCenterPos();
                        effect->setVisible(true);
                    },
                    kEffectDelay);
            }
        } else if (kind == kRandomSlot) {
            icon.loadTexture("uires/active/lotterydraw/1.png");
            item.at("txtNum").setVisible(false);
            onClick(icon, [tips = wheel->tips] { common_util::openComContentUI({.desc = tips}); });
        } else if (row.size() >= 3) {
            // A plain slot needs all three numbers of its row; with fewer, its icon and count stay
            // as they were.
            decorator::addToolAttr(item, {E_ROLE_ATTR_TYPE(row[0]), row[1], row[2]});
            item.at("txtNum").setVisible(true);
        }
    }
}

// in_pool chooses between two layouts: with a pool, the pool's amount and the item count; without
// one, the item count and, once no item is left, the gold draws that remain today.
void LotteryAct::initText() {
    const LotteryDrawRow* wheel = wheelOf(activityId_);
    if (!wheel) return;
    const int64_t held = Game.toolDB->getToolNum(wheel->cost_item_id);
    at<ImageView>("title").loadTexture(wheel->titlePath());
    Node& content = at("panel/panContent");
    Node& rows = content.at("panTxt2");
    rows.at("img").setVisible(wheel->in_pool > 0);
    Node& pool = at("panTxt");
    Node& noPool = content.at("panTxt3");
    const AttrTriple ticket = AttrTriple::item(wheel->cost_item_id, held);
    if (wheel->in_pool > 0) {
        rows.setPositionY(kPoolRowY);
        pool.setVisible(true);
        pool.at<Text>("txt1").setString(formatText("今日奖池: %s", ctrler_.getDB().getPoolData()));
        pool.at("img1").setVisible(true);
        pool.at<Text>("txt2").setString(std::to_string(held));
        auto& icon = pool.at<ImageView>("img2");
        icon.loadTexture(itemIcon(wheel->cost_item_id));
        onClick(icon, [ticket] { Game.toolCom->openToolDescUI(ticket); });
        noPool.setVisible(false);
    } else {
        rows.setPositionY(kNoPoolRowY);
        pool.setVisible(false);
        noPool.setVisible(true);
        auto& icon = noPool.at<ImageView>("img1");
        icon.loadTexture(itemIcon(wheel->cost_item_id));
        onClick(icon, [ticket] { Game.toolCom->openToolDescUI(ticket); });
        noPool.at<Text>("txt3").setString(std::to_string(held));
        noPool.at("txt4").setVisible(held == 0);
        auto& left = noPool.at<Text>("txt2");
        left.setVisible(held == 0);
        const int allowance = goldAllowance();
        // With an allowance of 5 and 2 gold draws made today this reads 3/5.
        left.setString(formatText("%s/%s", allowance - ctrler_.getDB().getTdyLdTimes(), allowance));
    }
    auto& cost = at<Text>("txtCost");
    auto& costIcon = at<ImageView>("imgCost");
    // The cost is that of a single draw, whether or not the ten-draw box is ticked: one item while
    // any is held, else the gold price.
    if (held > 0) {
        cost.setString("1");
        costIcon.loadTexture(itemIcon(wheel->cost_item_id));
    } else {
        cost.setString(std::to_string(wheel->cost_gold));
        costIcon.loadTexture(AttrTransConfig.path(kGoldAndDiamondIcon, &AttrTransRow::iconPath));
    }
    pool.refreshLayout();
}

// Checks run from the cheapest way out to the dearest: rolling, then today's limit, then the
// payment. Held items skip the limit, since the allowance counts gold draws. For a single draw, an
// item is spent without asking, too little gold leads to the recharge tips, and enough gold asks
// first.
void LotteryAct::onStartClicked() {
    const LotteryDrawRow* wheel = wheelOf(activityId_);
    if (!wheel || isRolling()) return;
    const int64_t held = Game.toolDB->getToolNum(wheel->cost_item_id);
    const int allowance = goldAllowance();
    // With no items, an allowance of 5 and 5 gold draws made, the press ends here and shows what
    // each VIP level grants.
    if (held == 0 && allowance <= ctrler_.getDB().getTdyLdTimes()) {
        std::vector<VipTimes> allowances;
        for (const std::vector<int>& row : wheel->vip_add_times) {
            if (row.size() >= 2) allowances.push_back({.vip = row[0], .times = row[1]});
        }
        return Game.tinyCom->showVipBuyTimesTips(allowances);
    }
    const int price = wheel->cost_gold;
    if (!isContinuous()) {
        if (held >= 1) return drawOnce();
        if (Game.currencyDB->getCostNum() < price) return Game.rcgCom->showRcgTips();
        ctrler_.tryShowModalDialog({.content = stringCfgCom.contentfmt("lottery_act_tips1", price),
                                    .callback1 = {this, [](bool) {}},
                                    .callback2 = {this, [this](bool) { drawOnce(); }},
                                    .directCallback = {this, [this] { drawOnce(); }}});
        return;
    }
    // Ten items cover the whole chain, so nothing is asked. With 9 or fewer the dialog comes
    // first, and its price is that of one draw, not of ten.
    if (held >= kTenDraws) return drawTen();
    ctrler_.tryShowModalDialog({.content = stringCfgCom.contentfmt("lottery_act_tips2", price),
                                .callback1 = {this, [](bool) {}},
                                .callback2 = {this, [this](bool) { drawTen(); }},
                                .directCallback = {this, [this] { drawTen(); }}},
                               Value("lottery_act_tips2"));
}

// The lock comes before the request, so a second press cannot send another while the reply is on
// its way. onStart gives the button back, at once on a refusal or after the tips.
void LotteryAct::drawOnce() {
    at<Widget>("btnStart").setTouchEnabled(false);
    ctrler_.c2sDrawAward(contentId_, {this, [this](const s2c_wheel_draw& reply) { onStart(reply); }});
}

void LotteryAct::drawTen() {
    // The button stays untouchable for the whole chain: a press between two draws would cut the spin short.
    at<Widget>("btnStart").setTouchEnabled(false);
    // Each step is handed the start of the following one as `next` and passes it through the
    // request into onStart, which calls it once the pointer has stopped. That keeps one request
    // and one spin in progress at a time.
    std::vector<common_util::SeriesStep> steps;
    for (int draw = 1; draw <= kTenDraws; ++draw) {
        const bool last = draw == kTenDraws;
        steps.push_back({this, [this, draw, last](Task next) {
                             doSthDelay(
                                 [this, next, last] {
                                     ctrler_.c2sDrawAward(contentId_,
                                                          {this, [this, next, last](const s2c_wheel_draw& reply) {
                                                               // A refusal leaves `next` uncalled, so the remaining
                                                               // draws do not happen and onStart unlocks the
                                                               // button.
                                                               if (reply.code != 0) return onStart(reply);
                                                               // The last draw passes an empty task; onStart takes
                                                               // that as the end of the chain and unlocks the
                                                               // button after the tips.
                                                               onStart(reply, last ? Task() : next);
                                                           }});
                                 },
                                 draw == 1 ? 0 : kChainPause);
                         }});
    }
    common_util::series(std::move(steps));
}

void LotteryAct::onStart(const s2c_wheel_draw& reply, Task next) {
    auto& start = at<Widget>("btnStart");
    if (reply.code != 0) {
        start.setTouchEnabled(true);
        return;
    }
    start.setTouchEnabled(false);
    Node& pointer = at("img_zhen");
    const double current = positive(pointer.getRotation());
    const double delta = spinDelta(current, reply.pos);
    pointer.stopAllActions();
    // Starts from the same direction written as 0 to 360, so the angle does not grow from spin to
    // spin and matches the one that spinDelta worked from.
    pointer.setRotation(current);
    // Copied because the reply is a reference, while the awards are shown well after this call has
    // returned.
    const AttrList awards = reply.awards;
    // The first part is 720 degrees, two full turns, so the end position depends on delta alone. A
    // delta of 672 takes 0.56 seconds after the first 0.4.
    pointer.runAction(
        act::sequence({act::rotateBy(kFirstTurnSeconds, kFirstTurn), act::rotateBy(delta / kDegreesPerSecond, delta),
                       act::call({this, [this, next, awards] {
                                      const bool chained = bool(next);
                                      if (next) next();
                                      // The list is emptied before its tasks run, so a task that
                                      // queues another one leaves it for the next stop and does
                                      // not disturb this loop.
                                      for (Task& task : std::exchange(pending_, {})) task();
                                      doSthDelay([this, awards, chained] {
                                          for (const AttrTriple& award : awards) Game.attrCom->showGetToolTip(award);
                                          // Within a chain the button comes back only after its last draw.
                                          if (!chained) at<Widget>("btnStart").setTouchEnabled(true);
                                      });
                                  }})}));
}

void LotteryAct::updateLog(const std::vector<std::string>& entries) {
    if (isRolling()) {
        // The task calls insertLog directly: the button is still locked when it runs, so going
        // through updateLog again would put the entries back in the queue.
        setCallback({this, [this, entries] { insertLog(entries); }});
        return;
    }
    insertLog(entries);
}

void LotteryAct::insertLog(const std::vector<std::string>& entries) {
    auto& list = at<ListView>("lv");
    const LanguageRow* line = LanguageConfig.find(kLogTemplate);
    // Walking backwards while inserting at the top keeps the given order: {a, b} ends as a, b,
    // then the older lines.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const Ref<Widget> cell = at("item").deepClone<Widget>();
        cell->setVisible(true);
        // The server writes each line from the template already; a line without one shows the template's words.
        Game.richTextUtil->createByParams({.content = entry->empty() && line ? line->content : *entry,
                                           .richtext_type = E_CONTENT_TYPE::LOTTERY,
                                           .parentNode = &cell->at("txt"),
                                           .bIsC2 = true});
        list.insertCustomItem(cell, 0);
    }
    list.doLayout();
}
