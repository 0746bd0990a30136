/*
 * Builds the chest slots once, then redraws them every second from the chests held in TaskDB. Two
 * touch paths work together: a slot's own handler lifts its box into the drag layer or treats the
 * touch as a tap, while a listener on the page moves the lifted box and settles the drop. A drop
 * swaps the chests in the store and sends a request, but the boxes keep their slot numbers and
 * return to the row, where the redraw shows the new contents.
 */
#include "ui/slg/slgAward/CCSlgAwardBox.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/CultivatedChestConfig.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "lib/TimeEx.h"
#include "protocol/player.h"
#include "types/AttrType.h"
#include "types/CommType.h"
#include "types/SystemFuncType.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/common/widget_ext.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/slgAward/CCSlgBoxopen.h"
#include "ui/slg/slgAward/SlgAwardBoxLooks.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr double kSlotGap = 5;
constexpr double kLargeChestScale = 1.6;
constexpr Hover kArrowBob{.range = 6, .time = 1.2};
/// The where-to-obtain entry of the award-chest value.
const AttrTriple kChestValueWay{E_ROLE_ATTR_TYPE::OTHER, 6, 1};

TaskDB& store() {
    return *Game.taskDB;
}

void openGoldDesc() {
    Game.toolCom->openToolDescUI(AttrTriple{E_CURRENCY_ATTR::GOLD});
}

}  // namespace

CCSlgAwardBox::CCSlgAwardBox(Node& panel, TaskCom* ctrler) : TaskPage(panel, ctrler) {
    // The page takes the whole screen, so that a dragged chest can go anywhere over it.
    if (const Node* parent = panel.getParent()) panel.setContentSize(parent->getContentSize());
    panel.refreshLayout();
}

// The flag goes up before the build, so later calls return at once and the boxes, animations and
// listeners are added a single time.
void CCSlgAwardBox::init() {
    if (built_) return;
    built_ = true;
    setUp();
}

void CCSlgAwardBox::setUp() {
    Node& page = panel();
    page.schedule(Task{this, [this] { refresh(); }}, 1);
    Node& row = page.at("panMain/panBottom/panLst");
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Ref<Node> box = makeSlot(slot);
        row.addChild(box);
        // The row keeps the box, and slots_ holds it weakly. This must come before drawSlot, which
        // finds the box through slotWidget and draws nothing while the entry is empty.
        slots_[size_t(slot - 1)] = *box;
        drawSlot(slot);
    }
    layOutRow();

    Node& anim = page.at("panMain/panAnim");
    Spine& chest = anim.add(Spine::create(SlgAwardBoxLooks::kChest, {.ani = SlgAwardBoxLooks::kFirstIdle}));
    chest.fixParentCenterPos();
    chest.setScale(kLargeChestScale);
    const auto rules = [] { common_util::openComContentUI({.desc = stringCfgCom.content("slg_award_box_tips")}); };
    bindClickFunc(anim, {this, [rules](Widget&, TouchType) { rules(); }});
    bindClickFunc(page.at("panMain/panMid/btnTips"), {this, [rules](Widget&, TouchType) { rules(); }});
    bindClickFunc(page.at("panMain/panGold"), {this, [](Widget&, TouchType) { openGoldDesc(); }});
    bindClickFunc(page.at("panMain/panBottom/btnGain"),
                  {this, [](Widget&, TouchType) { Game.toolCom->openGainWayUI(kChestValueWay); }});

    // The slot handlers pick a box up and this listener carries it, so touches that land on the
    // slots have to reach it too.
    auto& touches = page.at("panMain").addComponent<TouchListener>(false);
    touches.watchesDescendants = true;
    touches.onBegan = {this, [this](const Touch& touch) {
                           onPageTouch(touch, TouchType::began);
                           return true;
                       }};
    touches.onMoved = {this, [this](const Touch& touch) { onPageTouch(touch, TouchType::moved); }};
    touches.onEnded = {this, [this](const Touch& touch) { onPageTouch(touch, TouchType::ended); }};
    touches.onCancelled = {this, [this](const Touch& touch) { onPageTouch(touch, TouchType::canceled); }};
    decorator::initTinyIcon(page.at("panMain/panGold/imgIcon"), AttrTriple{E_CURRENCY_ATTR::GOLD});
    drawGold();
    refresh();
}

