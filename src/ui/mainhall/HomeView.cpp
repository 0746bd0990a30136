/*
 * Runs the home scene: six layers that scroll at different speeds, and the buildings found on the
 * front four. The constructor binds each configured building to its widget, after which touches,
 * guide commands and notifications are passed on to the buildings. All scrolling ends in
 * moveToPosX, which takes the first layer's position as the measure for the others. Visibility is
 * decided in several places, by story progress, by a running story and by callers of
 * moveToBuilding, so the order of those calls matters. Entering starts a frame refresh that
 * leaving has to remove.
 */
#include "ui/mainhall/HomeView.h"

#include <charconv>

#include "Game.h"
#include "config/GuideConfig.h"
#include "config/HomeViewConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/HudCom.h"
#include "ui/hud/HudView.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HallCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/sound_util.h"
#include "util/spine_util.h"

namespace {

constexpr std::array<std::string_view, 6> kLayerNames{"topFuncPanel", "latestFuncPanel", "middleFuncPanel",
                                                      "farFuncPanel", "bgPanel",         "moonPanel"};
/// Where a building's widget is looked for: far, middle, latest, top.
constexpr std::array<size_t, 4> kSearchOrder{3, 2, 1, 0};
constexpr int kHighlightZ = 100;
constexpr double kHighlightDelay = 0.01;
constexpr double kDecorationDelay = 0.1;
constexpr double kEntryCleanUpDelay = 0.5;
constexpr double kTourToLeft = 1;
constexpr double kTourToRight = 2;
/// Beyond either end; the clamp stops it at the right end.
constexpr double kFarRight = -99999999999.0;

/// Starts the looping effect that each node's layout data names, below and at that node.
void startDecorations(Node& node) {
    if (const Value& effect = node.getExData(); effect.isText() && !effect.text().empty()) {
        node.add(Spine::create(effect.text())).fixParentCenterPos();
    }
    // The effect added above is already among the children, and it is skipped like any other
    // Spine, so only layout nodes are searched. Walking a copy keeps the loop independent of
    // changes to the child list.
    for (const Ref<Node>& child : std::vector(node.getChildren())) {
        if (!dynamic_cast<Spine*>(child.get())) startDecorations(*child);
    }
}

}  // namespace

HomeView::HomeView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/mainhall/HomeView");
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i] = at(kLayerNames[i]);
        layers_[i]->setPannedX(true);
    }
    doSthDelay(
        [this] {
            for (const std::string_view name :
                 {"anmLiuGuang", "anmGrassPanel1", "anmGrassPanel2", "anmCloud", "anmLingQiPanel"}) {
                if (Node* decoration = find(name)) startDecorations(*decoration);
            }
        },
        kDecorationDelay);
    // Needs the layers assigned above, and has to come before the scrolling and visibility calls
    // below, which look buildings up in what it fills.
    createBuildings();

    // One hidden light serves all the buildings: press moves and scales it, and the end of the
    // press hides it.
    const Ref<Spine> light = Spine::create("building_light");
    light->setAnchorPoint({0.5, 0.5});
    light->hide();
    addChild(light, kHighlightZ);
    highlight_ = light;

    drawAreaEffect();
    addTouchListener(true);
    moveToBuilding(toInt(E_BUILDING::DONGFU), true);
    applyStoryHiding();

    listenCustomEventWithSceneGraphPriority(GlobalEvent::on_story_finish,
                                            {this, [this](const Event&) { updateBuildingShow(); }});
    listenCustomEventWithSceneGraphPriority(GlobalEvent::on_stroy_step_finish,
                                            {this, [this](const Event& event) {
                                                 if (event.data.value()["step_id"].asInt() != kStepShowsCave) return;
                                                 if (CCBuilding* cave = getBuilding(E_BUILDING::DONGFU)) {
                                                     cave->changeVisible(true);
                                                 }
                                             }});
    listenCustomEventWithSceneGraphPriority(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                                            {this, [this](const Event& event) { onGuideCommand(event.data); }});
    updateBuildingShow();
    // Comes after moveToBuilding above, which has made the cave visible. Until its story is
    // completed the cave is hidden again here, and the step listener shows it when that step
    // finishes.
    if (CCBuilding* cave = getBuilding(E_BUILDING::DONGFU)) {
        cave->changeVisible(Game.storyCom->isCompleted(kStoryShowsCave));
    }
}

