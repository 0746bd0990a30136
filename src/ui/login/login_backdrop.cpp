/*
 * Places two idle figures and a petal effect on the login backdrop, then sets its isle, rocks and
 * clouds drifting without end.
 */
#include "ui/login/login_backdrop.h"

#include "engine/action/Actions.h"
#include "ui/common/Actor.h"

namespace {

/// There and back again, for ever.
void drift(Node& node, Vec2 offset, double seconds) {
    // Both legs are relative and opposite, so the node returns to its start and does not creep
    // away: {0, 14} over 2.8 seconds repeats every 5.6.
    const auto leg = [&](double sign) { return act::moveBy(seconds, offset * sign, ease::sineInOut); };
    node.runAction(act::repeatForever(act::sequence({leg(1), leg(-1)})));
}

void addFigure(Node& place, std::string_view skeleton) {
    place.emplace<Actor>(skeleton, ActorParams{.ani = "idle"});
}

}  // namespace

void animateLoginBackdrop(Node& backdrop) {
    addFigure(backdrop.at("panHero"), "battle/model/12/skeleton");
    addFigure(backdrop.at("panHeroine"), "battle/model/11/skeleton");
    backdrop.at("panPetals")
        .emplace<Actor>("particles/login_petals.plist", ActorParams{.animType = ActorType::particle});
    // The differing durations keep the pieces from moving in step.
    drift(backdrop.at("panIsle"), {0, 14}, 2.8);
    drift(backdrop.at("imgRockLeft"), {0, -18}, 3.4);
    drift(backdrop.at("imgRockRight"), {0, 20}, 2.3);
    drift(backdrop.at("imgCloudLeft"), {26, 0}, 5);
    drift(backdrop.at("imgCloudRight"), {-30, 0}, 6);
}