// Clones the panBox template and adds the animations under the names that drawSlot looks up:
// chest, effDone and effOpening. The text of the closed panel is set only here; drawSlot just
// shows or hides that panel.
Ref<Node> CCSlgAwardBox::makeSlot(int slot) {
    const Ref<Node> made = panel().at("panBox").deepClone<Node>();
    Node& box = *made;
    // Each slot is told apart by its place, wherever a drag takes it.
    box.setTag(slot);
    Node& arrow = box.at("imgSel");
    arrow.setVisible(false);
    ActionEx::floatingUpAndDown(arrow, kArrowBob);
    Node& face = box.at("panOpen");
    decorator::initTinyIcon(face.at("icon"), AttrTriple{E_CURRENCY_ATTR::GOLD});
    bindClickFunc(face.at("icon"), {this, [](Widget&, TouchType) { openGoldDesc(); }});
    auto& area = face.as<Widget>();
    area.setTouchEnabled(true);
    area.keepTouchHightLight();
    onTouch(area, {this, [this, slot](Widget&, TouchType type) { onSlotTouch(slot, type); }});
    box.at<Text>("panClose/txtDesc")
        .setString(Game.gameSystemCom->getSystemOpenConditionStr(SYS_TO_SLG_AWARD_BOX[size_t(slot - 1)], true));
    Node& anim = face.at("panAnim");
    Spine& chest = anim.add(Spine::create(SlgAwardBoxLooks::kChest, {.ani = SlgAwardBoxLooks::kFirstIdle}));
    chest.setName("chest");
    chest.fixParentCenterPos();
    Spine& done = face.add(Spine::create(SlgAwardBoxLooks::kDone, {.ani = "animation"}));
    done.setName("effDone");
    done.fixParentCenterPos();
    done.setVisible(false);
    Node& opening = box.at("imgOpening");
    Spine& running = opening.add(Spine::create(SlgAwardBoxLooks::kOpening, {.ani = "animation"}));
    running.setName("effOpening");
    running.fixParentCenterPos();
    running.setVisible(false);
    return made;
}

Node* CCSlgAwardBox::slotWidget(int slot) const {
    if (slot < 1 || slot > kSlots) return nullptr;
    return slots_[size_t(slot - 1)].get();
}

bool CCSlgAwardBox::anyChest(bool (*test)(const SlgAwardBox&)) {
    for (const auto& [slot, chest] : store().getSlgAwardBoxes()) {
        if (test(chest)) return true;
    }
    return false;
}

void CCSlgAwardBox::refresh() {
    Node& mid = panel().at("panMain/panMid");
    // Without a rank row the cap is 0. The text then reads like "30/0", while the bar gets a
    // maximum of 1 instead of 0.
    const DhRow* rank = DhConfig.find(Game.playerDB->getCurDHId());
    const int64_t cap = rank ? rank->need_culti : 0;
    const int64_t value = store().getSlgAwardBoxValue();
    mid.at<LoadingBar>("loadingbar").setProgress(double(value), double(std::max<int64_t>(cap, 1)), false);
    mid.at<Text>("txtValue").setString(formatText("%d/%d", value, cap));
    for (int slot = 1; slot <= kSlots; ++slot) drawSlot(slot);
}