// Works in three passes: bind widgets to buildings, collect the plates that fade beneath the HUD,
// and fix the order in which touches are tested. The later passes read the buildings of the first.
void HomeView::createBuildings() {
    Node* const jadeItem = find("panJadeItem");
    Node* const mysteryEntry = find("mysteryEntryPanel");
    for (const HomeViewRow& row : HomeViewConfig) {
        Node* widget = nullptr;
        for (const size_t index : kSearchOrder) {
            if ((widget = layer(index).find(row.widget))) break;
        }
        // A row without a widget is noted and left out, so getBuilding gives null for it and
        // callers have to check.
        if (!widget) {
            noteUnresolved("home scene widget", row.widget);
            continue;
        }
        // The stored index counts from 1, as layerIndexOf returns it, while layers_ counts from 0.
        widget->setExData("layerIndex", Value(layerIndexOf(*widget)));
        CCBuilding& building = widget->addComponent<CCBuilding>(
            row, CCBuilding::Options{.anmTarget = mysteryEntry, .panJadeItem = jadeItem});
        buildings_[row.id] = &building;
    }
    for (const auto& [id, building] : buildings_) {
        Node& container = building->getContener();
        if (Node* panel = container.find("namePanel")) {
            plates_.push_back({panel, {panel->find("board"), panel->find("lvPanel")}, {}, {panel}});
        }
        for (const std::string_view name : {"upgradePanel", "panTips", "panDialog", "panJade"}) {
            Node* panel = container.find(name);
            if (!panel) continue;
            CoverFade::Part& part = plates_.emplace_back(CoverFade::Part{panel, {panel->find("imgBk")}, {}, {}});
            for (const std::string_view button : {"btnSpeedUp", "btnCollect", "btnTips"}) {
                if (auto* found = dynamic_cast<Widget*>(panel->find(button))) part.buttons.emplace_back(found);
            }
            // A dialog fades through its children one by one; the other panels fade as a whole.
            if (name == "panDialog") {
                for (const Ref<Node>& child : panel->getChildren()) part.faded.emplace_back(child.get());
            } else {
                part.faded.emplace_back(panel);
            }
        }
    }
    // Sorted by layer from topFuncPanel back to farFuncPanel, so that where two buildings overlap
    // the one in front takes the press.
    for (size_t index = 0; index < 4; ++index) {
        for (const auto& [id, building] : buildings_) {
            if (layerIndexOf(building->getContener()) == int(index + 1)) hitOrder_.push_back(building);
        }
    }
}

UIer& HomeView::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    return UIer::addToScene(zOrder.value_or(UIZorder::interLayer), repeat);
}

CCBuilding* HomeView::getBuilding(E_BUILDING kind) const {
    const auto found = buildings_.find(toInt(kind));
    return found == buildings_.end() ? nullptr : found->second;
}

// Gives 1 to 4 for the four building layers. A widget in none of them counts as 1 and so scrolls
// by the first layer's factor.
int HomeView::layerIndexOf(const Node& widget) const {
    for (size_t index = 0; index < 4; ++index) {
        if (layers_[index] && widget.isDescendantOf(*layers_[index])) return int(index + 1);
    }
    return 1;
}

// ---- Scrolling

double HomeView::getPosX() const {
    return layer(0).getPositionX();
}

double HomeView::getMinPosX() const {
    // The furthest shift to the left: a layer 2000 wide on a display of 1280 gives -720. A layer
    // narrower than the display gives 0, which keeps the clamp's lower bound from passing its
    // upper one and leaves nothing to scroll.
    return std::min(0.0, -(layer(0).getContentWidth() - display::width()));
}

