/*
 * Runs two guided tours as chains of callbacks, in which the end of one animation starts the next
 * stage. The shared base splits the step's text at "##" into a queue, and captions, bubbles and
 * the scroll each take the next piece, so the order of the popText() calls has to match the order
 * of the texts. The tours drive views that they do not own, the home city and the minimap, and
 * look them up anew at each stage because these may close in between. Each tour closes itself
 * first and then finishes the step, provided the story still stands on it.
 */
#include "ui/guide/story/MoveableStoryView.h"

#include <cmath>

#include "Game.h"
#include "config/StoryConfig.h"
#include "engine/action/Actions.h"
#include "engine/text/Lettering.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "ui/common/UIManager.h"
#include "ui/common/text_ext.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/slg/CCSlgTinyMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/string_util.h"

namespace {

constexpr std::string_view kLayout = "ui/story/TinyMapStoryView";

// The home tour.
constexpr double kPanCaption = 2.5;
constexpr double kCaptionFade = 0.5;
constexpr double kMoveToBuilding = 0.5;
constexpr double kBuildingShown = 2;

// The map tour.
constexpr double kMapCaption = 3;
constexpr double kMapCaptionFade = 1;
constexpr double kLineCaption = 0.8;
constexpr double kLineCaptionFade = 0.2;
constexpr int kLines = 7;
constexpr double kArrowTick = 0.005;
constexpr double kArrowWidthStep = 15;
constexpr double kArrowHeightStep = 7;
constexpr double kArrowFade = 0.5;
constexpr double kArrowCaption = 2;
constexpr double kArrowCaptionFade = 1;
constexpr double kCastleZoomSeconds = 1;
constexpr double kCastleZoom = 3;
constexpr double kScrollStart = 50;
constexpr double kScrollStep = 50;
constexpr double kScrollTick = 0.05;
constexpr double kScrollLineFade = 0.5;

// A minimap that reports itself dirty counts as none, so the tour never drives one that is on its
// way out.
CCSlgTinyMapUI* openMinimap() {
    CCSlgTinyMapUI* map = Game.uiManager->getLayer<CCSlgTinyMapUI>();
    return map && !map->isDirty() ? map : nullptr;
}

}  // namespace

// ---- The shared base

MoveableStoryView::MoveableStoryView(StoryCom* owner) : UIer(owner), owner_(owner) {
    // The layout comes first, as the dark layer is built into it. The texts are queued here
    // because the derived constructors call init() right afterwards and begin to take them; a
    // virtual call from this constructor would reach only the empty base version.
    bindWidget();
    initShadow();
    initStepContent();
}

void MoveableStoryView::bindWidget() {
    loadLayout(kLayout, ViewType::pageScr);
    setDark(false);
}

void MoveableStoryView::initShadow() {
    // The dark layer lies below the captions, the arrows and the scroll.
    spotlight_.build(*this);
}

void MoveableStoryView::initStepContent() {
    const StoryRow* step = owner_->getCurStepData();
    if (!step) return;
    stepId_ = step->id;
    for (std::string& text : string_util::split(step->contentText(), "##")) texts_.push_back(std::move(text));
}

