/*
 * Draws one guide step above the views and decides when it ends. initData stores the step,
 * entering the scene resets the state of the showing and starts a tick, and the tick aims the
 * finger or the highlight at the target again, so the overlay follows a widget that moves. Timed
 * steps end at a deadline, the others through click and drag events; a target that is gone or out
 * of sight stops the step and lets the guide decide again. The same mask serves one step after
 * another, so initData must run before the mask enters the scene.
 */
#include "ui/guide/operate/GuideMask.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "Game.h"
#include "config/GuideConfig.h"
#include "data/SoundCom.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/ReplayMark.h"
#include "types/ShellEvents.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"
#include "util/track_util.h"

namespace {

// A target that moves or disappears is noticed at the next tick, so the overlay may lag behind it
// by this long.
constexpr double kTick = 0.1;
// Counted from the first focus. It keeps a tap meant for the previous screen from finishing a
// highlight before it can be read.
constexpr double kTapLock = 0.5;
// Added once to the text's size, so it is the sum of both sides: a text of 170 by 40 gives a board
// of 200 by 60.
constexpr Size kBoardPadding{30, 20};
constexpr double kBoardDistance = 110;
/// Between the board and what it keeps off.
constexpr double kBoardGap = 4;
constexpr double kContentFade = 0.6;

/// (fx, fy) of each direction: which share of the board's size moves it clear of the finger.
constexpr std::array<Vec2, 8> kBoardShares{
    {{0, 0.5}, {0, 0.5}, {0.5, 0}, {0, -0.5}, {0, -0.5}, {0, -0.5}, {-0.5, 0}, {0, 0.5}}};

// These types show `pan_`, and `force` decides their touches; a highlight has its own window and
// takes every touch whatever `force` says.
bool usesFinger(GuideType type) {
    return type == GuideType::Normal || type == GuideType::DoubleWidget;
}

}  // namespace

GuideMask::GuideMask(BaseCom* ctrler) : UIer(ctrler) {
    ignoreGuideUpdate();
    loadLayout("ui/guide/guideView");
    panel_ = &at<Panel>("panel");
    pan_ = &at("pan");
    board_ = &pan_->at("board");
    dir_ = &pan_->at("dir");
    main_ = &dir_->at("main");
    panContent_ = &at("panContent");
    // Read before updateDisplay first resizes the board, as the layout's width is the limit for
    // the text in later steps.
    boardOrigWidth_ = board_->getContentSize().width;

    // Needs the loaded layout for its templates, and must come before clearView, which hides the
    // parts made here.
    spotlight_.build(*this);

    // The panel's own click has no action; what a tap means for the step is decided in
    // handleClickEvent.
    onClick(*panel_, [] {});
    listenCustomEvent(GlobalEvent::CMD_CLICK_EVENT,
                      [this](const Event& event) { handleClickEvent(event.data.as<WidgetEvent>()); });
    listenCustomEvent(GlobalEvent::CMD_DRAG_EVENT,
                      [this](const Event& event) { handleDragEvent(event.data.as<WidgetEvent>()); });
    clearView();
}

GuideMask::~GuideMask() = default;

// The row is kept as a pointer and read at each tick, so it must outlive the step. Resetting
// `doneFlag_` is what lets the new step be completed.
void GuideMask::initData(const GuideExecParams& params, const GuideRow& row) {
    execParams_ = params;
    guideCfg_ = &row;
    doneFlag_ = false;
    clearView();
}

void GuideMask::announceShown() {
    shown_ = true;
    announceMoment("guide step is shown", std::to_string(guideCfg_->id));
}

void GuideMask::clearView() {
    spotlight_.hide();
    for (Node* part : {panContent_, pan_}) part->hide();
}

void GuideMask::doneCurrentSubGuide() {
    // The flag is set before the guide is told, so another event that arrives during that call, or
    // before the next initData, cannot complete a second step.
    if (std::exchange(doneFlag_, true)) return;
    Game.guideCom->doneCurrentSubGuide();
}

// ---- Entering and leaving

