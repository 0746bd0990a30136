#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"

class Node;

/// Something that a node does over time. The factories are in `Actions.h`. An action runs on one node at a time.
class Action : public RefCounted {
public:
    /// Lets a composite see that a call inside it has stopped the whole run.
    struct Run {
        const std::vector<Ref<Action>>& actions;
        size_t index;
        bool isStopped() const { return !actions[index]; }
    };

    /// Begins, or begins again, from the node's present state.
    virtual void start(Node& target) = 0;
    /// Absent while it goes on; once it is over, the part of `dt` that it did not use.
    virtual std::optional<double> advance(double dt, const Run& run) = 0;
    /// Seconds; infinite for what repeats for ever.
    virtual double getDuration() const = 0;
    /// Whether it carries its node from place to place at some time in its run.
    virtual bool moves() const { return false; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    int tag_ = -1;
};
