/*
 * Shows what the chest in one slot can give and offers a single button whose action follows the
 * chest's state. The contents are built once, while the bottom part is redrawn each second and
 * sets mode_, which a press then acts on. The chest is looked up by slot each time instead of
 * being held, so its removal is noticed: the next notification closes the dialog. The ways to
 * close pass through destroy, which runs the caller's callback a single time.
 */
#include "ui/slg/slgAward/CCSlgBoxopen.h"

#include "Game.h"
#include "config/CultivatedChestConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/task.h"
#include "types/AttrType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityDB.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/slg/slgAward/SlgAwardBoxLooks.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"

namespace {

constexpr double kMainFadeDelay = 0.08;
constexpr double kMainFade = 0.2;
constexpr double kBgFade = 0.16;
constexpr double kCloseAfterStart = 0.1;

const SlgAwardBox* chestIn(int slot) {
    return Game.taskDB->getSlgAwardBox(slot);
}

// A ready chest doesn't count, so it doesn't keep another one from starting.
bool anyRunning() {
    for (const auto& [slot, chest] : Game.taskDB->getSlgAwardBoxes()) {
        if (chest.is_start && !chest.is_complete) return true;
    }
    return false;
}

/// A cell that shows a range: the least with "least~most" as its number.
void fillRange(Node& cell, E_CURRENCY_ATTR currency, const std::vector<int64_t>& range) {
    // An empty range gives 0~0, a single value such as 50 gives 50~50, and of a longer list only
    // the first two values count.
    const int64_t least = range.empty() ? 0 : range.front();
    const int64_t most = range.size() > 1 ? range[1] : least;
    decorator::addToolAttr(cell, AttrTriple{currency, least});
    if (auto* number = cell.find<Text>("labNum")) {
        number->setString(common_util::unitConvert(Value(least)) + "~" + common_util::unitConvert(Value(most)));
    }
}

/// A previewed thing; a count of 0 stands for "one of these", so it shows none.
void fillPreview(Node& cell, const AttrTriple& thing) {
    decorator::addToolAttr(cell, thing);
    if (auto* number = cell.find<Text>("labNum")) number->setVisible(thing.num > 0);
}

}  // namespace

void CCSlgBoxopen::open(int slot, Task onClose, std::optional<Vec2> point) {
    Game.addLayer(make<CCSlgBoxopen>(slot, onClose, point));
}

CCSlgBoxopen::CCSlgBoxopen(int slot, Task onClose, std::optional<Vec2> point)
    : slot_(slot), onClose_(onClose), point_(point) {
    loadLayout("ui/slg/slgAward/CCSlgBoxopen", ViewType::modal);
    onClick("panBG", [this] { destroy(); });
    onClick("panMain/btnClose", [this] { destroy(); });
    onClick("panMain/panBottom/imgGold", [] { Game.toolCom->openToolDescUI(AttrTriple{E_CURRENCY_ATTR::GOLD}); });
    onClick("panMain/panBottom/btnOpen", [this] { onButton(); });
    at("panMain/panItems/panItem4").setVisible(false);
    at("panMain/panBottom/txtDesc").setVisible(false);
    at<Button>("panMain/panBottom/btnOpen").setTitleText("");
    decorator::initTinyIcon(at("panMain/panBottom/imgGold/imgIcon"), AttrTriple{E_CURRENCY_ATTR::GOLD});
    // With an empty slot the contents and the bottom stay undrawn and mode_ stays None, so the
    // button does nothing.
    if (const SlgAwardBox* chest = chestIn(slot_)) build(*chest);
    drawBottom();
    scheduleUpdate(1);
}

void CCSlgBoxopen::build(const SlgAwardBox& chest) {
    const CultivatedChestRow* row = CultivatedChestConfig.find(chest.tid);
    const int quality = row ? row->quality : SlgAwardBoxLooks::kFirstQuality;
    auto& name = at<Text>("panMain/pan_bg/txtName");
    name.setString(row ? row->name : "");
    changeColor(name, SlgAwardBoxLooks::nameColour(quality), ColorScheme::C2);
    Node& items = at("panMain/panItems");
    if (row) {
        fillRange(items.at("panItem1/item"), E_CURRENCY_ATTR::SILVER, row->silver_award);
        fillRange(items.at("panItem2/item"), E_CURRENCY_ATTR::FIRE_SPIRIT, row->soul_fire_award);
        fillPreview(items.at("panItem3/item"), row->drop3);
        fillFourthItem(items.at("panItem4/item"), chest.tid);
        items.at("panItem4").setVisible(true);
    }

    Node& anim = at("panAnim");
    Spine& look = anim.add(Spine::create(SlgAwardBoxLooks::kChest, {.ani = SlgAwardBoxLooks::kFirstIdle}));
    look.fixParentCenterPos();
    look.changeAnimation(SlgAwardBoxLooks::clip(quality, "go"), true, SlgAwardBoxLooks::clip(quality, "stand"));

    Node& main = at("panMain");
    Node& back = at("panBG");
    // Both start transparent; the background is in after 0.16 and the main panel after 0.08 + 0.2
    // = 0.28.
    main.setOpacity(0);
    back.setOpacity(0);
    main.runAction(act::sequence({act::delay(kMainFadeDelay), act::fadeIn(kMainFade)}));
    back.runAction(act::fadeIn(kBgFade));

    Node& pointer = main.at("imgPT");
    if (!point_) {
        pointer.setVisible(false);
        return;
    }
    // Only x is taken, so the pointer lines up with the tapped slot and keeps its laid-out height.
    const Vec2 local = main.convertToNodeSpace(*point_);
    pointer.setPositionX(local.x);
}

