#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

/// What a card slot of the battle screen carries once a card is built on it: the face, its glow, its gold line, its
/// home in the slot's parent, whether it stands behind the leader while idle, its place in the row and whether it is
/// lit. The card builder attaches it; the attack presentation reads and changes it.
class BattleViewCardSlot : public Component {
public:
    using Component::Component;

    /// The slot's data, or null before a card was built on it.
    static BattleViewCardSlot* of(Node& slot) { return slot.findComponent<BattleViewCardSlot>(); }

    Weak<Node> wInfoNode;
    Weak<Node> wCardEffect;
    Weak<Node> wSpineLineYellow;
    Vec2 _cardPos;
    bool _idleBack = false;
    int _idx = 0;
    bool _lightStatus = false;
};
