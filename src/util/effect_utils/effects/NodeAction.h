#pragma once

#include "util/effect_utils/effects/BaseEffect.h"

/// Plays a canned action, or a chain of them, as an action of its node: `make<NodeAction>(panel, ActionType::UIShow)`.
/// What the actions set at once, such as the visibility of `Open`, is set for the whole chain when it starts.
class NodeAction : public BaseEffect {
public:
    using BaseEffect::BaseEffect;

protected:
    void execute() override;

private:
    /// Null for a kind without a recipe.
    Ref<Action> build(const CannedAction& canned);
    void removeNode();
};
