#pragma once

#include "engine/scene/Node.h"

/// The root of what is on stage; the director keeps it the size of the screen.
class Scene : public Node {
public:
    Scene();
};
