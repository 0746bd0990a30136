#pragma once

#include "engine/core/Ref.h"

/// The march soldiers' shared frames and animations, kept by the march-line layer for its lines.
class WorldLineAnimateCache : public RefCounted {
public:
    /// Lets go of every animation it keeps.
    void destroy();
};
