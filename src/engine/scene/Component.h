#pragma once

#include "engine/core/Ref.h"

class Node;

/// Behaviour or data attached to one node, which owns it: what a mixin is in C++.
class Component : public RefCounted {
public:
    explicit Component(Node& node) : node_(node) {}
    Node& node() const { return node_; }

    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onCleanup() {}
    virtual void onSizeChanged() {}
    /// Hears `Node::changeVisible`, after the visibility has been set.
    virtual void onChangeVisible(bool /*visible*/) {}
    /// Hears `Node::refreshLayout`, before the node's children do.
    virtual void onLayout() {}
    /// A component that should follow its node into copies attaches a copy of itself here.
    virtual void cloneOnto(Node& /*copy*/) const {}

    /// What the class set with `setFamily`; null for none.
    const void* family() const { return family_; }

protected:
    /// For classes whose components are looked up on busy paths: a class sets the address of a constant of its own,
    /// which finding its components compares in place of a cast of each component of the node.
    void setFamily(const void* family) { family_ = family; }

private:
    Node& node_;
    const void* family_ = nullptr;
};