void GuideMask::onEnter() {
    UIer::onEnter();
    tryPlaySound();
    // Makes the next focus count as the first one, which sets up the touches and starts the lock,
    // even when the same step is shown again.
    initFlag_ = true;
    lock_ = false;
    shown_ = false;
    invalidFlag_ = false;
    delayRemoveTime_.reset();
    if (guideCfg_ && guideCfg_->type == GuideType::Delay) {
        delayRemoveTime_ = TimeUtil.getCurTimeStamp() + guideCfg_->widget[1].asReal();
        takeEveryTouch();
    }
    if (guideCfg_ && guideCfg_->type == GuideType::Content) handleContent();
    registerEvents();
    // A step without a finger or a highlight takes its touches at once; the others once their target is focused.
    if (guideCfg_ && !usesFinger(guideCfg_->type) && guideCfg_->type != GuideType::HightLight) announceShown();
    if (guideCfg_) {
        track_util::pushActionTrack(TRACK_SYS_ID::Guide, TRACK_TYPE::eGuide_begin, {guideCfg_->belong, guideCfg_->id});
    }
}

void GuideMask::onExit() {
    // A pending unlock would otherwise belong to a step that has left, and could open the lock and
    // announce the next step too early.
    stopAction(unlock_);
    UIer::onExit();
}

void GuideMask::registerEvents() {
    scheduleUpdate(kTick, {this, &GuideMask::tick});
}

void GuideMask::tryPlaySound() {
    if (!guideCfg_ || guideCfg_->sound.empty() || guideCfg_->sound == "0") return;
    // A step that was stopped and is shown again stays silent; its sound plays again only after
    // another step's sound has played.
    if (lastSoundGuideId_ == guideCfg_->id) return;
    lastSoundGuideId_ = guideCfg_->id;
    Game.soundCom->playSoundTalk("sound/" + guideCfg_->sound + ".mp3");
}

void GuideMask::takeEveryTouch() {
    panel_->setSwallowTouches(true);
    panel_->setEnabled(true);
    panel_->setTouchEnabled(true);
}

// ---- The tick

void GuideMask::tick() {
    // A stopped mask leaves here, at the tick after setInvalidFlag. Until then ignoresInput drops
    // its clicks and drags.
    if (invalidFlag_) {
        invalidFlag_ = false;
        removeFromParent();
        return;
    }
    if (!guideCfg_) return;
    // Delay and Content steps have no target to watch, so the deadline alone ends them and the
    // target checks below are not reached.
    if (delayRemoveTime_) {
        if (TimeUtil.getCurTimeStamp() >= *delayRemoveTime_) Game.guideCom->doneCurrentSubGuide();
        return;
    }
    if (!usesFinger(guideCfg_->type) && guideCfg_->type != GuideType::HightLight) return;
    Node* target = execParams_.first.get();
    if (!target || (guideCfg_->type == GuideType::DoubleWidget && !execParams_.second)) {
        // The exit watch has normally stopped the step before this: the guide decides again.
        printError("widget is invald!!! please check your running procedule");
        Game.guideCom->stopGuide(true);
        return;
    }
    // A forced finger whose widget has gone out of sight or under another window gives way: the guide waits for it.
    const bool forcedFinger = usesFinger(guideCfg_->type) && guideCfg_->force == 1;
    const UIer* host = execParams_.host.get();
    if (!target->canSeen() || (forcedFinger && host && GuideCom::isTargetOutOfReach(*target, *host))) {
        Game.guideCom->stopGuide(true);
        return;
    }
    focusWidget();
}

// The order matters: updateDisplay and updateDirPos put the board and the finger back to the row's
// direction, showFinger makes the effect, and only then can fitOnScreen measure it and turn the
// parts that do not fit.
void GuideMask::focusWidget() {
    updateDisplay();
    updateDirPos();
    // Runs on the first focus after entering, not at each tick; otherwise the lock would start
    // again every 0.1 and never open.
    if (std::exchange(initFlag_, false)) {
        handleForce();
        lock_ = true;
        unlock_ = runSeq({act::delay(kTapLock), act::call({this, [this] {
                                                               lock_ = false;
                                                               announceShown();
                                                           }})});
    }
    updateMask();
    if (!usesFinger(guideCfg_->type)) handleWindow();
    if (usesFinger(guideCfg_->type)) {
        showFinger();
        fitOnScreen();
    }
}