// The row is fetched without a check because build calls this only once it has found the one for
// this tid. Which drop comes fourth depends on an attendant id from the activity data and on which
// activity contents are open; with no result the cell is left as it is.
void CCSlgBoxopen::fillFourthItem(Node& cell, int tid) {
    const std::optional<AttrTriple> fourth = CultivatedChestConfig.at(tid).fourthDrop(
        Game.actCom->getDB().get4pick1AttendantId(), [](int content) { return Game.actCom->isAcContentOpen(content); });
    if (fourth) fillPreview(cell, *fourth);
}

void CCSlgBoxopen::drawBottom() {
    const SlgAwardBox* chest = chestIn(slot_);
    if (!chest) return;
    Node& bottom = at("panMain/panBottom");
    bottom.at<Text>("txtTime").setString(
        stringCfgCom.contentfmt("slg_award_box_tips7", TimeEx::Get24FormatStr(double(chest->left_time))));
    // Hidden on each redraw, then shown again only in the two gold modes, so a price doesn't
    // outlive its mode.
    bottom.at("imgGold").setVisible(false);
    bottom.at("txtDesc").setVisible(false);
    const char* label = "slg_award_box_tips2";
    bool gold = false;
    // Complete is tested before started, as a ready chest may carry both flags. A waiting chest in
    // slot 2 costs gold while slot 1 runs; once slot 1 is ready, the next redraw turns the button
    // to Start.
    if (chest->is_complete) {
        mode_ = Mode::Open;
        label = "slg_award_box_tips5";
    } else if (chest->is_start) {
        mode_ = Mode::BuyRunning;
        label = "slg_award_box_tips4";
        gold = true;
    } else if (anyRunning()) {
        mode_ = Mode::BuyWaiting;
        label = "slg_award_box_tips3";
        gold = true;
    } else {
        mode_ = Mode::Start;
    }
    if (gold) {
        bottom.at("imgGold").setVisible(true);
        bottom.at<Text>("imgGold/txtGold").setString(std::to_string(chest->cost_gold));
    }
    bottom.at<Text>("btnOpen/txtOpen").setString(stringCfgCom.content(label));
}

void CCSlgBoxopen::onButton() {
    const SlgAwardBox* chest = chestIn(slot_);
    if (!chest) return;
    // Copied because the confirmation may be answered after the chest pointer has gone stale.
    const int64_t id = chest->id;
    const int tid = chest->tid;
    switch (mode_) {
        // The dialog stays open here; notify closes it once the slot is empty.
        case Mode::Open: Game.taskCom->reqOPSlgAwardBox(id, tid, int(SlgAwardBoxOp::Open)); break;
        case Mode::Start:
            Game.taskCom->reqOPSlgAwardBox(id, tid, int(SlgAwardBoxOp::Start));
            runAction(act::sequence({act::delay(kCloseAfterStart), act::call({this, [this] { destroy(); }})}));
            break;
        case Mode::BuyRunning:
        case Mode::BuyWaiting: {
            ModalDialogParams ask;
            ask.content = stringCfgCom.contentfmt("slg_award_box_tips6", chest->cost_gold);
            ask.callback1 = {this, [](bool) {}};
            // The first answer does nothing and leaves this dialog open; the second sends the
            // request and closes it.
            ask.callback2 = {this, [this, id, tid](bool) {
                                 Game.taskCom->reqOPSlgAwardBox(id, tid, int(SlgAwardBoxOp::OpenForGold));
                                 destroy();
                             }};
            Game.tinyCom->showModalDialog(ask);
            break;
        }
        case Mode::None: break;
    }
}

void CCSlgBoxopen::onSecondEvent(double /*dt*/) {
    drawBottom();
}

void CCSlgBoxopen::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // Any topic triggers the check, after the base class has handled it.
    if (!chestIn(slot_)) destroy();
}

void CCSlgBoxopen::destroy(Task closed) {
    // A close tap during the 0.1 delay after Start, for example, may lead here twice; without the
    // flag the callback would run again.
    if (closing_) return;
    closing_ = true;
    onClose_();
    UIer::destroy(closed);
}
