#include "engine/scene/Clock.h"

#include "engine/scene/Node.h"

Clock::Clock() {
    // The driver belongs to the clock, so it ends with it.
    scheduler().schedule({this, [this](double dt) {
                              if (getRate() > 0) timers_.update(dt * getRate());
                          }});
}

void Clock::bind(Node& node, bool recursive) {
    node.setClock(this);
    if (!recursive) return;
    for (const Ref<Node>& child : node.getChildren()) bind(*child, true);
}