void HomeView::moveToPosX(double x, double scale, std::optional<HomeScroll> scroll) {
    // Clamped once, before the factors are applied, so the layers stop together at either end.
    const double X = std::clamp(x / scale, getMinPosX(), 0.0);
    for (size_t i = 0; i < layers_.size(); ++i) {
        Node& each = layer(i);
        // A layer with a factor of 0.5 moves to -200 when X is -400, which gives the impression of
        // depth.
        const Vec2 target{X * kLayerFactors[i], each.getPositionY()};
        // Ends a scroll still under way, which would otherwise pull against the new position. The
        // callback of the ended scroll is then not reached.
        each.stopActionByTag(1);
        if (!scroll) {
            each.setPosition(target);
            continue;
        }
        std::vector<Ref<Action>> steps{act::moveTo(scroll->dur, target)};
        // Only the first layer carries the callback, so it runs once for a scroll and not once for
        // each layer.
        if (i == 0) steps.push_back(act::call(scroll->callback));
        each.runAction(act::tagged(1, act::sequence(steps)));
    }
}

void HomeView::moveToWidget(Node& widget, std::optional<HomeScroll> scroll) {
    const double factor = kLayerFactors[size_t(layerIndexOf(widget) - 1)];
    const Size size = widget.getContentSize();
    const double worldX = widget.convertToWorldSpace({size.width / 2, size.height / 2}).x;
    // The widget's layer covers only its factor's share of a scroll, so the distance is divided by
    // it. A widget 300 right of the centre on a layer with factor 0.5 gives -600, which moves that
    // layer by -300. Near the ends the clamp may stop it short of the centre.
    const double d = (display::width() / 2 - worldX) / factor;
    moveToPosX(getPosX() + d, 1, std::move(scroll));
}

void HomeView::moveToBuilding(std::string_view entry, bool visible, std::optional<int> clickParam) {
    int id = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    // The whole text has to be a number; something like "12a" is ignored.
    if (error != std::errc{} || end != entry.data() + entry.size()) return;
    moveToBuilding(id, visible, clickParam);
}

void HomeView::moveToBuilding(int entry, bool visible, std::optional<int> clickParam) {
    const auto found = buildings_.find(entry);
    if (found == buildings_.end()) return;
    // Clears every building's mark first, so at most one carries a mark. A clickParam of -1 counts
    // as none.
    clearClickParams();
    CCBuilding& building = *found->second;
    if (clickParam && *clickParam != -1) building.setClickParam(clickParam);
    building.changeVisible(visible);
    moveToWidget(building.getContener());
}

void HomeView::moveArround(Task done) {
    moveToBuilding(toInt(E_BUILDING::DONGFU), true);
    // The first move above is immediate. The pan to the left end then starts the longer pan to the
    // right from its callback, and done is called only after the second.
    moveToPosX(0, 1, HomeScroll{kTourToLeft, {this, [this, done] {
                                                  moveToPosX(kFarRight, 1, HomeScroll{kTourToRight, done});
                                              }}});
}

// ---- Touches

bool HomeView::onTouchBegan(const Touch& touch) {
    pressPoint_ = lastMovePoint_ = touch.location;
    clickedBuilding_ = nullptr;
    for (CCBuilding* building : hitOrder_) {
        Node& container = building->getContener();
        if (!building->isVisible() || !container.getParent()) continue;
        // A bounding box is given in the parent's coordinates, so the touch is converted to the
        // parent's space and not to the container's own.
        if (!container.getBoundingBox().contains(container.getParent()->convertToNodeSpace(touch.location))) continue;
        press(building);
        break;
    }
    // The touch is claimed even where no building was hit, because the scene can be dragged from
    // any point.
    return true;
}

void HomeView::press(CCBuilding* building) {
    clickedBuilding_ = building;
    Node& container = building->getContener();
    const HomeViewRow& row = building->getRow();
    const Size size = container.getContentSize();
    Vec2 centre = convertToNodeSpace(container.convertToWorldSpace({size.width / 2, size.height / 2}));
    // The configured offset shifts the light from the container's centre, and scale2 is a
    // percentage: 80 gives a scale of 0.8.
    if (row.pos2.size() >= 2) centre = centre + Vec2{double(row.pos2[0]), double(row.pos2[1])};
    if (Spine* light = highlight_.get()) {
        light->setPosition(centre);
        light->setScale(row.scale2 / 100.0);
    }
    doSthDelay(
        [this] {
            // A press that ended or became a drag before the delay ran out gets neither sound nor
            // light.
            if (!clickedBuilding_) return;
            common_util::playSoundByConfig("all>click");
            if (Spine* light = highlight_.get()) light->show();
        },
        kHighlightDelay);
}

