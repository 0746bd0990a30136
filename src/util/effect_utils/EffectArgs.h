#pragma once

#include <variant>

#include "engine/scene/Node.h"
#include "types/EffectType.h"
#include "util/helper/VeloTimeModel.h"

// What the scripted effects act on, and their settings. Times are seconds.

/// One node or, for `ManyNode`, several.
struct EffectUnit {
    EffectUnit() = default;
    EffectUnit(Node& node) : nodes{node} {}
    EffectUnit(std::vector<Weak<Node>> many) : nodes(std::move(many)) {}

    std::vector<Weak<Node>> nodes;
};

struct ScaleStep {
    double dur;
    /// Times the node's scale at the effect's start.
    double scale;
};

struct MoveStep {
    double dur;
    Vec2 pos;
};

/// What is absent takes the default of its kind of shake.
struct ShakeParam {
    std::optional<int> count = {};
    std::optional<double> range = {};
    std::optional<double> dur = {};
    /// Keeps a `Shake` to that axis.
    std::optional<Dir> dir = {};
};

struct AfloatParam {
    double t1 = 0.3;
    double t2 = 0.9;
};

/// A canned action with its parameter (docs/animation.md); a number is a duration.
struct CannedAction {
    ActionType type;
    std::variant<std::monostate, double, std::vector<ScaleStep>, std::vector<MoveStep>, MoveStep, ShakeParam,
                 AfloatParam>
        param = {};
};

/// Of `NodeAction`: one canned action, or several in turn.
struct ActionChain {
    ActionChain(ActionType type) : actions{{type}} {}
    ActionChain(CannedAction action) : actions{std::move(action)} {}
    ActionChain(std::initializer_list<CannedAction> chain) : actions(chain) {}

    std::vector<CannedAction> actions;
};

struct ManyNodeArgs {
    /// The target area; its `x` and `y` are its centre.
    Rect rect;
    double dur = 1;
    /// The largest shares of `dur` by which a node starts late and arrives early.
    double maxDalay = 0.35;
    double maxRemain = 0.35;
    /// Each node backs away before it flies.
    bool bBack = false;
    std::optional<ActionChain> endAction = {};
};

/// Angles are degrees, clockwise.
struct DialArgs {
    double to;
    double from = 0;
    /// Full turns on top; more are added when the profile's fixed segments need them.
    int count = 4;
    /// Stops the spin early, on its target; 0 is no limit.
    double dur = 0;
    VeloTimeModel::VertList vertList = {{}, {1, 720}, {std::nullopt, 720}, {4, 45}, {4, 0}};
};

struct ScrollEffectArgs {
    /// How many of the list's items, from the first, form the loop. The rest only lead in.
    int count;
    /// The item that wins.
    Weak<Node> to;
};

/// Of an effect that needs no more than a duration.
struct TimedArgs {
    double dur = 0;
};

using EffectArgs = std::variant<TimedArgs, ActionChain, ManyNodeArgs, DialArgs, ScrollEffectArgs>;