void GuideMask::updateDisplay() {
    auto& text = board_->at<Text>("txt");
    text.setString(guideCfg_->text);
    // Wraps at the layout's width, not the current one: the board already includes the padding,
    // which would feed back into the text at each tick.
    text.AdapteWidth(boardOrigWidth_, true);
    const Size size = text.getContentSize();
    board_->setContentSize({size.width + kBoardPadding.width, size.height + kBoardPadding.height});
    board_->refreshLayout();
    board_->setVisible(!guideCfg_->text.empty());
    board_->setPosition(boardOffset(guideCfg_->dir, board_->getContentSize()));
}

// Direction 1 is straight up and each further one turns 45 degrees clockwise; values outside 1 to
// 8 are clamped. For a board of 200 by 60, direction 1 gives (0, 110 + 30) = (0, 140) and
// direction 3 gives (110 + 100, 0) = (210, 0).
Vec2 GuideMask::boardOffset(int dir, Size board) {
    const int index = std::clamp(dir, 1, 8) - 1;
    const double angle = index * 45 * std::numbers::pi / 180;
    const Vec2 share = kBoardShares[size_t(index)];
    return {std::sin(angle) * kBoardDistance + board.width * share.x,
            std::cos(angle) * kBoardDistance + board.height * share.y};
}

// For a Normal step direction 1 gives 90, direction 7 gives 360 % 360 = 0 and direction 8 gives
// 405 % 360 = 45. A DoubleWidget finger is not turned, so its direction affects only the board.
double GuideMask::calcAngle(int dir, GuideType type) {
    return type == GuideType::Normal ? (dir * 45 + 45) % 360 : 0;
}

void GuideMask::updateDirPos() {
    pan_->setVisible(usesFinger(guideCfg_->type));
    dir_->setRotation(calcAngle(guideCfg_->dir, guideCfg_->type));
    // The box is in screen coordinates, while a position counts from the parent, hence the
    // conversion.
    const Vec2 centre = execParams_.first->getGlobalFixedBoundingBox().center();
    pan_->setPosition(pan_->getParent()->convertToNodeSpace(centre));
}

Rect GuideMask::fingerRect() const {
    const auto* finger = dynamic_cast<const SkeletonNode*>(finger_.node.get());
    // Without a skeleton the rectangle is empty; overflow then counts it as fitting and the toast
    // list leaves it out.
    if (!finger) return {};
    return finger->getNodeToWorldTransform().bounds(finger->getSkeletonBounds());
}

void GuideMask::addToastKeepOuts(std::vector<Rect>& boxes) const {
    if (pan_->canSeen()) {
        if (const Rect finger = fingerRect(); finger.width > 0) boxes.push_back(finger);
        if (board_->canSeen()) boxes.push_back(board_->getGlobalFixedBoundingBox());
    }
    for (const Node* part : {&spotlight_.bubble(), panContent_}) {
        if (part && part->canSeen()) boxes.push_back(part->getGlobalFixedBoundingBox());
    }
}

// On a screen of 1280 by 720, a part at (-20, 700) of 100 by 50 spills 20 on the left and 30 at
// the top, 50 in all.
double GuideMask::overflow(const Rect& part) {
    const Size screen = display::size();
    if (part.width <= 0 && part.height <= 0) return 0;
    return std::max(0.0, -part.x) + std::max(0.0, part.x + part.width - screen.width) + std::max(0.0, -part.y) +
           std::max(0.0, part.y + part.height - screen.height);
}

