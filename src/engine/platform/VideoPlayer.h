#pragma once

#include "engine/scene/Node.h"

/// A video that the phone draws over this node's rectangle. `NativeBridge` makes one where there is such a thing.
class VideoPlayer : public Node {
public:
    /// The video has played to its end, or cannot be played.
    Task onCompleted;

    virtual void setFileName(const std::string& fullPath) = 0;
    virtual void setFullScreenEnabled(bool fullScreen) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
};
