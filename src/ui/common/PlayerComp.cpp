/*
 * Dresses a panel as a player's figure: one of two animated bodies, a coloured name and a title.
 * `decorate` fetches the component and runs `initPlayer`, which fills whatever the caller left out
 * from `Game.playerDB` and then subscribes to events. When the player's data or gender changes,
 * `updateRole` and `updateSex` read the database again, but only for a figure whose uid is the own
 * player's; another player's figure keeps what it was given.
 */
#include "ui/common/PlayerComp.h"

#include "Game.h"
#include "ui/common/Actor.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/layouts.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr Vec2 kAnchor{0.45, -0.1};
constexpr Vec2 kFigureShift{50, 50};

}  // namespace

PlayerComp& PlayerComp::decorate(Node& node, const PlayerFigureArgs& args) {
    auto& player = node.component<PlayerComp>();
    player.initPlayer(args);
    return player;
}

void PlayerComp::initPlayer(const PlayerFigureArgs& args) {
    const PlayerDB& own = *Game.playerDB;
    uid_ = args.uid ? args.uid : own.getPlayerUid();
    callback_ = args.callback;
    state_ = args.state;
    node().setAnchorPoint(kAnchor);
    const int sex = args.sex.value_or(own.getGender());
    if (sex == Gender::NotChosen) node().hide();
    initAnim(sex);
    setDh(args.dh.value_or(own.getCurDHId()));
    setTitle(args.title.value_or(own.getCurTitleId()));
    setPlayerName(args.name.value_or(own.getPlayerName()));
    registerEvents();
}

void PlayerComp::initAnim(int sex) {
    const Node& holder = node().at("panAnim");
    const std::vector<Weak<Node>> figures = extensionEffectsOf(holder);
    if (figures.size() < 2) fail("%s needs a female and a male figure", holder.getPath());
    // Anything but male takes the first figure, so `spine_` is set even while no sex is chosen and
    // the panel is hidden.
    const Weak<Node> worn = figures[sex == Gender::Male ? 1 : 0];
    for (const Weak<Node>& figure : {figures[0], figures[1]}) {
        figure->setVisible(figure == worn);
        // `spine_` is unset on the first run and set after the loop, so both figures shift once;
        // without the test each change of sex would move them by another 50, 50.
        if (!spine_) figure->moveVec2(kFigureShift);
        // The effect of an extension code is about to show itself.
        figure->stopAllActions();
    }
    spine_ = worn->as<Actor>();
}

void PlayerComp::registerEvents() {
    // `decorate` may run again on the same node; the flag keeps it from subscribing twice, and
    // `onCleanup` clears it.
    if (std::exchange(listening_, true)) return;
    node().listenCustomEventWithSceneGraphPriority(GlobalEvent::create_role_event, {this, [this] { updateSex(); }});
    for (const std::string_view name : {GlobalEvent::ON_GET_PLAYER_DATA, GlobalEvent::GAME_PERSON_MODIFY_IMG}) {
        node().listenCustomEventWithSceneGraphPriority(name, {this, [this] { updateRole(); }});
    }
}

bool PlayerComp::isOwn() const {
    return uid_ == Game.playerDB->getPlayerUid();
}

void PlayerComp::updateRole() {
    if (!isOwn()) return;
    setDh(Game.playerDB->getCurDHId());
    setPlayerName(Game.playerDB->getPlayerName());
    setTitle(Game.playerDB->getCurTitleId());
}

void PlayerComp::updateSex() {
    if (!isOwn()) return;
    node().setVisible(Game.playerDB->getGender() != Gender::NotChosen);
    initAnim(Game.playerDB->getGender());
}

void PlayerComp::changeAnimation(std::string_view name) {
    spine_->changeAnimation(name, true);
}

void PlayerComp::setDh(int dh) {
    changeColor(node().at<Text>("txtName"), Game.playerDB->getDHNameColor(dh));
}

void PlayerComp::setTitle(int title) {
    ComponentRender::createTitleSpine(node().at("title"), title);
}

void PlayerComp::setPlayerName(const std::string& name) {
    name_ = name;
    node().at<Text>("txtName").setString(name);
}