void GuideMask::fitOnScreen() {
    // The row's direction holds while the finger and its board fit on the screen; otherwise the nearest direction
    // that fits turns them, the fingertip staying on the target.
    const int wanted = std::clamp(guideCfg_->dir, 1, 8);
    // The finger and the board each take the nearest direction to the row's in which they fit; the board also
    // keeps off the target and the finger, so that it stands beside what it names and can be read.
    const auto nearest = [wanted](const auto& spill) {
        // Tries the wanted direction, then its neighbours ever further out: from 1 the order is 2,
        // 8, 3, 7, 4, 6, 5. Only a strictly smaller spill replaces the best, so the nearer
        // direction wins a tie, and a spill of zero ends the search.
        int best = wanted;
        double least = spill(wanted);
        for (int step = 1; step <= 4 && least > 0; ++step) {
            for (const int side : {1, -1}) {
                const int dir = (wanted - 1 + side * step + 8) % 8 + 1;
                if (const double spilt = spill(dir); spilt < least) {
                    least = spilt;
                    best = dir;
                }
            }
        }
        // `spill` moves the node it measures, and the last direction tried need not be the best,
        // so the best is applied once more.
        spill(best);
        return best;
    };
    fittedDir_ = nearest([this](int dir) {
        dir_->setRotation(calcAngle(dir, guideCfg_->type));
        return overflow(fingerRect());
    });
    if (!board_->isVisible()) return;
    // Each direction is judged where its board ends up: moved on along its direction until it clears the finger and
    // the target, and inside the screen where it spills, which may bring it back over them.
    const Rect target = execParams_.first->getGlobalFixedBoundingBox();
    const Rect finger = fingerRect();
    const Size screen = display::size();
    // Gives the smaller side of the overlap, roughly the shortest way out: 40 wide and 10 high
    // counts as 10. Rectangles that merely touch count as 0.
    const auto covered = [](const Rect& board, const Rect& part) {
        const double wide = std::min(board.right(), part.right()) - std::max(board.x, part.x);
        const double high = std::min(board.top(), part.top()) - std::max(board.y, part.y);
        return wide > 0 && high > 0 ? std::min(wide, high) : 0.0;
    };
    const auto moveBy = [this](Vec2 by) { board_->setPosition(board_->getPosition() + by); };
    const auto moveInside = [&] {
        const Rect board = board_->getGlobalFixedBoundingBox();
        // A board at x = -20 moves right by 20, and one that fits stays. The max keeps the clamp's
        // limits in order for a board wider than the screen, which then starts at the left edge.
        const double dx = std::clamp(0.0, -board.x, std::max(-board.x, screen.width - board.x - board.width));
        const double dy = std::clamp(0.0, -board.y, std::max(-board.y, screen.height - board.y - board.height));
        moveBy({dx, dy});
    };
    // The result is not stored: `fittedDir_` describes the finger, and the board may settle in
    // another direction.
    nearest([&](int dir) {
        board_->setPosition(boardOffset(dir, board_->getContentSize()));
        const double angle = (dir - 1) * 45 * std::numbers::pi / 180;
        const Vec2 away{std::sin(angle), std::cos(angle)};
        moveInside();
        // Clearing the finger can push the board over the target, and moveInside can push it back,
        // so the move is repeated. What still overlaps after three tries counts against the
        // direction.
        for (int tries = 0; tries < 3; ++tries) {
            const Rect board = board_->getGlobalFixedBoundingBox();
            const Rect* under = covered(board, finger) > 0 ? &finger : covered(board, target) > 0 ? &target : nullptr;
            if (!under) break;
            // How far along `away` the board goes before one of its edges passes the covered part's.
            double clear = std::numeric_limits<double>::infinity();
            // Leaving along one axis is enough, so the shortest distance wins. Moving right with
            // the board's left edge at 500 and the covered part's right edge at 560 gives 60, and
            // 64 with the gap. The 1e-9 ignores rounding remainders of sine and cosine.
            if (away.x > 1e-9) clear = std::min(clear, (under->right() - board.x) / away.x);
            if (away.x < -1e-9) clear = std::min(clear, (board.right() - under->x) / -away.x);
            if (away.y > 1e-9) clear = std::min(clear, (under->top() - board.y) / away.y);
            if (away.y < -1e-9) clear = std::min(clear, (board.top() - under->y) / -away.y);
            moveBy({away.x * (clear + kBoardGap), away.y * (clear + kBoardGap)});
            moveInside();
        }
        const Rect board = board_->getGlobalFixedBoundingBox();
        return overflow(board) + covered(board, target) + covered(board, finger);
    });
}