void HomeView::onTouchMoved(const Touch& touch) {
    // Measured from where the press began, not from the last move, so a slow drag also stops being
    // a tap. Once dropped, the building is not picked up again within the same touch.
    if (clickedBuilding_ && (touch.location - pressPoint_).length() > kTapSlop) releasePress();
    const double dx = touch.location.x - lastMovePoint_.x;
    lastMovePoint_ = touch.location;
    moveToPosX(getPosX() + dx * kDragFactor);
}

void HomeView::onTouchEnded(const Touch& /*touch*/) {
    if (Spine* light = highlight_.get()) light->hide();
    // The pressed building is forgotten before its handlers run, so a highlight callback still
    // pending finds nothing to light.
    if (CCBuilding* building = std::exchange(clickedBuilding_, nullptr)) {
        Game.dispatchClickEvent(building->getContener());
        building->onClicked();
    }
    // Comes after onClicked, so that a mark set by moveToBuilding still stands while the click is
    // handled. The end of a drag clears the marks too.
    clearClickParams();
}

void HomeView::onTouchCanceled(const Touch& /*touch*/) {
    releasePress();
}

void HomeView::releasePress() {
    if (Spine* light = highlight_.get()) light->hide();
    clickedBuilding_ = nullptr;
}

void HomeView::clearClickParams() {
    for (const auto& [id, building] : buildings_) building->setClickParam(std::nullopt);
}

Node* HomeView::seekGuideWidget(std::string_view path) {
    int id = 0;
    const auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), id);
    // A path that is wholly a number names a building by id; any other path, or an unknown id,
    // goes to the usual search.
    if (error == std::errc{} && end == path.data() + path.size()) {
        if (const auto found = buildings_.find(id); found != buildings_.end()) return &found->second->getContener();
    }
    return UIer::seekGuideWidget(path);
}

// ---- What the scene hears

void HomeView::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // An area change concerns only the cloud effect and stops here; the other topics go on to
    // every building.
    if (topic.name == GlobalEvent::SLG_WORLD_AREA_CHANGE) return drawAreaEffect();
    for (const auto& [id, building] : buildings_) building->notify(topic, data);
}

void HomeView::onGuideCommand(const EventData& data) {
    const GuideCommand* command = data.find<GuideCommand>();
    if (!command || command->cmdKey != GuideCommandKey::homeview_move_tobuilding) return;
    const GuideRow* guide = GuideConfig.find(command->guideId);
    if (!guide) return;
    const Value& param = guide->param;
    // The parameter may be a single value or a list, of which only the first element counts. Both
    // a number and a text holding a number are accepted as the building's id.
    const Value& first = param.isList() ? (param.size() > 0 ? param[Value(0)] : Value()) : param;
    if (first.isNumber()) moveToBuilding(first.asInt());
    if (first.isText()) moveToBuilding(std::string_view(first.text()));
}

void HomeView::drawAreaEffect() {
    Node* holder = find("anmLizi4");
    if (!holder) return;
    // Area 3 plays the clip "b03". The effect is created once, and later calls only switch its
    // animation.
    const std::string clip = "b0" + std::to_string(Game.slgCom->getSelfAreaId());
    if (Spine* cloud = areaEffect_.get()) return cloud->changeAnimation(clip, true);
    const Ref<Spine> cloud = Spine::create("slg_erea_cloud", {.ani = clip});
    holder->add(cloud).fixParentCenterPos();
    areaEffect_ = cloud;
}

void HomeView::applyStoryHiding() {
    // Repeated by the frame refresh, so a visibility that other code sets for these buildings
    // lasts only until the next pass.
    const bool storying = Game.uiManager->isStorying();
    for (const E_BUILDING kind : storyHidden_) {
        if (CCBuilding* building = getBuilding(kind)) building->changeVisible(!storying);
    }
}

