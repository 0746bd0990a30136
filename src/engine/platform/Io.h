#pragma once

#include <functional>
#include <vector>

#include "engine/core/Callback.h"

/// Work that goes on outside the main thread and reports back when it is polled.
class IoSource : public Owner {
public:
    /// Makes the callbacks of whatever has happened. Never waits.
    virtual void poll() = 0;
    /// Something is under way that will end without further help from the caller.
    virtual bool isBusy() const = 0;
};

/// Gathers sockets, transfers and background jobs. The director polls them as each frame begins.
class Io : public Owner {
public:
    /// The source is polled for as long as it lives.
    void add(IoSource& source);

    void poll();
    bool isBusy() const;
    /// Polls until nothing is in flight, one source after the other, so that the order of callbacks does not depend on
    /// timing. `peer` is a server in this process. Throws when that takes unreasonably long.
    void settle(IoSource* peer = nullptr);
    /// While true, a source holds its results back until it can report all of them, in the order they were asked for.
    bool isSettling() const { return settling_; }

    /// Runs `work` on a worker thread, then `done` on the main one. Jobs run one at a time, in order. `work` must own
    /// all it touches, and touch no `Ref`, `Weak` or `Callback`; what it throws reaches the error trap.
    void runInBackground(std::function<void()> work, Task done = {});

private:
    std::vector<Weak<IoSource>> sources_;
    bool settling_ = false;
};

Io& io();