std::string MoveableStoryView::popText() {
    // Running out of texts is no error: the caption is then blank but keeps its timing and still
    // runs its callback, so the chain goes on.
    if (texts_.empty()) return "";
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

void MoveableStoryView::showTxt(const std::string& text, double delay, double fade, Task done) {
    Node& panel = at("panMain/panContent");
    panel.show();
    auto& label = panel.at<Text>("labContent");
    changeString(label, text, {.autoFit = false});
    // As tall as the lines that the text needs at the label's width.
    const Size oneLine = measureText(text, label.getFontSize());
    const double width = label.getContentSize().width;
    // A text that measures 900 on one line, in a label 400 wide, needs ceil(2.25) = 3 lines. A
    // short or empty text still gets one line, and a label without width is not divided by.
    const double lines = width > 0 ? std::max(1.0, std::ceil(oneLine.width / width)) : 1;
    label.setContentSize({width, measureText("字", label.getFontSize()).height * lines});
    // Cuts off a caption that is still showing, together with its pending `done`, which then does
    // not run. The opacity is set anew because an earlier fade may have left it anywhere down to
    // 0.
    label.stopAllActions();
    label.setOpacity(255);
    label.runSeq({act::delay(delay), act::fadeOut(fade), act::call({this, [this, done] {
                                                                        at("panMain/panContent").hide();
                                                                        done();
                                                                    }})});
}

void MoveableStoryView::focusWidget(Node& widget) {
    handleWindow(widget);
}

void MoveableStoryView::handleWindow(Node& widget, std::optional<Size> size) {
    // The box is taken in global coordinates because the widget belongs to another view's tree.
    const Vec2 centre = widget.getGlobalFixedBoundingBox().center();
    spotlight_.focus(centre, size.value_or(widget.getContentSize()), centre.x, popText());
}

void MoveableStoryView::unFocusWidget() {
    spotlight_.hide();
}

void MoveableStoryView::finishStep() {
    // The ids are compared because the story may have been skipped or have moved on while the tour
    // was closing; finishing blindly would end a step that has nothing to do with it.
    if (stepId_ && owner_->getCurStepId() == stepId_) owner_->finishCurStep();
}

// ---- The home city's tour

HomeStoryView::HomeStoryView(StoryCom* owner) : MoveableStoryView(owner) {
    init();
}

void HomeStoryView::init() {
    // showBuildings() walks this list by index, and each building shown takes one more text.
    buildings_ = {static_cast<int>(E_BUILDING::DONGFU)};
    at("panMain/panArraw").hide();
    at("panMain/panJuanZhou").hide();
    at("panMain/panContent").hide();
    // Without the home city there is nothing to tour; the step ends rather than wait for ever.
    if (!Game.uiManager->getLayer<HomeView>()) {
        // Deferred because the constructor is still running; the overridden destroy() also
        // finishes the step.
        doSthDelay([this] { destroy(); });
        return;
    }
    doStory();
}

void HomeStoryView::doStory() {
    // The pan and the caption run side by side, and the end of the pan, not of the caption, leads
    // to the buildings.
    moveArround({this, [this] { showBuildings(0); }});
    showTxt(popText(), kPanCaption, kCaptionFade);
}

void HomeStoryView::moveArround(Task done) {
    if (HomeView* home = Game.uiManager->getLayer<HomeView>()) home->moveArround(done);
}

void HomeStoryView::showBuildings(size_t index) {
    // The highlight of the previous building goes before the camera moves, as its hole would
    // otherwise stay where that building was.
    unFocusWidget();
    HomeView* home = Game.uiManager->getLayer<HomeView>();
    // This is the tour's regular end as well as its way out when the home city has closed.
    if (!home || index >= buildings_.size()) return destroy();
    CCBuilding* building = home->getBuilding(static_cast<E_BUILDING>(buildings_[index]));
    // A building that the city does not have is passed over without taking a text, so its bubble
    // text would go to the next one shown.
    if (!building) return showBuildings(index + 1);
    Node& container = building->getContener();
    home->moveToWidget(
        container, HomeScroll{kMoveToBuilding, {this, [this, &container, index] { showBuilding(container, index); }}});
}

void HomeStoryView::showBuilding(Node& container, size_t index) {
    focusWidget(container);
    doSthDelay([this, index] { showBuildings(index + 1); }, kBuildingShown);
}

void HomeStoryView::destroy(Task closed) {
    // Set before the base class closes the view, so that a second call, even one made during the
    // closing, does not finish a further step.
    const bool first = !std::exchange(ended_, true);
    MoveableStoryView::destroy(closed);
    // Closing the tour ends its step; the story's own closing of its views does not come here.
    if (first) finishStep();
}

// ---- The world's tour over the minimap

TinyMapStoryView::TinyMapStoryView(StoryCom* owner) : MoveableStoryView(owner) {
    init();
}

void TinyMapStoryView::init() {
    at("panMain/panArraw").hide();
    at("panMain/panJuanZhou").hide();
    at("panMain/panContent").hide();
    listenCustomEvent(GlobalEvent::VIEW_CLOSE_EVENT, &TinyMapStoryView::onViewClose);
    if (openMinimap()) {
        start();
        return;
    }
    // The tour begins only when the minimap reports back. Until then started_ is false, and
    // onViewClose() ignores closings.
    Game.slgCom->openTinyMapUI({this, [this] { start(); }}, false);
}

void TinyMapStoryView::onViewClose(const Event& event) {
    // The back key closes the minimap under the tour, which cannot go on without it: the step ends as if it had
    // played. A minimap that only gives way to a new one is no end.
    if (!started_ || ended_ || event.data.value().toString() != "CCSlgTinyMapUI") return;
    // Looked at again a moment later, so that a new minimap has time to take the old one's place.
    // By then end() may also have run by another way, hence the second look at ended_.
    doSthDelay([this] {
        if (!ended_ && !openMinimap()) end();
    });
}

void TinyMapStoryView::end() {
    // Set before the minimap is closed, since its close event would otherwise be taken for the
    // player's back key and end the tour again.
    ended_ = true;
    if (CCSlgTinyMapUI* map = openMinimap()) map->destroy();
    destroy();
    // Comes last because it can start the next step at once, which must not find the tour or its
    // minimap still open.
    finishStep();
}

void TinyMapStoryView::start() {
    started_ = true;
    showTitle();
    moveMapArround();
}

void TinyMapStoryView::showTitle() {
    if (CCSlgTinyMapUI* map = openMinimap()) map->initForStory();
}

void TinyMapStoryView::moveMapArround() {
    showTxt(popText(), kMapCaption, kMapCaptionFade);
    CCSlgTinyMapUI* map = openMinimap();
    // Without a minimap the chain simply stops here; the check made after its close event ends the
    // step.
    if (!map) return;
    map->moveMapArround({this, [this] { showLineByStep(1); }});
}

void TinyMapStoryView::showLineByStep(int line) {
    if (line > kLines) return runArrawAction();
    showLine(line, {this, [this, line] { showLineByStep(line + 1); }});
}

void TinyMapStoryView::showLine(int line, Task done) {
    showTxt(popText(), kLineCaption, kLineCaptionFade);
    CCSlgTinyMapUI* map = openMinimap();
    if (!map) return;
    map->showLine(line, done);
}

void TinyMapStoryView::runArrawAction() {
    Node& arrows = at("panMain/panArraw");
    arrows.show();
    arrows.setOpacity(255);
    // The full size is kept apart because the node's own size is set to zero in one direction and
    // then grows back.
    struct Bar {
        Node* node;
        Size full;
        bool wide;
    };
    auto bars = std::make_shared<std::vector<Bar>>();
    for (const std::string_view name : {"panLeft", "panRight"}) {
        Node& bar = arrows.at(name);
        bars->push_back({&bar, bar.getContentSize(), true});
        bar.setContentSize({0, bar.getContentSize().height});
    }
    for (const std::string_view name : {"panBot", "panTop"}) {
        Node& bar = arrows.at(name);
        bars->push_back({&bar, bar.getContentSize(), false});
        bar.setContentSize({bar.getContentSize().width, 0});
    }
    // The callback has to stop the very action that runs it, whose handle exists only after
    // runAction() returns; the shared holder is made first and filled then. It holds the action
    // weakly, so action and callback do not keep each other alive.
    auto grow = std::make_shared<Weak<Action>>();
    *grow = arrows.runAction(
        act::every(kArrowTick, {this, [this, bars, grow] {
                                    bool growing = false;
                                    for (Bar& bar : *bars) {
                                        Size size = bar.node->getContentSize();
                                        if (bar.wide) {
                                            // A bar 100 wide goes 15, 30 and so on to 90, then is
                                            // capped at 100 on the seventh tick, which no longer
                                            // counts as growing.
                                            size.width = std::min(bar.full.width, size.width + kArrowWidthStep);
                                            growing |= size.width < bar.full.width;
                                        } else {
                                            size.height = std::min(bar.full.height, size.height + kArrowHeightStep);
                                            growing |= size.height < bar.full.height;
                                        }
                                        bar.node->setContentSize(size);
                                    }
                                    // The slowest of the four bars decides. The ticking is stopped
                                    // before the fade, or each further tick would start another
                                    // one.
                                    if (growing) return;
                                    Node& panel = at("panMain/panArraw");
                                    panel.stopAction(*grow);
                                    panel.runAction(act::fadeOut(kArrowFade));
                                }}));
    // The tour goes on when this caption ends, after 2 + 1 seconds, whether or not the arrows are
    // done.
    showTxt(popText(), kArrowCaption, kArrowCaptionFade, {this, [this] { moveToMyPos(); }});
}

void TinyMapStoryView::moveToMyPos() {
    CCSlgTinyMapUI* map = openMinimap();
    // The zoom's callback is what leads on, and without a minimap there is no zoom, so the scroll
    // follows directly.
    if (!map) return showJuanZhou();
    map->moveToMyPos();
    map->scaleMapAction(kCastleZoomSeconds, kCastleZoom, {this, [this] { showJuanZhou(); }});
}

void TinyMapStoryView::showJuanZhou() {
    at("panMain/panJuanZhou").show();
    panelRollIn({this, [this] { showJuanZhouTxt(); }});
}

void TinyMapStoryView::panelRollIn(Task done) {
    Node& bg = at("panMain/panJuanZhou/bg");
    const Size full = bg.getContentSize();
    // Starts at 50, or at the full height if that is less. A scroll 220 high then goes 100, 150,
    // 200, 220, which takes four ticks or about 0.2 seconds.
    bg.setContentSize({full.width, std::min(full.height, kScrollStart)});
    auto roll = std::make_shared<Weak<Action>>();
    *roll = bg.runAction(act::every(kScrollTick, {this, [this, full, roll, done] {
                                                      Node& scroll = at("panMain/panJuanZhou/bg");
                                                      const double height = std::min(
                                                          full.height, scroll.getContentSize().height + kScrollStep);
                                                      scroll.setContentSize({full.width, height});
                                                      if (height < full.height) return;
                                                      // Stopped before `done` runs, so that no later tick
                                                      // can run it a second time.
                                                      scroll.stopAction(*roll);
                                                      done();
                                                  }}));
}

void TinyMapStoryView::showJuanZhouTxt() {
    auto& list = at<ListView>("panMain/panJuanZhou/listView");
    const std::vector<std::string> lines = string_util::split(popText(), "\n");
    const Node& templ = at("panMain/panJuanZhou/labTxt");
    for (size_t index = 0; index < lines.size(); ++index) {
        Ref<Text> line = templ.deepClone<Text>();
        line->setString(lines[index]);
        line->setOpacity(0);
        list.pushBackCustomItem(line);
        // The index is the delay in seconds: the first line fades in at once, the second after one
        // second, the third after two.
        line->runSeq({act::delay(static_cast<double>(index)), act::fadeIn(kScrollLineFade)});
    }
    list.doLayout();
    // The moment when the last line is fully visible: three lines give 2 + 0.5 = 2.5 seconds. The
    // tour closes right then.
    const double last = lines.empty() ? 0 : static_cast<double>(lines.size() - 1) + kScrollLineFade;
    doSthDelay([this] { end(); }, last);
}
