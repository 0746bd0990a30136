#pragma once

#include "engine/scene/Node.h"

/// A nearly black sheet, a little larger than the screen and centred on it.
class Mask : public Node {
public:
    Mask();
    /// What callers fade.
    Node& getMask() { return *getChildren().front(); }
};
