/*
 * Redraws the worn figure on entering and on either of two global events, but only when its
 * skeleton has changed.
 */
#include "ui/role/OwnFigure.h"

#include "Game.h"
#include "ui/common/Actor.h"
#include "ui/role/PlayerDB.h"

OwnFigure::OwnFigure(Node& place) : Component(place) {
    for (const std::string_view name : {GlobalEvent::GAME_PERSON_MODIFY_IMG, GlobalEvent::ON_SHAPE_CHANGE}) {
        place.listenCustomEventWithSceneGraphPriority(name, {this, [this] { refresh(); }});
    }
}

void OwnFigure::refresh() {
    const std::string worn = Game.playerDB->getFigureSpine();
    // Leaves a running animation alone when the skeleton is the same.
    if (std::exchange(skeleton_, worn) == worn) return;
    // Drops all children, so nothing else may live under this node.
    node().removeAllChildren();
    node().emplace<Actor>(worn, ActorParams{.ani = "idle"});
}