// Hides the optional parts first and then shows those of the present state, so nothing lingers
// from the last draw. The states are locked, empty, unlocking, ready and waiting; the early
// returns end the first three.
void CCSlgAwardBox::drawSlot(int slot) {
    Node* box = slotWidget(slot);
    if (!box) return;
    Node& face = box->at("panOpen");
    for (const char* name : {"imgNone", "imgDone", "imgOpening", "imgSel"}) box->at(name).setVisible(false);
    for (const char* name : {"icon", "imgTime", "txtOpen", "txtUnLock", "txtName", "effDone", "panAnim"}) {
        face.at(name).setVisible(false);
    }
    if (Node* running = box->at("imgOpening").find("effOpening")) running->setVisible(false);
    const bool unlocked = slot <= store().getSlgAwardBoxMaxCnt();
    face.setVisible(unlocked);
    box->at("panClose").setVisible(!unlocked);
    if (!unlocked) return;
    const SlgAwardBox* chest = store().getSlgAwardBox(slot);
    if (!chest) {
        box->at("imgNone").setVisible(true);
        return;
    }
    const CultivatedChestRow* row = CultivatedChestConfig.find(chest->tid);
    const int quality = row ? row->quality : SlgAwardBoxLooks::kFirstQuality;
    Node& anim = face.at("panAnim");
    anim.setVisible(true);
    auto& look = anim.at<Spine>("chest");
    const std::string idle = SlgAwardBoxLooks::clip(quality, "stand");
    // This runs each second, so the clip is changed only when it differs; otherwise the idle would
    // be set anew at each redraw.
    if (look.getState() != idle) look.changeAnimation(idle, true);

    // A ready chest may still have is_start set, so the running test has to exclude complete ones.
    const bool anyReady = anyChest([](const SlgAwardBox& c) { return c.is_complete; });
    const bool anyRunning = anyChest([](const SlgAwardBox& c) { return c.is_start && !c.is_complete; });
    // The arrow marks ready chests, or the waiting ones while no chest is ready or running. With
    // slot 1 running and slot 2 waiting, neither has an arrow; once slot 1 is ready, only slot 1
    // has it.
    box->at("imgSel").setVisible(chest->is_complete || (!anyReady && !anyRunning));
    if (chest->is_start) {
        box->at("imgOpening").setVisible(true);
        box->at("imgOpening/effOpening").setVisible(true);
    }
    if (chest->is_start && !chest->is_complete) {
        face.at("icon").setVisible(true);
        face.at<Text>("icon/txtCost").setString(std::to_string(chest->cost_gold));
        face.at("imgTime").setVisible(true);
        face.at<Text>("imgTime/txtTime").setString(TimeEx::Get24FormatStr(double(chest->left_time)));
        return;
    }
    auto& name = face.at<Text>("txtName");
    name.setVisible(true);
    name.setString(row ? row->name : "");
    changeColor(name, SlgAwardBoxLooks::nameColour(quality), ColorScheme::C2);
    if (chest->is_complete) {
        face.at("txtOpen").setVisible(true);
        face.at("effDone").setVisible(true);
        box->at("imgDone").setVisible(true);
    } else {
        auto& hint = face.at<Text>("txtUnLock");
        hint.setVisible(true);
        hint.setString(stringCfgCom.contentfmt("slg_award_box_tips1", TimeEx::getDescTime(row ? row->need_time : 0)));
    }
}

void CCSlgAwardBox::drawGold() {
    panel().at<Text>("panMain/panGold/txtNum").setString(std::to_string(Game.currencyDB->getGoldAndDiamond()));
}

void CCSlgAwardBox::onSlotTouch(int slot, TouchType type) {
    Node* box = slotWidget(slot);
    // An empty slot ignores touches, so it can't be lifted, though a chest can still be dropped on
    // it.
    if (!box || !store().getSlgAwardBox(slot)) return;
    auto& face = box->at<Widget>("panOpen");
    switch (type) {
        case TouchType::began: face.setBright(TouchHighLight::Widget_HL); break;
        case TouchType::moved:
            // Only the first move lifts the box. Later moves, or a second finger on another slot,
            // find dragged_ set and change nothing here.
            if (dragged_) break;
            {
                // The world position has to be read under the old parent and converted for the new
                // one, or the box would jump as it changes parents.
                const Vec2 where = box->getParent()->convertToWorldSpace(box->getPosition());
                Node& layer = panel().at("panTouchMoveLayer");
                box->moveToParent(layer);
                box->setPosition(layer.convertToNodeSpace(where));
                box->at("imgSel").stopAllActions();
                dragged_ = *box;
                draggedSlot_ = slot;
            }
            break;
        case TouchType::ended: {
            face.setBright(TouchHighLight::No_HL);
            const Vec2 travel = face.getTouchEndPosition() - face.getTouchBeganPosition();
            // A travel of (20, -31) is a tap and (40, 0) is not. A small move may have lifted the
            // box already; the page's ended touch still puts it back.
            if (std::abs(travel.x) < kTapSlop && std::abs(travel.y) < kTapSlop) tapSlot(slot);
            break;
        }
        case TouchType::canceled: face.setBright(TouchHighLight::No_HL); break;
    }
}

