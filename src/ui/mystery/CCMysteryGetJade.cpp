/*
 * Plays the award scene in two steps: the figure's animation starts at once, and after 1.5 seconds
 * the caption, the date and the moon appear and taps begin to count. A tap then flies the moon
 * away, and its arrival closes the screen through destroy, which sends the event that others wait
 * for.
 */
#include "ui/mystery/CCMysteryGetJade.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"

namespace {
constexpr double kHold = 1.5;
constexpr double kFly = 0.5;
constexpr double kFlownScale = 0.3;
constexpr Vec2 kFlyTo{100, 1000};
}  // namespace

CCMysteryGetJade::CCMysteryGetJade(int awardId, std::string description)
    : m_nAwardId(awardId), m_strAwardDes(std::move(description)) {
    bindWidgets();
    init();
}

void CCMysteryGetJade::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryGetJade");
    // Marked as a part of the screen, without the dark layer or the tap outside that closes it.
    storeViewType(ViewType::partScr);
    onClick("panMain", [this] { onClickBgPanel(); });
}

void CCMysteryGetJade::init() {
    Node& moon = at("panMain/panContent/panSpine");
    const Ref<Spine> jade = Spine::create("moon2", {.x = moon.getContentWidth() / 2, .y = 0});
    jade->setVisible(false);
    moon.addChild(jade);
    Node& role = at("panMain/panContent/panRole");
    const Ref<Spine> figure = Spine::create(
        "get_moon",
        {.ani = "animation", .isLoop = false, .x = role.getContentWidth() / 2, .y = role.getContentHeight() / 2});
    role.addChild(figure);
    at<Text>("panMain/panContent/labTips").setString(m_strAwardDes);
    at<Text>("panMain/panContent/labTime").setString(TimeEx::getYearMonthDay());
    // The delayed callback checks this weak reference, so it does not hold the skeleton alive.
    Weak<Node> shown = *jade;
    doSthDelay(
        [this, shown] {
            for (const char* name : {"imgBot", "labTips", "labTime"})
                at("panMain/panContent").at(name).setVisible(true);
            if (shown) shown->setVisible(true);
            m_bAnimationOver = true;
        },
        kHold);
}

void CCMysteryGetJade::onClickBgPanel() {
    // leaving_ stops a second tap from starting another flight during the half second of the
    // first.
    if (!m_bAnimationOver || leaving_) return;
    leaving_ = true;
    doMoveMoonAction();
}

void CCMysteryGetJade::doMoveMoonAction() {
    at("panMain/panMark").setVisible(false);
    Node& moon = at("panMain/panContent/panSpine");
    // moveTo works in the parent's space, so the world point is converted to panContent's, not the
    // moon's own.
    const Vec2 target = at("panMain/panContent").convertToNodeSpace(kFlyTo);
    moon.runAction(act::sequence({act::spawn({act::moveTo(kFly, target), act::scaleTo(kFly, kFlownScale)}),
                                  act::call({this, [this] { destroy(); }})}));
}

void CCMysteryGetJade::destroy(Task closed) {
    // Read before the base closes the screen; after that call only this local is used, no member.
    // It is not the member leaving_, which marks the tap.
    const bool leaving = Game.uiManager->clearing();
    // A general clearing of the screens may close this one early. The isDirty check keeps a second
    // close from sending the event twice.
    if ((!m_bAnimationOver && !leaving) || isDirty()) return;
    UIer::destroy(std::move(closed));
    // At logout the figure stays where it is: the dungeon goes with the account.
    if (!leaving) Game.dispatchCustomEvent(GlobalEvent::MYSTETY_GETED_JADE);
}
