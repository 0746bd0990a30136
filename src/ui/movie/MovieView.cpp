/*
 * Shows the row at the controller's cursor and decides when that row ends. initView starts the
 * row's texts, figure, backdrop, effect and sound. A timed row ends by its timer; a waiting row
 * ends when a completion reaches nextAtOnce. Both ways run the row's call-back and then
 * MovieCom::next, which refreshes this view with the following row or stops the movie. Figures and
 * effects outlast their row: roles_ and effects_ let later rows find them by id or name.
 */
#include "ui/movie/MovieView.h"

#include <cmath>

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/RoleResConfig.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "types/HallBuildingType.h"
#include "types/SlgType.h"
#include "ui/common/Actor.h"
#include "ui/common/RoleComp.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/movie/MovieCom.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/sound_util.h"

namespace {

/// Units a second at which a figure walks.
constexpr double kWalkSpeed = 50;
// Seconds of the fade, and so the length of a waiting row that removes a figure.
constexpr double kRemoveFade = 1;
/// A waiting row that started nothing to wait for ends after this.
constexpr double kIdleRowSeconds = 3;

/// The tile of a script offset from the castle's: subtracted, or added where subtracting leaves the map.
int offsetTile(int castle, int offset) {
    // On a map wide enough, castle 100 with offset 30 gives 70; castle 20 gives -10, so the result
    // is 50. A negative offset can pass the far edge and is turned back in the same way.
    const int back = castle - offset;
    return back < 0 || back > SlgMapGridCnt ? castle + offset : back;
}

}  // namespace

MovieView::MovieView(MovieCom* owner) : UIer(owner), owner_(owner) {
    setViewType(ViewType::modal);
    loadLayout("ui/movie/MovieView");
    onClick("btnSkip", &MovieView::onSkip);
    // MovieCom::play sets the cursor before it makes the view, so the first row can start here;
    // later rows come through refresh.
    initView();
}

void MovieView::onEnter() {
    pauseGuideUpdate();
    // Paired with unlockStoryMode in onExit.
    Game.uiManager->lockStoryMode();
    UIer::onEnter();
}

void MovieView::onExit() {
    Game.uiManager->unlockStoryMode();
    UIer::onExit();
}

void MovieView::refresh() {
    initView();
}

void MovieView::initView() {
    const std::optional<MovieRow> row = owner_->getCurStepData();
    if (!row) return;
    at("btnSkip").setVisible(Game.storyCom && Game.storyCom->isCurStoryCanSkip());
    // row->time is in milliseconds: 1500 ends the row after 1.5 seconds.
    if (!row->waits()) {
        doSthDelay(
            [this] {
                // The row is read again when the timer fires. Its call-back must run before next,
                // which moves the cursor off it.
                if (const std::optional<MovieRow> current = owner_->getCurStepData()) handleCallback(*current);
                owner_->next();
            },
            row->time / 1000.0);
    }
    initText(*row);
    updateRole(*row);
    handleBg(*row);
    handleEffect(*row);
    // A waiting row with only text or sound starts nothing that would call nextAtOnce, so a delay
    // ends it.
    if (row->pos.size() == 0 && row->action.empty() && row->effect.size() == 0 && row->waits()) {
        delayNext(kIdleRowSeconds);
    }
    handleSound(*row);
}

void MovieView::initText(const MovieRow& row) {
    at<Text>("panTitle/txtTitle").setString(row.chapter_title);
    at("panTitle").setVisible(!row.chapter_title.empty());
    at<Text>("panBottom/txtBottom").setString(row.word_btm);
    at("panBottom").setVisible(!row.word_btm.empty());
}

void MovieView::handleBg(const MovieRow& row) {
    Node& backdrop = at("imgBg");
    backdrop.hide();
    if (!row.hidesBg()) backdrop.show();
}

void MovieView::handleSound(const MovieRow& row) {
    // A row with neither a pause nor a track leaves the music as it was, so an earlier track
    // carries on. The sound is checked apart and can go with either.
    if (row.pausesMusic()) {
        common_util::pauseMusic();
    } else if (const std::string music = movieBgmPath(row.id); !music.empty()) {
        common_util::playMusic(music, true);
    }
    if (const std::string sound = movieSoundPath(row.id); !sound.empty()) common_util::playSound(sound);
}

void MovieView::handleCallback(const MovieRow& row) {
    // A call-back that fails is only logged; the movie goes on.
    if (!row.call_back.empty() && !StoryCom::callView(row.call_back)) {
        printError("电影%s的回调无效：%s", row.id, row.call_back);
    }
}

// ---- Figures

Node& MovieView::createRole(int roleId, const std::string& action, double scale) {
    Node& stage = at("role");
    Node& figure = stage.add(at("role/panel").clone());
    const std::string path = EffMgrConfig.file_name(RoleResConfig.get(roleId).spine_path);
    RoleComp::decorate(figure, RoleOptions{.path = path, .action = action.empty() ? "idle" : action, .scale = scale});
    // The map holds a weak handle; the stage node owns the figure.
    roles_[roleId] = figure;
    return figure;
}

Node* MovieView::getRole(int roleId) const {
    const auto found = roles_.find(roleId);
    return found == roles_.end() ? nullptr : found->second.get();
}

void MovieView::removeRole(int roleId) {
    Node* figure = getRole(roleId);
    if (!figure) return;
    figure->runSeq({act::fadeOut(kRemoveFade), act::call({this, [this, roleId] {
                                                              // The id stays in roles_ until the fade ends, so a
                                                              // row that comes sooner can still find the figure.
                                                              roles_.erase(roleId);
                                                              nextAtOnce();
                                                          }})});
}