void GuideMask::handleForce() {
    // For a highlight this lasts only until handleWindow, later in the same pass, makes the panel
    // take every touch.
    if (guideCfg_->type == GuideType::HightLight) {
        panel_->setSwallowTouches(false);
        panel_->setEnabled(true);
        panel_->setPierceRect(std::nullopt);
    } else if (guideCfg_->force == 1) {
        takeEveryTouch();
    } else {
        panel_->setSwallowTouches(false);
        panel_->setTouchEnabled(false);
        panel_->setEnabled(false);
    }
}

void GuideMask::updateMask() {
    if (usesFinger(guideCfg_->type) && guideCfg_->force == 1) {
        // Set at each tick, so the opening in the panel follows the widget.
        panel_->setPierceRect(execParams_.first->getGlobalFixedBoundingBox());
    }
}

void GuideMask::handleWindow() {
    takeEveryTouch();
    panel_->setPierceRect(std::nullopt);

    const Rect box = execParams_.first->getGlobalFixedBoundingBox();
    const bool sized = guideCfg_->windows.size() >= 2;
    const double width = sized ? guideCfg_->windows[0] : box.width;
    const double height = sized ? guideCfg_->windows[1] : box.height;
    // A given size is laid out from the box's x and y, not around its centre: a box at (100, 200)
    // with windows 120 and 100 is centred at (160, 250).
    spotlight_.focus({box.x + width / 2, box.y + height / 2}, {width, height}, box.x, guideCfg_->text);
}

void GuideMask::showFinger() {
    pan_->show();
    // Called at each tick, so an effect that already matches is kept and goes on playing instead
    // of starting again.
    if (finger_.node && finger_.name == guideCfg_->finger_spine && finger_.type == guideCfg_->type) return;
    if (finger_.node) finger_.node->removeFromParent();
    Ref<Spine> finger = Spine::create(guideCfg_->finger_spine);
    main_->add(finger);
    finger_ = {finger, guideCfg_->finger_spine, guideCfg_->type};
}

void GuideMask::handleContent() {
    panContent_->show();
    panContent_->setOpacity(0);
    panContent_->at<Text>("labContent").setString(guideCfg_->text);
    const std::optional<double> given = guideCfg_->widget.size() > 1 ? guideCfg_->widget[1].toNumber() : std::nullopt;
    // Only a real number counts; a text that could be converted falls back to 1. With 3 the step
    // lasts 3 + 2 * 0.6 = 4.2, which is when the fade-out ends.
    const double seconds = given && guideCfg_->widget[1].isNumber() ? *given : 1;
    panContent_->runSeq({act::fadeIn(kContentFade), act::delay(seconds), act::fadeOut(kContentFade)});
    delayRemoveTime_ = TimeUtil.getCurTimeStamp() + seconds + 2 * kContentFade;
}

// ---- Clicks and drags

bool GuideMask::ignoresInput() const {
    // The listeners are registered in the constructor, not on entering, so an event may come while
    // the mask has no step or no parent.
    return invalidFlag_ || !guideCfg_ || !getParent() || !canSeen();
}

void GuideMask::handleClickEvent(const WidgetEvent& event) {
    if (ignoresInput() || !event.sender) return;
    if (guideCfg_->type == GuideType::Normal) {
        if (event.sender == execParams_.first.get()) {
            doneCurrentSubGuide();
        } else {
            // A tap on another widget does not complete the step, but may mean that the player has
            // left the suggested path.
            checkClearSysJumpGuides();
        }
    } else if (guideCfg_->type == GuideType::HightLight && !lock_ && !initFlag_) {
        doneCurrentSubGuide();
    }
}

void GuideMask::handleDragEvent(const WidgetEvent& event) {
    if (ignoresInput() || !event.sender || guideCfg_->type != GuideType::DoubleWidget) return;
    // The direction of the drag matters: dragging from the second widget to the first does not
    // count.
    if (event.sender == execParams_.first.get() && event.target == execParams_.second.get()) doneCurrentSubGuide();
}

void GuideMask::checkClearSysJumpGuides() {
    // A forced step, or one of a group the server knows, survives such a tap.
    if (guideCfg_->force != 1 && isClientOnlyGuide(guideCfg_->belong)) Game.guideCom->clearSysJumpGuide();
}