// Affects the DAOHANG building alone. It runs at construction and again whenever a story finishes,
// as that may be the one that reveals it.
void HomeView::updateBuildingShow() {
    if (CCBuilding* rank = getBuilding(E_BUILDING::DAOHANG)) {
        rank->changeVisible(Game.storyCom->isCompleted(kStoryShowsRank));
    }
}

void HomeView::treeGrowUp() {
    CCBuilding* tree = getBuilding(E_BUILDING::GUSHU);
    if (!tree) return;
    // Without a shuPanel the whole container swells instead. The scale ends at 1, whatever it was
    // before.
    Node& shu = tree->getContener().find("shuPanel") ? *tree->getContener().find("shuPanel") : tree->getContener();
    shu.runAction(act::sequence({act::scaleTo(0.3, 1.12), act::scaleTo(0.4, 1)}));
}

void HomeView::leafAppear() {
    CCBuilding* tree = getBuilding(E_BUILDING::GUSHU);
    if (!tree) return;
    const Ref<Spine> leaves = Spine::create("building_leaf_fall", {.isLoop = false});
    tree->getDisplayNode().add(leaves).fixParentCenterPos();
    leaves->playAnimationOnce("animation", true);
}

void HomeView::repairDone() {
    if (CCBuilding* barrier = getBuilding(E_BUILDING::JIJIE)) barrier->repairDone();
}

void HomeView::repairFail() {
    if (CCBuilding* barrier = getBuilding(E_BUILDING::JIJIE)) barrier->repairFail();
}

// ---- Entering and leaving

void HomeView::onEnter() {
    UIer::onEnter();
    scheduleUpdate(1);
    Game.hudCom->changeHudShowType(E_HUD_VIEW_TYPE::MainView);
    Game.slgMapCom->checkChangeBGM(true);
    Game.battleCom->setBattleView(nullptr);
    plateFade_.restart();
    // Entering again while a refresh is still held must not add a second one, which would fade the
    // plates twice in a frame.
    if (!frameRefresh_) {
        frameRefresh_ = Game.hallCom->addFrameRefresh({this, [this](double dt) {
                                                           applyStoryHiding();
                                                           keepPlatesClearOfHud(dt);
                                                       }});
    }
    doSthDelay(
        [] {
            spine_util::clearBatCache();
            Game.tinyCom->dispEventAfterBat();
            Game.tinyCom->clearMem();
            // Asked when the delay ends, so a story begun just after entering also holds the
            // conquest view back.
            if (!Game.uiManager->isStorying()) Game.slgCom->openCaveConqueryShowUi();
        },
        kEntryCleanUpDelay);
    Game.tinyCom->send11070();
    Game.hallCom->setFirstEnterHomeView();
    for (const auto& [id, building] : buildings_) building->onEvent();
    Game.dispatchCustomEvent(GlobalEvent::ON_ENTER_HOME_VIEW);
    // The amount is read before the queue is emptied, since the iterator points into it. Clearing
    // drops every queued gain, not just the jade; without jade the queue is left as it is.
    const auto& gained = Game.currencyDB->getCurrencyQueue();
    if (const auto jade = gained.find(E_CURRENCY_ATTR::MYSTERY_JADE); jade != gained.end() && jade->second > 0) {
        Game.mysteryCom->openGetJadeShowView(jade->second);
        Game.currencyDB->clearCurrencyQueue();
    }
}

void HomeView::keepPlatesClearOfHud(double dt) {
    // The HUD's boxes are collected in each frame before the pass starts, so the plates fade
    // against where the HUD is now.
    hudBoxes_.collectInto(plateFade_.cover());
    plateFade_.startPass(dt);
    for (const CoverFade::Part& plate : plates_) plateFade_.fade(plate);
}

void HomeView::onExit() {
    UIer::onExit();
    // The refresh runs on HallCom's schedule and not on this view's, so leaving the scene has to
    // take it off there.
    Game.hallCom->removeFrameRefresh(frameRefresh_);
}

void HomeView::updateFunc(double dt) {
    // Hidden buildings are updated as well, as visibility is not asked here.
    for (const auto& [id, building] : buildings_) building->updateFunc(dt);
}