void MovieView::updateRole(const MovieRow& row) {
    if (row.role_id == 0) return;
    // Can be handed over for timed rows too, since nextAtOnce ignores them.
    const Task completed{this, [this] { nextAtOnce(); }};
    switch (row.type) {
        case MovieRoleType::Create: {
            Node& figure = createRole(row.role_id, row.action, row.role_scale);
            const Target target = getTargetPos(row.pos);
            figure.setPosition(target.pos);
            auto& role = figure.component<RoleComp>();
            role.setFlippedX(target.mirrored);
            if (!row.action.empty()) role.playAnim(row.action, completed);
            break;
        }
        case MovieRoleType::Move: {
            Node* figure = getRole(row.role_id);
            if (!figure) break;
            const Target target = getTargetPos(row.pos);
            // The figure may still be fading from removeRole. Stopping its actions also drops the
            // pending erase, and the full opacity brings it back.
            figure->stopAllActions();
            figure->setOpacity(255);
            figure->show();
            auto& role = figure->component<RoleComp>();
            if (!row.action.empty()) role.playAnim(row.action);
            // The facing follows the walk, not target.mirrored: going from x 300 to x 100 flips
            // the figure.
            role.setFlippedX(figure->getPosition().x > target.pos.x);
            // A walk of 150 units takes 3 seconds.
            const double seconds = (target.pos - figure->getPosition()).length() / kWalkSpeed;
            // Captured now because a timed row may be over before the walk is; the late arrival
            // must not end a later row that waits.
            const bool waits = row.waits();
            figure->runSeq({act::moveTo(seconds, target.pos), act::call({this, [this, waits] {
                                                                             if (waits) nextAtOnce();
                                                                         }})});
            break;
        }
        case MovieRoleType::Remove: removeRole(row.role_id); break;
        case MovieRoleType::Animate:
            if (Node* figure = getRole(row.role_id); figure && !row.action.empty()) {
                figure->component<RoleComp>().playAnim(row.action, completed);
            }
            break;
    }
    // Looked up after the switch, so a figure created by this row speaks too.
    if (Node* figure = getRole(row.role_id)) figure->component<RoleComp>().speak(row.speak);
}

// ---- Effects

void MovieView::handleEffect(const MovieRow& row) {
    // The list holds a name, an animation and, optionally, x and y.
    if (row.effect.size() < 2) return;
    const std::string name = row.effect[0].toString();
    Actor* effect = effects_[name].get();
    // A name seen before replays on its actor while that is alive, so no second one is stacked on
    // it.
    if (!effect) {
        effect = &add(Actor::create(name, ActorParams{.initPos = false}));
        effects_[name] = *effect;
    }
    effect->playSeq({row.effect[1].toString()},
                    {this,
                     [this, name] {
                         if (Actor* actor = effects_[name].get()) actor->unregisterEvent();
                         nextAtOnce();
                     }},
                    true);
    // Resets a reused actor, which would otherwise keep the place an earlier row gave it.
    effect->setPosition({0, 0});
    if (row.effect.size() >= 4) {
        effect->setPosition(getTargetPos(Value::list({row.effect[2], row.effect[3]})).pos);
    }
}

// ---- Timing

void MovieView::delayNext(double seconds) {
    doSthDelay([this] { nextAtOnce(); }, seconds);
}

void MovieView::nextAtOnce() {
    const std::optional<MovieRow> row = owner_->getCurStepData();
    if (!row || !row->waits()) return;
    handleCallback(*row);
    owner_->next();
}

void MovieView::onSkip() {
    if (Game.storyCom) Game.storyCom->skipStory();
    destroy();
}

// ---- Positions

Vec2 MovieView::getAdaptOffset() {
    const Size visible = director().getVisibleSize();
    const Size design = director().getDesignSize();
    return {(visible.width - design.width) / 2, (visible.height - design.height) / 2};
}

MovieView::Target MovieView::getTargetPos(const Value& pair) const {
    const Vec2 offset{pair[0].asReal(), pair[1].asReal()};
    if (const auto* map = Game.uiManager->getLayer<CCslgMapUI>(); map && Game.slgCom) {
        const int castle = Game.slgCom->getSelfPos();
        // The castle's tile is packed as x * 1000 + y: 123045 is x 123, y 45.
        const int cx = castle / 1000;
        const int cy = castle % 1000;
        const int tx = offsetTile(cx, static_cast<int>(offset.x));
        const int ty = offsetTile(cy, static_cast<int>(offset.y));
        const Vec2 point = CCslgMapUI::converMapGridToLayout(tx, ty);
        const Vec2 home = CCslgMapUI::converMapGridToLayout(cx, cy);
        // A point to the right of the castle is mirrored, so the figure there faces the castle.
        return {convertToNodeSpace(map->mapPosToWorldPos(point)), point.x > home.x};
    }
    // Over the home view the pair is not used: the figure stands at the building's anmPanel, or at
    // the building itself without one.
    if (const auto* home = Game.uiManager->getLayer<HomeView>()) {
        if (const CCBuilding* cave = home->getBuilding(E_BUILDING::DONGFU)) {
            const Node& building = cave->getContener();
            const Node* anchor = building.getChildByName("anmPanel");
            const Node& spot = anchor ? *anchor : building;
            return {convertToNodeSpace(spot.getWorldPosition()), false};
        }
    }
    // With a design of 1280x720 on a 1560x720 screen, the pair (100, 50) becomes (240, 50).
    return {offset + getAdaptOffset(), false};
}