void CCSlgAwardBox::tapSlot(int slot) {
    const SlgAwardBox* chest = store().getSlgAwardBox(slot);
    if (!chest) return;
    if (chest->is_complete) {
        Game.taskCom->reqOPSlgAwardBox(chest->id, chest->tid, int(SlgAwardBoxOp::Open));
        return;
    }
    Node& box = *slotWidget(slot);
    const Vec2 centre = box.convertToWorldSpace({box.getContentWidth() / 2, box.getContentHeight() / 2});
    CCSlgBoxopen::open(slot, {}, centre);
}

void CCSlgAwardBox::onPageTouch(const Touch& touch, TouchType type) {
    switch (type) {
        case TouchType::began:
            touchBegan_ = touch.location;
            touchLast_ = touch.location;
            break;
        case TouchType::moved:
            // Moves by the difference from the last touch, so the box keeps its offset from the
            // finger: going from (100, 50) to (110, 45) shifts it by (10, -5).
            if (Node* box = dragged_.get()) box->setPosition(box->getPosition() + (touch.location - touchLast_));
            touchLast_ = touch.location;
            break;
        case TouchType::ended:
            // drop reads the dragged box and its slot, which putBack clears, so the order matters.
            // A cancelled touch skips drop and swaps nothing.
            drop();
            putBack();
            break;
        case TouchType::canceled:
            if (panel().isVisible()) putBack();
            break;
    }
}

void CCSlgAwardBox::drop() {
    Node* box = dragged_.get();
    if (!box) return;
    // The box's own origin decides, not the finger. For a slot with origin (200, 100) it must lie
    // within x 200 to 300 and y 100 to 220, edges included; the first slot that matches wins.
    const Vec2 point = box->convertToWorldSpace({0, 0});
    for (int slot = 1; slot <= kSlots; ++slot) {
        Node* other = slotWidget(slot);
        if (slot == draggedSlot_ || !other) continue;
        const Vec2 origin = other->convertToWorldSpace({0, 0});
        if (point.x < origin.x || point.x > origin.x + kDropWidth || point.y < origin.y ||
            point.y > origin.y + kDropHeight)
            continue;
        if (slot > store().getSlgAwardBoxMaxCnt()) return;
        // Swaps in the store before sending the request, so the refresh below can show the result
        // without waiting for an answer. Nothing here requires the target slot to hold a chest.
        store().swapSlgAwardBoxes(draggedSlot_, slot);
        ctrler_->reqChangeSlgAwardIdx(draggedSlot_, slot);
        break;
    }
    refresh();
}

void CCSlgAwardBox::putBack() {
    Node* box = dragged_.get();
    // Cleared before the null check, so the next drag can start even if the box is gone.
    dragged_ = {};
    draggedSlot_ = 0;
    if (!box) return;
    // The box may come back in another child order; layOutRow doesn't depend on that, as it
    // follows slots_.
    box->moveToParent(panel().at("panMain/panBottom/panLst"));
    box->at<Widget>("panOpen").setTouchEnabled(true);
    ActionEx::floatingUpAndDown(box->at("imgSel"), kArrowBob);
    layOutRow();
}

// Places the boxes in slot order and resets their height, which undoes wherever a drag left them.
// Boxes that no longer exist are skipped.
void CCSlgAwardBox::layOutRow() {
    Node& row = panel().at("panMain/panBottom/panLst");
    common_util::Widgets widgets;
    for (const Weak<Node>& slot : slots_) {
        if (Node* box = slot.get()) {
            box->setPositionY(box->getContentHeight() / 2);
            widgets.push_back(box);
        }
    }
    common_util::compose_and_center_widgets(widgets, row, {.gap = kSlotGap});
}

void CCSlgAwardBox::notify(Topic topic, const EventData& /*data*/) {
    // Chest changes need no topic here, since the one-second refresh picks them up.
    if (built_ && topic == Topic(cmd::UpdatePlayerAttr)) drawGold();
}
